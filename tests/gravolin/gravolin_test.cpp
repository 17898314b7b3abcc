// GRAVOLIN driven by input scripts, headless: each run is checked on the
// files it writes (byte for byte against mf2src for the same options) and
// on the trace of what the user saw.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "tests/gravolin/gravolin_run.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"

namespace {

using namespace gravolin_test;
namespace fs = std::filesystem;

// The procedure form's end, which a stopped translation still gets.
const std::string kCEnd = "\r\n}\r\n\r\n";

// ---- Options picked in the dialog -------------------------------------------

struct OptionCase {
  const char* clicks;  // objects clicked in the dialog before Translate
  const char* output;  // the output file
  std::vector<std::string> mf2src;
};

const OptionCase kOptionCases[] = {
    {"", "PIC.C", {}},
    {"9", "PIC.C", {"--header", "comments"}},
    {"11", "PIC.C", {"--header", "none"}},
    {"14", "PIC.C", {"--form", "bare"}},
    {"9 14", "PIC.C", {"--header", "comments", "--form", "bare"}},
    {"11 14", "PIC.C", {"--header", "none", "--form", "bare"}},
    {"6", "PIC.PAS", {"--kind", "pascal"}},
    {"6 9", "PIC.PAS", {"--kind", "pascal", "--header", "comments"}},
    {"6 11", "PIC.PAS", {"--kind", "pascal", "--header", "none"}},
    {"6 14", "PIC.PAS", {"--kind", "pascal", "--form", "bare"}},
    {"6 9 14", "PIC.PAS", {"--kind", "pascal", "--header", "comments", "--form", "bare"}},
    // The text listing forces its settings: the header and form buttons
    // are disabled, clicks on them change nothing.
    {"4", "PIC.TXT", {"--kind", "listing"}},
    {"4 9 15", "PIC.TXT", {"--kind", "listing"}},
    // Back to C after the listing: header form 11 and no statement form
    // stay until the user picks one.
    {"4 5", "PIC.C", {"--header", "none", "--form", "none"}},
    {"4 6 15", "PIC.PAS", {"--kind", "pascal", "--header", "none"}},
};

TEST(Gravolin, AFilePickedInTheSelectorIsTranslatedAsMf2srcDoesForEveryKindAndForm) {
  int serial = 0;
  for (const OptionCase& c : kOptionCases) {
    Folder folder("options" + std::to_string(serial++));
    const std::string picture = folder.picture();
    std::string script = "fsel " + picture + "\n";
    std::string clicks = c.clicks;
    for (size_t at = 0; at < clicks.size();) {
      size_t end = clicks.find(' ', at);
      if (end == std::string::npos) end = clicks.size();
      script += "object " + clicks.substr(at, end - at) + "\n";
      at = end + 1;
    }
    script += "object 17\nobject 19\n";
    GemRun run = folder.run(script);
    ASSERT_EQ(run.status, 0) << c.clicks << ": " << run.err;
    const std::string expected = mf2src_output(picture, c.mf2src);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(read(folder.file(c.output)), expected) << "clicks: " << c.clicks;
    EXPECT_TRUE(contains(run.trace, "fsel_input OK path ")) << run.trace;
    EXPECT_TRUE(contains(run.trace, "form_do 1:\"PIC.GEM\"")) << run.trace;
    EXPECT_TRUE(contains(run.trace, "16:\"draw_PIC")) << run.trace;
  }
}

TEST(Gravolin, AfterTheListingTheProcedureNameStaysDisabledUntilProcedureIsPicked) {
  Folder folder("disabled_name");
  const std::string picture = folder.picture();
  // Typed while the name is disabled, the text goes nowhere; picking
  // "Procedure" enables the name again, and Esc and typing then edit it.
  GemRun run = folder.run("object 4\nobject 5\ntype lost\nobject 15\nobject 10\nobject 17\n"
                          "key Esc\ntype kept\nobject 17\nobject 19\n",
                          {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read(folder.file("PIC.C")), mf2src_output(picture, {"--name", "kept"}));
  EXPECT_FALSE(contains(run.trace, "lost")) << run.trace;
}

TEST(Gravolin, AResultWithTheDoubleClickBitIsIgnored) {
  Folder folder("double_click");
  const std::string picture = folder.picture();
  // C picked with a double click after the listing: the dialog does not
  // take it for C, so the header and form buttons stay switched off (the
  // radio button itself is selected by the AES).
  GemRun run = folder.run("object 4\nobject 5 double\nobject 9\nobject 17\nobject 19\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.trace, "form_do exit 5 double-click")) << run.trace;
  EXPECT_EQ(read(folder.file("PIC.C")), mf2src_output(picture, {"--header", "none", "--form", "none"}));
}

TEST(Gravolin, TranslationsOneAfterAnotherKeepTheDialogAndWritePascalConstOncePerFile) {
  Folder folder("one_after_another");
  const std::string picture = folder.picture();
  GemRun run = folder.run("object 6\nobject 17\nsnap first.png\nobject 17\nobject 19\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string output = read(folder.file("PIC.PAS"));
  EXPECT_EQ(output, mf2src_output(picture, {"--kind", "pascal"}));
  EXPECT_EQ(count(output, "CONST"), 1);
  // The dialog shown three times, Pascal still picked the second time.
  EXPECT_EQ(count(run.trace, "form_dial start"), 3) << run.trace;
  EXPECT_EQ(count(run.trace, "form_do exit 17"), 2) << run.trace;
}

TEST(Gravolin, AnEditedProcedureNameIsWrittenAsTyped) {
  Folder folder("edited_name");
  const std::string picture = folder.picture("FACES-1.GEM");
  GemRun run = folder.run("key Esc\ntype paint_Faces\nobject 17\nobject 19\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.trace, "16:\"draw_FACES_1")) << "the suggestion is an identifier";
  EXPECT_EQ(read(folder.file("FACES-1.C")), mf2src_output(picture, {"--name", "paint_Faces"}));
}

TEST(Gravolin, TheSuggestedNameIsMf2srcsDefaultForLongAndOddNames) {
  const std::string name = std::string("A-") + std::string(70, 'b') + ".GEM";
  Folder folder("long_name");
  const std::string picture = folder.picture(name);
  GemRun run = folder.run("object 17\nobject 19\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  // Object 1 shows 64 characters of the name, the procedure name "draw_"
  // and 64 characters; both translators write the same.
  EXPECT_TRUE(contains(run.trace, "1:\"" + name.substr(0, 61) + "...\"")) << run.trace;
  EXPECT_TRUE(contains(run.trace, "16:\"draw_A_" + std::string(62, 'b') + "\"")) << run.trace;
  EXPECT_EQ(read(folder.file(name.substr(0, name.size() - 4) + ".C")), mf2src_output(picture, {}));
}

// ---- Where the item selector starts ------------------------------------------

// The directory lines the item selector was opened with, in order.
std::vector<std::string> selector_starts(const std::string& trace) {
  std::vector<std::string> starts;
  const std::string head = "fsel_input path \"";
  for (size_t at = trace.find(head); at != std::string::npos; at = trace.find(head, at + 1)) {
    const size_t begin = at + head.size();
    starts.push_back(trace.substr(begin, trace.find("\" file ", begin) - begin));
  }
  return starts;
}

TEST(Gravolin, TheFirstSelectorListsTheCurrentFolderAtADrivesRootAndBeyondDosDepth) {
  // 8 folders of 10 characters: deeper than the 63 characters DOS gives
  // for the current folder.
  std::string deep = "deep";
  for (int i = 0; i < 8; ++i) deep += "/FOLDER" + std::to_string(1000 + i);
  struct Case {
    std::string name;
    bool at_root;  // the folder is drive D:'s root
  } cases[] = {{"at_root", true}, {deep, false}};
  for (const Case& c : cases) {
    Folder folder(c.name);
    const std::string picture = folder.picture();
    std::vector<std::string> env;
    if (c.at_root) env.push_back("GEMKIT_DRIVE_D=" + folder.path());
    const std::string start = c.at_root ? "D:\\*.GEM" : folder.dos("*.GEM");
    if (!c.at_root) {
      ASSERT_GT(folder.dos("").size(), 3u + 63u);
    }
    GemRun run = folder.run("fsel PIC.GEM\nobject 17\nobject 19\n", {}, false, env);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(selector_starts(run.trace), std::vector<std::string>{start}) << run.trace;
    EXPECT_EQ(read(folder.file("PIC.C")), mf2src_output(picture, {})) << c.name;
  }
}

TEST(Gravolin, ACurrentFolderTooDeepForTheSelectorIsSaidSoAndTheRootListed) {
  Folder folder("too_deep/" + std::string(100, 'F') + "/" + std::string(20, 'G'));
  ASSERT_GT(folder.dos("*.GEM").size(), 127u);
  GemRun run = folder.run("alert 1\nfsel cancel\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.trace, "The item selector cannot start in")) << run.trace;
  EXPECT_EQ(selector_starts(run.trace), std::vector<std::string>{"C:\\*.GEM"}) << run.trace;
}

TEST(Gravolin, TheNextSelectorStartsInTheCurrentFolderAgain) {
  // After a picture picked in another folder, or handed over at start, the
  // selector opened from the dialog lists the current folder once more.
  for (bool picked : {true, false}) {
    Folder folder(picked ? "next_picked" : "next_handed");
    fs::create_directories(folder.file("Pics"));
    const std::string picture = folder.picture("Pics/PIC.GEM");
    const std::string script = "object 17\nobject 1\nfsel cancel\nobject 19\n";
    GemRun run = picked ? folder.run("fsel " + picture + "\n" + script)
                        : folder.run(script, {picture});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read(folder.file("Pics/PIC.C")), mf2src_output(picture, {}));
    const std::vector<std::string> starts = selector_starts(run.trace);
    ASSERT_EQ(starts.size(), picked ? 2u : 1u) << run.trace;
    EXPECT_EQ(starts.back(), folder.dos("*.GEM")) << run.trace;
  }
}

// ---- Stopping a translation ------------------------------------------------

struct StopCase {
  const char* name;
  const char* during;  // script lines played during the translation
  bool stops;
};

const StopCase kStopCases[] = {
    {"quit object", "object 19 press\nobject 19 release\n", true},
    // Pressed and released between two polls: seen all the same.
    {"a quick click on the quit object", "object 19\n", true},
    {"Esc after a click elsewhere", "press 4 470\nrelease 4 470\nkey Esc\n", true},
    {"Ctrl-C after a click elsewhere", "press 4 470\nrelease 4 470\nkey ctrl-c\n", true},
    // The key is taken by the pause: it does not reach the name field.
    {"another key after a click elsewhere", "press 4 470\nrelease 4 470\nkey a\n", false},
    // A quick click on Translate is a click elsewhere, taken by the pause:
    // it does not start a translation once this one is done.
    {"a quick click on Translate", "object 17\nkey a\n", false},
};

TEST(Gravolin, TheQuitObjectEscAndCtrlCStopATranslationAndAClickElsewhereWaitsForAKey) {
  int serial = 0;
  for (const StopCase& c : kStopCases) {
    Folder folder("stop" + std::to_string(serial++));
    const std::string picture = folder.picture();
    GemRun run = folder.run(std::string("object 17\npolls 30\n") + c.during + "object 19\n",
                            {picture});
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    const std::string full = mf2src_output(picture, {});
    const std::string output = read(folder.file("PIC.C"));
    if (!c.stops) {
      EXPECT_EQ(output, full) << c.name;
    } else {
      // What was written up to the stop, and the procedure's end.
      ASSERT_GT(output.size(), kCEnd.size()) << c.name;
      ASSERT_LT(output.size(), full.size()) << c.name;
      EXPECT_EQ(output.substr(output.size() - kCEnd.size()), kCEnd) << c.name;
      const std::string written = output.substr(0, output.size() - kCEnd.size());
      EXPECT_EQ(full.compare(0, written.size(), written), 0) << c.name;
    }
    // The dialog came back (the stop did not quit) and the quit ended it.
    EXPECT_EQ(count(run.trace, "form_do exit 17"), 1) << c.name << "\n" << run.trace;
    EXPECT_EQ(count(run.trace, "form_dial start"), 2) << c.name << "\n" << run.trace;
    EXPECT_EQ(run.trace.substr(run.trace.rfind("form_do exit")), "form_do exit 19\n") << c.name;
  }
}

// A click the translation has not taken when it ends (here the second of
// a double click on the stop button) is used up with it: the dialog coming
// back waits for the user's next click instead of taking it for a quit.
TEST(Gravolin, ClicksMadeDuringATranslationDoNotReachTheDialogAfterIt) {
  Folder folder("clicks_during");
  const std::string picture = folder.picture();
  GemRun run = folder.run("object 17\npolls 30\nobject 19 double\nobject 17\nobject 19\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  // The second Translate came from the script, once the dialog was back.
  EXPECT_EQ(count(run.trace, "form_do exit 17"), 2) << run.trace;
  EXPECT_EQ(count(run.trace, "form_dial start"), 3) << run.trace;
  EXPECT_EQ(read(folder.file("PIC.C")), mf2src_output(picture, {}));
}

TEST(Gravolin, TheStatusTextShowsTheCallBeingWrittenDuringATranslation) {
  Folder folder("status");
  const std::string picture = folder.picture();
  GemRun run = folder.run("object 17\npolls 40\nsnap during.png\nobject 19\nobject 19\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  RgbImage during;
  std::string error;
  ASSERT_TRUE(read_png(folder.file("during.png"), during, error)) << error;
  // The status object (18) sits at the dialog's left, in the row of the
  // buttons: text pixels there during the translation.
  int dark = 0;
  for (int y = 350; y < 370; ++y)
    for (int x = 37; x < 200; ++x) dark += during.at(x, y) == 0x000000 ? 1 : 0;
  EXPECT_GT(dark, 50);
}

// ---- What the program is handed at start -----------------------------------

std::string handoff_record(const std::string& text) {
  std::string record = text;
  record.resize(128, '\0');
  return record;
}

TEST(Gravolin, TheHandOffFileNamesTheMetafileAndAFileToDelete) {
  Folder folder("handoff");
  const std::string picture = folder.picture();
  folder.picture("TAIL.GEM");
  gemkit_test::write_file(folder.file("DONE.TMP"), "done");
  gemkit_test::write_file(folder.file("EZ.$$$"),
                          handoff_record(folder.dos("PIC.GEM")) + handoff_record(folder.dos("DONE.TMP")));
  // Handed over and named on the command line: the hand-off wins.
  GemRun run = folder.run("object 17\nobject 19\n", {folder.file("TAIL.GEM")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(contains(run.trace, "fsel_input")) << run.trace;
  EXPECT_EQ(read(folder.file("PIC.C")), mf2src_output(picture, {}));
  EXPECT_FALSE(fs::exists(folder.file("TAIL.C")));
  EXPECT_FALSE(fs::exists(folder.file("EZ.$$$")));
  EXPECT_FALSE(fs::exists(folder.file("DONE.TMP")));
}

TEST(Gravolin, AHandOffThatIsNotCompleteIsDeletedAndIgnored) {
  const struct {
    const char* name;
    std::string second;  // the second record as it stands in the file
  } cases[] = {
      {"empty second record", ""},
      {"second record without its NUL", std::string(128, 'X')},
  };
  int serial = 0;
  for (const auto& c : cases) {
    Folder folder("handoff_bad" + std::to_string(serial++));
    folder.picture();
    gemkit_test::write_file(folder.file("EZ.$$$"), handoff_record(folder.dos("PIC.GEM")) + c.second);
    GemRun run = folder.run("fsel cancel\n");
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_TRUE(contains(run.trace, "fsel_input Cancel")) << c.name << "\n" << run.trace;
    EXPECT_FALSE(fs::exists(folder.file("EZ.$$$"))) << c.name;
    EXPECT_TRUE(fs::exists(folder.file("PIC.GEM"))) << c.name;
  }
  // A first record without its NUL, with a tail: the tail is taken.
  Folder folder("handoff_no_nul");
  const std::string picture = folder.picture();
  gemkit_test::write_file(folder.file("EZ.$$$"), std::string(128, 'Y') + handoff_record("OTHER.TMP"));
  GemRun run = folder.run("object 17\nobject 19\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read(folder.file("PIC.C")), mf2src_output(picture, {}));
}

TEST(Gravolin, TheHandOffNeverDeletesTheMetafileOrAFolder) {
  const char* second[] = {"PIC.GEM", "SUB"};
  int serial = 0;
  for (const char* name : second) {
    Folder folder("handoff_keep" + std::to_string(serial++));
    const std::string picture = folder.picture();
    fs::create_directory(folder.file("SUB"));
    gemkit_test::write_file(folder.file("EZ.$$$"),
                            handoff_record(folder.dos("PIC.GEM")) + handoff_record(folder.dos(name)));
    GemRun run = folder.run("object 17\nobject 19\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder.file(name))) << name;
    EXPECT_EQ(read(folder.file("PIC.C")), mf2src_output(picture, {})) << name;
  }
}

TEST(Gravolin, ATailNameThatCannotBeFoundIsShownWholeAndItsOpeningFails) {
  Folder folder("tail_missing");
  GemRun run = folder.run("object 17\nalert 1\n", {"NOSUCH.GEM"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.trace, "form_do 1:\"NOSUCH.GEM\"")) << run.trace;
  EXPECT_TRUE(contains(run.trace, "16:\"draw_NOSUCH_")) << run.trace;
  EXPECT_TRUE(contains(run.trace, "form_error 2\n")) << run.trace;
  EXPECT_TRUE(contains(run.trace, "alert answer 1 \"Cancel\"")) << run.trace;
}

TEST(Gravolin, APathTooLongForTheProgramIsRefusedWithAnAlert) {
  Folder folder("too_long");
  GemRun run = folder.run("alert 1\nfsel cancel\n", {"C:\\" + std::string(130, 'D') + "\\PIC.GEM"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.trace, "This path is too long for the")) << run.trace;
  EXPECT_TRUE(contains(run.trace, "fsel_input Cancel")) << run.trace;
}

TEST(Gravolin, AnOutputPathTooLongForTheProgramIsRefusedWithAnAlert) {
  Folder folder("long_output");
  // A metafile without an extension whose DOS path has 125 characters: its
  // ".C" fits the 128-byte buffer, its ".PAS" does not.
  const std::string folder_name = host_path_to_dos(folder.path()) + "\\";
  const std::string name = std::string(125 - folder_name.size(), 'N');
  const std::string picture = folder.picture(name);
  ASSERT_EQ(folder.dos(name).size(), 125u);
  GemRun run = folder.run("object 17\nobject 6\nobject 17\nalert 1\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read(folder.file(name + ".C")), mf2src_output(picture, {}));
  EXPECT_TRUE(contains(run.trace, "This path is too long for the")) << run.trace;
  EXPECT_FALSE(fs::exists(folder.file(name + ".PAS")));
}

// ---- The resource file -----------------------------------------------------

// A copy of the program in a folder without the resource file, run from a
// folder without it either.
struct LonelyProgram {
  Folder bin{"lonely_bin", false};
  Folder work{"lonely_work", false};
  std::string program = bin.file("GRAVOLIN");
  LonelyProgram() { fs::copy_file(gravolin_program(), program); }
};

TEST(Gravolin, TheResourceFileIsFoundThroughTheRscVariable) {
  LonelyProgram p;
  Folder resources("resources");
  const std::string picture = p.work.picture();
  GemRun run = p.work.run("object 17\nobject 19\n", {picture}, false,
                          {"RSC=" + host_path_to_dos(resources.path())},
                          p.program);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read(p.work.file("PIC.C")), mf2src_output(picture, {}));
}

TEST(Gravolin, AMissingResourceFileShowsItsNameAndTheAlertForError2) {
  LonelyProgram p;
  const std::string shot = p.work.file("missing.png");
  GemRun run = p.work.run("alert 1\n", {}, false, {"GEM_SNAPSHOT=" + shot}, p.program);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.trace, "form_error 2\n")) << run.trace;
  EXPECT_FALSE(contains(run.trace, "form_do 1:")) << run.trace;
  EXPECT_FALSE(contains(run.trace, "fsel_input")) << run.trace;
  // The name box stays on the screen: 18 x 2 character cells, centred, a
  // quarter down the screen.
  RgbImage image;
  std::string error;
  ASSERT_TRUE(read_png(shot, image, error)) << error;
  const int w = 18 * 8, h = 2 * 16, x = (639 - w) / 2, y = 479 / 4 - 16;
  EXPECT_EQ(image.at(x + 2, y + 2), 0xFFFFFFu);
  EXPECT_EQ(image.at(x + w - 3, y + h - 3), 0xFFFFFFu);
  int text = 0;
  for (int ty = y; ty < y + h; ++ty)
    for (int tx = x; tx < x + w; ++tx) text += image.at(tx, ty) == 0 ? 1 : 0;
  EXPECT_GT(text, 100) << "the name GRAVOLIN.RSC in the box";
}

// ---- Files that fail, through the DOS layer's failure seam -----------------

struct FailureCase {
  const char* name;
  const char* arm;     // script lines before Translate
  const char* answer;  // the lines answering the alerts
  const char* seen;    // in the trace
  bool complete;       // the output is mf2src's
  bool ends;           // the program ends without the dialog coming back
};

const FailureCase kFailureCases[] = {
    {"input, Retry", "dos-fail open 5\n", "alert 2\n", "form_error 5\n", true, false},
    {"input, Cancel", "dos-fail open 5\n", "alert 1\n", "form_error 5\n", false, true},
    {"output, Retry", "dos-fail create 19\n", "alert 2\n", "form_error 19\n", true, false},
    {"output, Cancel", "dos-fail create 19\n", "alert 1\n", "form_error 19\n", false, true},
    {"read, Retry", "dos-fail read 31\n", "alert 2\n", "form_error 31\n", true, false},
    {"read, Cancel", "dos-fail read 31\n", "alert 1\nalert 1\n", "The output file is incomplete", false, false},
    {"write, Retry", "dos-fail write 31\n", "alert 2\n", "form_error 31\n", true, false},
    {"write, Cancel", "dos-fail write 31\n", "alert 1\nalert 1\n", "The output file is incomplete", false, false},
    {"full disk, Retry", "dos-short-write 3\n", "alert 2\n", "The disk is full", true, false},
    {"full disk, Cancel", "dos-short-write 3\n", "alert 1\nalert 1\n", "The output file is incomplete", false, false},
    {"close, Retry", "dos-fail close 6 2\n", "alert 2\n", "form_error 6\n", true, false},
};

TEST(Gravolin, EveryFileFailureShowsItsAlertAndRetryGoesOnOrCancelGivesUp) {
  int serial = 0;
  for (const FailureCase& c : kFailureCases) {
    Folder folder("failure" + std::to_string(serial++));
    const std::string picture = folder.picture();
    GemRun run = folder.run(std::string(c.arm) + "object 17\n" + c.answer + "object 19\n",
                            {picture}, true);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_TRUE(contains(run.trace, c.seen)) << c.name << "\n" << run.trace;
    const std::string output = read(folder.file("PIC.C"));
    const std::string full = mf2src_output(picture, {});
    if (c.complete) {
      EXPECT_EQ(output, full) << c.name;
    } else {
      EXPECT_NE(output, full) << c.name;
    }
    // Giving up on a file ends the program: the dialog does not come back.
    EXPECT_EQ(count(run.trace, "form_do 1:"), c.ends ? 1 : 2) << c.name << "\n" << run.trace;
  }
}

// The file-size limit is the end of the disk's room as far as the program
// can tell: the write it cuts short gets the disk-full alert (Retry tries
// the rest again, Cancel drops it) and the program ends as it should, never
// killed by SIGXFSZ with a file cut short and nothing said.
TEST(Gravolin, AFileSizeLimitGetsTheFullDiskAlertAndNeverEndsTheProgram) {
  const struct {
    const char* name;
    const char* answers;
    int disk_full_alerts;
  } kCases[] = {
      {"Cancel", "alert 1\nalert 1\n", 1},
      {"Retry, then Cancel", "alert 2\nalert 1\nalert 1\n", 2},
  };
  int serial = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Folder folder("size_limit" + std::to_string(serial++));
    const std::string picture = folder.picture();
    const std::string full = mf2src_output(picture, {});
    ASSERT_GT(full.size(), 100u);
    // One byte short of the whole output: the last piece is the one cut.
    const size_t limit = full.size() - 1;
    GemRun run = folder.run(std::string("object 17\n") + c.answers + "object 19\n",
                            {"--fsize=" + std::to_string(limit), gravolin_program(), picture}, false, {},
                            "/usr/bin/prlimit");
    EXPECT_EQ(run.status, 0) << run.err << run.trace;
    EXPECT_EQ(count(run.trace, "The disk is full"), c.disk_full_alerts) << run.trace;
    EXPECT_TRUE(contains(run.trace, "The output file is incomplete")) << run.trace;
    EXPECT_EQ(read(folder.file("PIC.C")), full.substr(0, limit));
    EXPECT_EQ(count(run.trace, "form_do 1:"), 2) << "the dialog came back\n" << run.trace;
  }
}

// What is not a file has no end to translate to: a character device or a
// named pipe handed over as the metafile gets the open-failure alert (access
// denied), before anything is read or written, and Cancel ends the program
// as for any input that cannot be opened.
TEST(Gravolin, ADeviceOrAPipeAsTheMetafileIsRefusedWithTheOpenFailureAlert) {
  Folder folder("devices");
  const std::string pipe = folder.file("PIPE.GEM");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  for (const std::string& input : {std::string("/dev/zero"), pipe}) {
    SCOPED_TRACE(input);
    GemRun run = folder.run("object 17\nalert 1\n", {input});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.trace, "form_error 5\n")) << run.trace;
    EXPECT_EQ(count(run.trace, "form_do 1:"), 1) << run.trace;
    EXPECT_FALSE(fs::exists(folder.file("PIPE.C")));
    EXPECT_FALSE(fs::exists("/dev/zero.C"));
  }
}

TEST(Gravolin, AReadOnlyOutputIsKeptAndItsCreateFailsWithTheAlertUntilTheUserGivesUp) {
  Folder folder("read_only_output");
  const std::string picture = folder.picture();
  const std::string output = gemkit_test::write_file(folder.file("PIC.C"), std::string_view("keep"));
  ASSERT_EQ(chmod(output.c_str(), 0444), 0);
  // Retry fails the same way; Cancel closes the input and ends the program.
  GemRun run = folder.run("object 17\nalert 2\nalert 1\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(count(run.trace, "form_error 5\n"), 2) << run.trace;
  EXPECT_EQ(count(run.trace, "form_do 1:"), 1) << run.trace;
  EXPECT_EQ(read(output), "keep");
}

TEST(Gravolin, AnOldOutputThatCouldNotBeDeletedIsReplacedWhole) {
  // The delete fails (a folder the user may not change), the open for
  // writing then finds the old file: it must not keep the old file's tail.
  Folder folder("old_output_kept");
  const std::string picture = folder.picture();
  const std::string full = mf2src_output(picture, {});
  gemkit_test::write_file(folder.file("PIC.C"), std::string(full.size() + 1000, 'x'));
  GemRun run = folder.run("dos-fail delete 5\nobject 17\nobject 19\n", {picture}, true);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read(folder.file("PIC.C")), full);
}

TEST(Gravolin, TheOutputNeverReplacesTheMetafile) {
  Folder folder("output_is_input");
  const std::string picture = folder.picture("PIC.TXT");
  const std::string before = read(picture);
  GemRun run = folder.run("object 4\nobject 17\nalert 1\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.trace, "would replace")) << run.trace;
  EXPECT_EQ(read(picture), before);
}

TEST(Gravolin, TheSelectorCancelledFromTheDialogLeavesItsPathAndTheOpeningFails) {
  Folder folder("cancelled");
  const std::string picture = folder.picture();
  GemRun run = folder.run("object 1\nfsel cancel\nobject 17\nalert 1\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.trace, "fsel_input Cancel")) << run.trace;
  // Object 1 shows the selector's file field: empty, so not in the trace.
  EXPECT_TRUE(contains(run.trace, "form_do 2:\"Output:\"")) << run.trace;
  EXPECT_TRUE(contains(run.trace, "form_error ")) << run.trace;
  EXPECT_FALSE(fs::exists(folder.file("PIC.C")));
}

TEST(Gravolin, AShortFileAfterALargeOneReadsItsMissingHeaderWordsAsZero) {
  Folder folder("short_after_large");
  const std::string picture = folder.picture();
  const std::string tiny = folder.file("TINY.GEM");
  gemkit_test::write_file(tiny, std::string("\xFF\xFF\x0F\x00\x01\x00", 6));
  GemRun run = folder.run("object 17\nobject 1\nfsel " + tiny + "\nobject 17\nobject 19\n", {picture});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read(folder.file("PIC.C")), mf2src_output(picture, {}));
  EXPECT_EQ(read(folder.file("TINY.C")), mf2src_output(tiny, {}));
  EXPECT_TRUE(contains(read(folder.file("TINY.C")), "#define MAX_X_EXTENT 0\r\n"));
}

}  // namespace
