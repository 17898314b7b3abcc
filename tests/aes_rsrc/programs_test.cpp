// rscc and rscview as programs: their outputs, messages and exit statuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"

namespace {

using gemkit_test::built_program;
using gemkit_test::read_file;
using gemkit_test::run_program;
using gemkit_test::scratch_path;
using gemkit_test::write_file;

// Gives the full path, which the refusal tests also look for in the error text.
std::string sample(const char* name) {
  return std::string(GEMKIT_SAMPLES_DIR) + "/resources/" + name;
}


TEST(Rscview, ListsTreesObjectsAndTexts) {
  auto r = run_program(built_program("cli/rscview"), {"--list", sample("FREEMEM.RSC")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("1 trees, 8 objects, 7 TEDINFOs"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tree 0: 8 objects"), std::string::npos);
  // The listing escapes bytes outside plain ASCII: the single byte 0x81 in the file comes out as
  // the four characters \x81, hence the doubled backslash here.
  EXPECT_NE(r.out.find("\"Verf\\x81gbarer Speicher\""), std::string::npos);
  EXPECT_NE(r.out.find("G_TEXT"), std::string::npos);
  auto one = run_program(built_program("cli/rscview"), {"--list", "--tree", "2", sample("DEMO.RSC")});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_NE(one.out.find("\"________.DOO\""), std::string::npos);
  // With --tree the listing is limited to the chosen tree, so the heading of another one must be
  // absent.
  EXPECT_EQ(one.out.find("tree 1:"), std::string::npos);
}

TEST(Rscview, DrawsATreeIntoAPng) {
  std::string png = scratch_path("demo.png");
  auto r = run_program(built_program("cli/rscview"), {"--tree", "1", "-o", png, sample("DEMO.RSC")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string bytes = read_file(png);
  // More than the 8 bytes of a PNG signature must be there, which also keeps the substr below
  // within the string. The signature's letters start at its second byte.
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

// A menu tree is its menu bar; --menu N opens title N's drop-down below it,
// one at a time, as GEM shows them (m_desktop_menu_File): DESKTOP.RSC's
// File drop-down covers 64..224 across and 19..195 down, Options' 112..344
// and 19..115.
TEST(Rscview, MenuTreesAreABarWithOneDropDownAtATime) {
  // Returns nothing and fills image instead, because the ASSERT macros can only be used in a
  // function returning void. Each call writes over the same menu.png, which is harmless as the
  // pixels are read into memory before the next call.
  auto draw = [](const std::vector<std::string>& extra, RgbImage& image) {
    const std::string png = scratch_path("menu.png");
    std::vector<std::string> args = {"--tree", "0", "-o", png, sample("DESKTOP.RSC")};
    // The extra options go in front, so the file name stays the last argument.
    args.insert(args.begin(), extra.begin(), extra.end());
    auto r = run_program(built_program("cli/rscview"), args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string error;
    ASSERT_TRUE(read_png(png, image, error)) << error;
  };
  constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
  RgbImage bar, file;
  draw({}, bar);
  draw({"--menu", "1"}, file);
  // This point lies outside both drop-downs, so it gives the background colour to compare with.
  // Only its difference from white matters.
  const uint32_t desktop = bar.at(600, 400);
  EXPECT_NE(desktop, kWhite);
  EXPECT_EQ(bar.at(600, 10), kWhite);   // the bar
  EXPECT_EQ(bar.at(150, 100), desktop);  // no drop-down without --menu
  EXPECT_EQ(bar.at(300, 60), desktop);
  // The point is chosen below y 115, where Options' drop-down would end, so white here can only
  // come from File's. The next point, x 300, is right of File's edge at 224 but within Options'
  // range, so it shows whether that one was opened as well.
  EXPECT_EQ(file.at(150, 140), kWhite);  // inside File's drop-down
  EXPECT_EQ(file.at(300, 60), desktop);  // Options' stays shut
  // Selecting inverts the title, so a spot near its corner turns from white to black.
  EXPECT_EQ(file.at(65, 2), kBlack);     // the open title is selected
  EXPECT_EQ(bar.at(65, 2), kWhite);
  // Title 4 of tree 0 and title 0 of tree 1 cannot be opened. Both are failures with status 1 and
  // a message naming the file, not usage errors. The second element of each list is the menu
  // number, printed if a check fails.
  for (const auto& bad : std::vector<std::vector<std::string>>{{"--menu", "4", "--tree", "0"}, {"--menu", "0", "--tree", "1"}}) {
    std::vector<std::string> args = bad;
    args.push_back("-o");
    args.push_back(scratch_path("no.png"));
    args.push_back(sample("DESKTOP.RSC"));
    auto r = run_program(built_program("cli/rscview"), args);
    EXPECT_EQ(r.status, 1) << bad[1];
    EXPECT_NE(r.err.find("DESKTOP.RSC"), std::string::npos) << r.err;
  }
}

TEST(Rscview, ShowsATreeUntilAKeyIsPressed) {
  std::string snap = scratch_path("shown.png");
  // The script saves the screen first and then presses Esc. Without the key the program would go
  // on waiting, and with the order reversed it would be gone before the picture was taken.
  std::string script = write_file(scratch_path("keys.txt"), "snap " + snap + "\nkey Esc\n");
  // Set in the test's own environment for the started program to inherit, and cleared straight
  // after the run so later tests do not pick up the script.
  setenv("GEM_DISPLAY", "headless", 1);
  setenv("GEM_SCRIPT", script.c_str(), 1);
  auto r = run_program(built_program("cli/rscview"), {sample("FREEMEM.RSC")});
  unsetenv("GEM_SCRIPT");
  unsetenv("GEM_DISPLAY");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(snap).substr(1, 3), "PNG");
}

TEST(Rscview, DamagedOrMissingFilesAreNamedWithStatusOne) {
  std::string whole = read_file(sample("FDTEST.RSC"));
  // FDTEST's 29 objects and 15 TEDINFOs alone take 1116 bytes, so 1000 cut into its contents but
  // leave the header whole. That is why the expected message is "truncated" and not "not a
  // resource file".
  std::string truncated = write_file(scratch_path("HALF.RSC"), std::string_view(whole).substr(0, 1000));
  const std::string metafiles = std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/";
  const std::string sizes = metafiles + "SIZES.GEM", duck = metafiles + "DUCK.GEM";
  const std::string empty = write_file(scratch_path("EMPTY.RSC"), "");
  const std::string one = write_file(scratch_path("ONE.RSC"), "x");
  const std::string text = write_file(scratch_path("NOTES.RSC"), "Notes on the menus\r\n");
  // The same fault is tried with --list and with -o where both paths open the file, and the last
  // case has a sound file but a tree number it lacks.
  const struct {
    std::vector<std::string> args;
    std::string file, message;
  } cases[] = {
      {{"--list", sizes}, sizes, "not a resource file"},
      {{"-o", scratch_path("x.png"), sizes}, sizes, "not a resource file"},
      {{"--list", duck}, duck, "a GEM metafile, not a resource file"},
      {{"--list", empty}, empty, "not a resource file: the file is empty"},
      {{"--list", one}, one, "not a resource file: 1 byte long"},
      {{"--list", text}, text, "not a resource file"},
      {{"--list", truncated}, truncated, "truncated"},
      {{"-o", scratch_path("x.png"), truncated}, truncated, "truncated"},
      {{"--list", scratch_path("NONE.RSC")}, scratch_path("NONE.RSC"), "cannot open"},
      {{"--list", "--tree", "5", sample("FREEMEM.RSC")}, sample("FREEMEM.RSC"), "no tree 5"},
  };
  for (const auto& c : cases) {
    auto r = run_program(built_program("cli/rscview"), c.args);
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // A refused file must print nothing on standard output, so a caller never takes part of a
    // listing for a whole one.
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // Status 2 is for a wrong command line, 1 for a file that cannot be used. In the second call the
  // tree number is what gets refused; A.RSC plays no part.
  EXPECT_EQ(run_program(built_program("cli/rscview"), {}).status, 2);
  EXPECT_EQ(run_program(built_program("cli/rscview"), {"--tree", "x", "A.RSC"}).status, 2);
}

TEST(Rscc, CompilesOrRefusesWithTheLine) {
  std::string good = write_file(scratch_path("good.rsd"), "tree T\nbox size 10,5 {\n string text \"Hi\"\n}\n");
  std::string out = scratch_path("GOOD.RSC");
  auto r = run_program(built_program("tools/rscc"), {good, "-o", out});
  EXPECT_EQ(r.status, 0) << r.err;
  // The compiled file is read by the other program, so the two must agree on the format and not
  // merely both exit with 0.
  auto list = run_program(built_program("cli/rscview"), {"--list", out});
  EXPECT_NE(list.out.find("\"Hi\""), std::string::npos) << list.out;

  std::string bad = write_file(scratch_path("bad.rsd"), "tree T\nbox {\n  strang\n}\n");
  std::string bad_out = scratch_path("BAD.RSC");
  auto b = run_program(built_program("tools/rscc"), {bad, "-o", bad_out});
  EXPECT_EQ(b.status, 1);
  // The message starts with the path as it was given on the command line, then the line of the
  // misspelt word.
  EXPECT_NE(b.err.find(bad + ":3: unknown object type 'strang'"), std::string::npos) << b.err;
  // A refused source must leave no output bytes behind.
  EXPECT_TRUE(read_file(bad_out).empty());
}

}  // namespace
