// mfbatch over a tree of folders and archives: what each file becomes, the
// report, the summary and the exit status; outputs equal to the single
// programs'; safe and unique names; re-runs; the same bytes whatever the
// number of processes or shards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "aes.h"
#include "cli/rscview/draw_tree.h"
#include "format/metafile/description.h"
#include "format/rsc/extended_look.h"
#include "format/rsc/rsrc_file.h"
#include "runtime/aes/objc_look.h"
#include "runtime/runtime.h"
#include "tests/mfbatch/batch_fixture.h"
#include "tests/support/png_reader.h"

namespace {

namespace fs = std::filesystem;
using batch_test::entry_for;
using batch_test::files_below;
using batch_test::fresh_folder;
using batch_test::input_tree;
using batch_test::Json;
using batch_test::mfbatch;
using batch_test::report_of;
using gemkit_test::built_program;
using gemkit_test::read_file;
using gemkit_test::run_program;

// One run over the whole tree, shared by the tests that only look at it.
const std::string& converted_tree() {
  // The lambda runs when the first test calls this function, and later calls return the same
  // folder name without another run. The tests that share it must not write into it, or the result
  // of one would depend on which ran before. A failed status check is reported in whichever test
  // happened to come first.
  static const std::string out = [] {
    const std::string folder = fresh_folder("out-main");
    const auto run = mfbatch({"-o", folder, "-j", "4", input_tree()});
    EXPECT_EQ(run.status, 1) << run.err;  // damaged files are in the tree
    return folder;
  }();
  return out;
}

// The modification time in nanoseconds since the epoch, or -1 when stat fails. Whole seconds would
// be too coarse: a file written twice within one second would look untouched to the re-run test.
long long mtime_ns(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

TEST(Batch, EveryFileBecomesWhatItsContentIs) {
  // The kind follows the bytes and not the name: picture.dat is a metafile, while SIZES.GEM and
  // TEXT.GEM are "other". A damaged file keeps its kind and fails, and a file that is neither
  // named nor built like a picture is skipped. An archive member is named by the archive's path, a
  // colon and the path inside it.
  const Json report = report_of(converted_tree());
  ASSERT_TRUE(report.is_object());
  const struct {
    const char* input;
    const char* kind;
    const char* status;
    const char* reason;  // a part of the reason, for failures and skips
  } kCases[] = {
      {"tree/pictures/LINES.GEM", "metafile", "converted", ""},
      {"tree/pictures/picture.dat", "metafile", "converted", ""},
      {"tree/samples/BUS.GEM", "metafile", "converted", ""},
      {"tree/samples/DUCK.IMG", "image", "converted", ""},
      {"tree/samples/DEMO.RSC", "resource", "converted", ""},
      {"tree/samples/SIZES.GEM", "other", "failed", "named .gem but not a GEM metafile"},
      {"tree/damaged/TEXT.GEM", "other", "failed", "named .gem but not a GEM metafile"},
      {"tree/damaged/CUT.GEM", "metafile", "failed", "longer than the file"},
      {"tree/damaged/CUT.IMG", "image", "failed", "ends early"},
      {"tree/damaged/CUT.RSC", "resource", "failed", "truncated"},
      {"tree/notes/README.TXT", "other", "skipped", "not a GEM metafile, IMG or resource file"},
      {"tree/archives/DISK1.ZIP:PICS/LINES.GEM", "metafile", "converted", ""},
      {"tree/archives/DISK1.ZIP:PICS/FFT.GEM", "metafile", "converted", ""},
      {"tree/archives/DISK1.ZIP:DUCK.IMG", "image", "converted", ""},
      {"tree/archives/DISK1.ZIP:READ.ME", "other", "skipped", "not a GEM"},
      {"tree/archives/DISK2.LZH:PICS/LINES.GEM", "metafile", "converted", ""},
      {"tree/archives/DISK2.LZH:PICS/FFT.GEM", "metafile", "converted", ""},
      {"tree/archives/DISK2.LZH:DUCK.IMG", "image", "converted", ""},
  };
  for (const auto& c : kCases) {
    const Json e = entry_for(report, c.input);
    // entry_for gives null for an input that is not in the report, and indexing a constant null
    // value with a key throws. The assertion ends the test first, with the name of the missing
    // input.
    ASSERT_TRUE(e.is_object()) << c.input << " is not in the report";
    EXPECT_EQ(e["kind"], c.kind) << c.input;
    EXPECT_EQ(e["status"], c.status) << c.input;
    // An empty reason in the table means that nothing is compared. For the others, value() turns
    // an absent key into an empty string, so the search fails with a message instead of an
    // exception.
    if (*c.reason) {
      EXPECT_NE(e.value("reason", "").find(c.reason), std::string::npos) << c.input << ": " << e.dump();
    }
  }
}

TEST(Batch, ReportHoldsHeaderFactsRecordCountsAndOutputs) {
  const std::string out = converted_tree();
  const Json e = entry_for(report_of(out), "tree/pictures/LINES.GEM");
  ASSERT_TRUE(e.is_object());
  EXPECT_EQ(e["header"]["extents"], Json::parse("[0, 0, 100, 50]"));
  EXPECT_EQ(e["header"]["page_mm"], Json::parse("[210.0, 297.0]"));
  EXPECT_EQ(e["header"]["coordinates"], "NDC");
  // The objects of an ordered_json compare in key order as well, so this line fixes the order of
  // the record names along with their counts. The counts add up to the total below: 1 + 2 + 1 + 1
  // = 5.
  EXPECT_EQ(e["records"], Json::parse(R"({"v_clswk": 1, "v_pline": 2, "v_bar": 1, "vsf_interior": 1})"));
  EXPECT_EQ(e["record_total"], 5);
  // The shared run gives no --to, so these five kinds are what a metafile gets by default.
  for (const char* kind : {"png", "svg", "listing", "c", "raw"}) {
    ASSERT_TRUE(e["outputs"].contains(kind)) << kind;
    EXPECT_TRUE(fs::is_regular_file(out + "/" + e["outputs"][kind].get<std::string>())) << kind;
  }
  EXPECT_EQ(e["outputs"]["png"], "tree/pictures/LINES.GEM.png");
  const Json rsc = entry_for(report_of(out), "tree/samples/DEMO.RSC");
  // A resource has one picture per tree, so its "trees" output is an array where the other kinds
  // hold a single path. The check for more than none keeps two zeros from passing as equal.
  EXPECT_EQ(rsc["outputs"]["trees"].size(), rsc["resource"]["trees"].get<size_t>());
  EXPECT_GT(rsc["outputs"]["trees"].size(), 0u);
}

TEST(Batch, SummaryAndExitStatus) {
  const std::string out = fresh_folder("out-summary");
  // Names in the report begin with the last part of the path given as input. With these two
  // folders they read samples/BUS.GEM and notes/README.TXT, without the "tree/" that a run over
  // the whole tree has.
  const auto run = mfbatch({"-o", out, "-j", "2", input_tree() + "/samples", input_tree() + "/notes"});
  EXPECT_EQ(run.status, 1);  // SIZES.GEM
  const Json summary = report_of(out)["summary"];
  // The five are the three metafiles counted by kind below, DUCK.IMG and DEMO.RSC. SIZES.GEM is
  // the failure and README.TXT the skipped file; a skipped file alone does not make the status 1.
  EXPECT_EQ(summary["converted"], 5);
  EXPECT_EQ(summary["failed"], 1);
  EXPECT_EQ(summary["skipped"], 1);
  EXPECT_EQ(summary["by_kind"]["metafile"]["converted"], 3);
  // Not a terminal: a plain line per file, then the table.
  EXPECT_NE(run.err.find("failed: samples/SIZES.GEM: named .gem"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("converted: samples/BUS.GEM"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("skipped: notes/README.TXT"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("total"), std::string::npos) << run.err;

  const std::string clean = fresh_folder("out-clean");
  // The pictures folder holds no damaged file, so this is the counterpart with status 0. With
  // --quiet even the summary table is left out, and the error stream must be empty.
  const auto good = mfbatch({"-o", clean, "--quiet", input_tree() + "/pictures"});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.err, "");
}

// Whether `part` is `whole` somewhere: a resource tree's picture in the
// screen rscview draws it on.
bool part_of(const RgbImage& part, const RgbImage& whole) {
  // Tries each offset at which the part still fits, the last one included: a part 2 wide in a
  // picture 5 wide is tried at x = 0 to 3. A part wider or higher than the whole leaves a loop
  // without a step, and the answer is false.
  for (int y = 0; y + part.height <= whole.height; ++y)
    for (int x = 0; x + part.width <= whole.width; ++x) {
      bool same = true;
      // Both loop conditions look at `same`, so an offset is given up at its first differing
      // pixel. Without that, each offset would cost a comparison of the full area.
      for (int j = 0; same && j < part.height; ++j)
        for (int i = 0; same && i < part.width; ++i) same = part.at(i, j) == whole.at(x + i, y + j);
      if (same) return true;
    }
  return false;
}

// Reads both pictures and looks for the first in the second. A file that cannot be read counts as
// "not a part", and its error text is dropped. The part must also have the smaller area, so a
// picture that was not cropped at all does not pass by being equal to the whole.
bool png_part_of(const std::string& part, const std::string& whole) {
  RgbImage a, b;
  std::string error;
  return read_png(part, a, error) && read_png(whole, b, error) && a.width * a.height < b.width * b.height &&
         part_of(a, b);
}

TEST(Batch, OutputsAreThoseOfTheSinglePrograms) {
  const std::string out = fresh_folder("out-single");
  // The inputs are files and not folders, so their outputs lie directly in the output folder:
  // samples/BUS.GEM becomes BUS.GEM.png there. This is why `base` below is built from the file
  // name without its folder.
  ASSERT_EQ(mfbatch({"-o", out, "--to", "png,svg,listing,c,pascal,text", input_tree() + "/samples/BUS.GEM",
                     input_tree() + "/pictures/LINES.GEM", input_tree() + "/samples/DEMO.RSC"}).status, 0);
  for (const std::string name : {"samples/BUS.GEM", "pictures/LINES.GEM"}) {
    const std::string input = input_tree() + "/" + name;
    const std::string base = out + "/" + fs::path(name).filename().string();
    const std::string png = gemkit_test::scratch_path("single.png");
    // mfplay picks the format by the suffix of the output name, so the same call with single.svg
    // gives the SVG. Both scratch files are written again for the next picture and have to be
    // compared before that.
    ASSERT_EQ(run_program(built_program("cli/mfplay"), {"-o", png, input}).status, 0);
    EXPECT_EQ(read_file(base + ".png"), read_file(png)) << name;
    const std::string svg = gemkit_test::scratch_path("single.svg");
    ASSERT_EQ(run_program(built_program("cli/mfplay"), {"-o", svg, input}).status, 0);
    EXPECT_EQ(read_file(base + ".svg"), read_file(svg)) << name;
    EXPECT_EQ(read_file(base + ".list.txt"), run_program(built_program("cli/mflist"), {input}).out) << name;
    // --to text is mf2src's text listing (mfbatch's "listing" is mflist's).
    for (const auto& [kind, suffix] : {std::pair{"c", ".c"}, {"pascal", ".pas"}, {"listing", ".txt"}}) {
      // With "-o -" the source goes to standard output, so it is compared from the captured text
      // and needs no scratch file.
      const auto source = run_program(built_program("cli/mf2src"), {"--kind", kind, "-o", "-", input});
      EXPECT_EQ(read_file(base + suffix), source.out) << name << " " << kind;
    }
  }
  // A resource's trees are rscview's pictures cropped to each tree: a
  // dialog's box with its outline and shadow, a menu's bar.
  const struct {
    int tree;
    bool menu;
  } kTrees[] = {{0, true}, {1, false}, {2, false}};
  for (const auto& t : kTrees) {
    // Adds the tree number to the message of a failure inside this loop, since most of the checks
    // below do not name it.
    SCOPED_TRACE(t.tree);
    const std::string tree = gemkit_test::scratch_path("tree.png");
    ASSERT_EQ(run_program(built_program("cli/rscview"),
                          {"--tree", std::to_string(t.tree), "-o", tree, input_tree() + "/samples/DEMO.RSC"})
                  .status,
              0);
    RgbImage screen, crop;
    std::string error;
    ASSERT_TRUE(read_png(tree, screen, error)) << error;
    ASSERT_TRUE(read_png(out + "/DEMO.RSC.tree" + std::to_string(t.tree) + ".png", crop, error)) << error;
    // The crop must cover less than a quarter of the screen's area. An uncropped picture would be
    // found in the screen trivially, and part_of would then prove nothing about the cropping.
    ASSERT_LT(crop.width * crop.height, screen.width * screen.height / 4);
    if (t.menu) {
      // A menu is cropped in height alone: its bar spans the full width of the screen and stays
      // below 40 rows.
      EXPECT_EQ(crop.width, screen.width);
      EXPECT_LT(crop.height, 40);
    }
    EXPECT_TRUE(part_of(crop, screen)) << "the tree's picture is not a part of rscview's";
  }
}

// A 68000 machine's metafile (big-endian words) is counted, drawn, listed
// and translated as its PC twin is: every output the same bytes, no warning.
TEST(Batch, ABigEndianMetafileGetsEveryOutputOfItsPcTwin) {
  const std::vector<uint8_t> pc = build_metafile(
      "header max_x=100 max_y=50\nop 3\nv_pline pts 0 0 100 50 0 50\nvsf_interior ints 2\n"
      "v_bar pts 10 10 60 40\nv_gtext pts 5 45 text \"Ab\"\nend\n");
  // The same name in two folders, so that the procedure names agree.
  const std::string in = fresh_folder("in-byte-order");
  fs::create_directories(in + "/pc");
  fs::create_directories(in + "/m68k");
  gemkit_test::write_file(in + "/pc/PIC.GEM", pc);
  // The twin is derived from the same bytes, so the two files differ in byte order and in nothing
  // the description says. Any difference in the outputs then comes from how the words were read.
  gemkit_test::write_file(in + "/m68k/PIC.GEM", gemkit_test::big_endian_twin(pc));
  const std::string out = fresh_folder("out-byte-order");
  const auto run = mfbatch({"-o", out, "--quiet", "--to", "png,svg,listing,c,pascal,text", in});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json report = report_of(out);
  const Json little = entry_for(report, "in-byte-order/pc/PIC.GEM"), big = entry_for(report, "in-byte-order/m68k/PIC.GEM");
  ASSERT_TRUE(little.is_object() && big.is_object()) << report.dump();
  EXPECT_EQ(big["status"], "converted");
  EXPECT_EQ(little["header"]["byte_order"], "little-endian (PC)");
  EXPECT_EQ(big["header"]["byte_order"], "big-endian (68000)");
  // The byte order is the one header fact in which the twins may differ. It is checked above and
  // then erased from copies, so that all the remaining facts can be compared at once, including
  // ones added to the header later.
  Json big_header = big["header"];
  big_header.erase("byte_order");
  Json little_header = little["header"];
  little_header.erase("byte_order");
  EXPECT_EQ(big_header, little_header);
  EXPECT_EQ(big["records"], little["records"]);
  EXPECT_EQ(big["record_total"], 6);
  for (const char* kind : {"png", "svg", "listing", "c", "pascal", "text"}) {
    ASSERT_TRUE(little["outputs"].contains(kind) && big["outputs"].contains(kind)) << kind << " " << big.dump();
    const std::string made = read_file(out + "/" + big["outputs"][kind].get<std::string>());
    // Two empty or unreadable outputs would also be equal, so the content is checked before the
    // comparison.
    EXPECT_FALSE(made.empty()) << kind;
    EXPECT_EQ(made, read_file(out + "/" + little["outputs"][kind].get<std::string>())) << kind;
  }
  EXPECT_TRUE(big["warnings"].empty()) << big.dump();
  EXPECT_TRUE(little["warnings"].empty()) << little.dump();
}

TEST(Batch, AMissingBitImageIsAWarningAndAMarkInTheGallery) {
  const std::string in = fresh_folder("in-bit-image");
  fs::create_directories(in + "/pics");
  // The description is left open inside its quoted text, and each picture below adds its own file
  // name and the closing quote. The four backslashes here are two in the description and one in
  // the path, as the warning A:\NOWHERE.IMG shows.
  const std::string picture = "header max_x=99 max_y=99\nv_bit_image pts 0 0 99 99 ints 0 0 0 0 0 text \"A:\\\\";
  // The two pictures cover the two ways to miss an image: GONE.GEM names a file that exists
  // nowhere, BAD.GEM one that lies beside it but cannot be read as an image.
  gemkit_test::write_file(in + "/pics/GONE.GEM", build_metafile(picture + "NOWHERE.IMG\"\nend\n"));
  gemkit_test::write_file(in + "/pics/BAD.GEM", build_metafile(picture + "BAD.IMG\"\nend\n"));
  gemkit_test::write_file(in + "/pics/BAD.IMG", "not an image");
  const std::string out = fresh_folder("out-bit-image");
  const auto run = mfbatch({"-o", out, "--quiet", in + "/pics"});
  ASSERT_EQ(run.status, 1) << run.err;  // BAD.IMG itself fails; the pictures are drawn without their images
  const Json report = report_of(out);
  const Json gone = entry_for(report, "pics/GONE.GEM"), bad = entry_for(report, "pics/BAD.GEM");
  ASSERT_TRUE(gone.is_object() && bad.is_object()) << report.dump(1);
  EXPECT_EQ(gone["status"], "converted");
  // The comparison is with a whole array, so this must be the only warning. The drive of the
  // stored path plays no part in the search: the bare file name is looked for in the picture's
  // folder and then in the current one.
  EXPECT_EQ(gone["warnings"], Json::array({"bit image A:\\NOWHERE.IMG not found (looked for NOWHERE.IMG in the "
                                           "picture's folder, the current folder) (not drawn)"}));
  ASSERT_EQ(gone["missing_images"].size(), 1u);
  EXPECT_EQ(gone["missing_images"][0]["looked_for"], "NOWHERE.IMG");
  EXPECT_EQ(gone["missing_images"][0]["folders"], Json::array({in + "/pics", "."}));
  ASSERT_EQ(bad["missing_images"].size(), 1u);
  // The entry of a file that was found but is unusable has "found" and "problem", where one that
  // was not found has "looked_for" and "folders".
  EXPECT_EQ(bad["missing_images"][0]["found"], in + "/pics/BAD.IMG");
  EXPECT_FALSE(bad["missing_images"][0]["problem"].get<std::string>().empty());
  // The index marks both; each page lists its warning.
  const std::string index = read_file(out + "/index.html");
  size_t marks = 0;
  // Each search starts one character after the last hit, so the loop moves on and ends at npos.
  // The result must be exactly 2, which means that the phrase may not appear in the index for
  // another purpose, such as a legend.
  for (size_t at = index.find("bit image missing"); at != std::string::npos; at = index.find("bit image missing", at + 1))
    ++marks;
  EXPECT_EQ(marks, 2u) << index;
  // The page lies in the folder that the entry names and takes the input's name with .html added.
  const std::string page = read_file(out + "/" + gone["folder"].get<std::string>() + "/GONE.GEM.html");
  EXPECT_NE(page.find("NOWHERE.IMG not found"), std::string::npos) << page;
}

TEST(Batch, ArchiveMembersConvertAsTheFilesThemselves) {
  const std::string out = converted_tree();
  for (const char* archive : {"DISK1.ZIP", "DISK2.LZH"}) {
    // An archive becomes a folder of its own name in the output, with the member's path below it.
    // The empty suffix in the list compares the copy that is kept under the input's own name.
    const std::string member = out + "/tree/archives/" + archive + "/PICS/LINES.GEM";
    for (const char* suffix : {".png", ".svg", ".c", ".list.txt", ""})
      EXPECT_EQ(read_file(member + suffix), read_file(out + "/tree/pictures/LINES.GEM" + suffix))
          << archive << suffix;
    EXPECT_EQ(read_file(out + "/tree/archives/" + archive + "/DUCK.IMG.png"),
              read_file(out + "/tree/samples/DUCK.IMG.png"));
  }
}

TEST(Batch, NamesAreSafeAndNeverShareAnOutput) {
  const std::string out = converted_tree();
  const Json report = report_of(out);
  // Each case is one rule: spaces and UTF-8 names stay, a name that clashes but for its case gets
  // ~2 before the suffix, a DOS device name gets an underscore in front, and a question mark
  // becomes one. The string with BER is in two pieces because B and E are hexadecimal digits,
  // which the escape before them would swallow.
  const struct {
    const char* input;
    const char* png;
  } kCases[] = {
      {"tree/pictures/with space.GEM", "tree/pictures/with space.GEM.png"},
      {"tree/pictures/Zo\xC3\xAB.GEM", "tree/pictures/Zo\xC3\xAB.GEM.png"},
      {"tree/pictures/\xC3\xBC" "BER.GEM", "tree/pictures/\xC3\xBC" "BER.GEM.png"},  // code page 437
      {"tree/pictures/A.GEM", "tree/pictures/A.GEM.png"},
      {"tree/pictures/a.gem", "tree/pictures/a~2.gem.png"},
      {"tree/pictures/CON.GEM", "tree/pictures/_CON.GEM.png"},
      {"tree/pictures/what?.GEM", "tree/pictures/what_.GEM.png"},
  };
  for (const auto& c : kCases) {
    const Json e = entry_for(report, c.input);
    ASSERT_TRUE(e.is_object()) << c.input;
    EXPECT_EQ(e["outputs"]["png"], c.png) << c.input;
    EXPECT_TRUE(fs::is_regular_file(out + "/" + std::string(c.png))) << c.png;
  }
  // The two pictures whose names differ in case each keep their own.
  EXPECT_NE(read_file(out + "/tree/pictures/A.GEM.png"), read_file(out + "/tree/pictures/a~2.gem.png"));
  // Holds the output paths of the whole report in lower case. Paths that differ only in case are
  // one file on a file system that ignores case: A.GEM.png and a.gem.png would give the same key,
  // but a~2.gem.png does not.
  std::set<std::string> seen;
  for (const Json& e : report["files"]) {
    // A named copy, because items() refers to the object it is called on and must not outlive it.
    // An entry without outputs, such as a skipped file, gives an empty object and no step of the
    // loop.
    const Json outputs = e.value("outputs", Json::object());
    for (const auto& [kind, path] : outputs.items()) {
      std::vector<Json> paths;
      if (path.is_array())
        paths.assign(path.begin(), path.end());
      else
        paths.push_back(path);
      for (const Json& p : paths) {
        std::string key = p.get<std::string>();
        // tolower is undefined for negative values, which bytes of non-ASCII names are where char
        // is signed; hence the cast to unsigned char.
        for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(seen.insert(key).second) << "two files write " << p;
      }
    }
  }
}

TEST(Batch, ReRunSkipsWhatIsUpToDate) {
  const std::string in = fresh_folder("rerun-in");
  fs::create_directories(in);
  // Copies, because one of the inputs gets a new date below and the shared tree has to stay as it
  // is for the other tests.
  fs::copy_file(input_tree() + "/samples/BUS.GEM", in + "/BUS.GEM");
  fs::copy_file(input_tree() + "/pictures/LINES.GEM", in + "/LINES.GEM");
  const std::string out = fresh_folder("rerun-out");
  ASSERT_EQ(mfbatch({"-o", out, in}).status, 0);
  const std::string report = read_file(out + "/report.json");
  const long long bus_png = mtime_ns(out + "/rerun-in/BUS.GEM.png");
  const long long lines_png = mtime_ns(out + "/rerun-in/LINES.GEM.png");

  const auto again = mfbatch({"-o", out, in});
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.err.find("up to date: rerun-in/BUS.GEM"), std::string::npos) << again.err;
  EXPECT_NE(again.err.find("2 up to date"), std::string::npos) << again.err;
  EXPECT_EQ(mtime_ns(out + "/rerun-in/BUS.GEM.png"), bus_png);
  // A run that converts nothing still has to leave a complete report, byte for byte that of the
  // first run, with the entries of the files it passed over.
  EXPECT_EQ(read_file(out + "/report.json"), report);

  // A changed input is made again, the other is left.
  const auto later = fs::last_write_time(out + "/rerun-in/LINES.GEM.png") + std::chrono::seconds(5);
  // The date is set five seconds after the output's own and not to the current time. The input is
  // then newer than its picture however quickly the runs follow each other and however coarse the
  // file system's times are.
  fs::last_write_time(in + "/LINES.GEM", later);
  const auto changed = mfbatch({"-o", out, in});
  EXPECT_NE(changed.err.find("converted: rerun-in/LINES.GEM"), std::string::npos) << changed.err;
  EXPECT_NE(mtime_ns(out + "/rerun-in/LINES.GEM.png"), lines_png);
  EXPECT_EQ(mtime_ns(out + "/rerun-in/BUS.GEM.png"), bus_png);

  const auto forced = mfbatch({"-o", out, "--force", in});
  EXPECT_NE(forced.err.find("converted: rerun-in/BUS.GEM"), std::string::npos) << forced.err;
  EXPECT_NE(mtime_ns(out + "/rerun-in/BUS.GEM.png"), bus_png);
  // The same report but for the date of the input that was touched.
  Json expected = Json::parse(report), now = batch_test::report_of(out);
  ASSERT_TRUE(now.is_object());
  // Entry 1 is LINES.GEM, the touched input. The assertion shows that its date really changed
  // before the new date is put into the expected report; any other difference still fails the
  // comparison.
  ASSERT_NE(now["files"][1].value("modified", ""), expected["files"][1].value("modified", ""));
  expected["files"][1]["modified"] = now["files"][1]["modified"];
  // The report is compared as text, indented by one space and ended by a newline. This works
  // because ordered_json keeps the keys in the order in which they were read, where plain json
  // would sort them.
  EXPECT_EQ(read_file(out + "/report.json"), expected.dump(1) + "\n");

  // Other options make everything again.
  const auto other = mfbatch({"-o", out, "--size", "320x240", in});
  // The inputs are unchanged and the outputs are newer, so the dates alone would call both files
  // up to date. The size has to count as well.
  EXPECT_NE(other.err.find("0 up to date"), std::string::npos) << other.err;
}

// On a terminal (script(1) gives one) a bar that is redrawn in place, with
// files done of all, the rate and the times; no line per file.
TEST(Batch, ProgressBarOnATerminal) {
  const std::string out = fresh_folder("out-terminal");
  // script hands the command to a shell, so each path is put in single quotes. Its -e option
  // passes on the exit status of mfbatch, and the terminal joins both output streams, which is why
  // the checks read run.out.
  const std::string command = "'" + built_program("cli/mfbatch") + "' -o '" + out + "' '" + input_tree() + "/pictures'";
  const auto run = run_program("/usr/bin/script", {"-qec", command, "/dev/null"});
  EXPECT_EQ(run.status, 0) << run.out;
  // A carriage return, the terminal's "erase to the end of the line" and the opening bracket of
  // the bar: the sign that the line is redrawn in place.
  EXPECT_NE(run.out.find("\r\033[K["), std::string::npos) << run.out;
  // The pictures folder holds nine files: LINES.GEM, picture.dat and the seven of the test of safe
  // names. A picture added to the fixture changes this number.
  EXPECT_NE(run.out.find("9/9"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("files/s"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("left"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("converted: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("total"), std::string::npos) << run.out;
}

TEST(Batch, SameBytesWithOneProcessOrEight) {
  const std::string one = fresh_folder("out-j1"), eight = fresh_folder("out-j8");
  mfbatch({"-o", one, "-j", "1", input_tree()});
  mfbatch({"-o", eight, "-j", "8", input_tree()});
  const auto a = files_below(one), b = files_below(eight);
  // Two empty folders would be equal too, so a minimum number of files is asked for first. Equal
  // counts together with each path of the one found in the other then mean the same set of files.
  EXPECT_GT(a.size(), 50u);
  EXPECT_EQ(a.size(), b.size());
  for (const auto& [path, bytes] : a) {
    auto found = b.find(path);
    ASSERT_NE(found, b.end()) << path;
    // The comparison is made inside EXPECT_TRUE so that a failure names the path; EXPECT_EQ would
    // print the bytes of both files.
    EXPECT_TRUE(found->second == bytes) << path << " differs";
  }
}

// The merged output of `parts` holds exactly the files of the one run in
// `whole`, besides each of the `shards` shard reports.
void expect_merged_equals_one_run(const std::string& whole, const std::string& parts, int shards) {
  // Copies that can be changed: the shard reports are taken out of the second map as they are
  // checked, and what remains must match the single run file for file.
  auto a = files_below(whole), b = files_below(parts);
  for (int k = 1; k <= shards; ++k) {
    const std::string shard = "report.shard-" + std::to_string(k) + "-of-" + std::to_string(shards) + ".json";
    ASSERT_TRUE(b.count(shard)) << shard << " is missing";
    const Json r = Json::parse(b[shard]);
    // A share without files would make the comparison weaker without failing it, since the other
    // shards would then have done all the work.
    EXPECT_GT(r["files"].size(), 0u) << shard << " holds no file";
    b.erase(shard);
  }
  EXPECT_EQ(a.size(), b.size());
  for (const auto& [path, bytes] : a) {
    auto found = b.find(path);
    ASSERT_NE(found, b.end()) << path;
    EXPECT_TRUE(found->second == bytes) << path << " differs";
  }
}

const std::string& one_whole_run() {
  // Made once for the two shard tests, with the default number of processes. The merged outputs
  // are compared with all of it, so nothing may be added to this folder afterwards.
  static const std::string whole = [] {
    const std::string folder = fresh_folder("out-whole");
    mfbatch({"-o", folder, input_tree()});
    return folder;
  }();
  return whole;
}

TEST(Batch, ShardsTogetherEqualOneRun) {
  const std::string parts = fresh_folder("out-shards");
  // The shards write into one folder, one after the other. Each leaves its own report, and the
  // index must stay absent until the merge, because no single shard knows all the entries.
  for (const char* shard : {"1/3", "2/3", "3/3"}) {
    const auto run = mfbatch({"-o", parts, "--shard", shard, input_tree()});
    EXPECT_FALSE(fs::exists(parts + "/index.html")) << "a shard wrote the gallery";
    (void)run;
  }
  const auto merged = mfbatch({"-o", parts, "--merge"});
  EXPECT_EQ(merged.status, 1) << merged.err;  // the damaged files fail in one shard or another
  // This has to come before the removal below, as it asks for the reports of all three shards.
  expect_merged_equals_one_run(one_whole_run(), parts, 3);
  // A missing shard is no gallery.
  fs::remove(parts + "/report.shard-2-of-3.json");
  const auto incomplete = mfbatch({"-o", parts, "--merge"});
  EXPECT_EQ(incomplete.status, 1);
  EXPECT_NE(incomplete.err.find("shard 2 of 3 has no readable report"), std::string::npos) << incomplete.err;
}

// GNU parallel on this machine as the job runner: four shards on two job
// slots, each finding its share with --shard auto/4.
TEST(Batch, ShardsUnderGnuParallelEqualOneRun) {
  std::string parallel;
  for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (access((std::string(folder) + "/parallel").c_str(), X_OK) == 0) parallel = std::string(folder) + "/parallel";
  ASSERT_FALSE(parallel.empty()) << "GNU parallel is not installed (scripts/setup installs it)";
  const std::string parts = fresh_folder("out-parallel");
  // The four values after ":::" give four jobs, and -N0 keeps the values out of the command line,
  // so all the jobs run the same command. Each learns its number from PARALLEL_SEQ, and
  // --will-cite silences the citation notice. With two slots, two shards can write to the same
  // folder at a time.
  const auto run = run_program(parallel, {"--will-cite", "-j", "2", "-N0", built_program("cli/mfbatch"), "-o", parts,
                                          "--shard", "auto/4", input_tree(), ":::", "1", "2", "3", "4"});
  // The jobs may finish in any order, so each message is searched for by itself. For k = 2 it
  // reads "shard 2 of 4, from GNU parallel (PARALLEL_SEQ=2)".
  for (int k = 1; k <= 4; ++k)
    EXPECT_NE(run.err.find("mfbatch: shard " + std::to_string(k) + " of 4, from GNU parallel (PARALLEL_SEQ=" +
                           std::to_string(k) + ")"),
              std::string::npos)
        << run.err;
  const auto merged = mfbatch({"-o", parts, "--merge"});
  EXPECT_EQ(merged.status, 1) << merged.err;
  expect_merged_equals_one_run(one_whole_run(), parts, 4);
}

TEST(Batch, OutputFolderInsideTheInputIsNotRead) {
  const std::string in = fresh_folder("inside-in");
  fs::create_directories(in);
  fs::copy_file(input_tree() + "/pictures/LINES.GEM", in + "/LINES.GEM");
  ASSERT_EQ(mfbatch({"-o", in + "/out", in}).status, 0);
  // The first run has put its outputs below the input folder. If the second run read them, the
  // copy of LINES.GEM among them would become a second entry, and the count below would not be 1.
  const auto again = mfbatch({"-o", in + "/out", in});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(report_of(in + "/out")["files"].size(), 1u);
}

TEST(Batch, CommandLineMistakes) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
      {{"x.gem"}, "no output folder"},
      {{"-o", "out"}, "no input named"},
      {{"-o", "out", "--to", "png,gif", "x"}, "\"gif\" is none of"},
      {{"-o", "out", "-j", "0", "x"}, "-j 0"},
      {{"-o", "out", "--shard", "4/3", "x"}, "--shard 4/3"},
      {{"-o", "out", "--shard", "auto/x", "x"}, "expected K/N, auto or auto/N"},
      {{"-o", "out", "--merge", "x"}, "--merge takes the output folder alone"},
      {{"-o", "out", "--bogus", "x"}, "unknown option --bogus"},
  };
  for (const auto& c : kCases) {
    const auto run = mfbatch(c.args);
    // Status 2 is kept for a command line that cannot be understood. An input that does not exist,
    // further down, is a failed run with status 1 and is named in the message.
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const auto missing = mfbatch({"-o", fresh_folder("out-missing"), gemkit_test::scratch_path("no-such-folder")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no-such-folder"), std::string::npos) << missing.err;
}

}  // namespace

namespace {

// A DOS LHA archive of stored members (method -lh0-, level 0 headers), made
// here so that its names can hold any bytes.
std::string lzh_of(const std::vector<std::pair<std::string, std::string>>& members) {
  // The checksum LHA keeps of a member's data: CRC-16 with the low bit first, starting from 0. The
  // single byte 0x01 gives 0xC0C1.
  const auto crc16 = [](const std::string& data) {
    unsigned crc = 0;
    for (unsigned char c : data) {
      crc ^= c;
      for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
  };
  // Appends the lowest `bytes` bytes of the value, the low one first: 0x1234 in two bytes is 34
  // 12.
  const auto le = [](std::string& out, unsigned long value, int bytes) {
    for (int k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
  };
  std::string archive;
  for (const auto& [name, data] : members) {
    std::string body = "-lh0-";
    // The packed size and then the original size. They are equal because the method -lh0- stores
    // the data as it is.
    le(body, data.size(), 4);
    le(body, data.size(), 4);
    le(body, 0x5A210000, 4);  // a DOS date and time
    body += '\x20';           // archive attribute
    // Added as a character on purpose: appending the literal "\0" would add nothing, since a C
    // string ends at its first zero.
    body += '\0';             // header level 0
    body += static_cast<char>(name.size());
    body += name;
    // The checksum is that of the data, not of the header, and is the last field of the header.
    le(body, crc16(data), 2);
    unsigned sum = 0;
    for (unsigned char c : body) sum += c;
    // The size byte counts what follows it and the sum byte, that is 22 bytes and the name: 31 for
    // AFTER.GEM. It has to fit in one byte, so names may have at most 233 bytes. The sum byte is
    // the sum of those same bytes, modulo 256.
    archive += static_cast<char>(body.size());
    archive += static_cast<char>(sum & 0xFF);
    archive += body + data;
  }
  // A header size of zero marks the end of the archive.
  return archive + '\0';
}

// Names of code page 437 (and a byte that is no UTF-8) in an archive of
// either kind: every member is converted, named as the name reads in code
// page 437; one such name never fails the others.
TEST(Batch, ArchiveNamesOfCodePage437ConvertInZipAndLzhAlike) {
  const std::string picture = read_file(input_tree() + "/pictures/LINES.GEM");
  // In code page 437 the byte 0x82 is e with an acute accent and 0xFF the no-break space; neither
  // name is valid UTF-8. AFTER.GEM comes last in this list to show that the names before it do not
  // stop the rest.
  const std::vector<std::pair<std::string, std::string>> members = {
      {"\x82T\x82.GEM", picture}, {"\xFF.GEM", picture}, {"AFTER.GEM", picture}};
  const std::string in = fresh_folder("cp437-in");
  fs::create_directories(in + "/staging");
  for (const auto& [name, data] : members) gemkit_test::write_file(in + "/staging/" + name, data);
  // zip runs inside the staging folder, so the members have no folder in front of their names and
  // match those of the LZH archive.
  ASSERT_EQ(std::system(("cd '" + in + "/staging' && zip -q -X ../NAMES.ZIP * >/dev/null").c_str()), 0);
  gemkit_test::write_file(in + "/NAMES.LZH", lzh_of(members));
  // The staging folder lies inside the input folder. Left there, its files would be converted as
  // plain inputs beside the archives.
  fs::remove_all(in + "/staging");
  const std::string out = fresh_folder("cp437-out");
  const auto run = mfbatch({"-o", out, "--quiet", in});
  EXPECT_EQ(run.status, 0) << run.err;
  const Json report = report_of(out);
  for (const char* archive : {"NAMES.ZIP", "NAMES.LZH"}) {
    // The same three names in UTF-8, as the report has to give them for both kinds of archive.
    for (const char* name : {"\xC3\xA9T\xC3\xA9.GEM", "\xC2\xA0.GEM", "AFTER.GEM"}) {
      const std::string input = std::string("cp437-in/") + archive + ":" + name;
      const Json e = entry_for(report, input);
      ASSERT_TRUE(e.is_object()) << input << "\n" << report.dump(1);
      EXPECT_EQ(e["status"], "converted") << input;
      EXPECT_EQ(read_file(out + "/" + e["outputs"]["raw"].get<std::string>()), picture) << input;
    }
  }
}

}  // namespace

namespace {

// A resource file's look goes with it: once its trees are drawn and the
// file freed, no object in its memory is drawn in its look any more, so a
// classic file placed there later keeps the classic look.
TEST(ResourceLook, TheLaterLookOfAFileIsReleasedWithIt) {
  // The address and the number of the objects are kept outside the block, because the resource
  // itself is gone when they are used.
  const OBJECT* first = nullptr;
  size_t count = 0;
  {
    LoadedResource later;
    std::string error;
    ASSERT_TRUE(resource_read_file(std::string(GEMKIT_SAMPLES_DIR) + "/resources/GEM.RSC", ResourceCells{},
                                   later, &error))
        << error;
    // Without this the test could pass for the wrong reason: a file in the classic look has
    // nothing to release.
    ASSERT_TRUE(uses_extended_look(later));
    gemrt::RuntimeConfig config;
    config.display = gemrt::RuntimeConfig::Display::Headless;
    ASSERT_TRUE(gemrt::runtime_open(config, &error)) << error;
    ASSERT_GE(appl_init(), 0);
    // An expectation and not an assertion, so that appl_exit and runtime_close still run when the
    // drawing fails.
    EXPECT_TRUE(rscview::draw_tree(later, 0, -1, error)) << error;
    appl_exit();
    gemrt::runtime_close();
    first = later.objects.data();
    count = later.objects.size();
  }
  // Only the addresses are compared: nothing is read from the freed file.
  EXPECT_FALSE(gemrt::aes::look_extended(first));
  // The first and the last object stand for the two ends of the file's memory.
  EXPECT_FALSE(gemrt::aes::look_extended(first + count - 1));
}

// Resource files of both looks in one run, in both orders: every tree as
// rscview draws its file alone, and the same bytes with one process as
// with four.
TEST(ResourceLook, EveryTreeIsDrawnInItsOwnFilesLookWhateverCameBefore) {
  const std::string samples = std::string(GEMKIT_SAMPLES_DIR) + "/resources/";
  const std::string in = fresh_folder("looks-in");
  fs::create_directories(in);
  // GEM.RSC, which has the extended look, comes first, in the middle and near the end, so that
  // files are drawn both before and after it.
  const char* const kOrder[] = {"GEM.RSC", "FDTEST.RSC", "DESKTOP.RSC", "FDTEST.RSC", "DEMO.RSC",
                                "GEM.RSC", "FREEMEM.RSC", "GEM.RSC", "FDTEST.RSC"};
  int n = 0;
  for (const char* name : kOrder) {
    char numbered[32];
    // The number keeps the repeated names apart and puts the files in the order of the list when
    // sorted: 00_GEM.RSC, 05_GEM.RSC and 07_GEM.RSC are three inputs with the same content.
    std::snprintf(numbered, sizeof numbered, "%02d_%s", n++, name);
    fs::copy_file(samples + name, in + "/" + numbered);
  }
  const std::string one = fresh_folder("looks-j1"), four = fresh_folder("looks-j4");
  // With one process all nine files are drawn in the same memory, one after the other, which is
  // where the look of one could reach the next. Four processes divide them differently.
  ASSERT_EQ(mfbatch({"-o", one, "--quiet", "--to", "png", "-j", "1", in}).status, 0);
  ASSERT_EQ(mfbatch({"-o", four, "--quiet", "--to", "png", "-j", "4", in}).status, 0);
  const auto a = files_below(one), b = files_below(four);
  EXPECT_EQ(a.size(), b.size());
  for (const auto& [path, bytes] : a) {
    auto found = b.find(path);
    ASSERT_NE(found, b.end()) << path;
    EXPECT_TRUE(found->second == bytes) << path << " differs between -j 1 and -j 4";
  }
  // Starts the numbering again, so that the loop below builds the same names as the one that made
  // the copies.
  n = 0;
  for (const char* name : kOrder) {
    char numbered[32];
    std::snprintf(numbered, sizeof numbered, "%02d_%s", n++, name);
    const std::string alone = gemkit_test::scratch_path("look-alone.png");
    // rscview starts anew for each file and has drawn nothing before it, so its picture shows the
    // look that belongs to the file. The pictures of the run with one process are compared with
    // it; those of the other run were found equal above.
    ASSERT_EQ(run_program(built_program("cli/rscview"), {"--tree", "0", "-o", alone, samples + name}).status, 0);
    // Cropped to the tree.
    EXPECT_TRUE(png_part_of(one + "/looks-in/" + numbered + ".tree0.png", alone)) << numbered;
  }
}

}  // namespace
