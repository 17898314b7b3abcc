// mflist as a user runs it: command lines, the prompt, error messages,
// exit codes, and the listing of small metafiles in both forms. Expected
// listings are written out by hand; every line ends with CR LF.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "format/metafile/description.h"
#include "tests/support/test_files.h"

namespace {

using gemkit_test::crlf;
using gemkit_test::run_program;
using gemkit_test::RunResult;
using gemkit_test::scratch_dir;
using gemkit_test::write_metafile;

// The path is looked up on the first call and kept in a function-local static, so the lookup
// happens once per run, and not before main. The returned reference stays valid for the rest of
// the run.
const std::string& mflist() {
  static const std::string path = gemkit_test::built_program("cli/mflist");
  return path;
}

RunResult run_in_scratch(const std::vector<std::string>& args, const std::string& input = {}) {
  return run_program(mflist(), args, input, scratch_dir());
}

// The header every listing fixture below starts with, and its constants.
const char* const kHeader =
    "header version=0xFFFF ndc=2 min_x=1 min_y=2 max_x=300 max_y=200 page_w=4001 "
    "page_h=2770 ll_x=0 ll_y=200 ur_x=300 ur_y=0 bit_image=0\n";

// The C listing of kHeader's words as signed 16-bit numbers: version=0xFFFF comes out as -1.
// HEADER_SIZE 15 is not spelled out in kHeader; it is the default size. The small y of PHYSICAL_y
// is part of the expected text. Line ends are plain LF here, and crlf() turns them into CR LF just
// before comparing.
const char* const kConstantsC =
    "#define HEADER_SIZE 15\n#define VERSION -1\n#define NDC_RC_FLAG 2\n"
    "#define MIN_X_EXTENT 1\n#define MIN_Y_EXTENT 2\n#define MAX_X_EXTENT 300\n"
    "#define MAX_Y_EXTENT 200\n#define PHYSICAL_X 4001\n#define PHYSICAL_y 2770\n"
    "#define LOWER_LEFT_X 0\n#define LOWER_LEFT_Y 200\n#define UPPER_RIGHT_X 300\n"
    "#define UPPER_RIGHT_Y 0\n#define BIT_IMAGE_FLAG 0\n";

// The same fourteen values in the same order as kConstantsC. A change to kHeader must be carried
// into both.
const char* const kConstantsPascal =
    "HEADER_SIZE = 15;\nVERSION = -1;\nNDC_RC_FLAG = 2;\nMIN_X_EXTENT = 1;\n"
    "MIN_Y_EXTENT = 2;\nMAX_X_EXTENT = 300;\nMAX_Y_EXTENT = 200;\nPHYSICAL_X = 4001;\n"
    "PHYSICAL_y = 2770;\nLOWER_LEFT_X = 0;\nLOWER_LEFT_Y = 200;\nUPPER_RIGHT_X = 300;\n"
    "UPPER_RIGHT_Y = 0;\nBIT_IMAGE_FLAG = 0;\n";

// ---- Command line, prompt and errors ---------------------------------------

class MflistCommandLine : public ::testing::Test {
 protected:
  // Runs once before the first test of this suite. The tests share PIC.GEM and only read it, so
  // their order does not matter; a test that changed the file would disturb the others.
  static void SetUpTestSuite() {
    // Four items, one for each rule of the listing: the first record is left out (a 9 in the
    // output would give it away), the application item becomes a comment, the second v_pline
    // becomes an array and a call, and the end mark becomes v_clswk.
    write_metafile("PIC.GEM", std::string(kHeader) +
                                  "v_pline pts 9 9 9 9\n"   // never listed
                                  "v_write_meta ints 10 3\n"
                                  "v_pline pts 10 20 30 40\n"
                                  "end\n");
  }
  // What PIC.GEM lists behind the constants. A line with a single dot closes each item, and a
  // comment item has an empty line before that dot. The point count in the call is half the number
  // of words: 10 20 30 40 gives 2.
  const std::string records_c =
      "/* Group 3 preceding items */\n\n.\n"
      "pxyarray [0] = 10;\npxyarray [1] = 20;\npxyarray [2] = 30;\npxyarray [3] = 40;\n"
      "v_pline (vdi_handle, 2, pxyarray);\n.\n"
      "v_clswk (vdi_handle);\n.\n";
  // Differs from records_c in two ways only: braces around the comment and := for the assignments.
  // The calls are the same text in both forms.
  const std::string records_pascal =
      "{ Group 3 preceding items }\n\n.\n"
      "pxyarray [0] := 10;\npxyarray [1] := 20;\npxyarray [2] := 30;\npxyarray [3] := 40;\n"
      "v_pline (vdi_handle, 2, pxyarray);\n.\n"
      "v_clswk (vdi_handle);\n.\n";
};

// One successful run. The expected output is `before` followed by the whole PIC.GEM listing in the
// form that `pascal` selects, so a case tells only what is special about its command line.
struct CommandCase {
  // Shown when a check fails, to tell which row of the table it was.
  const char* what;
  std::vector<std::string> args;
  // Standard input. It matters only in the cases that prompt; those that name a file leave it
  // empty.
  std::string input;
  std::string before;  // what precedes the listing on standard output
  bool pascal;
};

// An option is recognised only as the first word, and its second character alone decides. An
// unknown one is reported on standard output and the run goes on in the C form with status 0. A
// missing or empty name leads to the prompt.
TEST_F(MflistCommandLine, OptionsChooseTheFormAndTheName) {
  const std::string c_listing = std::string(kConstantsC) + records_c;
  const std::string pascal_listing = std::string(kConstantsPascal) + records_pascal;
  // At the prompt, leading blanks are skipped and the name ends at white space or at the end of
  // input: "  PIC.GEM\nrest" opens PIC.GEM, and "PIC.GEM" needs no line feed behind it. With "-q"
  // and no name, the complaint about the option comes before the prompt.
  const CommandCase cases[] = {
      {"name alone", {"PIC.GEM"}, "", "", false},
      {"-p", {"-p", "PIC.GEM"}, "", "", true},
      {"-c", {"-c", "PIC.GEM"}, "", "", false},
      {"long option word judged by its second character", {"-pascal", "PIC.GEM"}, "", "", true},
      {"unknown option", {"-x", "PIC.GEM"}, "", "Unknown option 'x'.\n", false},
      {"options are case-sensitive", {"-P", "PIC.GEM"}, "", "Unknown option 'P'.\n", false},
      {"option after the name is ignored", {"PIC.GEM", "-p"}, "", "", false},
      {"words after the second are ignored", {"-p", "PIC.GEM", "-c", "x"}, "", "", true},
      {"name is looked up ignoring case", {"pic.gem"}, "", "", false},
      {"DOS path with a drive", {"D:\\PIC.GEM"}, "", "", false},
      {"no word prompts", {}, "  PIC.GEM\nrest", "File : ", false},
      {"option without a name prompts", {"-p"}, "PIC.GEM", "File : ", true},
      {"empty name after an option prompts", {"-p", ""}, "PIC.GEM", "File : ", true},
      {"unknown option without a name", {"-q"}, "PIC.GEM", "Unknown option 'q'.\nFile : ", false},
      {"a lone dash names no option character", {"-", "PIC.GEM"}, "", "Unknown option ''.\n", false},
      {"a line feed as the option character ends in CR LF", {"-\n", "PIC.GEM"}, "",
       "Unknown option '\n'.\n", false},
  };
  // Each row starts a new process, so no option or name carries over from one row to the next.
  for (const CommandCase& c : cases) {
    // GEMKIT_DRIVE_D tells the program which host folder stands for drive D, here the scratch
    // folder, so D:\PIC.GEM is the same file as PIC.GEM. It is set for all rows, but only the row
    // with a drive letter depends on it.
    RunResult r = run_program(mflist(), c.args, c.input, scratch_dir(), {"GEMKIT_DRIVE_D=" + scratch_dir()});
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    // `before` goes through crlf() together with the listing. That is why the row with a line feed
    // as its option character expects CR LF between the quotes.
    EXPECT_EQ(r.out, crlf(c.before + (c.pascal ? pascal_listing : c_listing))) << c.what;
  }
}

// One run that must fail. Output and error text are kept apart because the prompt and the
// complaint about an unknown option go to standard output, while the reason for the failure goes
// to standard error.
struct FailureCase {
  const char* what;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err;
  // Exit codes in this suite: 1 for a file that cannot be opened, 2 for a missing or overlong
  // name, 3 for a listing that cannot be written, 4 for a failed read.
  int status;
};

// Error 2 stands for a missing file and error 3 for a missing directory, as in DOS. The message
// repeats the name as the user typed it, backslash included.
TEST_F(MflistCommandLine, FailuresSayWhatWentWrong) {
  // The two sides of the length limit. 127 characters still count as a name, so the run gets as
  // far as opening the file and ends with error 2 and exit code 1. One character more gives the
  // message about the length and exit code 2.
  const std::string name127(127, 'n');
  const std::string name128(128, 'n');
  const FailureCase cases[] = {
      {"missing file", {"NOTHERE.GEM"}, "", "", "Can't open file NOTHERE.GEM (error 2).\n", 1},
      {"missing directory", {"NODIR\\X.GEM"}, "", "", "Can't open file NODIR\\X.GEM (error 3).\n", 1},
      {"a line feed in the name goes out as CR LF", {"A\nB.GEM"}, "", "", "Can't open file A\nB.GEM (error 2).\n", 1},
      {"missing file after an option", {"-x", "NOTHERE.GEM"}, "", "Unknown option 'x'.\n",
       "Can't open file NOTHERE.GEM (error 2).\n", 1},
      {"missing file at the prompt", {}, "NOTHERE.GEM", "File : ", "Can't open file NOTHERE.GEM (error 2).\n", 1},
      {"127 characters are a name", {}, name127, "File : ", "Can't open file " + name127 + " (error 2).\n", 1},
      {"128 characters at the prompt", {}, name128, "File : ", "mflist: file name longer than 127 characters\n", 2},
      {"128 characters on the command line", {name128}, "", "", "mflist: file name longer than 127 characters\n", 2},
      {"end of input at the prompt", {}, " \n\t", "File : ", "mflist: no file name given\n", 2},
      {"empty input at the prompt", {"-p"}, "", "File : ", "mflist: no file name given\n", 2},
  };
  // These runs have no drive setting, as no row names a drive.
  for (const FailureCase& c : cases) {
    RunResult r = run_in_scratch(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << c.what;
    // Comparing the whole output also shows that no constant is printed before the file has been
    // opened.
    EXPECT_EQ(r.out, crlf(c.out)) << c.what;
    EXPECT_EQ(r.err, crlf(c.err)) << c.what;
  }
}

// The exit code has to tell a script that the listing is incomplete, even though the input was
// read without trouble. Code 3 is used for this alone.
TEST_F(MflistCommandLine, ListingThatCannotBeWrittenIsNoSuccess) {
  // Where the host has no usable full device the test is skipped with the reason; an empty string
  // means that it can run.
  if (const std::string problem = gemkit_test::full_device_problem(); !problem.empty())
    GTEST_SKIP() << problem;
  // A shell is needed here to send standard output to /dev/full, where writes fail for lack of
  // space. The cd comes first so that PIC.GEM and full.err are both in the scratch folder, and the
  // quotes keep a path with spaces in one piece.
  std::string command = "cd '" + scratch_dir() + "' && '" + mflist() + "' PIC.GEM > /dev/full 2> full.err";
  int status = std::system(command.c_str());
  // WEXITSTATUS means something only after a normal exit, so a program killed by a signal must
  // stop the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(gemkit_test::read_file(gemkit_test::scratch_path("full.err")),
            crlf("mflist: error writing the listing\n"));
}

// Both halves use a file that opens but fails later, once at the header and once on the way to the
// records. Exit code 4 sets them apart from code 1, and what could be listed until then is still
// on standard output.
TEST_F(MflistCommandLine, ReadFailuresAreNoSuccess) {
  // The header words keep the value 0 when nothing could be read, and the fourteen constants are
  // printed all the same.
  const std::string zeros =
      "#define HEADER_SIZE 0\n#define VERSION 0\n#define NDC_RC_FLAG 0\n#define MIN_X_EXTENT 0\n"
      "#define MIN_Y_EXTENT 0\n#define MAX_X_EXTENT 0\n#define MAX_Y_EXTENT 0\n#define PHYSICAL_X 0\n"
      "#define PHYSICAL_y 0\n#define LOWER_LEFT_X 0\n#define LOWER_LEFT_Y 0\n#define UPPER_RIGHT_X 0\n"
      "#define UPPER_RIGHT_Y 0\n#define BIT_IMAGE_FLAG 0\n";
  // A file that opens but cannot be read: the header reads as 0, no record
  // is listed, and the run says so. (Reading this file at offset 0 fails.)
  int probe = open("/proc/self/mem", O_RDONLY);
  char byte;
  // The test first tries the read itself. If the file does not open, or the host lets the read
  // succeed, this half is passed over, since there would be no failure to observe.
  if (probe >= 0 && read(probe, &byte, 1) < 0) {
    RunResult r = run_in_scratch({"/proc/self/mem"});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, crlf(zeros));
    // Only the start of the message is compared; the error number behind it is left open.
    EXPECT_EQ(r.err.rfind("mflist: cannot read /proc/self/mem (error ", 0), 0u) << r.err;
  }
  if (probe >= 0) close(probe);

