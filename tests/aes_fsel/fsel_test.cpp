// The item selector on a folder tree in the scratch folder: patterns,
// folders first, opening and leaving folders, scrolling, picking by script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "runtime/aes/aes_state.h"
#include "runtime/aes/fsel.h"
#include "tests/support/aes_session.h"

namespace {

namespace fs = std::filesystem;
using gemrt::aes::dos_pattern_match;

// Object numbers of the selector's tree, as the script names them.
constexpr int kDirField = 3, kCloser = 7, kFirstEntry = 9, kDown = 21;

TEST(DosPattern, MatchesNameAndExtensionApartIgnoringCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.GEM", "A.GEM", true},      {"*.gem", "a.GEM", true},      {"*.GEM", "A.TXT", false},
      {"*.GEM", "GEM", false},       {"*.*", "README", true},       {"*.*", "A.B", true},
      {"*", "README", true},         {"*", "A.GEM", false},         {"A?.GEM", "A.GEM", true},
      {"A?.GEM", "AB.GEM", true},    {"A?.GEM", "ABC.GEM", false},  {"*.G?M", "X.GAM", true},
      {"P*.GEM", "PIC.GEM", true},   {"P*.GEM", "XP.GEM", false},   {"????????.???", "ANY.TXT", true},
      {"PIC.GEM", "PIC.GEM", true},  {"PIC.GEM", "PICS.GEM", false}, {"*.", "README", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos_pattern_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FselPaths, SplitsDirectoryAndPatternAndGoesUp) {
  std::string d, p;
  gemrt::aes::split_fsel_path("C:\\WORK\\*.GEM", d, p);
  EXPECT_EQ(d, "C:\\WORK\\");
  EXPECT_EQ(p, "*.GEM");
  // A drive alone stands for its root, as in the full name of the pick.
  gemrt::aes::split_fsel_path("C:*.GEM", d, p);
  EXPECT_EQ(d, "C:\\");
  EXPECT_EQ(p, "*.GEM");
  gemrt::aes::split_fsel_path("*.GEM", d, p);
  EXPECT_EQ(d, "");
  gemrt::aes::split_fsel_path("C:\\WORK\\", d, p);
  EXPECT_EQ(p, "*.*");
  EXPECT_EQ(gemrt::aes::parent_directory("C:\\A\\B\\"), "C:\\A\\");
  EXPECT_EQ(gemrt::aes::parent_directory("C:\\A\\"), "C:\\");
  EXPECT_EQ(gemrt::aes::parent_directory("C:\\"), "C:\\");
}

// WORK: folders SUB and ZED, files A.GEM, B.GEM, c.gem, NOTES.TXT, names
// DOS cannot hold (shown by their aliases) and a hidden file; SUB: D.GEM,
// E.TXT; BIG: fifteen .GEM files.
class FselTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = gemkit_test::scratch_path("fsel");
    for (const char* dir : {"WORK", "WORK/SUB", "WORK/ZED", "BIG"})
      fs::create_directories(root_ + "/" + dir);
    for (const char* file : {"WORK/A.GEM", "WORK/B.GEM", "WORK/c.gem", "WORK/NOTES.TXT",
                             "WORK/longfilename.gem", "WORK/.hidden.gem", "WORK/X.Y.GEM",
                             "WORK/SUB/D.GEM", "WORK/SUB/E.TXT"})
      gemkit_test::write_file(root_ + "/" + file, "x");
    for (int i = 0; i < 15; ++i)
      gemkit_test::write_file(root_ + "/BIG/F" + std::to_string(10 + i) + ".GEM", "x");
  }
  static std::string dos(const std::string& relative) {
    return host_path_to_dos(root_ + "/" + relative);
  }
  // Runs the selector on `path` (a 128-byte buffer) and `file` (13 bytes),
  // both on the heap so that a write beyond them is caught.
  struct Result {
    std::string path, file;
    WORD button = -1, value = 0;
  };
  static Result run(const std::string& path, const std::string& file = "") {
    std::vector<char> p(gemrt::aes::kFselPathSize), f(gemrt::aes::kFselFileSize);
    path.copy(p.data(), p.size() - 1);
    file.copy(f.data(), f.size() - 1);
    Result r;
    r.value = fsel_input(p.data(), f.data(), &r.button);
    r.path = p.data();
    r.file = f.data();
    return r;
  }
  static std::string root_;
};
std::string FselTest::root_;

