// Generated C compiles with the system's C compiler against easel.h.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "format/metafile/description.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using gemkit_test::run_program;
using gemkit_test::scratch_path;

// A picture with a record of every kind the translation knows, unknown
// kinds, and a record too large to be stored.
const char kEveryKind[] = R"(
header min_x=-100 min_y=-100 max_x=32767 max_y=32767
vsl_type ints 1
v_clrwk
v_updwk
op 5 sub=2
op 5 sub=3
op 5 sub=20
op 5 sub=21
op 5 sub=22
v_bit_image pts 0 0 100 100 ints 1 0 1 2 3 text "A\"B\\C.IMG"
v_write_meta ints 10 13
v_write_meta ints 49
v_write_meta ints 50
v_write_meta ints 51
v_write_meta ints 80
v_write_meta ints 81
v_write_meta pts 1 2 3 4 ints 77 1 2 3
v_pline pts 1 2 3 4 5 6
v_pmarker pts 1 2
v_gtext pts 10 20 text "say \"hi\"\n\\ \x7f\xff"
v_fillarea pts 0 0 10 0 10 10
v_bar pts 0 0 10 10
v_arc pts 100 100 0 0 0 0 50 0 ints 0 900
v_pieslice pts 100 100 0 0 0 0 50 0 ints 0 900
v_circle pts 100 100 0 0 30 0
v_ellipse pts 100 100 30 20
v_ellarc pts 100 100 30 20 ints 0 1800
v_ellpie pts 100 100 30 20 ints 0 1800
v_rbox pts 0 0 50 50
v_rfbox pts 0 0 50 50
v_justified pts 10 10 300 0 ints 1 0 text "justified"
vst_height pts 0 12
vst_rotation ints 900
vs_color ints 2 1000 500 0
vsl_type ints 2
vsl_width pts 3 0
vsl_color ints 1
vsm_type ints 3
vsm_height pts 0 9
vsm_color ints 1
vst_font ints 1
vst_color ints 1
vsf_interior ints 2
vsf_style ints 3
vsf_color ints 1
vswr_mode ints 1
vst_alignment ints 1 2
vsf_perimeter ints 1
vst_effects ints 0
vst_point ints 10
vsl_ends ints 0 1
vsf_udpat ints 0x5555 0xAAAA 0x5555 0xAAAA
vsl_udsty ints 0xF0F0
vr_recfl pts 0 0 20 20
vs_clip pts 0 0 639 399 ints 1
op 1
op 5 sub=7
op 11 sub=12
v_pline n=200 pts 0*400
end
)";

// The name labels the gtest case and prefixes the scratch sources, while the path goes to mf2src
// unchanged.
struct Picture {
  std::string name;   // file name without extension
  std::string path;   // the metafile
};

// gtest finds this overload through the namespace of Picture. Without it, a failing case would
// show its parameter as raw bytes.
void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.name; }

// Runs while gtest registers the parameterised tests, before any test body, so the scratch
// metafile it writes already exists when the first case translates it.
std::vector<Picture> pictures() {
  std::vector<Picture> list;
  for (const auto& entry : fs::directory_iterator(GEMKIT_SAMPLES_DIR "/metafiles")) {
    std::string ext = entry.path().extension();
    // The extension is folded to upper case so that sample files ending in .gem and .GEM are both
    // taken. A name without an extension yields an empty string and is passed over.
    std::transform(ext.begin(), ext.end(), ext.begin(), ::toupper);
    // SIZES.GEM is not a metafile; it is translated (with a warning) and
    // must compile all the same.
    if (ext == ".GEM") list.push_back({entry.path().stem(), entry.path()});
  }
  // Directory iteration has no defined order; sorting keeps the order of the cases the same from
  // run to run. The built picture is appended afterwards and so comes last.
  std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.name < b.name; });
  const std::string every = scratch_path("EVERYKND.GEM");
  gemkit_test::write_file(every, build_metafile(kEveryKind));
  list.push_back({"EVERYKND", every});
  return list;
}

