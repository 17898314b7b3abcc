// The program `pagefix` as a user runs it, driven by an input script on a
// drive C of its own (a scratch folder holding KRELOD with copies of the
// shared samples): the bytes of the files afterwards, and what the user saw
// (the trace's item selector and alerts).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using gemkit_test::read_file;
using gemkit_test::write_file;

const std::string kPatch = "\xA1\x0F\xD2\x0A";
const std::string kSelectorShown = "fsel_input path \"C:\\KRELOD\\*.GEM\" file \"\"\n";

std::string sample(const std::string& name) {
  return read_file(std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/" + name);
}

// What a patched file must hold: `before` with bytes 16 to 19 replaced (and
// zeros up to byte 16 when it was shorter).
std::string patched(std::string before) {
  if (before.size() < 20) before.resize(20, '\0');
  return before.replace(16, 4, kPatch);
}

// "" when the file at `path` holds `expected`, else where it differs; short
// enough to read when a whole picture is compared.
std::string differs(const std::string& path, const std::string& expected) {
  std::string actual = read_file(path);
  if (actual == expected) return "";
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return path + ": " + std::to_string(actual.size()) + " bytes, " +
         std::to_string(expected.size()) + " expected, first difference at byte " +
         std::to_string(at);
}

class PagefixRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = gemkit_test::scratch_path(
        std::string("pagefix_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    drive_ = dir_ + "/C";
    fs::create_directories(drive_ + "/KRELOD");
  }

  // A file of drive C (a DOS-style relative path with '/').
  std::string on_drive(const std::string& path) const { return drive_ + "/" + path; }
  std::string put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(on_drive(path)).parent_path());
    return write_file(on_drive(path), bytes);
  }

  struct Run {
    int status;
    std::string err, trace;
  };
  // Runs pagefix headless with `script`, in `cwd` (default: outside drive C,
  // whose current folder is then its root).
  // With `size_limit` set, under that file-size limit (prlimit --fsize);
  // the trace then goes through a pipe, which no file-size limit stops.
  Run run(const std::string& script, const std::string& cwd = {}, long size_limit = -1) {
    std::string script_file = write_file(dir_ + "/input.script", script);
    std::string trace_file = dir_ + "/trace";
    fs::remove(trace_file);
    const std::string program = gemkit_test::built_program("apps/pagefix/pagefix");
    const bool limited = size_limit >= 0;
    std::string executable = program;
    std::vector<std::string> args;
    if (limited) {
      executable = "/bin/sh";
      args = {"-c", "(/usr/bin/prlimit --fsize=\"$0\" \"$1\" 2>&1; echo \"exit status $?\") | cat",
              std::to_string(size_limit), program};
    }
    gemkit_test::RunResult r = gemkit_test::run_program(
        executable, args, {}, cwd.empty() ? dir_ : cwd,
        {"GEMKIT_DRIVE_C=" + drive_, "GEM_DISPLAY=headless", "GEM_SCRIPT=" + script_file,
         "GEM_TRACE=" + (limited ? std::string("/dev/stderr") : trace_file), "GEM_SNAPSHOT="});
    if (!limited) return Run{r.status, r.err, read_file(trace_file)};
    const size_t mark = r.out.rfind("exit status ");
    const int status = mark == std::string::npos ? -1 : std::atoi(r.out.c_str() + mark + 12);
    return Run{status, r.err, r.out.substr(0, mark == std::string::npos ? r.out.size() : mark)};
  }

  std::string dir_, drive_;
};

std::string cleaned(const std::string& name) {
  return "alert icon 1 text \"" + name + " has|been cleaned.\" buttons \"  Ok  \" default 1\n" +
         "alert answer 1 \"  Ok  \"\n";
}

TEST_F(PagefixRun, EverySamplePickedAndOkGetsThePageSizeAndNothingElseChanges) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(std::string(GEMKIT_SAMPLES_DIR) + "/metafiles"))
    names.push_back(entry.path().filename().string());
  ASSERT_GE(names.size(), 10u);
  for (const std::string& name : names) {
    std::string before = sample(name);
    ASSERT_GE(before.size(), 20u) << name;
    std::string file = put("KRELOD/" + name, before);
    Run r = run("fsel " + name + "\nalert 1\n");
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    // Not a metafile (SIZES.GEM, DUCK.IMG) makes no difference: nothing is read.
    EXPECT_EQ(differs(file, patched(before)), "") << name;
    EXPECT_EQ(r.trace, kSelectorShown + "fsel_input OK path \"C:\\KRELOD\\*.GEM\" file \"" + name +
                           "\"\n" + cleaned(name))
        << name;
  }
}

