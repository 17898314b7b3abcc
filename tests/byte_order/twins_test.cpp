// A 68000 machine's metafile (every word big-endian) through every program
// that reads metafiles: each makes of it, byte for byte, what it makes of
// the PC twin, and succeeds. Then the headers that could be read either way,
// which every program takes in the same order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "format/metafile/description.h"
#include "tests/gravolin/gravolin_run.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using gemkit_test::built_program;
using gemkit_test::read_file;
using gemkit_test::run_program;
using Json = nlohmann::json;

// What a program made of `metafile` (a file PIC.GEM alone in its folder),
// or a failure that names the program's complaint.
struct Made {
  bool ok = false;
  std::string bytes;  // the output the program exists to make
  std::string problem;
};

Made from_run(const gemkit_test::RunResult& r, std::string bytes) {
  if (r.status != 0) return {false, {}, "status " + std::to_string(r.status) + ": " + r.err};
  return {true, std::move(bytes), {}};
}

Made standard_output(const std::string& program, std::vector<std::string> args, const std::string& metafile) {
  args.push_back(metafile);
  const gemkit_test::RunResult r = run_program(built_program(program), args);
  return from_run(r, r.out);
}

// GRAVOLIN, headless: the dialog's clicks, Translate, Quit; its output file
// beside the picture.
Made gravolin(const char* clicks, const char* output, const std::string& metafile) {
  const fs::path folder = fs::path(metafile).parent_path();
  fs::copy_file(gravolin_test::resource_file(), folder / "GRAVOLIN.RSC", fs::copy_options::overwrite_existing);
  const std::string script = std::string(clicks) + "object 17\nobject 19\n";
  gemkit_test::write_file((folder / "input.script").string(), script);
  const gemkit_test::RunResult r =
      run_program(gravolin_test::gravolin_program(), {host_path_to_dos(metafile)}, {}, folder.string(),
                  {"GEM_DISPLAY=headless", "GEM_SCRIPT=" + (folder / "input.script").string()});
  const std::string written = read_file((folder / output).string());
  if (r.status == 0 && written.empty()) return {false, {}, std::string("no ") + output};
  return from_run(r, written);
}

// mfbatch on the one file: the output of `kind` named in its report, and
// the report's warnings on the file.
Made mfbatch(const char* kind, const std::string& metafile) {
  const std::string out = (fs::path(metafile).parent_path() / "batch").string();
  fs::remove_all(out);
  const gemkit_test::RunResult r = run_program(
      built_program("cli/mfbatch"), {"-o", out, "--quiet", "--to", "png,svg,listing,c,pascal,text", metafile});
  if (r.status != 0) return from_run(r, {});
  const Json report = Json::parse(read_file(out + "/report.json"), nullptr, false);
  if (report.is_discarded() || report["files"].size() != 1) return {false, {}, "no report of one file"};
  const Json& entry = report["files"][0];
  if (!entry["outputs"].contains(kind)) return {false, {}, std::string("no ") + kind + ": " + entry.dump()};
  return {true, read_file(out + "/" + entry["outputs"][kind].get<std::string>()) + "\nwarnings " + entry["warnings"].dump(), {}};
}

Made mfplay(const char* format, const std::string& metafile) {
  const std::string out = (fs::path(metafile).parent_path() / (std::string("played.") + format)).string();
  const gemkit_test::RunResult r =
      run_program(built_program("cli/mfplay"), {"-o", out, metafile}, {}, {}, {"GEM_DISPLAY=headless"});
  return from_run(r, read_file(out));
}

struct ProgramCase {
  const char* what;
  std::function<Made(const std::string&)> make;
};

