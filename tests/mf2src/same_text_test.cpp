// mf2src writes exactly what the translation library writes through a sink
// of one call per piece (as the desktop translator drives it), for every
// sample and every combination of options, also across its own buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gen/procedure_name.h"
#include "gen/translate_metafile.h"
#include "tests/gen/capture.h"
#include "tests/gen/memory_input.h"
#include "format/metafile/description.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// Runs the translation library inside the test process and returns the text that the capture
// collected. The kind, statement form and header go in through the constructor, the size form and
// the procedure name through fields, so all of them must be set before translate_metafile starts.
std::string translate_in_process(const std::string& bytes, OutputKind kind, HeaderForm header,
                                 StatementForm form, SizeForm sizes, const std::string& name) {
  gen_test::set_memory_file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  gen_test::Capture capture(kind, form, header);
  capture.emitter.options.size_form = sizes;
  capture.procedure_name = name;
  // One state object serves all calls in the process, so each translation after the first starts
  // with whatever the previous one left in it.
  static TranslationState state;
  translate_metafile(capture.emitter, gen_test::memory_input(), state);
  return capture.text;
}

// Couples each option word for the command line with the enum value that the library call gets, so
// both sides of the comparison are driven from one entry.
struct Combination {
  const char* kind;
  OutputKind kind_value;
  const char* header;
  HeaderForm header_value;
  const char* form;
  StatementForm form_value;
};

// Builds the 27 entries of three kinds by three headers by three statement forms.
std::vector<Combination> combinations() {
  const std::pair<const char*, OutputKind> kinds[] = {
      {"c", kOutputC}, {"pascal", kOutputPascal}, {"listing", kOutputListing}};
  const std::pair<const char*, HeaderForm> headers[] = {
      {"comments", kHeaderComments}, {"constants", kHeaderConstants}, {"none", kHeaderNone}};
  const std::pair<const char*, StatementForm> forms[] = {
      {"bare", kStatementsBare}, {"procedure", kStatementsProcedure}, {"none", kStatementsNone}};
  std::vector<Combination> list;
  for (auto [k, kv] : kinds)
    for (auto [h, hv] : headers)
      for (auto [f, fv] : forms) {
        // The text listing has neither header words nor a statement form.
        const bool listing = kv == kOutputListing;
        // For a listing the words h and f still go to the tool, while the library gets the "none"
        // values. The nine listing entries thus also check that the tool's listing does not change
        // with --header or --form.
        list.push_back({k, kv, h, listing ? kHeaderNone : hv, f, listing ? kStatementsNone : fv});
      }
  return list;
}

// Runs the tool 54 times for one file, 27 combinations by two size forms. The procedure name goes
// only to the library side, so the tool has to derive the same name from the path by itself.
void expect_same_text(const std::string& path, const std::string& name) {
  const std::string bytes = gemkit_test::read_file(path);
  const std::pair<const char*, SizeForm> size_forms[] = {{"scaled", kSizesScaled},
                                                     {"recorded", kSizesRecorded}};
  for (const Combination& c : combinations()) {
    for (auto [sizes, sizes_value] : size_forms) {
      const auto run = gemkit_test::run_program(
          gemkit_test::built_program("cli/mf2src"), {"--kind", c.kind, "--header", c.header,
                                                     "--form", c.form, "--sizes", sizes, "-o",
                                                     "-", path});
      // A fatal failure leaves only this helper, so the calling test goes on with its next sample.
      ASSERT_EQ(run.status, 0) << run.err;
      // Comparing with == inside EXPECT_TRUE keeps two complete translations out of the failure
      // message, which names the path and options instead.
      EXPECT_TRUE(run.out == translate_in_process(bytes, c.kind_value, c.header_value,
                                                  c.form_value, sizes_value, name))
          << path << ": --kind " << c.kind << " --header " << c.header << " --form " << c.form
          << " --sizes " << sizes;
    }
  }
}

TEST(Mf2srcText, EverySampleInEveryCombination) {
  std::vector<fs::path> samples;
  for (const auto& entry : fs::directory_iterator(GEMKIT_SAMPLES_DIR "/metafiles")) {
    // The comparison is case sensitive, so a file ending in ".gem" is not picked up.
    if (entry.path().extension() == ".GEM") samples.push_back(entry.path());
  }
  // The directory iterator gives no fixed order; sorting makes runs repeatable.
  std::sort(samples.begin(), samples.end());
  // Without this check an empty sample directory would let the test pass with nothing compared.
  ASSERT_FALSE(samples.empty());
  for (const fs::path& sample : samples) {
    char name[kSuggestedNameMax + 1];
    suggest_procedure_name(sample.filename().string().c_str(), name, sizeof name);
    expect_same_text(sample, name);
  }
}

TEST(Mf2srcText, OutputLargerThanItsBuffer) {
  // A few hundred kilobytes of statements, in pieces of every size.
  std::string description = "header\nvsl_type ints 1\n";
  // The polylines grow from 1 to 128 vertices and then start again: i = 0 gives the two numbers 0
  // and 37, i = 127 gives 256 numbers, i = 128 gives two again.
  for (int i = 0; i < 600; ++i) {
    description += "v_pline pts";
    for (int v = 0; v < 2 * (1 + i % 128); ++v) description += " " + std::to_string(v * 37 - i);
    description += "\nv_gtext pts 1 2 text \"piece " + std::to_string(i) + "\"\n";
  }
  description += "end\n";
  const std::string path = gemkit_test::write_metafile("LARGE.GEM", description);
  expect_same_text(path, "draw_LARGE");
}

}  // namespace
