// The program's flow inside the test process, so that the DOS layer's
// failure seam can make its read, seek, write or close fail: no failure is ever
// followed by the "has been cleaned" alert, and the file is closed all the
// same. Also: a failed registration ends the program before anything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dos/dos.h"
#include "runtime/runtime.h"
#include "startup.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using gemkit_test::read_file;

const std::string kPatch = "\xA1\x0F\xD2\x0A";

class PagefixSeam : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = gemkit_test::scratch_path(
        std::string("seam_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ + "/C/KRELOD");
    dos_set_drive_root('C', dir_ + "/C");
    original_ = read_file(std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/BUS.GEM");
    file_ = gemkit_test::write_file(dir_ + "/C/KRELOD/BUS.GEM", original_);
    dos_clear_injections();
    dos_reset_call_counts();
  }
  void TearDown() override {
    dos_clear_injections();
    // A close made to fail left its handle open.
    for (WORD h = 5; h < kDosMaxHandles; ++h) DosFileClose(h);
  }

  // Runs the program's main routine headless with `script`; gives the trace.
  std::string run(const std::string& script) {
    gemrt::RuntimeConfig config;
    config.script = gemkit_test::write_file(dir_ + "/input.script", script);
    config.trace = dir_ + "/trace";
    EXPECT_TRUE(gemkit_test::open_headless(config));
    gem_main();
    EXPECT_TRUE(gemrt::runtime_close());
    return read_file(config.trace);
  }

  std::string with_bytes(const std::string& bytes) const {
    std::string expected = original_;
    return expected.replace(16, bytes.size(), bytes);
  }

  std::string dir_, original_, file_;
};

std::string stop_alert(const std::string& lines) {
  return "alert icon 3 text \"" + lines + "\" buttons \"  Ok  \" default 1\n" +
         "alert answer 1 \"  Ok  \"\n";
}

TEST_F(PagefixSeam, EveryFailureAfterTheOpenIsReportedAndNeverAsCleaned) {
  struct Case {
    const char* what;
    DosService service;  // Any: a short write
    int code_or_bytes;
    std::string alert;
    std::string bytes_at_16;  // what bytes 16.. hold afterwards
  } cases[] = {
      {"failing read", DosService::Read, kDosAccessDenied,
       stop_alert("BUS.GEM was not changed:|reading its header failed|(DOS error 5)."), ""},
      {"failing seek", DosService::Seek, kDosSeekError,
       stop_alert("BUS.GEM was not changed:|moving to its page size failed|(DOS error 25)."), ""},
      {"failing write", DosService::Write, 29,
       stop_alert("BUS.GEM may be damaged:|writing its page size failed|(DOS error 29)."), ""},
      {"short write", DosService::Any, 2,
       stop_alert("BUS.GEM may be damaged:|only 2 of the 4 bytes of its page|size were written "
                  "(disk full?)."),
       kPatch.substr(0, 2)},
      {"write of no byte", DosService::Any, 0,
       stop_alert("BUS.GEM was not changed:|its page size could not be|written (disk full?)."),
       ""},
      {"failing close", DosService::Close, kDosInvalidHandle,
       stop_alert("BUS.GEM may be damaged:|closing it failed (DOS error 6)."), kPatch},
  };
  for (const Case& c : cases) {
    gemkit_test::write_file(file_, original_);
    dos_clear_injections();
    dos_reset_call_counts();
    if (c.service == DosService::Any) dos_inject_short_write(c.code_or_bytes);
    else dos_inject_failure(c.service, uint16_t(c.code_or_bytes));
    std::string trace = run("fsel BUS.GEM\nalert 1\n");
    EXPECT_NE(trace.find("file \"BUS.GEM\"\n" + c.alert), std::string::npos) << c.what << "\n"
                                                                              << trace;
    EXPECT_EQ(trace.find("cleaned"), std::string::npos) << c.what << "\n" << trace;
    EXPECT_TRUE(read_file(file_) == with_bytes(c.bytes_at_16)) << c.what;
    EXPECT_EQ(read_file(file_).size(), original_.size()) << c.what;
    // Opened once, and closed also after a failure.
    EXPECT_EQ(dos_call_count(DosService::Open), 1) << c.what;
    EXPECT_EQ(dos_call_count(DosService::Close), 1) << c.what;
    EXPECT_EQ(dos_call_count(DosService::Read), 1) << c.what;
    // Without the byte order nothing is sought or written.
    EXPECT_EQ(dos_call_count(DosService::Seek), c.service == DosService::Read ? 0 : 1) << c.what;
    const bool unwritten = c.service == DosService::Read || c.service == DosService::Seek;
    EXPECT_EQ(dos_call_count(DosService::Write), unwritten ? 0 : 1) << c.what;
  }
}

TEST_F(PagefixSeam, APatchOpensReadsSeeksWritesAndClosesOnceEach) {
  std::string trace = run("fsel BUS.GEM\nalert 1\n");
  EXPECT_NE(trace.find("BUS.GEM has|been cleaned."), std::string::npos) << trace;
  EXPECT_TRUE(read_file(file_) == with_bytes(kPatch));
  for (DosService s : {DosService::Open, DosService::Read, DosService::Seek, DosService::Write,
                       DosService::Close})
    EXPECT_EQ(dos_call_count(s), 1);
  EXPECT_EQ(dos_call_count(DosService::Any), 5);  // only the header's order is read
}

TEST_F(PagefixSeam, AFailedOpenGivesGemsErrorAlertWithItsCode) {
  dos_inject_failure(DosService::Open, kDosTooManyOpenFiles);
  std::string trace = run("fsel BUS.GEM\nalert 1\n");
  EXPECT_NE(trace.find("file \"BUS.GEM\"\nform_error 4\nalert icon 1 text \"This application "
                       "does not|have room to open another|document.  To make room,|close any "
                       "document that|you do not need.\""),
            std::string::npos)
      << trace;
  EXPECT_EQ(dos_call_count(DosService::Any), 1);
  EXPECT_TRUE(read_file(file_) == original_);
}

TEST_F(PagefixSeam, NoRegistrationWithTheAesEndsTheProgramAtOnce) {
  // Without a runtime appl_init gives -1: no selector, no file, no alert.
  ASSERT_FALSE(gemrt::runtime_is_open());
  EXPECT_EQ(gem_main(), 0);
  EXPECT_EQ(dos_call_count(DosService::Any), 0);
  EXPECT_TRUE(read_file(file_) == original_);
}

}  // namespace