const std::vector<ProgramCase>& program_cases() {
  static const std::vector<ProgramCase> cases = {
      {"mflist", [](const std::string& f) { return standard_output("cli/mflist", {}, f); }},
      {"mflist -p", [](const std::string& f) { return standard_output("cli/mflist", {"-p"}, f); }},
      {"mf2src C procedure",
       [](const std::string& f) { return standard_output("cli/mf2src", {"-o", "-"}, f); }},
      {"mf2src C bare, comments, whole frame",
       [](const std::string& f) {
         return standard_output("cli/mf2src", {"--form", "bare", "--header", "comments", "--frame", "whole", "-o", "-"}, f);
       }},
      {"mf2src Pascal procedure",
       [](const std::string& f) { return standard_output("cli/mf2src", {"--kind", "pascal", "-o", "-"}, f); }},
      {"mf2src listing",
       [](const std::string& f) { return standard_output("cli/mf2src", {"--kind", "listing", "-o", "-"}, f); }},
      {"GRAVOLIN C procedure", [](const std::string& f) { return gravolin("", "PIC.C", f); }},
      {"GRAVOLIN Pascal, comments", [](const std::string& f) { return gravolin("object 6\nobject 9\n", "PIC.PAS", f); }},
      {"GRAVOLIN listing", [](const std::string& f) { return gravolin("object 4\n", "PIC.TXT", f); }},
      {"mfbatch listing", [](const std::string& f) { return mfbatch("listing", f); }},
      {"mfbatch C", [](const std::string& f) { return mfbatch("c", f); }},
      {"mfbatch Pascal", [](const std::string& f) { return mfbatch("pascal", f); }},
      {"mfbatch text listing", [](const std::string& f) { return mfbatch("text", f); }},
      {"mfbatch PNG", [](const std::string& f) { return mfbatch("png", f); }},
      {"mfplay PNG", [](const std::string& f) { return mfplay("png", f); }},
      {"mfplay SVG", [](const std::string& f) { return mfplay("svg", f); }},
  };
  return cases;
}

// PIC.GEM in a folder of its own (the procedure names come from the file's
// name, so the twins share it).
std::string picture_in(const std::string& folder, const std::string& bytes) {
  const std::string path = gemkit_test::scratch_path(folder);
  fs::remove_all(path);
  fs::create_directories(path);
  return gemkit_test::write_file(path + "/PIC.GEM", bytes);
}

std::string as_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct Picture {
  const char* name;
  std::string bytes;
};

std::vector<Picture> pictures() {
  const std::string samples = std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/";
  return {
      {"DEMO", read_file(samples + "DEMO.GEM")},
      {"EVENTS", read_file(samples + "EVENTS.GEM")},  // texts, application items
      {"FRANCEMP", read_file(samples + "FRANCEMP.GEM")},  // version 310: 0x0136
      {"EVERYKIND", read_file(std::string(GEMKIT_SOURCE_DIR) + "/tests/fuzz-seeds/translate/EVERYKIND.GEM")},
      // A header longer than the block of the console lister, arrays over
      // the record's capacity, an odd last byte.
      {"ODD", as_text(build_metafile("header size=80 max_x=99 max_y=99\nop 3\nv_pline pts 1*300\n"
                                     "vsf_udpat ints 5*90\nv_gtext pts 3 4 text \"odd\"\nend\nbytes 0x41\n"))},
  };
}

TEST(ByteOrderTwins, EveryProgramMakesOfA68000FileWhatItMakesOfItsPcTwin) {
  for (const Picture& picture : pictures()) {
    ASSERT_FALSE(picture.bytes.empty()) << picture.name;
    const std::string name = picture.name;
    const std::string pc = picture_in("pc-" + name, picture.bytes);
    const std::string m68k = picture_in("m68k-" + name, gemkit_test::big_endian_twin(picture.bytes));
    for (const ProgramCase& c : program_cases()) {
      SCOPED_TRACE(name + ", " + c.what);
      const Made little = c.make(pc), big = c.make(m68k);
      ASSERT_TRUE(little.ok) << little.problem;
      ASSERT_TRUE(big.ok) << big.problem;
      EXPECT_FALSE(big.bytes.empty());
      EXPECT_TRUE(big.bytes == little.bytes) << "the 68000 file's output differs; its start:\n"
                                             << big.bytes.substr(0, 400);
    }
  }
}

// ---- Headers that read either way ----------------------------------------

