// Reports read back are outside input: a shard's report that --merge reads
// and the previous run's report that a re-run reads. Nothing made from them
// may leave the output folder, and a field of the wrong type is a damaged
// report, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "cli/mfbatch/gallery.h"
#include "cli/mfbatch/safe_name.h"
#include "format/metafile/description.h"
#include "tests/mfbatch/batch_fixture.h"

namespace {

namespace fs = std::filesystem;
using batch_test::files_below;
using batch_test::fresh_folder;
using batch_test::input_tree;
using batch_test::Json;
using batch_test::mfbatch;
using gemkit_test::read_file;
using gemkit_test::write_file;

// A small input of two pictures, as its own folder.
std::string two_pictures() {
  static const std::string in = [] {
    const std::string folder = fresh_folder("reports-in");
    fs::create_directories(folder);
    fs::copy_file(input_tree() + "/pictures/LINES.GEM", folder + "/LINES.GEM");
    fs::copy_file(input_tree() + "/pictures/A.GEM", folder + "/A.GEM");
    return folder;
  }();
  return in;
}

Json read_json(const std::string& path) { return Json::parse(read_file(path)); }
void write_json(const std::string& path, const Json& document) { write_file(path, document.dump(1)); }

struct Damage {
  const char* name;
  std::function<void(Json&)> apply;  // on the report document
  const char* message;               // a part of the message
};

// Damage to the first entry, or to the document.
Json& first(Json& report) { return report["files"][0]; }

const Damage kEscapes[] = {
    {"folder climbs out", [](Json& r) { first(r)["folder"] = "../escape_target"; }, "is not a folder inside the output folder"},
    {"folder climbs out below", [](Json& r) { first(r)["folder"] = "reports-in/../../escape_target"; }, "is not a folder inside the output folder"},
    {"absolute folder", [](Json& r) { first(r)["folder"] = "/tmp/escape_target"; }, "is not a folder inside the output folder"},
    {"name climbs out", [](Json& r) { first(r)["name"] = "../../EVIL.GEM"; }, "is not a safe file name"},
    {"name is a dot-dot", [](Json& r) { first(r)["name"] = ".."; }, "is not a safe file name"},
    {"output elsewhere", [](Json& r) { first(r)["outputs"]["png"] = "../escape_target/X.png"; }, "is not one of its own outputs"},
    {"name of the run's report", [](Json& r) { first(r)["folder"] = ""; first(r)["name"] = "report.json"; }, "takes one of the run's own files"},
    {"output of another name", [](Json& r) { first(r)["outputs"]["svg"] = "reports-in/OTHER.GEM.svg"; }, "is not one of its own outputs"},
};

// Shards of the two pictures, each shard holding at least one.
std::string shard_folder(const std::string& name) {
  const std::string out = fresh_folder(name);
  for (const char* shard : {"1/2", "2/2"}) mfbatch({"-o", out, "--quiet", "--shard", shard, two_pictures()});
  return out;
}

// The report of shard K that holds a file.
std::string a_full_shard(const std::string& out) {
  for (const char* name : {"report.shard-1-of-2.json", "report.shard-2-of-2.json"})
    if (!read_json(out + "/" + name)["files"].empty()) return out + "/" + name;
  return "";
}

// Fields of the wrong type, in an entry or in the document.
const Damage kWrongTypes[] = {
    {"files a text", [](Json& r) { r["files"] = "x"; }, "its files are not a list"},
    {"files numbers", [](Json& r) { r["files"] = Json::parse("[1, 2]"); }, "entry 1: it is not an object"},
    {"order a text", [](Json& r) { first(r)["order"] = "x"; }, "its order is not a place in the run"},
    {"name a list", [](Json& r) { first(r)["name"] = Json::array(); }, "its field name is not a text"},
    {"output a number", [](Json& r) { first(r)["outputs"]["png"] = 5; }, "its output png is not a path"},
    {"status a number", [](Json& r) { first(r)["status"] = 1; }, "its field status is not converted, skipped or failed"},
    {"size a text", [](Json& r) { first(r)["size"] = "big"; }, "its field size is not a whole number"},
    {"extents short", [](Json& r) { first(r)["header"]["extents"] = Json::parse("[0, 0]"); }, "its header field extents is not four whole numbers"},
    {"header lacks a word", [](Json& r) { first(r)["header"].erase("coordinates"); }, "it has no header field coordinates"},
    {"record count a text", [](Json& r) { first(r)["records"]["v_pline"] = "two"; }, "its field records is not counts by kind"},
    {"warning a number", [](Json& r) { first(r)["warnings"] = Json::parse("[7]"); }, "its field warnings is not a list of texts"},
    {"options a list", [](Json& r) { r["options"] = Json::array(); }, "its options are not an object"},
    {"not JSON", nullptr, "it is not JSON"},
};

void damage(const std::string& path, const Damage& d) {
  if (!d.apply) {
    write_file(path, "{\"files\": [");
    return;
  }
  Json report = read_json(path);
  d.apply(report);
  write_json(path, report);
}

TEST(HostileReports, AMergeRefusesAShardReportWhosePathsLeaveTheOutputFolder) {
  int serial = 0;
  for (const Damage& d : kEscapes) {
    SCOPED_TRACE(d.name);
    const std::string base = fresh_folder("escape" + std::to_string(serial++));
    const std::string out = base + "/out";
    fs::create_directories(base);
    fs::rename(shard_folder("escape-shards"), out);
    const std::string shard = a_full_shard(out);
    ASSERT_FALSE(shard.empty());
    Json report = read_json(shard);
    d.apply(report);
    write_json(shard, report);
    const auto before = files_below(base);
    const auto merged = mfbatch({"-o", out, "--merge"});
    EXPECT_EQ(merged.status, 1) << merged.err;
    EXPECT_NE(merged.err.find(shard), std::string::npos) << merged.err;
    EXPECT_NE(merged.err.find("entry 1"), std::string::npos) << merged.err;
    EXPECT_NE(merged.err.find(d.message), std::string::npos) << merged.err;
    // Nothing was written, inside or beside the output folder.
    EXPECT_EQ(files_below(base), before);
    EXPECT_FALSE(fs::exists(base + "/escape_target"));
    EXPECT_FALSE(fs::exists(out + "/index.html"));
  }
}

}  // namespace