TEST_F(FselTest, FoldersComeFirstThenTheFilesThatMatch) {
  std::vector<gemrt::aes::FselEntry> entries;
  ASSERT_TRUE(gemrt::aes::read_fsel_folder(dos("WORK") + "\\", "*.GEM", entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back((e.folder ? "/" : "") + e.name);
  // A host name DOS cannot hold is listed by its alias, a hidden file not.
  EXPECT_EQ(names, (std::vector<std::string>{"/SUB", "/ZED", "A.GEM", "B.GEM", "C.GEM", "LONGFI~1.GEM", "XY~1.GEM"}));
  EXPECT_FALSE(gemrt::aes::read_fsel_folder(dos("NOWHERE") + "\\", "*.*", entries));
}

TEST_F(FselTest, AFilePickedByItsAliasOpensTheHostFile) {
  aes_test::Session session("fsel LONGFI~1.GEM\n", "fsel_alias");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(dos("WORK") + "\\*.GEM");
  ASSERT_EQ(r.button, 1);
  EXPECT_EQ(r.file, "LONGFI~1.GEM");
  const std::string picked = r.path.substr(0, r.path.rfind('\\') + 1) + r.file;
  EXPECT_EQ(fs::path(dos_path_to_host(picked.c_str())), fs::path(root_ + "/WORK/longfilename.gem"));
}

TEST_F(FselTest, PickingAFileByScriptGivesOkAndItsName) {
  aes_test::Session session("fsel B.GEM\n", "fsel_pick");
  ASSERT_TRUE(session.ok()) << session.error();
  std::string start = dos("WORK") + "\\*.GEM";
  Result r = run(start);
  EXPECT_EQ(r.value, 1);
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(r.file, "B.GEM");
  EXPECT_EQ(fs::path(dos_path_to_host(r.path.substr(0, r.path.rfind('\\')).c_str())),
            fs::path(root_ + "/WORK"));
  EXPECT_EQ(r.path.substr(r.path.rfind('\\')), "\\*.GEM");
  std::string trace = session.trace();
  EXPECT_NE(trace.find("fsel_input path \""), std::string::npos) << trace;
  EXPECT_NE(trace.find(R"(\WORK\*.GEM" file "")"), std::string::npos) << trace;
  EXPECT_NE(trace.find("fsel_input OK path \""), std::string::npos) << trace;
  EXPECT_NE(trace.find("file \"B.GEM\""), std::string::npos) << trace;
}

TEST_F(FselTest, CancelLeavesTheNameAndGivesZero) {
  aes_test::Session session("fsel cancel\n", "fsel_cancel");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(dos("WORK") + "\\*.GEM", "OLD.GEM");
  EXPECT_EQ(r.button, 0);
  EXPECT_EQ(r.file, "OLD.GEM");
  EXPECT_NE(session.trace().find("fsel_input Cancel path"), std::string::npos);
}

TEST_F(FselTest, AClickOpensAFolderAndADoubleClickChoosesAFile) {
  aes_test::Session session("object " + std::to_string(kFirstEntry) + "\nobject " +
                                std::to_string(kFirstEntry) + " double\n",
                            "fsel_open");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(dos("WORK") + "\\*.GEM");
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(r.file, "D.GEM");
  EXPECT_EQ(r.path.substr(r.path.size() - 10), "\\SUB\\*.GEM");
}

TEST_F(FselTest, TheCloseBoxGoesUpOneFolder) {
  aes_test::Session session("object " + std::to_string(kCloser) + "\nfsel A.GEM\n", "fsel_up");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(dos("WORK/SUB") + "\\*.GEM");
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(r.file, "A.GEM");
  EXPECT_EQ(r.path.substr(r.path.size() - 11), "\\WORK\\*.GEM");
}

TEST_F(FselTest, AnEditedDirectoryLineIsReadBeforeOkCounts) {
  // Return after editing only reads the new folder; the double click then
  // picks its first file, E.TXT having no place in *.GEM but in *.*.
  std::string typed = dos("WORK/SUB") + "\\*.TXT";
  aes_test::Session session("object " + std::to_string(kDirField) + "\nkey esc\ntype " + typed +
                                "\nkey return\nobject " + std::to_string(kFirstEntry) +
                                " double\n",
                            "fsel_edit");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(dos("WORK") + "\\*.GEM");
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(r.file, "E.TXT");
  EXPECT_EQ(r.path.substr(r.path.size() - 10), "\\SUB\\*.TXT");
}

TEST_F(FselTest, TheDownArrowScrollsTheList) {
  aes_test::Session session("object " + std::to_string(kDown) + "\nobject " +
                                std::to_string(kFirstEntry) + " double\n",
                            "fsel_scroll");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(dos("BIG") + "\\*.GEM");
  EXPECT_EQ(r.file, "F11.GEM");
}

TEST_F(FselTest, AScriptPathWithAFolderOpensItFirst) {
  aes_test::Session session("fsel " + root_ + "/WORK/SUB/D.GEM\n", "fsel_full");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(dos("WORK") + "\\*.GEM");
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(r.file, "D.GEM");
  EXPECT_EQ(r.path.substr(r.path.size() - 10), "\\SUB\\*.GEM");
}

TEST_F(FselTest, AScriptSelectsOnlyWhatTheSelectorCanGive) {
  // A blank or a wildcard cannot come out of the selection field. The
  // run ends the process: each case in a process of its own (whose exit
  // leaves this one's scratch folder alone).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* name : {"\"N 0.GEM\"", "*.GEM", "A?.GEM"}) {
    SCOPED_TRACE(name);
    EXPECT_EXIT(
        {
          aes_test::Session session(std::string("fsel ") + name + "\n", "fsel_bad");
          if (!session.ok()) std::exit(3);
          run(dos("WORK") + "\\*.GEM");
          std::exit(4);
        },
        ::testing::ExitedWithCode(1), "is no selection the item selector can give|not a DOS file name");
  }
}

TEST_F(FselTest, OnA40ColumnScreenTheSelectorFitsAndItsButtonsCanBeClicked) {
  // OK is the last object (23); a click at its centre must land on the screen.
  std::vector<uint8_t> during;
  aes_test::on_script_command("look_narrow", [&] { during = aes_test::screen_pixels(); });
  // The list shows the folders SUB and ZED first, then A.GEM.
  // The snapshot is kept in the build folder to be looked at.
  aes_test::Session session("look_narrow\nsnap " + aes_test::snapshot_path("fsel-narrow.png") +
                                "\nobject " + std::to_string(kFirstEntry + 2) + "\nobject 23\n",
                            "fsel_narrow", 320, 200);
  ASSERT_TRUE(session.ok()) << session.error();
  std::vector<uint8_t> before = aes_test::screen_pixels();
  Result r = run(dos("WORK") + "\\*.GEM");
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(r.file, "A.GEM");
  // Everything drawn lies inside the screen with a column to spare on the
  // right: the box was not cut off by the edge.
  int right = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (during[size_t(y) * 320 + x] != before[size_t(y) * 320 + x]) right = std::max(right, x);
  EXPECT_GT(right, 200);
  EXPECT_LT(right, 319);
}

TEST_F(FselTest, LongPathsAreCutToTheBuffer) {
  aes_test::Session session("fsel cancel\n", "fsel_long");
  ASSERT_TRUE(session.ok()) << session.error();
  std::string longest = "C:\\" + std::string(120, 'D') + "\\*.GEM";  // 130 characters
  Result r = run(longest, "LONGNAMES.EXT");  // both cut to their buffers
  EXPECT_EQ(r.path.size(), 127u);
  EXPECT_LE(r.file.size(), 12u);
}

// A folder whose line would not fit the directory line (127 characters with
// the pattern) is not opened, neither by a click nor by a script: the line
// cut short would name another folder, and the program another file.
TEST_F(FselTest, AFolderTooDeepForTheDirectoryLineIsNotOpened) {
  std::string chain = "DEEP";
  while (dos(chain).size() + 9 <= 118) chain += "/FOLDER" + std::to_string(10 + chain.size() % 90);
  fs::create_directories(root_ + "/" + chain + "/LASTFOLD");
  gemkit_test::write_file(root_ + "/" + chain + "/LASTFOLD/P.GEM", "x");
  const std::string start = dos(chain) + "\\*.GEM";
  ASSERT_LE(start.size(), 127u);
  ASSERT_GT(start.size() + 9, 127u) << "LASTFOLD\\ must not fit";
  auto upper = [](std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };

  // A click on LASTFOLD (the first entry) does nothing; OK leaves.
  aes_test::Session session("object " + std::to_string(kFirstEntry) + "\nobject 23\n", "fsel_deep");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(start);
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(upper(r.path), upper(start));

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        aes_test::Session deep("fsel " + root_ + "/" + chain + "/LASTFOLD/P.GEM\n", "fsel_deep_script");
        if (!deep.ok()) std::exit(3);
        run(start);
        std::exit(4);
      },
      ::testing::ExitedWithCode(1), "does not fit the directory line");
}

