// The mf2src command: where it writes, its options, and its errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "format/metafile/description.h"
#include "tests/support/procedure_frame.h"
#include "tests/support/test_files.h"

namespace {

using gemkit_test::read_file;
using gemkit_test::run_program;
using gemkit_test::RunResult;
using gemkit_test::scratch_path;
using gemkit_test::write_metafile;
namespace fs = std::filesystem;

// The path is looked up at the first call and kept for the rest of the run.
const std::string& mf2src() {
  static const std::string path = gemkit_test::built_program("cli/mf2src");
  return path;
}

// A picture whose first record (never translated) is a line type.
const char kPicture[] =
    "header max_x=99 max_y=49\n"
    "vsl_type ints 7\n"
    "vsl_color ints 3\n"
    "end\n";

// The debug lines that stand before a translated statement. The Pascal output carries the same C
// preprocessor text, so both kinds are checked with this one helper.
std::string alert(const std::string& name) {
  return "#ifdef DEBUG\r\n    form_alert (1, ADDR (\"[1][" + name + "][  Ok  ]\"));\r\n#endif\r\n";
}

// The fourteen header words of kPicture. Its description sets just max_x and max_y; the other
// values are what build_metafile fills in. The small y of PHYSICAL_y is part of the expected
// output.
const std::string kConstants =
    "#define HEADER_SIZE 15\r\n#define VERSION 1\r\n#define NDC_RC_FLAG 0\r\n"
    "#define MIN_X_EXTENT 0\r\n#define MIN_Y_EXTENT 0\r\n#define MAX_X_EXTENT 99\r\n"
    "#define MAX_Y_EXTENT 49\r\n#define PHYSICAL_X 0\r\n#define PHYSICAL_y 0\r\n"
    "#define LOWER_LEFT_X 0\r\n#define LOWER_LEFT_Y 0\r\n#define UPPER_RIGHT_X 32767\r\n"
    "#define UPPER_RIGHT_Y 32767\r\n#define BIT_IMAGE_FLAG 0\r\n";

// The size counts both end points: x from 0 to 99 is 100 wide, y from 0 to 49 is 50 high. With
// `fitted` false the head lacks x_saspect and the centring.
std::string c_head(const std::string& name, bool fitted = true) {
  return gemkit_test::c_frame_head(name, 0, 0, 100, 50, fitted);
}

// The head with the sizes scaled to the picture: the comment that says so
// stands first in the file, before the header words. The picture's
// coordinate window (0, 0 to 32767, 32767) has y growing upwards, so its
// box is taken from its top y, 49, with a negative height.
const std::string kScaledComment =
    "/* Sizes scaled to the picture: line widths, marker and character heights, point sizes "
    "and arc radii pass through its mapping, which places it as the viewer shows it */\r\n\r\n";

// Scaled, the statements stand in a function of their own, written first,
// and the procedure after them sets the frame that the records gave.
std::string scaled_records_head(const std::string& name) {
  // The records' function gets no area: its coordinates pass through the frame that the procedure
  // written after it sets up before the call.
  return "#ifndef WORD\r\n#include <easel.h>\r\n#endif\r\n\r\n"
         "\r\n\r\nstatic void " + name + "_records (vdi_handle, is_metafile)\r\n"
         "WORD    vdi_handle;   /* device used to display drawing */\r\n"
         "BOOLEAN is_metafile;  /* TRUE if device is a metafile */"
         "\r\n\r\n{  WORD pxyarray [512];\r\n"
         "   WORD mf_intin [512];\r\n"
         "   WORD mf_ptsin [512];\r\n\r\n";
}

// `aspect` is x_sframe's sixth argument: 1 keeps the picture's proportions, 0 fills the whole
// area. Unlike the recorded form's 100 by 50, the box here is 99 wide and -49 high, the plain
// differences of the extents.
std::string scaled_end(const std::string& name, int aspect = 1) {
  return "\r\n}\r\n\r\n\r\n\r\nvoid " + name + " (vdi_handle, area, is_metafile, out)\r\n"
         "WORD    vdi_handle;   /* device used to display drawing */\r\n"
         "GRECT  *area;\t      /* area containing drawing */\r\n"
         "BOOLEAN is_metafile;  /* TRUE if device is a metafile */\r\n"
         "WORD    out [];       /* result of v_opnwk () or v_opnvwk () */"
         "\r\n\r\n{\r\n    /* Prepare transformations (see XLIB in VidaRev) */\r\n"
         "    x_sframe (0, 49, 99, -49, 0, " + std::to_string(aspect) +
         ", area -> g_x, area -> g_y, area -> g_w, area -> g_h, out);\r\n"
         "    x_spage (0, 0, 32767);\r\n"
         "    " + name + "_records (vdi_handle, is_metafile);\r\n}\r\n\r\n";
}

// The 3 is the integer that kPicture gives vsl_color.
const std::string kColorStatement = alert("vsl_color") + "    vsl_color (vdi_handle, 3);\r\n\r\n";
// The first record, which only the scaled form translates.
const std::string kTypeStatement = alert("vsl_type") + "    vsl_type (vdi_handle, 7);\r\n\r\n";
// The end mark as a statement. It is expected after bare statements only; the procedures end
// without it, so that a caller can go on drawing on its workstation.
const std::string kCloseStatement = alert("v_clswk") + "    v_clswk (vdi_handle);\r\n\r\n";

// A fresh directory with the picture in it as `name`.
std::string picture_dir(const std::string& dir_name, const std::string& name = "PIC.GEM") {
  const std::string dir = scratch_path(dir_name);
  // Files of an earlier run must go, because tests compare the complete list of names in this
  // directory.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::vector<uint8_t> bytes = build_metafile(kPicture);
  gemkit_test::write_file(dir + "/" + name, bytes);
  return dir;
}

std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  // A directory iterator gives names in no set order, so they are sorted before being compared
  // with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// With no options the command writes C with header constants, in the scaled and fitted form.
// Scaled output also translates the first record, which is why the vsl_type statement is expected
// here.
TEST(Mf2src, DefaultsWriteACProcedureBesideTheInput) {
  const std::string dir = picture_dir("defaults");
  const RunResult run = run_program(mf2src(), {"PIC.GEM"}, {}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(read_file(dir + "/PIC.C"), kScaledComment + kConstants +
                                           scaled_records_head("draw_PIC") + kTypeStatement +
                                           kColorStatement + scaled_end("draw_PIC"));
  // The exact list also shows that no temporary file stays behind.
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{"PIC.C", "PIC.GEM"}));
}

