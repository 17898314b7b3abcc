// mfbatch --catalogue: the pages for each number of pictures to a page,
// the bookmarks by folder, the paths, sizes and failures a reader finds,
// the same document from shards merged as from one run; and --to pdf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "format/metafile/description.h"
#include "tests/mfbatch/batch_fixture.h"
#include "tests/pdf_ws/pdf_read.h"

namespace {

namespace fs = std::filesystem;
using batch_test::fresh_folder;
using batch_test::mfbatch;
using gemkit_test::pdf_bookmarks;
using gemkit_test::pdf_info;
using gemkit_test::pdf_text;

// Runs the built mfbatch program on a small scratch tree and reads back the PDFs it writes: page
// counts, bookmarks, text and raw bytes. The tests share one input tree, made on first use and
// then only read, while each run starts from a fresh output folder or, for the shards, one the
// runs share on purpose. Exit status is part of what is tested: 0 when all converted, 1 when a
// file failed or the catalogue could not be written, 2 for wrong options. The last test uses a
// tree of its own.
void put(const std::string& path, const std::string& description) {
  fs::create_directories(fs::path(path).parent_path());
  gemkit_test::write_file(path, build_metafile(description));
}

// A disk of six pictures in three folders (one inside another), a damaged
// picture and a text file that is none.
const std::string& disk() {
  // Built by the first test that asks and kept for the rest, so tests can run in any order or
  // alone. The page counts, bookmarks and totals below all depend on what is put here; adding a
  // picture means working them out again.
  static const std::string root = [] {
    const std::string d = gemkit_test::scratch_path("catalogue/DISK");
    const char* const kLine = "header max_x=100 max_y=100\nv_pline pts 0 0 100 100\nend\n";
    // The page size is in tenths of a millimetre: 2100 by 2970 must appear in the catalogue as
    // "page 210 x 297 mm". kLine leaves it out.
    const char* const kBar = "header max_x=100 max_y=100 page_w=2100 page_h=2970\nv_bar pts 10 10 90 90\nend\n";
    put(d + "/HOUSES/ONE.GEM", kLine);
    put(d + "/HOUSES/TWO.GEM", kBar);
    put(d + "/HOUSES/THREE.GEM", kLine);
    put(d + "/HOUSES/OLD/FOUR.GEM", kBar);
    put(d + "/HOUSES/OLD/FIVE.GEM", kLine);
    put(d + "/MAPS/SIX.GEM", kBar);
    // A header with no drawing and no end. It counts among the GEM metafiles but fails, which
    // gives the runs over this tree status 1 and the catalogue its page of failures.
    put(d + "/MAPS/CUT.GEM", "header size=40 length=20\n");
    gemkit_test::write_file(d + "/MAPS/NOTE.TXT", "not a picture\n");
    return d;
  }();
  return root;
}

// A fixed date makes the "Made on" line predictable and keeps the day out of the byte comparison
// between a single run and a merged one.
const std::vector<std::string> kDate = {"SOURCE_DATE_EPOCH=946684800"};  // 2000-01-01

gemkit_test::RunResult run(const std::vector<std::string>& args) {
  return gemkit_test::run_program(gemkit_test::built_program("cli/mfbatch"), args, {}, {}, kDate);
}

TEST(Catalogue, PagesForEachNumberToAPage) {
  // The title page, the six pictures N to a page, one page of failures.
  const struct {
    const char* per_page;
    // Pages are 1 + six pictures divided by N, rounded up, + 1. For N=4 that is 1 + 2 + 1 = 4; for
    // 6 and for 12 the pictures fit on one page, so both give 3.
    const char* pages;
  } cases[] = {{"1", "8"}, {"4", "4"}, {"6", "3"}, {"12", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.per_page);
    const std::string out = fresh_folder(std::string("catalogue-") + c.per_page);
    const std::string pdf = out + "/catalogue.pdf";
    const auto r = run({"-o", out, "--quiet", "--catalogue", pdf, "--per-page", c.per_page, disk()});
    EXPECT_EQ(r.status, 1) << r.err;  // CUT.GEM fails
    EXPECT_EQ(pdf_info(pdf, "Pages"), c.pages);
    // A4 in points of 1/72 inch: 210 / 25.4 * 72 = 595.276 and 297 / 25.4 * 72 = 841.89.
    EXPECT_EQ(pdf_info(pdf, "Page size"), "595.276 x 841.89 pts (A4)");
    std::string error;
    EXPECT_TRUE(gemkit_test::pdf_structure_sound(pdf, error)) << error;
  }
}

TEST(Catalogue, BookmarksByFolderAndWhatAReaderFinds) {
  const std::string out = fresh_folder("catalogue-marks");
  const std::string pdf = out + "/catalogue.pdf";
  const auto r = run({"-o", out, "--quiet", "--catalogue", pdf, "--per-page", "4", disk()});
  EXPECT_EQ(r.status, 1) << r.err;
  // Pictures in the run's order (a folder's folders before its files, by
  // name): HOUSES/OLD/FIVE, FOUR, HOUSES/ONE, THREE on page 2, TWO and
  // MAPS/SIX on page 3.
  const std::vector<std::string> expected = {
      "Title page -> page 1", "DISK -> page 2", " HOUSES -> page 2", "  OLD -> page 2", " MAPS -> page 3",
      "Files that failed -> page 4"};
  // One leading space stands for one level of nesting. A folder's mark leads to the page of its
  // first picture, so HOUSES points to page 2 although TWO.GEM falls on page 3.
  EXPECT_EQ(pdf_bookmarks(pdf), expected);
  const std::string text = pdf_text(pdf);
  // The 7 metafiles are the six good pictures and CUT.GEM; the other file left out is NOTE.TXT,
  // which is counted but must not be named.
  for (const char* seen : {"Catalogue of DISK", "7 GEM metafiles", "1 other file left out", "1 of them failed",
                           "Made on 2000-01-01", "DISK/HOUSES/ONE.GEM", "DISK/HOUSES/OLD/FOUR.GEM", "page 210 x 297 mm",
                           "DISK/MAPS/CUT.GEM"})
    EXPECT_NE(text.find(seen), std::string::npos) << seen << " in\n" << text;
  EXPECT_EQ(text.find("NOTE.TXT"), std::string::npos) << "a file of no GEM kind is no failure";
}

TEST(Catalogue, ShardsMergedGiveTheSameDocumentAsOneRun) {
  const std::string whole = fresh_folder("catalogue-whole"), parts = fresh_folder("catalogue-parts");
  run({"-o", whole, "--quiet", "--catalogue", whole + "/catalogue.pdf", disk()});
  for (const char* shard : {"1/2", "2/2"}) {
    // Both shards write into the same folder, because the merge works from what they leave there.
    // The catalogue option is given to them only to see that a shard does not act on it.
    run({"-o", parts, "--quiet", "--shard", shard, "--catalogue", parts + "/ignored.pdf", disk()});
    EXPECT_FALSE(fs::exists(parts + "/ignored.pdf")) << "a shard wrote the catalogue";
  }
  // No input is named here: the merge has only the output folder to go by, so it must come after
  // both shards.
  run({"-o", parts, "--quiet", "--merge", "--catalogue", parts + "/catalogue.pdf"});
  const std::string a = gemkit_test::read_file(whole + "/catalogue.pdf"), b = gemkit_test::read_file(parts + "/catalogue.pdf");
  // Two empty strings would compare equal, so the first must be shown to hold something.
  ASSERT_FALSE(a.empty());
  // Compared inside EXPECT_TRUE so that a difference does not print two whole PDFs.
  EXPECT_TRUE(a == b) << "the merged catalogue differs";
}

TEST(Catalogue, AFileThatCannotBeWrittenIsReportedAndNotLeft) {
  const std::string out = fresh_folder("catalogue-fail");
  const std::string pdf = out + "/no-such-folder/catalogue.pdf";
  const auto r = run({"-o", out, "--quiet", "--catalogue", pdf, disk()});
  EXPECT_EQ(r.status, 1);
  // CUT.GEM gives status 1 on this tree in any case, so the path in the message is what shows that
  // the catalogue's own failure was reported.
  EXPECT_NE(r.err.find(pdf), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(pdf));
  // Two wrong uses: a number of pictures that is not offered, and a good number without
  // --catalogue. Both must end with status 2 and name the option.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"-o", out, "--per-page", "5", "--catalogue", pdf, disk()}, {"-o", out, "--per-page", "4", disk()}}) {
    const auto wrong = run(args);
    EXPECT_EQ(wrong.status, 2) << wrong.err;
    EXPECT_NE(wrong.err.find("--per-page"), std::string::npos) << wrong.err;
  }
}

