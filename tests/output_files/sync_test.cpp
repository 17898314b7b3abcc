// Which outputs are synced to the disk: the ones that replace a file, whose
// old contents a crash could otherwise lose; never a new one.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "dos/output_file.h"
#include "tests/output_files/scratch_files.h"
#include "tests/support/test_files.h"

namespace {
int fsync_calls = 0;
}  // namespace

// Counts the process's syncs, then does them.
extern "C" int fsync(int fd) {
  ++fsync_calls;
  using Fsync = int (*)(int);
  static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  return real ? real(fd) : 0;
}

namespace {

int syncs_to_write(const std::string& target) {
  OutputFile out;
  std::string error;
  fsync_calls = 0;
  EXPECT_TRUE(out.open(target, error)) << error;
  EXPECT_TRUE(out.write("text", 4));
  EXPECT_TRUE(out.commit(error)) << error;
  return fsync_calls;
}

TEST(OutputFileSync, OnlyAFileThatReplacesAnotherIsSynced) {
  const std::string dir = output_test::fresh_dir("sync");
  const std::string target = dir + "/OUT.TXT";
  EXPECT_EQ(syncs_to_write(target), 0) << "a new file";
  EXPECT_EQ(syncs_to_write(target), 1) << "a file that replaces one";
  output_set_sync_each(false);
  EXPECT_EQ(syncs_to_write(target), 0) << "with syncs left to the program";
  output_set_sync_each(true);
}

}  // namespace