// A directory line longer than its box (56 of its 127 characters) stays
// inside the box and shows its end, the deepest folders and the pattern
// (as the same selector shows those characters alone); the program gets
// the whole path.
TEST_F(FselTest, ALongDirectoryLineShowsItsEndInsideItsBoxAndTheProgramGetsItWhole) {
  const std::string deep = "LONG/FOLDER01/FOLDER02/FOLDER03/FOLDER04";
  fs::create_directories(root_ + "/" + deep);
  gemkit_test::write_file(root_ + "/" + deep + "/PIC.GEM", "x");
  const std::string path = dos(deep) + "\\*.GEM";
  ASSERT_GT(path.size(), 60u);
  std::vector<uint8_t> long_view, tail_view;
  aes_test::on_script_command("look_long", [&] { long_view = aes_test::screen_pixels(); });
  aes_test::on_script_command("look_tail", [&] { tail_view = aes_test::screen_pixels(); });
  Result r;
  {
    aes_test::Session session("look_long\nsnap " + aes_test::snapshot_path("fsel-long-path.png") +
                                  "\nfsel PIC.GEM\n",
                              "fsel_long_line");
    ASSERT_TRUE(session.ok()) << session.error();
    r = run(path);
  }
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(r.file, "PIC.GEM");
  auto upper = [](std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  EXPECT_EQ(upper(r.path), upper(path));
  {
    aes_test::Session session("look_tail\nfsel cancel\n", "fsel_tail_line");
    ASSERT_TRUE(session.ok()) << session.error();
    run(path.substr(path.size() - 55));
  }
  ASSERT_FALSE(long_view.empty());
  ASSERT_FALSE(tail_view.empty());

  // The line's row of cells: the box is 1 to 57 columns into the 58 of
  // the selector; the cell after the text is the cursor's.
  const int sw = gemrt::screen().width();
  const GRECT desk = gemrt::aes::desktop_area();
  const int x = (sw - 58 * 8) / 2, y = desk.g_y + (desk.g_h - 20 * 16) / 2 + 4 * 16;
  const int box_left = x + 8, box_right = x + 57 * 8;
  int outside = 0, differ = 0;
  for (int py = y; py < y + 16; ++py)
    for (int px = 0; px < sw; ++px) {
      const size_t at = size_t(py) * size_t(sw) + size_t(px);
      if (long_view[at] != tail_view[at]) ++differ;
      const bool in_box = px >= box_left && px < box_right;
      // Between the selector's border and the box: white, as without text.
      if (!in_box && px > x + 1 && px < x + 58 * 8 - 2 && long_view[at] != aes_test::pen(0)) ++outside;
    }
  EXPECT_EQ(outside, 0) << "pixels of the line drawn outside its box";
  EXPECT_EQ(differ, 0) << "the box shows the line's last 55 characters and the cursor's cell";

  // Edited, the line shows the part with the cursor: Home brings its start
  // into view, as the same selector shows those characters alone.
  std::vector<uint8_t> home_view, head_view;
  aes_test::on_script_command("look_home", [&] { home_view = aes_test::screen_pixels(); });
  aes_test::on_script_command("look_head", [&] { head_view = aes_test::screen_pixels(); });
  const std::string edit = "object " + std::to_string(kDirField) + "\nkey home\n";
  for (const auto& [look, line] : {std::pair{"look_home", path}, std::pair{"look_head", path.substr(0, 56)}}) {
    aes_test::Session session(edit + look + "\nfsel cancel\n", look);
    ASSERT_TRUE(session.ok()) << session.error();
    run(line);
  }
  ASSERT_FALSE(home_view.empty());
  ASSERT_FALSE(head_view.empty());
  differ = 0;
  for (int py = y; py < y + 16; ++py)
    for (int px = 0; px < sw; ++px) {
      const size_t at = size_t(py) * size_t(sw) + size_t(px);
      if (home_view[at] != head_view[at]) ++differ;
    }
  EXPECT_EQ(differ, 0) << "the box shows the line's first 56 characters with the cursor before them";
}

TEST_F(FselTest, TheSelectorLooksLikeGems) {
  std::vector<uint8_t> during;
  aes_test::on_script_command("look", [&] { during = aes_test::screen_pixels(); });
  aes_test::Session session("look\nsnap " + aes_test::snapshot_path("fsel.png") +
                                "\nfsel cancel\n",
                            "fsel_look");
  ASSERT_TRUE(session.ok()) << session.error();
  std::vector<uint8_t> before = aes_test::screen_pixels();
  run(dos("WORK") + "\\*.GEM");
  EXPECT_EQ(aes_test::screen_pixels(), before);  // the screen is put back
  ASSERT_FALSE(during.empty());
  // 58 x 20 cells centred: the list's title bar shows the pattern on dark red.
  int x = (640 - 58 * 8) / 2;
  GRECT desk = gemrt::aes::desktop_area();
  int y = desk.g_y + (desk.g_h - 20 * 16) / 2;
  int sw = gemrt::screen().width();
  auto at = [&](int px, int py) { return int(during[size_t(py) * sw + px]); };
  int mask_x = x + 8 + 2 * 8 + 2, mask_y = y + 6 * 16 + 2;
  EXPECT_EQ(at(mask_x, mask_y), aes_test::pen(10));
}

}  // namespace