TEST(Catalogue, ToPdfGivesOnePdfPerPicture) {
  const std::string out = fresh_folder("catalogue-to-pdf");
  const auto r = run({"-o", out, "--quiet", "--to", "pdf", disk()});
  EXPECT_EQ(r.status, 1) << r.err;
  const batch_test::Json report = batch_test::report_of(out);
  int pdfs = 0;
  for (const auto& e : report["files"]) {
    // CUT.GEM is in the report too, but as a failure, so its outputs are not looked up.
    if (e.value("status", "") != "converted") continue;
    const std::string pdf = out + "/" + e["outputs"]["pdf"].get<std::string>();
    EXPECT_EQ(pdf_info(pdf, "Pages"), "1") << pdf;
    ++pdfs;
  }
  // The count keeps the loop from passing when no entry was converted.
  EXPECT_EQ(pdfs, 6);
  EXPECT_NE(gemkit_test::read_file(out + "/DISK/HOUSES/ONE.GEM.html").find("ONE.GEM.pdf\">PDF</a>"), std::string::npos);
}

TEST(Catalogue, ScreenshotOfAPage) {
  // The README's page: the project's own pictures (the example, drawdemo's
  // picture and the test's pictures), six to a page, page 2 drawn by
  // pdftoppm.
  const char* wanted = std::getenv("MFBATCH_SCREENSHOT_DIR");
  // An empty variable counts as unset, and the folder fixed at build time is used.
  const std::string shots = wanted && *wanted ? wanted : GEMKIT_SCREENSHOT_DIR;
  fs::create_directories(shots);
  const std::string own = fresh_folder("catalogue-own");
  fs::create_directories(own + "/examples");
  fs::create_directories(own + "/programs");
  fs::copy_file(std::string(GEMKIT_SOURCE_DIR) + "/examples/EASEL.GEM", own + "/examples/EASEL.GEM");
  fs::copy_file(std::string(GEMKIT_BINARY_DIR) + "/apps/drawdemo/PALETTE.GEM", own + "/programs/PALETTE.GEM");
  // Without the recursive option this makes the folder and copies the files directly in it, not
  // its subfolders.
  fs::copy(batch_test::input_tree() + "/pictures", own + "/tests");
  const std::string out = fresh_folder("catalogue-shots");
  const std::string pdf = out + "/catalogue.pdf";
  const auto r = run({"-o", out, "--quiet", "--catalogue", pdf, own + "/examples", own + "/programs", own + "/tests"});
  ASSERT_EQ(r.status, 0) << r.err;
  // No extension here: pdftoppm adds ".png" itself, and -singlefile keeps it from adding a page
  // number.
  const std::string shot = shots + "/mfbatch-catalogue";
  const auto drawn = gemkit_test::run_program("/usr/bin/pdftoppm",
                                              {"-png", "-singlefile", "-f", "2", "-l", "2", "-scale-to", "900", pdf, shot});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_GT(fs::file_size(shot + ".png"), 10000u);
}

}  // namespace