  // A pipe gives the header, but cannot go back to the records behind it.
  std::string command = "cat '" + gemkit_test::scratch_path("PIC.GEM") + "' | '" + mflist() +
                        "' /dev/stdin > '" + gemkit_test::scratch_path("pipe.out") + "' 2> '" +
                        gemkit_test::scratch_path("pipe.err") + "'";
  // The status of a pipeline is that of its last command, so this is mflist's exit code and not
  // that of cat.
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
  // The real constants, not zeros: the header came through the pipe whole. No record line may
  // follow, not even v_clswk.
  EXPECT_EQ(gemkit_test::read_file(gemkit_test::scratch_path("pipe.out")), crlf(kConstantsC));
  EXPECT_EQ(gemkit_test::read_file(gemkit_test::scratch_path("pipe.err")),
            crlf("mflist: cannot read /dev/stdin (error 25).\n"));
}

// ---- Listings of record kinds ----------------------------------------------

struct ListingCase {
  // Serves as both the metafile's name and the test's name, with spaces turned into underscores
  // for each. It must therefore be unique in the table.
  const char* name;
  // Pasted between two other lines of the description, so the last line here needs its line feed
  // or it would run into "end".
  const char* records;   // behind kHeader and one record that is never listed
  // Fixed arguments are picked from the record's words by position. v_arc with points 100 101 0 0
  // 0 0 50 0 shows 100, 101 and the seventh word, 50; v_circle with 10 11 0 0 9 0 shows 10, 11 and
  // the fifth word, 9. Flags print as TRUE for any value but 0, so vsf_perimeter with -7 gives
  // TRUE.
  const char* c_lines;   // the record lines of the C form
  // A text of its own is needed as soon as a case has an array or a comment, the two places where
  // the forms differ.
  const char* pascal_lines;  // nullptr: the same as the C form
};