TEST_F(PagefixRun, WithoutKrelodTheListIsEmptyAndTheUserGoesUpToPick) {
  fs::remove(on_drive("KRELOD"));
  std::string file = put("PICS/FFT.GEM", sample("FFT.GEM"));
  // The close box (object 7) goes up to C:\, a click on the first entry
  // (object 9, the folder PICS) opens it, a double click on its first
  // entry (FFT.GEM) picks it and leaves as OK.
  Run r = run("object 7\nobject 9\nobject 9 double\nalert 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.trace, kSelectorShown + "fsel_input OK path \"C:\\PICS\\*.GEM\" file \"FFT.GEM\"\n" +
                         cleaned("FFT.GEM"));
  EXPECT_EQ(differs(file, patched(sample("FFT.GEM"))), "");
}

TEST_F(PagefixRun, AFolderOfLongNamesListsEveryPictureByItsShortName) {
  // The list shows DUCK.GEM, FIRSTP~1.GEM, HARBOU~1.GEM; a double click on
  // the second entry (object 10) patches the host file behind the alias.
  const std::string picture = read_file(std::string(GEMKIT_SOURCE_DIR) + "/examples/EASEL.GEM");
  const std::string first = put("KRELOD/First picture.GEM", picture);
  const std::string harbour = put("KRELOD/Harbour at night.GEM", picture);
  const std::string duck = put("KRELOD/duck.gem", picture);
  Run r = run("object 10 double\nalert 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.trace, kSelectorShown + "fsel_input OK path \"C:\\KRELOD\\*.GEM\" file \"FIRSTP~1.GEM\"\n" +
                         cleaned("FIRSTP~1.GEM"));
  EXPECT_EQ(differs(first, patched(picture)), "");
  EXPECT_EQ(read_file(harbour), picture);
  EXPECT_EQ(read_file(duck), picture);
}

TEST_F(PagefixRun, TwiceGivesTheSameBytes) {
  std::string file = put("KRELOD/BUS.GEM", sample("BUS.GEM"));
  ASSERT_EQ(run("fsel BUS.GEM\nalert 1\n").status, 0);
  std::string once = read_file(file);
  EXPECT_EQ(differs(file, patched(sample("BUS.GEM"))), "");
  ASSERT_EQ(run("fsel BUS.GEM\nalert 1\n").status, 0);
  EXPECT_EQ(differs(file, once), "");
}

TEST_F(PagefixRun, CancelTouchesNothingAndShowsNoAlert) {
  std::string file = put("KRELOD/BUS.GEM", sample("BUS.GEM"));
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  // The file picked in the list (the first entry, object 9), then Cancel.
  Run r = run("object 9\nfsel cancel\n");
  EXPECT_EQ(r.status, 0) << r.err;  // and it waited for nothing more
  EXPECT_EQ(differs(file, sample("BUS.GEM")), "");
  EXPECT_EQ(r.trace,
            kSelectorShown + "fsel_input Cancel path \"C:\\KRELOD\\*.GEM\" file \"BUS.GEM\"\n");
  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(PagefixRun, ADriveAndPatternPathOpensTheNameInTheDrivesRoot) {
  std::string root_file = put("PIC.GEM", sample("FFT.GEM"));
  std::string other = put("KRELOD/PIC.GEM", sample("BUS.GEM"));
  Run r = run("fsel C:PIC.GEM\nalert 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.trace.find("fsel_input OK path \"C:*.GEM\" file \"PIC.GEM\"\n" + cleaned("PIC.GEM")),
            std::string::npos)
      << r.trace;
  EXPECT_EQ(differs(root_file, patched(sample("FFT.GEM"))), "");
  EXPECT_EQ(differs(other, sample("BUS.GEM")), "");
}