namespace {

TEST(HostileReports, AMergeFailsOnAShardReportWithAFieldOfTheWrongType) {
  for (const Damage& d : kWrongTypes) {
    SCOPED_TRACE(d.name);
    const std::string out = shard_folder("wrong-type-shards");
    const std::string shard = a_full_shard(out);
    ASSERT_FALSE(shard.empty());
    damage(shard, d);
    const auto merged = mfbatch({"-o", out, "--merge"});
    EXPECT_EQ(merged.status, 1) << merged.err;
    EXPECT_NE(merged.err.find("cannot merge " + shard), std::string::npos) << merged.err;
    EXPECT_NE(merged.err.find(d.message), std::string::npos) << merged.err;
    EXPECT_FALSE(fs::exists(out + "/index.html"));
    EXPECT_FALSE(fs::exists(out + "/report.json"));
  }
}

// A damaged previous report is not used: the run says so, makes every file
// again and writes the report a first run writes.
TEST(HostileReports, ADamagedPreviousReportIsIgnoredAndTheWorkRedone) {
  const std::string clean = fresh_folder("previous-clean");
  ASSERT_EQ(mfbatch({"-o", clean, "--quiet", two_pictures()}).status, 0);
  const std::string expected = read_file(clean + "/report.json");
  std::vector<const Damage*> damages;
  for (const Damage& d : kWrongTypes) damages.push_back(&d);
  for (const Damage& d : kEscapes) damages.push_back(&d);
  {
    for (const Damage* each : damages) {
      const Damage& d = *each;
      SCOPED_TRACE(d.name);
      const std::string out = fresh_folder("previous-damaged");
      ASSERT_EQ(mfbatch({"-o", out, "--quiet", two_pictures()}).status, 0);
      damage(out + "/report.json", d);
      const auto again = mfbatch({"-o", out, two_pictures()});
      EXPECT_EQ(again.status, 0) << again.err;
      EXPECT_NE(again.err.find(out + "/report.json is damaged"), std::string::npos) << again.err;
      EXPECT_NE(again.err.find(d.message), std::string::npos) << again.err;
      EXPECT_NE(again.err.find("0 up to date"), std::string::npos) << again.err;
      EXPECT_EQ(read_file(out + "/report.json"), expected);
      EXPECT_FALSE(fs::exists(fs::path(out).parent_path() / "escape_target"));
    }
  }
}

}  // namespace