// Words not supplied by a record keep their earlier values. After "vsl_type ints 4", a bare op 17
// lists colour 4; after "vsl_width pts 8 9", a bare op 19 lists height 9, the second point word.
// Rows thus depend on the order of their own records, but not on other rows. Unprintable
// characters appear as three octal digits, so a digit that follows cannot be taken as part of the
// escape.
const ListingCase kListingCases[] = {
    {"OnlyEndMark", "", "", nullptr},
    {"PointLists",
     "v_pline pts 10 20 30 40\nv_pmarker pts 1 2\nv_fillarea pts 0 0 5 0 5 -5\n",
     "pxyarray [0] = 10;\npxyarray [1] = 20;\npxyarray [2] = 30;\npxyarray [3] = 40;\n"
     "v_pline (vdi_handle, 2, pxyarray);\n.\n"
     "pxyarray [0] = 1;\npxyarray [1] = 2;\nv_pmarker (vdi_handle, 1, pxyarray);\n.\n"
     "pxyarray [0] = 0;\npxyarray [1] = 0;\npxyarray [2] = 5;\npxyarray [3] = 0;\n"
     "pxyarray [4] = 5;\npxyarray [5] = -5;\nv_fillarea (vdi_handle, 3, pxyarray);\n.\n",
     "pxyarray [0] := 10;\npxyarray [1] := 20;\npxyarray [2] := 30;\npxyarray [3] := 40;\n"
     "v_pline (vdi_handle, 2, pxyarray);\n.\n"
     "pxyarray [0] := 1;\npxyarray [1] := 2;\nv_pmarker (vdi_handle, 1, pxyarray);\n.\n"
     "pxyarray [0] := 0;\npxyarray [1] := 0;\npxyarray [2] := 5;\npxyarray [3] := 0;\n"
     "pxyarray [4] := 5;\npxyarray [5] := -5;\nv_fillarea (vdi_handle, 3, pxyarray);\n.\n"},
    {"Texts",
     "v_gtext pts 7 8 text \"Hi there\"\nv_gtext pts 1 2\n"
     "v_justified pts 10 20 300 0 ints 1 0 text \"ab\"\n",
     "v_gtext (vdi_handle, 7, 8, \"Hi there\");\n.\n"
     "v_gtext (vdi_handle, 1, 2, \"\");\n.\n"
     "v_justified (vdi_handle, 10, 20, \"ab\", 300, TRUE, FALSE);\n.\n",
     nullptr},
    {"TextsAreSafeStringLiterals",
     "v_gtext pts 0 0 text \"say \\\"hi\\\" \\\\ */\\n\\x01\\x7f\\x80\\xff~\"\n"
     "op 8 pts 0 0 ints 0x4122 -1\n",  // only the low byte of a word is the character
     "v_gtext (vdi_handle, 0, 0, \"say \\\"hi\\\" \\\\ */\\012\\001\\177\\200\\377~\");\n.\n"
     "v_gtext (vdi_handle, 0, 0, \"\\\"\\377\");\n.\n",
     nullptr},
    {"Generalised drawing primitives",
     "v_bar pts 1 2 3 4\n"
     "v_arc pts 100 101 0 0 0 0 50 0 ints 0 900\n"
     "v_pieslice pts 100 101 0 0 0 0 60 0 ints 900 1800\n"
     "v_circle pts 10 11 0 0 9 0\n"
     "v_ellipse pts 1 2 3 4\n"
     "v_ellarc pts 1 2 3 4 ints 5 6\n"
     "v_ellpie pts 4 3 2 1 ints 7 8\n"
     "v_rbox pts 1 2 3 4\n"
     "v_rfbox pts 5 6 7 8\n",
     "pxyarray [0] = 1;\npxyarray [1] = 2;\npxyarray [2] = 3;\npxyarray [3] = 4;\n"
     "v_bar (vdi_handle, pxyarray);\n.\n"
     "v_arc (vdi_handle, 100, 101, 50, 0, 900);\n.\n"
     "v_pieslice (vdi_handle, 100, 101, 60, 900, 1800);\n.\n"
     "v_circle (vdi_handle, 10, 11, 9);\n.\n"
     "v_ellipse (vdi_handle, 1, 2, 3, 4);\n.\n"
     "v_ellarc (vdi_handle, 1, 2, 3, 4, 5, 6);\n.\n"
     "v_ellpie (vdi_handle, 4, 3, 2, 1, 7, 8);\n.\n"
     "v_rbox (vdi_handle, 1, 2, 3, 4);\n.\n"
     "v_rfbox (vdi_handle, 5, 6, 7, 8);\n.\n",
     "pxyarray [0] := 1;\npxyarray [1] := 2;\npxyarray [2] := 3;\npxyarray [3] := 4;\n"
     "v_bar (vdi_handle, pxyarray);\n.\n"
     "v_arc (vdi_handle, 100, 101, 50, 0, 900);\n.\n"
     "v_pieslice (vdi_handle, 100, 101, 60, 900, 1800);\n.\n"
     "v_circle (vdi_handle, 10, 11, 9);\n.\n"
     "v_ellipse (vdi_handle, 1, 2, 3, 4);\n.\n"
     "v_ellarc (vdi_handle, 1, 2, 3, 4, 5, 6);\n.\n"
     "v_ellpie (vdi_handle, 4, 3, 2, 1, 7, 8);\n.\n"
     "v_rbox (vdi_handle, 1, 2, 3, 4);\n.\n"
     "v_rfbox (vdi_handle, 5, 6, 7, 8);\n.\n"},
    {"Attributes",
     "vst_height pts 0 12\nvst_rotation ints 900\nvs_color ints 2 1000 500 0\n"
     "vsl_type ints 3\nvsl_width pts 3 0\nvsl_color ints 1\nvsm_type ints 4\n"
     "vsm_height pts 0 6\nvsm_color ints 2\nvst_font ints 1\nvst_color ints 3\n"
     "vsf_interior ints 2\nvsf_style ints 8\nvsf_color ints 5\nvswr_mode ints 1\n"
     "vst_alignment ints 1 2\nvsf_perimeter ints 0\nvsf_perimeter ints -7\n"
     "vst_effects ints 4\nvst_point ints 10\nvsl_ends ints 0 2\nvsl_udsty ints -1\n"
     "vr_recfl pts 1 2 3 4\nvs_clip pts 5 6 7 8 ints 1\n",
     "vst_height (vdi_handle, 12);\n.\nvst_rotation (vdi_handle, 900);\n.\n"
     "vs_color (vdi_handle, 2, 1000, 500, 0);\n.\nvsl_type (vdi_handle, 3);\n.\n"
     "vsl_width (vdi_handle, 3);\n.\nvsl_color (vdi_handle, 1);\n.\nvsm_type (vdi_handle, 4);\n.\n"
     "vsm_height (vdi_handle, 6);\n.\nvsm_color (vdi_handle, 2);\n.\nvst_font (vdi_handle, 1);\n.\n"
     "vst_color (vdi_handle, 3);\n.\nvsf_interior (vdi_handle, 2);\n.\nvsf_style (vdi_handle, 8);\n.\n"
     "vsf_color (vdi_handle, 5);\n.\nvswr_mode (vdi_handle, 1);\n.\n"
     "vst_alignment (vdi_handle, 1, 2);\n.\nvsf_perimeter (vdi_handle, FALSE);\n.\n"
     "vsf_perimeter (vdi_handle, TRUE);\n.\nvst_effects (vdi_handle, 4);\n.\n"
     "vst_point (vdi_handle, 10);\n.\nvsl_ends (vdi_handle, 0, 2);\n.\nvsl_udsty (vdi_handle, -1);\n.\n"
     "vr_recfl (vdi_handle, 1, 2, 3, 4);\n.\nvs_clip (vdi_handle, 5, 6, 7, 8);\n.\n",
     nullptr},
    {"PatternAndControl",
     "vsf_udpat ints 1 -2 3\nv_clrwk\nv_updwk\nv_exit_cur\nv_enter_cur\nv_form_adv\n"
     "v_output_window\nv_clear_disp_list\n",
     "pxyarray [0] = 1;\npxyarray [1] = -2;\npxyarray [2] = 3;\nvsf_udpat (vdi_handle, pxyarray);\n.\n"
     "v_clrwk (vdi_handle);\n.\nv_updwk (vdi_handle);\n.\nv_exit_cur (vdi_handle);\n.\n"
     "v_enter_cur (vdi_handle);\n.\nv_form_adv (vdi_handle);\n.\nv_output_window (vdi_handle);\n.\n"
     "v_clear_disp_list (vdi_handle);\n.\n",
     "pxyarray [0] := 1;\npxyarray [1] := -2;\npxyarray [2] := 3;\nvsf_udpat (vdi_handle, pxyarray);\n.\n"
     "v_clrwk (vdi_handle);\n.\nv_updwk (vdi_handle);\n.\nv_exit_cur (vdi_handle);\n.\n"
     "v_enter_cur (vdi_handle);\n.\nv_form_adv (vdi_handle);\n.\nv_output_window (vdi_handle);\n.\n"
     "v_clear_disp_list (vdi_handle);\n.\n"},
    {"BitImage",
     // Five name characters from intin[5] to intin[9], m = 10.
     "v_bit_image pts 0 0 100 50 ints 1 0 -1 2 3 text \"A.IMG\"\n",
     "pxyarray [0] = 0;\npxyarray [1] = 0;\npxyarray [2] = 100;\npxyarray [3] = 50;\n"
     "v_bit_image (vdi_handle, \"A.IMG\", TRUE, FALSE, TRUE, 2, 3, pxyarray);\n.\n",
     "pxyarray [0] := 0;\npxyarray [1] := 0;\npxyarray [2] := 100;\npxyarray [3] := 50;\n"
     "v_bit_image (vdi_handle, \"A.IMG\", TRUE, FALSE, TRUE, 2, 3, pxyarray);\n.\n"},
    {"ApplicationItemsAndUnknownKinds",
     "v_write_meta ints 10 3\nv_write_meta ints 49\nv_write_meta ints 50\nv_write_meta ints 51\n"
     "v_write_meta ints 80\nv_write_meta ints 81\nv_write_meta ints 77 5 pts 1 2\n"
     "op 5 sub=1\nop 11 sub=11\nop 2\nop 1\nop 10\nop -2\n",
     "/* Group 3 preceding items */\n\n.\n/* Set no line style */\n\n.\n"
     "/* Set Attribute Shadow On */\n\n.\n/* Set Attribute Shadow Off */\n\n.\n"
     "/* Start Draw Area Primitive */\n\n.\n/* End Draw Area Primitive */\n\n.\n"
     "/* Application Operation (77) */\n\n.\n/* Illegal Escape Code (1) */\n\n.\n"
     "/* Unknown GDP (11) */\n\n.\n/* Illegal opcode (2) */\n\n.\n/* Illegal opcode (1) */\n\n.\n"
     "/* Illegal opcode (10) */\n\n.\n/* Illegal opcode (-2) */\n\n.\n",
     "{ Group 3 preceding items }\n\n.\n{ Set no line style }\n\n.\n"
     "{ Set Attribute Shadow On }\n\n.\n{ Set Attribute Shadow Off }\n\n.\n"
     "{ Start Draw Area Primitive }\n\n.\n{ End Draw Area Primitive }\n\n.\n"
     "{ Application Operation (77) }\n\n.\n{ Illegal Escape Code (1) }\n\n.\n"
     "{ Unknown GDP (11) }\n\n.\n{ Illegal opcode (2) }\n\n.\n{ Illegal opcode (1) }\n\n.\n"
     "{ Illegal opcode (10) }\n\n.\n{ Illegal opcode (-2) }\n\n.\n"},
    {"WordsCarryOverFromEarlierRecords",
     // vsl_color and vsm_height carry no words of their own; a bar shows
     // four point words whatever its count says.
     "vsl_type ints 4\nop 17\nvsl_width pts 8 9\nop 19\nv_bar n=1 pts 1 2\n"
     "v_pline pts 5*4\nv_bar\n",
     "vsl_type (vdi_handle, 4);\n.\nvsl_color (vdi_handle, 4);\n.\n"
     "vsl_width (vdi_handle, 8);\n.\nvsm_height (vdi_handle, 9);\n.\n"
     "pxyarray [0] = 1;\npxyarray [1] = 2;\npxyarray [2] = 0;\npxyarray [3] = 0;\n"
     "v_bar (vdi_handle, pxyarray);\n.\n"
     "pxyarray [0] = 5;\npxyarray [1] = 5;\npxyarray [2] = 5;\npxyarray [3] = 5;\n"
     "v_pline (vdi_handle, 2, pxyarray);\n.\n"
     "pxyarray [0] = 5;\npxyarray [1] = 5;\npxyarray [2] = 5;\npxyarray [3] = 5;\n"
     "v_bar (vdi_handle, pxyarray);\n.\n",
     "vsl_type (vdi_handle, 4);\n.\nvsl_color (vdi_handle, 4);\n.\n"
     "vsl_width (vdi_handle, 8);\n.\nvsm_height (vdi_handle, 9);\n.\n"
     "pxyarray [0] := 1;\npxyarray [1] := 2;\npxyarray [2] := 0;\npxyarray [3] := 0;\n"
     "v_bar (vdi_handle, pxyarray);\n.\n"
     "pxyarray [0] := 5;\npxyarray [1] := 5;\npxyarray [2] := 5;\npxyarray [3] := 5;\n"
     "v_pline (vdi_handle, 2, pxyarray);\n.\n"
     "pxyarray [0] := 5;\npxyarray [1] := 5;\npxyarray [2] := 5;\npxyarray [3] := 5;\n"
     "v_bar (vdi_handle, pxyarray);\n.\n"},
    {"ArraysTooLargeAreNotListed",
     // The fixed words still print (intin[0] is 99 from the unlisted record).
     "v_pline pts 1*258\nvsf_udpat ints 0*81\nv_gtext pts 5 6 ints 65*81\n"
     "v_justified pts 1 2 3 0 ints 1 1 66*80\n"
     "v_bit_image pts 1*258 ints 0*81\nv_pline pts 7 8\n",
     "/* Point array too large (258 words), skipped */\n\nv_pline (vdi_handle, 129);\n.\n"
     "/* Integer array too large (81 words), skipped */\n\nvsf_udpat (vdi_handle);\n.\n"
     "/* Integer array too large (81 words), skipped */\n\nv_gtext (vdi_handle, 5, 6);\n.\n"
     "/* Integer array too large (82 words), skipped */\n\n"
     "v_justified (vdi_handle, 1, 2, 3, TRUE, FALSE);\n.\n"
     "/* Point array too large (258 words), skipped */\n\n"
     "/* Integer array too large (81 words), skipped */\n\n"
     "v_bit_image (vdi_handle, TRUE, FALSE, FALSE, 0, 0);\n.\n"
     "pxyarray [0] = 7;\npxyarray [1] = 8;\nv_pline (vdi_handle, 1, pxyarray);\n.\n",
     "{ Point array too large (258 words), skipped }\n\nv_pline (vdi_handle, 129);\n.\n"
     "{ Integer array too large (81 words), skipped }\n\nvsf_udpat (vdi_handle);\n.\n"
     "{ Integer array too large (81 words), skipped }\n\nv_gtext (vdi_handle, 5, 6);\n.\n"
     "{ Integer array too large (82 words), skipped }\n\n"
     "v_justified (vdi_handle, 1, 2, 3, TRUE, FALSE);\n.\n"
     "{ Point array too large (258 words), skipped }\n\n"
     "{ Integer array too large (81 words), skipped }\n\n"
     "v_bit_image (vdi_handle, TRUE, FALSE, FALSE, 0, 0);\n.\n"
     "pxyarray [0] := 7;\npxyarray [1] := 8;\nv_pline (vdi_handle, 1, pxyarray);\n.\n"},
};