// Runs a command through the shell and hands back its exit code, with both of its output streams
// in `output`. The log has a fixed name, so it is read before returning, as a later call may write
// over it.
int run_shell(const std::string& command, std::string& output) {
  const std::string log = scratch_path("compile.log");
  // The order of the redirections matters: the error stream is pointed at the log only after
  // standard output has been. Reversed, compiler messages would miss the log.
  const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
  output = gemkit_test::read_file(log);
  // std::system gives a wait status, not an exit code. A shell ended by a signal, or one that
  // could not be started, becomes -1, which no test here accepts as success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Warnings are errors, except for arrays a particular picture does not use.
std::string compile_command(const std::string& compiler, const std::string& language,
                            const std::string& file, bool debug) {
  // -x sets the language whatever the file's extension, which lets one .c file be checked as C++
  // too. -fsyntax-only reports errors and warnings without leaving an object file behind.
  return "'" + compiler + "' -x " + language + " -fsyntax-only -Wall -Wextra -Werror " +
         "-Wno-unused-variable -Wno-unused-parameter -Wno-unused-but-set-variable " +
         (language == "c" ? "-std=gnu17 " : "-std=c++17 ") + (debug ? "-DDEBUG " : "") + "-I '" +
         GEMKIT_SOURCE_DIR "/include' '" + file + "'";
}

// Returns the source text mf2src prints, since "-o -" sends it to standard output. The check is an
// EXPECT because gtest's ASSERT macros need a function returning void; after a failure the caller
// still goes on to compile whatever was printed.
std::string translate(const Picture& picture, const std::vector<std::string>& options) {
  std::vector<std::string> args = options;
  args.push_back("-o");
  args.push_back("-");
  args.push_back(picture.path);
  const auto run = run_program(gemkit_test::built_program("cli/mf2src"), args);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

class GeneratedC : public testing::TestWithParam<Picture> {};

// Each picture is translated once per header style and each result compiled twice, making four
// compilations per picture, as C alone.
TEST_P(GeneratedC, ProcedureFormCompiles) {
  const Picture& picture = GetParam();
  for (const char* header : {"constants", "comments"}) {
    const std::string file = scratch_path(picture.name + "_" + header + "_proc.c");
    gemkit_test::write_file(file, translate(picture, {"--header", header}));
    // The same file is compiled without and with DEBUG defined, so source that depends on that
    // macro is checked in both states.
    for (bool debug : {false, true}) {
      std::string output;
      EXPECT_EQ(run_shell(compile_command(GENERATED_C_COMPILER, "c", file, debug), output), 0)
          << picture.name << (debug ? " with DEBUG" : "") << "\n" << output;
    }
  }
}

// Bare statements go into a procedure of the user's own; here one with the
// same parameters and arrays as the generated head.
TEST_P(GeneratedC, BareStatementsCompileInAFunctionAsCAndCxx) {
  const Picture& picture = GetParam();
  for (const char* form : {"bare", "none"}) {
    const std::string file = scratch_path(picture.name + "_" + form + ".c");
    // The adjacent literals form the function's opening, and the translation is appended to it.
    // The newline before the closing brace keeps the brace off the translation's last line,
    // whatever that line ends with.
    gemkit_test::write_file(
        file, "#include <easel.h>\n"
              "void draw_bare (WORD vdi_handle, GRECT *area, BOOLEAN is_metafile, WORD out [])\n"
              "{  WORD pxyarray [512];\n   WORD mf_intin [512];\n   WORD mf_ptsin [512];\n" +
                  translate(picture, {"--form", form}) + "\n}\n");
    for (bool debug : {false, true}) {
      std::string output;
      EXPECT_EQ(run_shell(compile_command(GENERATED_C_COMPILER, "c", file, debug), output), 0)
          << picture.name << " " << form << (debug ? " with DEBUG" : "") << "\n" << output;
      // Reads the very file just compiled as C; only the compiler and the -x and -std options
      // differ.
      EXPECT_EQ(run_shell(compile_command(GENERATED_CXX_COMPILER, "c++", file, debug), output), 0)
          << picture.name << " " << form << " as C++" << (debug ? " with DEBUG" : "") << "\n"
          << output;
    }
  }
}

// gtest allows only letters, digits and underscores in a case's name and requires the names to be
// unique, so file stems pass through test_param_name instead of being used directly.
INSTANTIATE_TEST_SUITE_P(Pictures, GeneratedC, testing::ValuesIn(pictures()),
                         [](const testing::TestParamInfo<Picture>& info) {
                           return gemkit_test::test_param_name(info.param.name);
                         });

// easel.h keeps the published forms of the calls it gives a second form.
TEST(Easel, PublishedFormsStillCompile) {
  const std::string file = scratch_path("published.c");
  gemkit_test::write_file(file, R"(#include <easel.h>
void published (WORD handle)
{  WORD xy [4] = {0, 0, 10, 10};
   WORD rgb [3] = {1000, 0, 0};
   WORD pattern [16] = {0};
   WORD a, b, c, d;
   v_rbox (handle, xy);
   v_rfbox (handle, xy);
   vr_recfl (handle, xy);
   vs_clip (handle, 1, xy);
   vs_color (handle, 2, rgb);
   vsf_udpat (handle, pattern, 1);
   vst_height (handle, 12, &a, &b, &c, &d);
   (void) vst_point (handle, 10, &a, &b, &c, &d);
   vst_alignment (handle, 0, 0, &a, &b);
   v_output_window (handle, xy);
   (void) form_alert (1, "[1][text][ OK ]");
}
)");
  // std::pair's deduction turns the literals "c" and "c++", arrays of different lengths, into
  // plain pointers. Both pairs therefore have one type, which the braced list needs.
  for (const auto& [compiler, language] :
       {std::pair{GENERATED_C_COMPILER, "c"}, std::pair{GENERATED_CXX_COMPILER, "c++"}}) {
    std::string output;
    EXPECT_EQ(run_shell(compile_command(compiler, language, file, false), output), 0) << output;
  }
}

}  // namespace