// Each row is one command line with its complete standard output, so a change of a single byte in
// any form shows up.
TEST(Mf2src, OptionsChooseKindHeaderFormAndName) {
  const std::string dir = picture_dir("options");
  const std::string pic = dir + "/PIC.GEM";
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"--form", "bare", "--header", "none", "-o", "-", pic}, kColorStatement + kCloseStatement},
      // Neither statement form: bare statements, as the dialog leaves it.
      {{"--form=none", "--header=none", "-o", "-", pic}, kColorStatement + kCloseStatement},
      {{"--header", "comments", "--form", "bare", "-o", "-", pic},
       "/* HEADER_SIZE is 15 */\r\n\r\n/* VERSION is 1 */\r\n\r\n/* NDC_RC_FLAG is 0 */\r\n\r\n"
       "/* MIN_X_EXTENT is 0 */\r\n\r\n/* MIN_Y_EXTENT is 0 */\r\n\r\n"
       "/* MAX_X_EXTENT is 99 */\r\n\r\n/* MAX_Y_EXTENT is 49 */\r\n\r\n"
       "/* PHYSICAL_X is 0 */\r\n\r\n/* PHYSICAL_y is 0 */\r\n\r\n"
       "/* LOWER_LEFT_X is 0 */\r\n\r\n/* LOWER_LEFT_Y is 0 */\r\n\r\n"
       "/* UPPER_RIGHT_X is 32767 */\r\n\r\n/* UPPER_RIGHT_Y is 32767 */\r\n\r\n"
       "/* BIT_IMAGE_FLAG is 0 */\r\n\r\n" +
           kColorStatement + kCloseStatement},
      {{"--name", "picture", "--header", "constants", "--sizes", "recorded", "-o", "-", pic},
       kConstants + c_head("picture") + kColorStatement + "\r\n}\r\n\r\n"},
      {{"--frame", "fit", "--name", "picture", "--header", "none", "--sizes=recorded", "-o", "-",
        pic},
       c_head("picture") + kColorStatement + "\r\n}\r\n\r\n"},
      // The whole area: the head without x_saspect and the centring.
      {{"--frame=whole", "--name", "picture", "--header", "none", "--sizes", "recorded", "-o", "-",
        pic},
       c_head("picture", false) + kColorStatement + "\r\n}\r\n\r\n"},
      // Scaled, the frame is the viewer's, fitted or over the whole area.
      {{"--name", "picture", "--header", "none", "--sizes", "scaled", "-o", "-", pic},
       kScaledComment + scaled_records_head("picture") + kTypeStatement + kColorStatement +
           scaled_end("picture")},
      {{"--frame", "whole", "--name", "picture", "--header", "none", "-o", "-", pic},
       kScaledComment + scaled_records_head("picture") + kTypeStatement + kColorStatement +
           scaled_end("picture", 0)},
      // Bare statements keep the record's numbers in either form.
      {{"--form", "bare", "--header", "none", "--sizes", "scaled", "-o", "-", pic},
       kColorStatement + kCloseStatement},
      // Bare statements have no head to change.
      {{"--frame", "whole", "--form", "bare", "--header", "none", "-o", "-", pic},
       kColorStatement + kCloseStatement},
      {{"--kind", "pascal", "--header", "none", "--form", "bare", "-o", "-", pic},
       alert("vsl_color") + "    ret := vsl_color (vdi_handle, 3);\r\n\r\n" + alert("v_clswk") +
           "    ret := v_clswk (vdi_handle);\r\n\r\n"},
      // The text listing has neither header words nor a statement form.
      {{"--kind", "listing", "-o", "-", pic}, "vsl_color\r\nv_clswk\r\n"},
      {{"--kind", "listing", "--header", "constants", "--form", "procedure", "-o", "-", pic},
       "vsl_color\r\nv_clswk\r\n"},
      // "text", the listing's earlier word, still names it, for the scripts
      // that give it.
      {{"--kind", "text", "-o", "-", pic}, "vsl_color\r\nv_clswk\r\n"},
      {{"--kind=text", "--header", "constants", "-o", "-", pic}, "vsl_color\r\nv_clswk\r\n"},
  };
  for (const auto& c : cases) {
    const RunResult run = run_program(mf2src(), c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The message quotes the first two arguments, so a new row needs at least two.
    EXPECT_EQ(run.out, c.expected) << c.args[0] << " " << c.args[1];
  }
}

