// The record of outline faces' widths kept between runs: a width is taken
// only while its face's file is unchanged and the renderer's settings are
// the same, a damaged record is passed over and written whole again, and
// runs adding widths at the same time leave a whole record.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/vdi/face_width_cache.h"

namespace {

namespace fs = std::filesystem;
using gemrt::FaceWidthRecord;
using gemrt::FaceWidths;

class FaceWidthCache : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/face-widths-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    record_ = dir_ + "/cache/gemkit/face-widths";
    face_ = dir_ + "/Face.ttf";
    put(face_, "a face");
    // Long ago, so that a change now shows in a coarse clock too.
    fs::last_write_time(face_, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Whether a new run (a record read afresh) finds `widths` for `ppem`.
  bool found(int ppem, FaceWidths widths, const std::string& settings = "FreeType 2;") const {
    FaceWidthRecord record(record_, settings);
    FaceWidths got;
    return record.find(face_, ppem, got) && got == widths;
  }
  void keep(int ppem, FaceWidths widths) const {
    FaceWidthRecord record(record_, "FreeType 2;");
    record.add(face_, ppem, widths);
    record.save();
  }

  std::string dir_, record_, face_;
};

TEST_F(FaceWidthCache, TakenWhileTheFaceAndTheSettingsAreUnchanged) {
  keep(13, {13, 12});
  keep(20, {21, 19});  // a later run adds its size to the record
  EXPECT_TRUE(found(13, {13, 12}));
  EXPECT_TRUE(found(20, {21, 19}));
  EXPECT_FALSE(found(14, {13, 12})) << "a size never measured";
  EXPECT_FALSE(found(13, {13, 12}, "FreeType 3;")) << "made by another renderer";
  put(face_, "another face");
  EXPECT_FALSE(found(13, {13, 12})) << "the face's file changed";
  EXPECT_FALSE(found(20, {21, 19}));
}

TEST_F(FaceWidthCache, DamagedRecordsArePassedOverAndWrittenAgain) {
  keep(13, {13, 12});
  const std::string whole = get(record_);
  ASSERT_TRUE(found(13, {13, 12}));
  const struct {
    const char* what;
    std::string text;
  } damages[] = {
      {"torn", whole.substr(0, whole.size() / 2)},
      {"no checksum", whole.substr(0, whole.rfind("sum "))},
      {"an edited width", [&] {
         std::string t = whole;
         t[t.find("\t13\t13\t12\t") + 4] = '9';
         return t;
       }()},
      {"another version", "gemkit face widths 2" + whole.substr(whole.find('\n'))},
      {"empty", ""},
      {"not text", std::string("\0\xff\x01sum \n", 8)},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    put(record_, d.text);
    EXPECT_FALSE(found(13, {13, 12}));
    EXPECT_FALSE(found(13, {13, 19}));
    keep(13, {13, 12});
    EXPECT_EQ(get(record_), whole) << "written whole again";
  }
}

// Runs at the same time each add their own sizes: the record is whole for
// every reader while they write, and no part file is left.
TEST_F(FaceWidthCache, RunsAtTheSameTimeLeaveAWholeRecord) {
  keep(8, {8, 7});
  std::vector<pid_t> runs;
  for (int r = 0; r < 6; ++r) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < 50; ++i) {
        FaceWidthRecord record(record_, "FreeType 2;");
        record.add(face_, 100 + r * 50 + i, {r, i});
        record.save();
      }
      _exit(0);
    }
    runs.push_back(pid);
  }
  int torn = 0;
  for (int i = 0; i < 300; ++i) torn += !found(8, {8, 7});
  for (const pid_t pid : runs) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(torn, 0);
  // At least the run that wrote last kept its sizes.
  int last_sizes = 0;
  for (int r = 0; r < 6; ++r) last_sizes += found(100 + r * 50 + 49, {r, 49});
  EXPECT_GE(last_sizes, 1);
  for (const auto& entry : fs::directory_iterator(fs::path(record_).parent_path()))
    EXPECT_EQ(entry.path().filename(), "face-widths");
}

}  // namespace