TEST_F(PagefixRun, ADriveAndPatternPathListsTheDrivesRootWhereTheNameIsOpened) {
  // Drive C's current folder is WORK; the line "C:*.GEM" lists the root
  // (folders KRELOD and WORK, then PIC.GEM), the folder where the name
  // picked from that list is opened.
  std::string root_file = put("PIC.GEM", sample("FFT.GEM"));
  std::string here = put("WORK/AAA.GEM", sample("BUS.GEM"));
  Run r = run("object 3\nkey Esc\ntype C:*.GEM\nkey Return\nobject 11 double\nalert 1\n",
              on_drive("WORK"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.trace.find("fsel_input OK path \"C:*.GEM\" file \"PIC.GEM\"\n" + cleaned("PIC.GEM")),
            std::string::npos)
      << r.trace;
  EXPECT_EQ(differs(root_file, patched(sample("FFT.GEM"))), "");
  EXPECT_EQ(differs(here, sample("BUS.GEM")), "");
}

TEST_F(PagefixRun, APatternAlonePathOpensTheNameInTheCurrentFolder) {
  std::string here = put("WORK/PIC.GEM", sample("FFT.GEM"));
  std::string root_file = put("PIC.GEM", sample("BUS.GEM"));
  std::string other = put("KRELOD/PIC.GEM", sample("BUS.GEM"));
  // The user clicks into the directory line, clears it, types a pattern,
  // picks the name, and presses OK once more after the list was read.
  Run r = run("object 3\nkey Esc\ntype *.GEM\nfsel PIC.GEM\nkey Return\nalert 1\n",
              on_drive("WORK"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.trace.find("fsel_input OK path \"*.GEM\" file \"PIC.GEM\"\n" + cleaned("PIC.GEM")),
            std::string::npos)
      << r.trace;
  EXPECT_EQ(differs(here, patched(sample("FFT.GEM"))), "");
  EXPECT_EQ(differs(root_file, sample("BUS.GEM")), "");
  EXPECT_EQ(differs(other, sample("BUS.GEM")), "");
}

TEST_F(PagefixRun, AMissingNameGivesGemsAlertForError2AndWritesNothing) {
  std::string other = put("KRELOD/BUS.GEM", sample("BUS.GEM"));
  Run r = run("fsel NOSUCH.GEM\nalert 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.trace.find("file \"NOSUCH.GEM\"\nform_error 2\nalert icon 2 text \"This "
                         "application cannot find the|folder or document you are trying to|open. "
                         "Check the name you have entered.\" buttons \"Cancel|Retry\" default 1\n"),
            std::string::npos)
      << r.trace;
  EXPECT_EQ(r.trace.find("cleaned"), std::string::npos) << r.trace;
  EXPECT_FALSE(fs::exists(on_drive("KRELOD/NOSUCH.GEM")));
  EXPECT_EQ(differs(other, sample("BUS.GEM")), "");
  // An empty selection is refused the same way, by the open.
  r = run("fsel C:\\KRELOD\\\nalert 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.trace.find("file \"\"\nform_error 5\n"), std::string::npos) << r.trace;
  EXPECT_EQ(r.trace.find("cleaned"), std::string::npos) << r.trace;
}

// A named pipe would hold the header's read for ever, and a device has no
// header: either is refused with an alert before anything is read.
TEST_F(PagefixRun, ANamedPipeIsRefusedWithAnAlertBeforeAnyRead) {
  ASSERT_EQ(::mkfifo(on_drive("KRELOD/PIPE.GEM").c_str(), 0644), 0);
  Run r = run("fsel PIPE.GEM\nalert 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.trace.find("file \"PIPE.GEM\"\nalert icon 3 text \"PIPE.GEM was not changed:|it is "
                         "not a file (a device|or a named pipe).\""),
            std::string::npos)
      << r.trace;
  EXPECT_EQ(r.trace.find("cleaned"), std::string::npos) << r.trace;
}

// The file-size limit is a full disk to the program: the write it stops
// gets the disk-full alert, never the death by SIGXFSZ with nothing said.
TEST_F(PagefixRun, AFileSizeLimitGetsTheFullDiskAlert) {
  const struct {
    long limit;
    const char* alert;
    size_t patched_bytes;
  } kCases[] = {
      {0, "BUS.GEM was not changed:|its page size could not be|written (disk full?).", 0},
      {10, "BUS.GEM was not changed:|its page size could not be|written (disk full?).", 0},
      {18, "BUS.GEM may be damaged:|only 2 of the 4 bytes of its page|size were written (disk full?).", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.limit);
    const std::string before = sample("BUS.GEM");
    std::string file = put("KRELOD/BUS.GEM", before);
    Run r = run("fsel BUS.GEM\nalert 1\n", {}, c.limit);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.trace.find("alert icon 3 text \"" + std::string(c.alert) + "\""), std::string::npos) << r.trace;
    EXPECT_EQ(r.trace.find("cleaned"), std::string::npos) << r.trace;
    std::string expected = before;
    expected.replace(16, c.patched_bytes, kPatch.substr(0, c.patched_bytes));
    EXPECT_EQ(differs(file, expected), "");
  }
}

