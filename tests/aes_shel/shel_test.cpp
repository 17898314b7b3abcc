// shel_read, shel_find and shel_envrn against the test's own command line,
// folders and environment.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aes.h"
#include "dos/dos.h"
#include "runtime/runtime.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/test_files.h"

namespace {

// The command line shel_read reports: the runtime's, which the start-up
// hands over in its configuration.
void set_args(std::vector<std::string> args) {
  // Each call opens the runtime with a fresh configuration that differs from the defaults only in
  // its arguments, so a test may call this again to change the command line.
  gemrt::RuntimeConfig config;
  config.arguments = std::move(args);
  ASSERT_TRUE(gemkit_test::open_headless(config));
}

namespace fs = std::filesystem;

// One folder for each place shel_find looks: work is the current folder, bin the program's and
// path1 is on PATH. Each name exists in only one of them, so the path found tells which step of
// the search succeeded.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = gemkit_test::scratch_path("shel");
    fs::create_directories(dir_ + "/bin");
    fs::create_directories(dir_ + "/path1");
    fs::create_directories(dir_ + "/work");
    gemkit_test::write_file(dir_ + "/bin/TOOL.RSC", "r");
    gemkit_test::write_file(dir_ + "/path1/ONPATH.RSC", "p");
    gemkit_test::write_file(dir_ + "/work/HERE.RSC", "h");
    gemkit_test::write_file(dir_ + "/work/PIC.GEM", "g");
    // Saved before the change, because the current folder belongs to the whole process and
    // TearDown has to put it back for later tests.
    old_cwd_ = fs::current_path();
    fs::current_path(dir_ + "/work");
  }
  void TearDown() override {
    gemrt::runtime_close();
    fs::current_path(old_cwd_);
  }
  std::string dir_;
  fs::path old_cwd_;
};

TEST_F(Shell, ReadGivesTheCommandAndATailWithItsLength) {
  set_args({dir_ + "/bin/prog", "PIC.GEM", "-x", "missing.gem"});
  char command[256], tail[256];
  ASSERT_EQ(shel_read(command, tail), 1);
  // An argument naming a host file is given in DOS form.
  std::string expected = host_path_to_dos(dir_ + "/work/PIC.GEM") + " -x missing.gem";
  // The tail starts with a length byte; its text follows from byte 1 and ends with a NUL. PIC.GEM
  // is found relative to the work folder and so becomes a full DOS path.
  EXPECT_EQ(std::string(tail + 1), expected);
  EXPECT_EQ(static_cast<unsigned char>(tail[0]), expected.size());
  EXPECT_EQ(std::string(command), dir_ + "/bin/prog");  // no such file: as given
  set_args({"prog"});
  shel_read(command, tail);
  // With the program name alone the tail is empty: length 0, then the NUL.
  EXPECT_EQ(tail[0], 0);
  EXPECT_EQ(tail[1], 0);
}

TEST_F(Shell, ReadNeverWritesBeyondItsBuffers) {
  // The joined arguments would take 300 + 1 + 300 = 601 characters. A 256-byte tail has room for
  // 254, next to the length byte and the NUL.
  set_args({"prog", std::string(300, 'a'), std::string(300, 'b')});
  std::vector<char> command(256), tail(256);
  shel_read(command.data(), tail.data());
  EXPECT_EQ(static_cast<unsigned char>(tail[0]), 254);
  EXPECT_EQ(std::strlen(tail.data() + 1), 254u);
}

TEST_F(Shell, FindSearchesHereThenTheProgramsFolderThenPath) {
  set_args({dir_ + "/bin/prog"});
  // The first PATH folder does not exist, so the search has to pass over it to reach path1.
  setenv("PATH", (dir_ + "/nothing:" + dir_ + "/path1").c_str(), 1);
  struct Case {
    const char* name;
    std::string found;  // host file, empty when not found
  } cases[] = {
      {"HERE.RSC", dir_ + "/work/HERE.RSC"},
      {"here.rsc", dir_ + "/work/HERE.RSC"},  // DOS names ignore case
      {"TOOL.RSC", dir_ + "/bin/TOOL.RSC"},
      {"ONPATH.RSC", dir_ + "/path1/ONPATH.RSC"},
      {"NONE.RSC", ""},
  };
  for (const Case& c : cases) {
    char buffer[128] = {};
    // The buffer is both input and output: a hit replaces the name with the full DOS path, a miss
    // leaves it as it was.
    std::strcpy(buffer, c.name);
    WORD found = shel_find(buffer);
    if (c.found.empty()) {
      EXPECT_EQ(found, 0) << c.name;
      EXPECT_STREQ(buffer, c.name);
    } else {
      EXPECT_NE(found, 0) << c.name;
      EXPECT_EQ(std::string(buffer), host_path_to_dos(c.found)) << c.name;
      EXPECT_EQ(std::string(buffer, 3), "C:\\");
    }
  }
  // A name with a folder is only looked for there.
  char buffer[128];
  std::string full = host_path_to_dos(dir_ + "/bin/TOOL.RSC");
  std::strcpy(buffer, full.c_str());
  EXPECT_NE(shel_find(buffer), 0);
  // HERE.RSC is in the current folder but not in bin, so a search that dropped the folder and
  // tried the bare name would wrongly succeed here.
  std::strcpy(buffer, "..\\bin\\HERE.RSC");
  EXPECT_EQ(shel_find(buffer), 0);
}

TEST(ShellEnvironment, GivesTheTextBehindTheName) {
  setenv("RSC", "C:\\GEMAPPS", 1);
  setenv("RSCX", "other", 1);
  char* value = reinterpret_cast<char*>(1);
  EXPECT_EQ(shel_envrn(&value, "RSC="), 1);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "C:\\GEMAPPS");
  unsetenv("RSC");
  // The result is 1 whether or not the variable exists; only the pointer tells. It still holds the
  // earlier text's address, so null shows that the call cleared it.
  EXPECT_EQ(shel_envrn(&value, "RSC="), 1);
  EXPECT_EQ(value, nullptr);  // RSCX does not count
  EXPECT_EQ(shel_envrn(&value, "NO_SUCH_GEM_VARIABLE="), 1);
  EXPECT_EQ(value, nullptr);
}

}  // namespace