// Needs no set-up of its own, since each test writes the file it lists.
class MflistListing : public ::testing::TestWithParam<ListingCase> {};

// Lists one file twice, as C and as Pascal, so a difference between the two outputs can come only
// from the option.
TEST_P(MflistListing, BothForms) {
  const ListingCase& c = GetParam();
  // The underscores keep the file name equal to the test name, which makes the file of a failed
  // test easy to find.
  std::string file = std::string(c.name) + ".GEM";
  for (char& ch : file)
    if (ch == ' ') ch = '_';
  // The first record behind the header is never listed; records behind the
  // end mark are.
  write_metafile(file, std::string(kHeader) + "vsl_type ints 99\n" + c.records + "end\nvsl_type ints 6\n");
  // The end mark gives the v_clswk line, and the record with 6 behind it shows that listing goes
  // on to the end of the file. The unlisted first record still leaves its 99 in the first integer
  // word, which the rows on oversized arrays rely on for their first TRUE.
  const std::string tail = "v_clswk (vdi_handle);\n.\nvsl_type (vdi_handle, 6);\n.\n";

  // No option here, so this also covers the C form as the default.
  RunResult r = run_in_scratch({file});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, crlf(std::string(kConstantsC) + c.c_lines + tail));
  r = run_in_scratch({"-p", file});
  EXPECT_EQ(r.status, 0);
  // Falls back to the C lines when the row has no Pascal text; the constants come from the Pascal
  // table in either case.
  EXPECT_EQ(r.out, crlf(std::string(kConstantsPascal) + (c.pascal_lines ? c.pascal_lines : c.c_lines) + tail));
}