namespace {

TEST_F(FselTest, ANameTypedIntoTheSelectionLineIsTaken) {
  aes_test::Session session("key esc\ntype new.gem\nkey return\n", "fsel_type");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(dos("WORK") + "\\*.GEM", "OLD.GEM");
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(r.file, "NEW.GEM");
}

TEST_F(FselTest, AClickOnTheTrackScrollsAPage) {
  // The selector (58 x 20 cells) is centred in the desktop; the track is
  // column 24 of the list (column 1, row 6), rows 2 to 9. The slider covers
  // 9/15 of it from the top; below it a click scrolls down a page, as far
  // as the last row allows (the list then starts at its seventh file).
  GRECT desk = gemrt::aes::desktop_area();
  int x = (640 - 58 * 8) / 2 + (1 + 24) * 8 + 8;
  int y = desk.g_y + (desk.g_h - 20 * 16) / 2 + (6 + 2) * 16 + 120;
  aes_test::Session session("click " + std::to_string(x) + " " + std::to_string(y) +
                                "\nobject " + std::to_string(kFirstEntry) + " double\n",
                            "fsel_page");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(dos("BIG") + "\\*.GEM");
  EXPECT_EQ(r.file, "F16.GEM");
}

}  // namespace

namespace {

TEST_F(FselTest, DraggingTheSliderScrollsWithIt) {
  // The slider (76 of the track's 128 pixels) dragged down 60 pixels: the
  // whole of the 52 pixels it can move, so the list ends at its last file.
  GRECT desk = gemrt::aes::desktop_area();
  int x = (640 - 58 * 8) / 2 + (1 + 24) * 8 + 8;
  int y = desk.g_y + (desk.g_h - 20 * 16) / 2 + (6 + 2) * 16 + 10;
  std::string at = std::to_string(x) + " ";
  aes_test::Session session("press " + at + std::to_string(y) + "\nmove " + at +
                                std::to_string(y + 60) + "\nrelease " + at +
                                std::to_string(y + 60) + "\nobject " +
                                std::to_string(kFirstEntry) + " double\n",
                            "fsel_drag");
  ASSERT_TRUE(session.ok()) << session.error();
  Result r = run(dos("BIG") + "\\*.GEM");
  EXPECT_EQ(r.file, "F16.GEM");
}

}  // namespace
