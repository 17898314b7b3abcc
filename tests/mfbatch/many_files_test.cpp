// Many files: the run gathers its entries in scratch files in the order of
// the run, whatever order they arrive in, and reads the last report back
// in pieces; the report, the index and the pages must be what one process
// holding every entry would write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/mfbatch/entry_spool.h"
#include "cli/mfbatch/report_split.h"
#include "dos/output_file.h"
#include "format/metafile/description.h"
#include "tests/mfbatch/batch_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using batch_test::files_below;
using batch_test::fresh_folder;
using batch_test::Json;
using batch_test::mfbatch;
using gemkit_test::read_file;

// Entries arriving last first, enough of them to wait in the spill file
// as well as in memory, come out in order: the report's entries between
// commas, the index's items by folder (the folders by name, each folder's
// items in order, a folder met again later joining its first run), the
// failures apart; and nothing is left in the folder.
TEST(EntrySpool, EntriesInAnyOrderComeOutInTheRunsOrder) {
  const std::string folder = fresh_folder("spool");
  fs::create_directories(folder);
  constexpr size_t kCount = 3000;
  const std::string filler(4000, 'x');
  const auto record = [&](size_t i) {
    mfbatch::EntryRecord r;
    r.kind = "metafile";
    r.folder = i % 3 == 0 ? "b" : i % 3 == 1 ? "a" : "";
    r.page = i % 7 != 0;
    r.status = r.page ? "converted" : "failed";
    r.report = "{\"n\": " + std::to_string(i) + ", \"x\": \"" + filler + "\"}";
    r.item = "<li>" + std::to_string(i) + "</li>\n";
    return r;
  };
  mfbatch::EntrySpool spool;
  std::string error;
  ASSERT_TRUE(spool.open(folder, kCount, error)) << error;
  for (size_t i = kCount; i-- > 0;) spool.put(i, record(i));
  ASSERT_TRUE(spool.flush());
  ASSERT_EQ(spool.problem(), "");

  std::string entries, failures;
  std::map<std::string, std::string> by_folder;
  for (size_t i = 0; i < kCount; ++i) {
    const mfbatch::EntryRecord r = record(i);
    entries += (i ? ",\n" : "") + r.report;
    (r.page ? by_folder[r.folder] : failures) += r.item;
  }
  std::string items;
  for (const auto& [name, text] : by_folder) items += "[" + name + "]" + text + "[/]";
  const auto written = [&](const auto& copy) {
    const std::string path = folder + "/out";
    OutputFile out;
    std::string e;
    const mfbatch::Sink sink = [&](const char* data, size_t size) { return out.write(data, size); };
    EXPECT_TRUE(out.open(path, e, false) && copy(sink) && out.commit(e)) << e;
    return read_file(path);
  };
  EXPECT_TRUE(written([&](const mfbatch::Sink& out) { return spool.copy_entries(out); }) == entries);
  EXPECT_TRUE(written([&](const mfbatch::Sink& out) { return spool.copy_failures(out); }) == failures);
  EXPECT_EQ(written([&](const mfbatch::Sink& out) {
              return spool.copy_items(out, [](const std::string& f) { return "[" + f + "]"; }, "[/]");
            }),
            items);
  Json entry;
  ASSERT_TRUE(spool.entry(kCount - 1, entry));
  EXPECT_EQ(entry["n"], kCount - 1);
  EXPECT_EQ(spool.pages().size(), kCount - (kCount + 6) / 7);
  EXPECT_EQ(spool.tally().count("failed"), static_cast<long>((kCount + 6) / 7));
  fs::remove(folder + "/out");
  EXPECT_TRUE(fs::is_empty(folder)) << "a scratch file was left";
}

// The split gives each element of the top-level files list and the rest
// of the document, which parsed again must be the document with its list
// emptied; broken structure is refused.
TEST(ReportSplit, EachElementOfTheFilesListAndTheRest) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view text;
    bool whole;
    std::vector<std::string> elements;
  } kCases[] = {
      {R"({"options": {"files": [1]}, "files": [{"a": "],\"{"}, {"b": [1, {"c": 2}]}], "summary": {}})", true,
       {R"({"a": "],\"{"})", R"({"b": [1, {"c": 2}]})"}},
      {"{\"files\":[]}", true, {}},
      {"{\"files\" :\n [ 1 , \"x\" ,{}\n]}", true, {"1 ", "\"x\" ", "{}\n"}},
      {"{\"files\": [1 2]}", true, {"1 2"}},  // one element, which its parse refuses
      {"{\"name\": \"files\", \"files\": [{}]}", true, {"{}"}},
      {"{\"fil\\u0065s\": [{}]}", true, {}},  // not known by its key: left in the rest
      {"{\"fi\\\"les\": [{}], \"files\": [1]}", true, {"1"}},  // another key, not files
      {"{\"files\": [,]}", false, {}},
      {"{\"files\": [{}, ]}", false, {"{}"}},
      {"{\"files\": [{}}", false, {"{}"}},
      {"{\"files\": [], \"files\": []}", false, {}},
      {"{\"files\": [{\"a\": 1}", false, {}},
      {"{\"files\": [{}\x01, {}]}", true, {"{}\x01", "{}"}},  // refused by the element's parse
      // A parse of the element alone would end at the NUL and take it.
      {"{\"files\": [{}\0\0, {}]}"sv, false, {"{}\0\0"s, "{}"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    std::vector<std::string> elements;
    mfbatch::ReportSplit split([&](std::string&& e) { elements.push_back(std::move(e)); });
    // Fed a byte at a time: a piece may end anywhere.
    for (const char& byte : c.text) split.feed(&byte, 1);
    std::string rest;
    EXPECT_EQ(split.finish(rest), c.whole);
    EXPECT_EQ(elements, c.elements);
    if (!c.whole) continue;
    Json whole = Json::parse(std::string(c.text), nullptr, false), left = Json::parse(rest, nullptr, false);
    if (whole.is_discarded()) continue;
    ASSERT_FALSE(left.is_discarded()) << rest;
    if (!elements.empty()) whole["files"] = Json::array();
    EXPECT_EQ(left, whole);
  }
}

