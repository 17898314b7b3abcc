// The record of fontconfig's answers kept between runs: taken only while
// everything it rests on is unchanged, passed over when damaged, and whole
// for a reader while other runs write it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/vdi/face_file_cache.h"
#include "runtime/vdi/font_files.h"

namespace {

namespace fs = std::filesystem;

// Every test gets its own temporary folder holding a small face file and a record path inside
// folders that do not exist yet. The tests that begin with write_face_cache therefore also need it
// to make those folders.
class FaceCache : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/face-cache-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    record_ = dir_ + "/cache/gemkit/face-files";
    font_ = dir_ + "/Face.ttf";
    put(font_, "a face");
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The two empty entries must come back as empty, in their places. The ".other" file is never
  // created, and it is not among the paths the record is told to rest on, so its absence must not
  // spoil a read.
  std::vector<std::string> files() const { return {"", "", font_, font_ + ".other"}; }
  // True only when the record is taken and gives back exactly files(), so a false result covers
  // both a refusal and a differing list.
  bool read(const std::string& settings = "HOME=/h;") const {
    std::vector<std::string> got;
    return gemrt::read_face_cache(record_, settings, got) && got == files();
  }

  std::string dir_, record_, font_;
};

TEST_F(FaceCache, TakenWhileAllItRestsOnIsUnchanged) {
  const std::string folder = dir_ + "/fonts", absent = dir_ + "/user.conf";
  fs::create_directory(folder);
  // Times well in the past, so that a change now shows in a coarse clock too.
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  fs::last_write_time(folder, long_ago);
  gemrt::write_face_cache(record_, "HOME=/h;", files(), {font_, folder, absent});
  ASSERT_TRUE(read());
  EXPECT_FALSE(read("HOME=/elsewhere;")) << "made under other settings";

  struct Change {
    const char* what;
    void (*make)(const std::string& font, const std::string& folder, const std::string& absent);
  } changes[] = {
      {"a chosen file rewritten", [](const std::string& f, const std::string&, const std::string&) {
         put(f, "another face, longer");
       }},
      {"a font folder given a file", [](const std::string&, const std::string& d, const std::string&) {
         put(d + "/New.ttf", "x");
       }},
      {"a configuration that was not there made", [](const std::string&, const std::string&, const std::string& a) {
         put(a, "<fontconfig/>");
       }},
  };
  // The changes are not undone between rounds. Each round first writes the record over the state
  // the last one left, so a refusal after make() comes from that one change.
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    gemrt::write_face_cache(record_, "HOME=/h;", files(), {font_, folder, absent});
    ASSERT_TRUE(read());
    c.make(font_, folder, absent);
    EXPECT_FALSE(read());
    gemrt::write_face_cache(record_, "HOME=/h;", files(), {font_, folder, absent});
    EXPECT_TRUE(read()) << "written again with the new state";
  }
}

TEST_F(FaceCache, DamagedRecordsArePassedOver) {
  gemrt::write_face_cache(record_, "HOME=/h;", files(), {font_});
  const std::string good = get(record_);
  ASSERT_TRUE(read());
  struct Damage {
    const char* what;
    std::string text;
  } damages[] = {
      {"empty", ""},
      {"torn", good.substr(0, good.size() / 2)},
      {"without its last byte", good.substr(0, good.size() - 1)},
      {"a face edited", [&] {
         std::string t = good;
         // The replacement has the same length, so only the content differs. Were the text not
         // found, replace would throw and the test would fail instead of passing on an undamaged
         // record.
         t.replace(t.find(".other"), 6, ".OTHER");
         return t;
       }()},
      {"another version", [&] {
         std::string t = good;
         t.replace(t.find(" 1\n"), 3, " 2\n");
         return t;
       }()},
      {"not a record", std::string("\0\xff garbage\n", 11)},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    put(record_, d.text);
    EXPECT_FALSE(read());
  }
}

// Runs at the same time each write the record while another reads it: every
// read finds a whole record, and no part file is left.
TEST_F(FaceCache, WritersAtTheSameTimeLeaveAWholeRecord) {
  // Written before the first fork, since the reader below would count a record that is not there
  // yet as torn.
  gemrt::write_face_cache(record_, "HOME=/h;", files(), {font_});
  std::vector<pid_t> writers;
  for (int w = 0; w < 6; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < 200; ++i) gemrt::write_face_cache(record_, "HOME=/h;", files(), {font_});
      // _exit keeps the child from running the test program's exit handlers or flushing output
      // buffers copied from the parent.
      _exit(0);
    }
    writers.push_back(pid);
  }
  int torn = 0;
  // Failures are counted and checked only after the waits, so the children are reaped before
  // TearDown removes their folder.
  for (int i = 0; i < 400; ++i) torn += !read();
  for (const pid_t pid : writers) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(torn, 0);
  EXPECT_TRUE(read());
  for (const auto& entry : fs::directory_iterator(fs::path(record_).parent_path()))
    EXPECT_EQ(entry.path().filename(), "face-files");
}

// The faces are fontconfig's whatever the record held: a damaged one is
// written again, and the next look-up takes it.
TEST_F(FaceCache, TheFacesStayFontconfigsThroughADamagedRecord) {
  const char* old_cache = std::getenv("XDG_CACHE_HOME");
  // Copied because setenv may invalidate what getenv returned; the pointer then serves only to
  // tell an unset variable from an empty one.
  const std::string saved = old_cache ? old_cache : "";
  setenv("XDG_CACHE_HOME", (dir_ + "/cache").c_str(), 1);
  ASSERT_EQ(gemrt::face_cache_path(), record_);
  fs::create_directories(fs::path(record_).parent_path());
  // Names a false file for face 8 with a sum that should not match. If it were taken, the look-up
  // below would return Bad.ttf.
  put(record_, "gemkit face files 1\nface\t8\t/nowhere/Bad.ttf\nsum 0\n");
  gemrt::set_outline_font_folder("");  // forgets the files found so far
  const std::string bold = gemrt::outline_face_file(8);
  EXPECT_NE(bold.find("/LiberationSans-Bold.ttf"), std::string::npos) << bold;
  EXPECT_NE(get(record_).find("\t" + bold + "\n"), std::string::npos) << "written again";
  // Without forgetting again, the second look-up could be answered from memory.
  gemrt::set_outline_font_folder("");
  EXPECT_EQ(gemrt::outline_face_file(8), bold);
  if (old_cache) setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CACHE_HOME");
  // Comes after the variable is restored, so that later tests look their faces up afresh under the
  // usual cache folder.
  gemrt::set_outline_font_folder("");
}

}  // namespace