// A real picture, its first records decoded by hand: a header of 24 words,
// then vswr_mode (dropped, as every first record), vsl_type 1, vsl_width
// (point word 0 is 1), vsl_color 1, vsl_ends 0 0.
TEST(Mf2src, RealPictureFromItsBytes) {
  // Recorded sizes keep the older form: no comment about scaling and no statement for the first
  // record, so the output starts directly with the header constants.
  const auto run = run_program(mf2src(), {"--sizes", "recorded", "-o", "-",
                                          GEMKIT_SAMPLES_DIR "/metafiles/FRANCEMP.GEM"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string constants =
      "#define HEADER_SIZE 24\r\n#define VERSION 310\r\n#define NDC_RC_FLAG 2\r\n"
      "#define MIN_X_EXTENT -7252\r\n#define MIN_Y_EXTENT -4853\r\n"
      "#define MAX_X_EXTENT 4406\r\n#define MAX_Y_EXTENT 3815\r\n"
      "#define PHYSICAL_X 2540\r\n#define PHYSICAL_y 1905\r\n"
      "#define LOWER_LEFT_X -8000\r\n#define LOWER_LEFT_Y 6000\r\n"
      "#define UPPER_RIGHT_X 8000\r\n#define UPPER_RIGHT_Y -6000\r\n"
      "#define BIT_IMAGE_FLAG 0\r\n";
  EXPECT_TRUE(run.out.starts_with(constants + "#ifndef WORD\r\n")) << run.out.substr(0, 600);
  // The extents with both ends counted: 4406 + 7252 + 1 = 11659 wide and 3815 + 4853 + 1 = 8669
  // high.
  EXPECT_NE(run.out.find(gemkit_test::c_frame_fitting(11659, 8669)), std::string::npos);
  // The four statements must follow the mapping directly, which shows that vswr_mode was dropped.
  // vsl_width takes its 1 from the point words, the others take theirs from the integer words.
  const std::string first_statements =
      "    x_sxform (-7252, -4853, 11659, 8669, area -> g_x, area -> g_y, area -> g_w, "
      "area -> g_h);\r\n\r\n" +
      alert("vsl_type") + "    vsl_type (vdi_handle, 1);\r\n\r\n" + alert("vsl_width") +
      "    vsl_width (vdi_handle, 1);\r\n\r\n" + alert("vsl_color") +
      "    vsl_color (vdi_handle, 1);\r\n\r\n" + alert("vsl_ends") +
      "    vsl_ends (vdi_handle, 0, 0);\r\n\r\n";
  EXPECT_NE(run.out.find(first_statements), std::string::npos);
  // The last statement is followed by the closing brace, with no v_clswk for the end mark.
  EXPECT_TRUE(run.out.ends_with(");\r\n\r\n\r\n}\r\n\r\n"));
}

// One test covers both size forms, because a second CONST would be wrong in either and the form
// with scaled sizes puts a comment before the section.
TEST(Mf2src, PascalProcedureHasOneConstSection) {
  const std::string dir = picture_dir("pascal");
  RunResult run = run_program(mf2src(), {"--kind", "pascal", "--sizes", "recorded", "PIC.GEM"}, {},
                              dir);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string text = read_file(dir + "/PIC.PAS");
  EXPECT_TRUE(text.starts_with("CONST\r\n\r\nHEADER_SIZE = 15;\r\n")) << text;
  // The search starts at 1 to pass over the CONST at position 0, which the line above has
  // established.
  EXPECT_EQ(text.find("CONST", 1), std::string::npos);
  EXPECT_NE(text.find("\r\n\r\nProcedure draw_PIC (vdi_handle : integer;"), std::string::npos);
  EXPECT_TRUE(text.ends_with("    ret := vsl_color (vdi_handle, 3);\r\n\r\n\r\nEND;\r\n\r\n"));
  // Scaled, the comment that says so comes first, then the one CONST
  // section; the records' procedure, then the procedure, which maps onto the
  // whole area, as the Pascal head does.
  run = run_program(mf2src(), {"--kind", "pascal", "PIC.GEM"}, {}, dir);
  ASSERT_EQ(run.status, 0) << run.err;
  text = read_file(dir + "/PIC.PAS");
  EXPECT_TRUE(text.starts_with("{ Sizes scaled to the picture: ")) << text;
  EXPECT_NE(text.find(" }\r\n\r\nCONST\r\n\r\nHEADER_SIZE = 15;\r\n"), std::string::npos) << text;
  // Here the section does not stand first, so the search for a second one starts just behind the
  // place of the first.
  EXPECT_EQ(text.find("CONST", text.find("CONST") + 1), std::string::npos);
  EXPECT_NE(text.find("\r\n\r\nProcedure draw_PIC_records (vdi_handle : integer; "
                      "is_metafile : boolean);\r\n"),
            std::string::npos)
      << text;
  // No --frame was given, yet x_sframe gets aspect 0 and nil in place of the C form's out array:
  // the Pascal procedure has no such parameter.
  EXPECT_TRUE(text.ends_with(
      "    ret := vsl_color (vdi_handle, 3);\r\n\r\n\r\nEND;\r\n\r\n\r\n\r\n"
      "Procedure draw_PIC (vdi_handle : integer; area : GRECT; is_metafile : boolean);\r\n"
      "{ vdi_handle is device used to display drawing,\r\n"
      "  area is the area containing drawing, is_metafile\r\n"
      "  is TRUE if the device is a metafile. }\r\n\r\nBEGIN\r\n\r\n"
      "{ Prepare transformations (see XLIB in VidaRev) }\r\n"
      "    x_sframe (0, 49, 99, -49, 0, 0, area^.g_x, area^.g_y, area^.g_w, area^.g_h, nil);\r\n"
      "    x_spage (0, 0, 32767);\r\n"
      "    draw_PIC_records (vdi_handle, is_metafile);\r\n\r\nEND;\r\n\r\n"))
      << text;
}

// The output goes beside the input with the extension replaced, or added if there is none, while
// the procedure name is made from the base name under stricter rules. For 70 letters L the file
// name keeps them all and the procedure name keeps 64.
TEST(Mf2src, OutputNamesFollowTheInputsName) {
  const struct {
    std::string input;     // inside the scratch directory
    std::string kind;
    std::string output;    // expected output, inside the scratch directory
    // Empty for the listing, which has no procedure; the loop then skips the check of the name.
    std::string name;      // expected procedure name
  } cases[] = {
      {"a/PIC.GEM", "c", "a/PIC.C", "draw_PIC"},
      {"b/PIC.GEM", "pascal", "b/PIC.PAS", "draw_PIC"},
      {"c/PIC.GEM", "listing", "c/PIC.TXT", ""},
      {"d/picture", "c", "d/picture.C", "draw_picture"},
      // The suggested name is an identifier: what cannot stand in one is '_'.
      {"e/two.dots.gem", "c", "e/two.dots.C", "draw_two_dots"},
      {"g/FACES-1.GEM", "c", "g/FACES-1.C", "draw_FACES_1"},
      {"h/" + std::string(70, 'L') + ".GEM", "c", "h/" + std::string(70, 'L') + ".C",
       "draw_" + std::string(64, 'L')},
      // A '.' in a directory's name is not the file's extension.
      {"f.v2/picture", "c", "f.v2/picture.C", "draw_picture"},
  };
  const std::string root = scratch_path("names");
  // Outputs of an earlier run would let the checks below pass even if nothing were written.
  fs::remove_all(root);
  for (const auto& c : cases) {
    const std::string input = root + "/" + c.input;
    fs::create_directories(fs::path(input).parent_path());
    gemkit_test::write_file(input, build_metafile(kPicture));
    // No working directory is given, so the place of the output has to come from the input's path.
    const RunResult run = run_program(mf2src(), {"--kind", c.kind, input});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = read_file(root + "/" + c.output);
    EXPECT_FALSE(text.empty()) << c.output;
    if (!c.name.empty()) {
      // The leading space and the " (" pin down the whole identifier: draw_PIC_records, which
      // scaled output also holds, does not match draw_PIC.
      EXPECT_NE(text.find(" " + c.name + " (vdi_handle"), std::string::npos) << c.input;
    }
  }
}

TEST(Mf2src, ReplacesAnExistingOutput) {
  const std::string dir = picture_dir("replace");
  // The old file is much longer than the 20 bytes that replace it, so a write that did not cut it
  // off would leave a tail of x.
  gemkit_test::write_file(dir + "/PIC.TXT", std::string(5000, 'x'));
  const RunResult run = run_program(mf2src(), {"--kind", "listing", "PIC.GEM"}, {}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file(dir + "/PIC.TXT"), "vsl_color\r\nv_clswk\r\n");
}

// Help that was asked for is a success and goes to standard output, unlike the messages for bad
// command lines.
TEST(Mf2src, HelpDescribesTheOptions) {
  const RunResult run = run_program(mf2src(), {"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* word :
       {"Usage: mf2src", "--kind", "--header", "--form", "--frame", "--sizes", "--name", "-o"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

// The picture exists in the directory, so a row that names it is refused for its arguments and not
// for a missing input. The 128 letters n are one more than the longest procedure name taken.
TEST(Mf2src, BadCommandLinesAreRefused) {
  const std::string dir = picture_dir("usage");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "no metafile given"},
      // The message offers the documented words only.
      {{"--kind", "fortran", "PIC.GEM"},
       "invalid value 'fortran' for --kind (one of c, pascal, listing)"},
      {{"--header=all", "PIC.GEM"}, "invalid value 'all' for --header"},
      {{"--form", "whole", "PIC.GEM"}, "invalid value 'whole' for --form"},
      {{"--frame", "aspect", "PIC.GEM"}, "invalid value 'aspect' for --frame (one of fit, whole)"},
      {{"--sizes", "exact", "PIC.GEM"}, "invalid value 'exact' for --sizes (one of scaled, recorded)"},
      {{"PIC.GEM", "--sizes"}, "option --sizes needs a value"},
      {{"PIC.GEM", "--frame"}, "option --frame needs a value"},
      {{"PIC.GEM", "--kind"}, "option --kind needs a value"},
      {{"PIC.GEM", "-o"}, "option -o needs a file name"},
      {{"--name", "", "PIC.GEM"}, "the procedure name is empty"},
      {{"--name", std::string(128, 'n'), "PIC.GEM"}, "longer than 127 characters"},
      {{"--verbose", "PIC.GEM"}, "unknown option '--verbose'"},
      {{"PIC.GEM", "OTHER.GEM"}, "more than one metafile"},
      {{"-"}, "standard input"},
  };
  for (const auto& c : cases) {
    const RunResult run = run_program(mf2src(), c.args, {}, dir);
    // Status 2 stands for a bad command line; inputs or outputs that fail give 1, as the tests
    // further down expect.
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // No refused command may have written anything, whichever row it was.
  EXPECT_EQ(files_in(dir), std::vector<std::string>{"PIC.GEM"});
}

// The command line is good in both rows, so the status is 1. The second input exists but is a
// directory, which must be told apart from a file that is missing.
TEST(Mf2src, UnreadableInputsAreReported) {
  const std::string dir = picture_dir("unreadable");
  const struct {
    std::string input;
    const char* message;
  } cases[] = {
      {"MISSING.GEM", "cannot open MISSING.GEM: No such file or directory"},
      {".", "cannot read .: not a regular file"},
  };
  for (const auto& c : cases) {
    const RunResult run = run_program(mf2src(), {c.input}, {}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(files_in(dir), std::vector<std::string>{"PIC.GEM"});
}

// The input has the very name that the C output would get by default. The second command spells it
// ./PIC.C, so comparing the two names as text would not be enough to notice the clash.
TEST(Mf2src, OutputNeverReplacesTheMetafile) {
  const std::string dir = picture_dir("itself", "PIC.C");
  const std::string before = read_file(dir + "/PIC.C");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"PIC.C"}, std::vector<std::string>{"-o", "./PIC.C", "PIC.C"}}) {
    const RunResult run = run_program(mf2src(), args, {}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is an input of this run"), std::string::npos) << run.err;
  }
  // A status of 1 alone would not show that the metafile was left as it was, so its bytes are
  // compared too.
  EXPECT_EQ(read_file(dir + "/PIC.C"), before);
  EXPECT_EQ(files_in(dir), std::vector<std::string>{"PIC.C"});
}

// A header size of 0 is worth a warning, not a failure: the status stays 0 and the text is
// expected on standard error, apart from the listing on standard output.
TEST(Mf2src, HeaderSizeOfNoWordsIsWarnedAbout) {
  const std::string path = write_metafile("NOHEAD.GEM", "header size=0 length=15\nend\n");
  const RunResult run = run_program(mf2src(), {"--kind", "listing", "-o", "-", path});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("gives a header size of 0 words"), std::string::npos) << run.err;
}

// Two ways for an output to fail before anything is written: a directory on the path that does not
// exist, and a name that is itself a directory.
TEST(Mf2src, OutputThatCannotBeCreatedIsReported) {
  const std::string dir = picture_dir("uncreatable");
  const RunResult run = run_program(mf2src(), {"-o", "no/such/dir/OUT.C", "PIC.GEM"}, {}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot create no/such/dir/OUT.C"), std::string::npos) << run.err;
  const RunResult into_dir = run_program(mf2src(), {"-o", ".", "PIC.GEM"}, {}, dir);
  EXPECT_EQ(into_dir.status, 1);
  EXPECT_NE(into_dir.err.find("not a regular file"), std::string::npos) << into_dir.err;
  EXPECT_EQ(files_in(dir), std::vector<std::string>{"PIC.GEM"});
}

// Runs a shell command line; the exit status of the last command.
int shell(const std::string& command) {
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. A shell ended by a signal gives -1, which
  // none of the checks below expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A write that fails halfway must report the system's reason, keep an output that already existed
// and leave no temporary file.
TEST(Mf2src, FailedWriteIsReportedAndLeavesNoPartialFile) {
  // A picture whose output is far larger than the file size limit below.
  std::string description = "header\nvsl_type ints 1\n";
  // The debug lines alone take about 70 bytes a record, so 400 records come to some 28000 bytes.
  for (int i = 0; i < 400; ++i) description += "v_pline pts 1 2 3 4 5 6\n";
  description += "end\n";
  const std::string dir = scratch_path("full");
  fs::remove_all(dir);
  fs::create_directories(dir);
  gemkit_test::write_file(dir + "/BIG.GEM", build_metafile(description));
  // An older output stands in the way on purpose: it must survive, so the command cannot write
  // straight over it.
  gemkit_test::write_file(dir + "/BIG.C", std::string("old contents"));

  // The limit makes writes fail with EFBIG (the signal is ignored).
  const std::string err = dir + "/err.txt";
  // The limit of 8 counts blocks of 512 or 1024 bytes, depending on the shell, so it is 8 KiB at
  // most. Without the trap, SIGXFSZ would end the command before it could print its message; an
  // ignored signal stays ignored in the programs that the shell starts.
  const int status = shell("cd '" + dir + "' && trap '' XFSZ && ulimit -f 8 && '" + mf2src() +
                           "' BIG.GEM 2> '" + err + "'");
  EXPECT_EQ(status, 1);
  EXPECT_NE(read_file(err).find("mf2src: cannot write BIG.C: File too large"), std::string::npos)
      << read_file(err);
  EXPECT_EQ(read_file(dir + "/BIG.C"), "old contents");
  // err.txt is the shell's redirection; any other extra name would be a leftover of the failed
  // write.
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{"BIG.C", "BIG.GEM", "err.txt"}));

  // Standard output on a full device.
  if (const std::string problem = gemkit_test::full_device_problem(); !problem.empty())
    GTEST_SKIP() << problem;
  // Writes to /dev/full fail with ENOSPC, which tests the path that has no file to restore or
  // remove.
  const int full = shell("'" + mf2src() + "' -o - '" + dir + "/BIG.GEM' > /dev/full 2> '" + err +
                         "'");
  EXPECT_EQ(full, 1);
  EXPECT_NE(read_file(err).find("cannot write standard output: No space left on device"),
            std::string::npos)
      << read_file(err);
}

// Word 0 is read from the letters "si" and so cannot be -1. That is no reason to refuse the file:
// the run warns, goes on and ends with status 0.
TEST(Mf2src, FileWithoutTheMetafileMarkIsTranslatedWithAWarning) {
  const std::string dir = scratch_path("nomark");
  fs::remove_all(dir);
  fs::create_directories(dir);
  gemkit_test::write_file(dir + "/TEXT.GEM", std::string("sizeof(OBJECT) = 24\r\n"));
  const RunResult run = run_program(mf2src(), {"--kind", "listing", "TEXT.GEM"}, {}, dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("warning: TEXT.GEM does not begin with the metafile mark -1"),
            std::string::npos)
      << run.err;
  // HEADER_SIZE is "ze" = 0x657A words, far past the data: no records.
  EXPECT_TRUE(fs::exists(dir + "/TEXT.TXT"));
  // An empty read alone would not prove that the listing was written, hence the check above that
  // the file exists.
  EXPECT_EQ(read_file(dir + "/TEXT.TXT"), "");
}

}  // namespace