// A tree of a few hundred small pictures in folders, one folder's files
// around a folder of its own (so that its items come in two runs), and
// files that fail or are skipped.
const std::string& many_pictures() {
  static const std::string root = [] {
    const std::string tree = gemkit_test::scratch_path("many");
    fs::remove_all(tree);
    for (int f = 0; f < 6; ++f)
      for (int i = 0; i < 50; ++i) {
        const std::string folder = tree + "/F" + std::to_string(f) + (f == 2 && i >= 25 ? "/M" : "");
        fs::create_directories(folder);
        gemkit_test::write_file(folder + "/P" + std::to_string(100 + i) + (f == 2 && i >= 25 ? "" : i >= 25 ? "Z" : "") +
                                    ".GEM",
                                build_metafile("header max_x=100 max_y=100\nv_pline pts 0 0 " + std::to_string(i) +
                                               " " + std::to_string(f * 10) + "\nend\n"));
      }
    gemkit_test::write_file(tree + "/F1/TEXT.GEM", "not a picture\n");
    gemkit_test::write_file(tree + "/F4/NOTES.TXT", "not a picture either\n");
    return tree;
  }();
  return root;
}

TEST(ManyFiles, SameBytesAtAnyParallelismAndWhenUpToDate) {
  const std::string one = fresh_folder("many-j1"), eight = fresh_folder("many-j8");
  EXPECT_EQ(mfbatch({"-o", one, "--quiet", "-j", "1", "--to", "png", many_pictures()}).status, 1);
  EXPECT_EQ(mfbatch({"-o", eight, "--quiet", "-j", "8", "--to", "png", many_pictures()}).status, 1);
  const auto a = files_below(one);
  EXPECT_TRUE(a == files_below(eight)) << "the outputs of -j 1 and -j 8 differ";
  const Json report = Json::parse(a.at("report.json"));
  EXPECT_EQ(report["summary"]["files"], 302);
  // The index holds one section for F2, its files before and after its
  // folder M together.
  const std::string& index = a.at("index.html");
  EXPECT_EQ(index.find("<h2>many/F2</h2>"), index.rfind("<h2>many/F2</h2>"));
  EXPECT_LT(index.find("P124.GEM"), index.find("<h2>many/F2/M</h2>"));

  // Up to date: nothing made again, the same bytes, and the report and
  // the index, which hold them already, not written again.
  const auto written_at = [&](const std::string& name) { return fs::last_write_time(eight + "/" + name); };
  const auto report_time = written_at("report.json"), index_time = written_at("index.html");
  const auto again = mfbatch({"-o", eight, "-j", "8", "--to", "png", many_pictures()});
  EXPECT_NE(again.err.find("300 up to date"), std::string::npos) << again.err;
  EXPECT_TRUE(files_below(eight) == a) << "a re-run changed the output";
  EXPECT_EQ(written_at("report.json"), report_time);
  EXPECT_EQ(written_at("index.html"), index_time);

  // An entry damaged near the end of a report read in several pieces, after
  // entries before it were taken as current: the whole report is not used.
  std::string text = read_file(one + "/report.json");
  const size_t last = text.rfind("\"size\": ");
  ASSERT_NE(last, std::string::npos);
  text.replace(last, 8, "\"size\": \"big\", \"was\": ");
  gemkit_test::write_file(one + "/report.json", text);
  const auto damaged = mfbatch({"-o", one, "-j", "1", "--to", "png", many_pictures()});
  EXPECT_NE(damaged.err.find("report.json is damaged (entry 302"), std::string::npos) << damaged.err;
  EXPECT_NE(damaged.err.find("0 up to date"), std::string::npos) << damaged.err;
  EXPECT_TRUE(files_below(one) == a) << "the run after a damaged report differs";
}

}  // namespace