// Makes one test per row, so a failure in one record kind does not hide the results of the others.
INSTANTIATE_TEST_SUITE_P(RecordKinds, MflistListing, ::testing::ValuesIn(kListingCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name and refuses duplicates. Without this function the
                           // tests would be known by their index.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// ---- Headers -------------------------------------------------------------

struct HeaderCase {
  // Shown with a failed check, as all rows share one test and one file name.
  const char* what;
  // Describes the whole file, not the header alone. The "words" and "bytes" forms allow files that
  // end within the header.
  const char* description;
  // In the order in which they are printed. All fourteen must be given, because the loop below
  // indexes 0 to 13.
  std::vector<int> constants;  // the fourteen values
  // What follows the constants, in the C form. It is empty when the stated header size points past
  // the end of the file.
  const char* records;
};

// The word in front of the size is not printed. In the 3-word header the constants are therefore
// size 3 and version 9, then the vsl_type record 15 0 1 0 3, then the end mark -1, then zeros. The
// records are still looked for at word 3, where the stated size puts them: vsl_type is the
// unlisted first one and the end mark gives v_clswk. The long header has no end mark, hence no
// v_clswk.
TEST(MflistHeader, FourteenWordsWhateverTheHeaderSays) {
  const HeaderCase cases[] = {
      // A short header: the last constants show the records' first words.
      {"header of 3 words", "header size=3 version=9\nvsl_type ints 3\nend\n",
       {3, 9, 15, 0, 1, 0, 3, -1, 0, 0, 0, 0, 0, 0}, "v_clswk (vdi_handle);\n.\n"},
      // A file shorter than the header: the missing words are 0.
      {"file of three words", "words -1 5 7\n", {5, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
      {"odd byte is no word", "words -1 15 7\nbytes 0x33\n", {15, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
      {"empty file", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
      {"long header", "header size=40 bit_image=-1\nop 3\nop 4\n",
       {40, 1, 0, 0, 0, 32767, 32767, 0, 0, 0, 0, 32767, 32767, -1}, "v_updwk (vdi_handle);\n.\n"},
  };
  // Must stay in step with the order of `constants`, since the two are joined by index.
  static const char* const names[14] = {"HEADER_SIZE",  "VERSION",      "NDC_RC_FLAG",  "MIN_X_EXTENT",
                                        "MIN_Y_EXTENT", "MAX_X_EXTENT", "MAX_Y_EXTENT", "PHYSICAL_X",
                                        "PHYSICAL_y",   "LOWER_LEFT_X", "LOWER_LEFT_Y", "UPPER_RIGHT_X",
                                        "UPPER_RIGHT_Y", "BIT_IMAGE_FLAG"};
  for (const HeaderCase& c : cases) {
    // Overwrites the file of the row before, so the run has to follow before the next row is
    // written.
    write_metafile("HDR.GEM", c.description);
    std::string expected;
    for (int k = 0; k < 14; ++k) expected += "#define " + std::string(names[k]) + " " + std::to_string(c.constants[k]) + "\n";
    RunResult r = run_in_scratch({"HDR.GEM"});
    // A file that ends early is no read failure: the status stays 0, where a read that fails gives
    // 4.
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.out, crlf(expected + c.records)) << c.what;
  }
}

// ---- The shared samples ----------------------------------------------------

TEST(MflistSamples, EverySampleListsInBothForms) {
  std::string dir = std::string(GEMKIT_SAMPLES_DIR) + "/metafiles";
  DIR* d = opendir(dir.c_str());
  // A missing folder skips the test, but one that exists and holds no files fails at the check
  // below.
  if (!d) GTEST_SKIP() << "no samples at " << dir;
  std::vector<std::string> files;
  // Leaves out "." and ".." along with hidden files. readdir gives no fixed order, and none is
  // needed, as each file is listed on its own.
  while (dirent* e = readdir(d))
    if (e->d_name[0] != '.') files.push_back(dir + "/" + e->d_name);
  // Closed before the ASSERT, which would return from the test with the folder still open.
  closedir(d);
  ASSERT_FALSE(files.empty());
  // The content is not compared here. What is checked is that each sample ends with status 0,
  // writes no error and keeps the line format in both forms.
  for (const std::string& file : files) {
    for (const char* option : {"-c", "-p"}) {
      RunResult r = run_program(mflist(), {option, file});
      EXPECT_EQ(r.status, 0) << file << " " << option;
      EXPECT_EQ(r.err, "") << file;
      // Fourteen constants at least, and every line ends with CR LF.
      size_t lines = 0;
      // Goes through the output byte by byte, because a single LF without its CR would be easy to
      // miss in a comparison of lines. The test for k > 0 keeps an LF at the very start from
      // reading in front of the string.
      for (size_t k = 0; k < r.out.size(); ++k) {
        if (r.out[k] == '\n') {
          ++lines;
          EXPECT_TRUE(k > 0 && r.out[k - 1] == '\r') << file << " byte " << k;
          // Stops at the first bad line end, since EXPECT does not end the loop and one faulty
          // file would otherwise report each of its lines.
          if (k == 0 || r.out[k - 1] != '\r') break;
        }
      }
      // The constants alone make fourteen lines, so a file without any listed record passes too.
      EXPECT_GE(lines, 14u) << file;
      // Catches output that stops in the middle of a line, which the loop above cannot see.
      EXPECT_TRUE(r.out.size() >= 2 && r.out.substr(r.out.size() - 2) == "\r\n") << file;
    }
  }
}

// Two samples worked out from their bytes. DUCK.GEM: a header of 24 words,
// a bit-image record (the first, never listed) and the end mark. SIZES.GEM
// is a text file: its first 30 bytes read as header words, and its
// "header size" of 25978 words lies far past its 209 bytes, so no record.
TEST(MflistSamples, SmallSamplesExactly) {
  std::string dir = std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/";
  // An empty result stands for a missing file, so the test is skipped where the samples are not
  // installed.
  if (gemkit_test::read_file(dir + "DUCK.GEM").empty()) GTEST_SKIP() << "no samples at " << dir;
  struct Sample {
    const char* file;
    const char* pascal;
  };
  // HEADER_SIZE counts words: DUCK.GEM's 24 puts the records at byte 48, and SIZES.GEM's 25978
  // would put them at byte 51956. So the first listing has only the v_clswk of the end mark behind
  // its constants, and the second ends with them.
  const Sample samples[] = {
      {"DUCK.GEM",
       "HEADER_SIZE = 24;\nVERSION = 101;\nNDC_RC_FLAG = 2;\nMIN_X_EXTENT = 0;\nMIN_Y_EXTENT = 0;\n"
       "MAX_X_EXTENT = 463;\nMAX_Y_EXTENT = 239;\nPHYSICAL_X = 2032;\nPHYSICAL_y = 1270;\n"
       "LOWER_LEFT_X = 0;\nLOWER_LEFT_Y = 239;\nUPPER_RIGHT_X = 479;\nUPPER_RIGHT_Y = 0;\n"
       "BIT_IMAGE_FLAG = 1;\nv_clswk (vdi_handle);\n.\n"},
      {"SIZES.GEM",
       "HEADER_SIZE = 25978;\nVERSION = 26223;\nNDC_RC_FLAG = 20264;\nMIN_X_EXTENT = 19010;\n"
       "MIN_Y_EXTENT = 17221;\nMAX_X_EXTENT = 10580;\nMAX_Y_EXTENT = 15648;\nPHYSICAL_X = 12832;\n"
       "PHYSICAL_y = 3380;\nLOWER_LEFT_X = 29450;\nLOWER_LEFT_Y = 31337;\nUPPER_RIGHT_X = 28517;\n"
       "UPPER_RIGHT_Y = 10342;\nBIT_IMAGE_FLAG = 21071;\n"},
  };
  for (const Sample& sample : samples) {
    RunResult r = run_program(mflist(), {"-p", dir + sample.file});
    EXPECT_EQ(r.status, 0) << sample.file;
    EXPECT_EQ(r.out, crlf(sample.pascal)) << sample.file;
  }
}

// ---- The shipped example ---------------------------------------------------

TEST(MflistExample, ShippedPictureMatchesItsDescription) {
  std::string dir = std::string(GEMKIT_SOURCE_DIR) + "/examples/";
  std::string description = gemkit_test::read_file(dir + "EASEL.txt");
  // Without this stop, two files that are both missing could compare as equal.
  ASSERT_FALSE(description.empty());
  std::vector<uint8_t> built = build_metafile(description);
  // Byte for byte, so whoever edits EASEL.txt must build EASEL.GEM anew from it, and the other way
  // round.
  EXPECT_EQ(gemkit_test::read_file(dir + "EASEL.GEM"), std::string(built.begin(), built.end()));
  RunResult r = run_program(mflist(), {dir + "EASEL.GEM"});
  EXPECT_EQ(r.status, 0);
  // Looks only for the last text and the closing call, which shows that the listing got through
  // the whole picture. The CR LF pairs are written out because this text does not pass through
  // crlf().
  EXPECT_NE(r.out.find("v_gtext (vdi_handle, 320, 382, \"gemkit\");\r\n.\r\nv_clswk (vdi_handle);\r\n.\r\n"),
            std::string::npos);
}

}  // namespace