TEST_F(PagefixRun, AReadOnlyFileGivesGemsAlertAndKeepsItsBytes) {
  std::string file = put("KRELOD/BUS.GEM", sample("BUS.GEM"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Run r = run("fsel BUS.GEM\nalert 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.trace.find("file \"BUS.GEM\"\nform_error 5\nalert icon 1 text \"An item with this "
                         "name|already exists in the|directory, or this item|is set to Read Only "
                         "status.\""),
            std::string::npos)
      << r.trace;
  EXPECT_EQ(r.trace.find("cleaned"), std::string::npos) << r.trace;
  EXPECT_EQ(differs(file, sample("BUS.GEM")), "");
}

TEST_F(PagefixRun, AFileShorterThan16BytesGrowsTo20InTheOrderItsHeaderShows) {
  const std::string pc = sample("BUS.GEM").substr(0, 10);
  struct Case {
    const char* what;
    std::string before, page_size;
  } cases[] = {
      {"PC header", pc, kPatch},
      {"68000 header", gemkit_test::big_endian_twin(pc), "\x0F\xA1\x0A\xD2"},
      // Without its header length no order shows: little-endian.
      {"3 bytes", gemkit_test::big_endian_twin(pc).substr(0, 3), kPatch},
      {"empty", "", kPatch},
  };
  for (const Case& c : cases) {
    std::string file = put("KRELOD/SHORT.GEM", c.before);
    Run r = run("fsel SHORT.GEM\nalert 1\n");
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(differs(file, c.before + std::string(16 - c.before.size(), '\0') + c.page_size), "")
        << c.what;
    EXPECT_NE(r.trace.find(cleaned("SHORT.GEM")), std::string::npos) << c.what << "\n" << r.trace;
  }
}

TEST_F(PagefixRun, A68000FileGetsThePageSizeInItsOwnByteOrder) {
  // Written little-endian, the twin's page size would read -24305 x -11766.
  const std::string before = gemkit_test::big_endian_twin(sample("BUS.GEM"));
  std::string file = put("KRELOD/ST.GEM", before);
  Run r = run("fsel ST.GEM\nalert 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.trace.find(cleaned("ST.GEM")), std::string::npos) << r.trace;
  std::string expected = before;
  EXPECT_EQ(differs(file, expected.replace(16, 4, "\x0F\xA1\x0A\xD2")), "");
  gemkit_test::RunResult listed =
      gemkit_test::run_program(gemkit_test::built_program("cli/mflist"), {file});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find(gemkit_test::crlf("#define PHYSICAL_X 4001\n#define PHYSICAL_y 2770\n")), std::string::npos)
      << listed.out;
}

TEST_F(PagefixRun, AFullNameLongerThanThePathBufferIsRefusedNotCut) {
  // 118 characters of directory: with "*.GEM" the directory line holds 123
  // of its 127, but with the name the full name would take 130. Cut to the
  // buffer, it would name another file, ABCDEFGH.G.
  std::string folders;
  while (folders.size() < 112) folders += "FOLDER" + std::to_string(folders.size() / 8) + "/";
  folders.resize(112);
  folders.back() = '/';
  std::string dos_dir = "C:\\" + folders;
  for (char& c : dos_dir)
    if (c == '/') c = '\\';
  ASSERT_EQ(dos_dir.size(), 115u);
  dos_dir += "ZZ\\";
  folders += "ZZ/";
  std::string file = put(folders + "ABCDEFGH.GEM", sample("BUS.GEM"));
  std::string cut = put(folders + "ABCDEFGH.G", sample("BUS.GEM"));
  Run r = run("fsel " + dos_dir + "ABCDEFGH.GEM\nalert 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.trace.find("fsel_input OK path \"" + dos_dir + "*.GEM\" file \"ABCDEFGH.GEM\"\n" +
                         "alert icon 3 text \"ABCDEFGH.GEM was not changed:|its full name is "
                         "longer than|127 characters.\" buttons \"  Ok  \" default 1\n"),
            std::string::npos)
      << r.trace;
  EXPECT_EQ(differs(file, sample("BUS.GEM")), "");
  EXPECT_EQ(differs(cut, sample("BUS.GEM")), "");
}

TEST_F(PagefixRun, NamesWithBarsAndBracketsAndTheLongestNameShowWhole) {
  for (const std::string name : {"A|B.GEM", "A]B.GEM", "]|[.GEM", "ABCDEFGH.GEM"}) {
    std::string file = put("KRELOD/" + name, sample("FFT.GEM"));
    Run r = run("fsel " + name + "\nalert 1\n");
    if (name.find_first_of("|[]") != std::string::npos) {
      // No DOS name holds a bar or a bracket: the item selector neither
      // lists such a file nor lets one be typed, so a script cannot pick it.
      EXPECT_EQ(r.status, 1) << name;
      EXPECT_NE(r.err.find("is no selection the item selector can give"), std::string::npos) << r.err;
      EXPECT_EQ(differs(file, sample("FFT.GEM")), "") << name;
      continue;
    }
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_NE(r.trace.find("file \"" + name + "\"\n" + cleaned(name)), std::string::npos)
        << r.trace;
    EXPECT_EQ(differs(file, patched(sample("FFT.GEM"))), "") << name;
  }
}

}  // namespace