// A header's first four words, given as bytes, then the rest of a 24-word
// header and two records (the first behind the header is never listed).
std::string with_header(std::vector<uint8_t> first_words) {
  std::string bytes(first_words.begin(), first_words.end());
  bytes.resize(48, '\0');
  const std::vector<uint8_t> records = build_metafile("header length=0\nop 3\nop 4\nend\n");
  return bytes + as_text(records);
}

struct AmbiguousCase {
  const char* what;
  std::vector<uint8_t> first_words;
  const char* header_size;  // as mflist and mf2src print it
  const char* version;
  const char* order;        // as mfplay --verbose and mfbatch's report name it
  const char* refusal;      // what mfplay says of it, "" when it plays the file
};

const AmbiguousCase kAmbiguousCases[] = {
    // A PC file whose length word reads as 24 big-endian: its RC flag says
    // it is a PC file, so it stays one (a header longer than the file,
    // which the player refuses).
    {"PC file, length 6144, RC flag",
     {0xFF, 0xFF, 0x00, 0x18, 0x65, 0x00, 0x02, 0x00}, "6144", "101", "little-endian (PC)",
     "the header length (word 1) is 6144 words, longer than the file"},
    {"PC file, length -256, RC flag",
     {0xFF, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x02, 0x00}, "-256", "0", "little-endian (PC)",
     "the header length (word 1) is -256, less than the 15 words of a metafile header"},
    // An NDC flag (0) says nothing either way: the plausible length wins.
    {"68000 file, version 0, NDC flag",
     {0xFF, 0xFF, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00}, "24", "0", "big-endian (68000)", ""},
    {"68000 file, version 310, RC flag",
     {0xFF, 0xFF, 0x00, 0x18, 0x01, 0x36, 0x00, 0x02}, "24", "310", "big-endian (68000)", ""},
    {"PC file, 24-word header", {0xFF, 0xFF, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00}, "24", "0",
     "little-endian (PC)", ""},
};

TEST(ByteOrderTwins, HeadersThatReadEitherWayAreTakenInOneOrderByEveryProgram) {
  int serial = 0;
  for (const AmbiguousCase& c : kAmbiguousCases) {
    SCOPED_TRACE(c.what);
    const std::string file = picture_in("ambiguous" + std::to_string(serial++), with_header(c.first_words));
    const std::string header = std::string("#define HEADER_SIZE ") + c.header_size + "\r\n#define VERSION " +
                               c.version + "\r\n";
    const gemkit_test::RunResult list = run_program(built_program("cli/mflist"), {file});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out.rfind(header, 0), 0u) << list.out.substr(0, 200);
    const gemkit_test::RunResult source =
        run_program(built_program("cli/mf2src"), {"--sizes", "recorded", "-o", "-", file});
    EXPECT_EQ(source.status, 0) << source.err;
    EXPECT_EQ(source.out.rfind(header, 0), 0u) << source.out.substr(0, 200);

    const std::string png = gemkit_test::scratch_path("ambiguous.png");
    const gemkit_test::RunResult play =
        run_program(built_program("cli/mfplay"), {"--verbose", "-o", png, file}, {}, {}, {"GEM_DISPLAY=headless"});
    if (*c.refusal) {
      EXPECT_EQ(play.status, 1);
      EXPECT_NE(play.err.find(file + ": " + c.refusal), std::string::npos) << play.err;
    } else {
      EXPECT_EQ(play.status, 0) << play.err;
      EXPECT_NE(play.err.find(file + ": words " + c.order + "\n"), std::string::npos) << play.err;
    }

    const std::string out = gemkit_test::scratch_path("ambiguous-batch");
    fs::remove_all(out);
    run_program(built_program("cli/mfbatch"), {"-o", out, "--quiet", "--to", "listing", file});
    const Json report = Json::parse(read_file(out + "/report.json"), nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    ASSERT_EQ(report["files"].size(), 1u) << report.dump();
    const Json& entry = report["files"].at(0);
    if (c.header_size[0] == '-') {
      // A negative header length is no metafile's, in either order.
      EXPECT_EQ(entry["kind"], "other") << entry.dump();
    } else {
      ASSERT_TRUE(entry.contains("header")) << entry.dump();
      EXPECT_EQ(entry["header"]["byte_order"], c.order);
    }
  }
}

}  // namespace