namespace {

// Inputs named as the run's own files keep a copy of their own: the run's
// report, index and stylesheet are never an input's output, and the
// gallery's link to the original leads to the original's bytes.
TEST(RunFiles, InputsNamedAsTheRunsOwnFilesGetOtherNames) {
  const std::string in = fresh_folder("own-names-in");
  fs::create_directories(in);
  std::vector<std::string> inputs;
  for (const char* name : {"report.json", "index.html", "gallery.css", "index", "REPORT.JSON.GEM",
                           "report.shard-1-of-2.json"}) {
    const std::string path = in + "/" + name;
    write_file(path, build_metafile("header max_x=100 max_y=100\nv_pline pts 0 0 100 100\nend\n"));
    inputs.push_back(path);
  }
  const std::string out = fresh_folder("own-names-out");
  std::vector<std::string> args = {"-o", out, "--quiet"};
  args.insert(args.end(), inputs.begin(), inputs.end());
  const auto run = mfbatch(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const Json report = batch_test::report_of(out);
  ASSERT_TRUE(report.is_object() && report.contains("files")) << read_file(out + "/report.json").substr(0, 200);
  ASSERT_EQ(report["files"].size(), inputs.size());
  EXPECT_NE(read_file(out + "/index.html").find("GEM gallery"), std::string::npos);
  EXPECT_NE(read_file(out + "/gallery.css").find("body {"), std::string::npos);
  for (const Json& e : report["files"]) {
    SCOPED_TRACE(e["input"].get<std::string>());
    const std::string raw = e["outputs"]["raw"].get<std::string>();
    EXPECT_EQ(read_file(out + "/" + raw), read_file(in + "/" + e["input"].get<std::string>()));
    for (const auto& [kind, path] : e["outputs"].items())
      for (const char* own : {"report.json", "index.html", "gallery.css", "report.shard-1-of-2.json"})
        EXPECT_NE(mfbatch::clash_key(path.get<std::string>()), own) << kind;
    EXPECT_NE(mfbatch::clash_key(mfbatch::page_of(e)), "index.html");
  }
}

}  // namespace

namespace {

// mfbatch under a file-size limit, its error stream through a pipe (which no
// limit stops): the status and what it said.
gemkit_test::RunResult limited_mfbatch(long limit, const std::vector<std::string>& args) {
  std::vector<std::string> sh = {"-c", "(/usr/bin/prlimit --fsize=\"$0\" \"$@\" 2>&1; echo \"exit status $?\") | cat",
                                 std::to_string(limit), gemkit_test::built_program("cli/mfbatch")};
  sh.insert(sh.end(), args.begin(), args.end());
  gemkit_test::RunResult r = gemkit_test::run_program("/bin/sh", sh);
  const size_t mark = r.out.rfind("exit status ");
  r.status = mark == std::string::npos ? -1 : std::atoi(r.out.c_str() + mark + 12);
  r.err = r.out.substr(0, mark == std::string::npos ? r.out.size() : mark);
  return r;
}

// Every file that cannot be written is named with the reason, one output
// of a file or the run's own report and gallery; never an empty message.
TEST(WriteFailures, EveryMessageNamesTheFileAndTheReason) {
  const std::string in = fresh_folder("limited-in");
  fs::create_directories(in);
  for (int i = 0; i < 40; ++i)
    fs::copy_file(input_tree() + "/pictures/LINES.GEM", in + "/LINES" + std::to_string(i) + ".GEM");
  const struct {
    const char* what;
    long limit;
    std::vector<std::string> messages;  // lines the error stream holds
  } kCases[] = {
      {"an output of each file", 300,
       {"failed: limited-in/LINES0.GEM: cannot write ", "/limited-in/LINES0.GEM.list.txt: File too large"}},
      {"the run's index and report", 4000,
       {"/index.html: File too large", "/report.json: File too large"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string out = fresh_folder("limited-out");
    const auto run = limited_mfbatch(c.limit, {"-o", out, "--to", "listing,raw", in});
    EXPECT_EQ(run.status, 1) << run.err;
    for (const std::string& m : c.messages) EXPECT_NE(run.err.find(m), std::string::npos) << m << "\n" << run.err;
    EXPECT_EQ(run.err.find("mfbatch: \n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("cannot write limited-in"), std::string::npos) << "a message without its reason\n" << run.err;
  }
}

}  // namespace
