// The shared output file: refusals, the temporary, modes, and the signals
// that must not leave a temporary behind.
#include "dos/output_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/output_files/scratch_files.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using output_test::files_in;
using output_test::fresh_dir;
using output_test::make_socket_node;
using gemkit_test::read_file;
using gemkit_test::write_file;

// Checks how an output file replaces its target: `open` refuses or starts a temporary, `write`
// fills it, and `commit` puts it in the target's place while `discard` drops it. The tests prepare
// files on disk, drive one `OutputFile` through those calls in that order, then compare contents,
// modes and the folder's listing, where a forgotten temporary would show. Cases that raise signals
// or lower a process limit run in a forked child, which reports through its wait status while the
// parent inspects the files left behind.
mode_t mode_of(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(OutputFile, WritesATemporaryAndRenamesItOnlyWhenComplete) {
  const std::string dir = fresh_dir("complete");
  const std::string target = write_file(dir + "/OUT.TXT", std::string_view("old"));
  ::chmod(target.c_str(), 0640);
  OutputFile out;
  std::string error;
  ASSERT_TRUE(out.open(target, error)) << error;
  ASSERT_TRUE(out.write("new text", 8));
  // Until the commit the target is untouched; the temporary lies beside it.
  EXPECT_EQ(read_file(target), "old");
  // Two entries are the old target and the temporary; the listing after the commit has one again.
  EXPECT_EQ(files_in(dir).size(), 2u);
  ASSERT_TRUE(out.commit(error)) << error;
  EXPECT_EQ(read_file(target), "new text");
  EXPECT_EQ(mode_of(target), 0640u);  // the replaced file's mode
  EXPECT_EQ(files_in(dir), std::vector<std::string>{"OUT.TXT"});

  // Given up: the old contents stay, nothing else is left.
  OutputFile dropped;
  ASSERT_TRUE(dropped.open(target, error)) << error;
  dropped.write("lost", 4);
  dropped.discard();
  EXPECT_EQ(read_file(target), "new text");
  EXPECT_EQ(files_in(dir), std::vector<std::string>{"OUT.TXT"});
}

TEST(OutputFile, NewFileGetsTheModeTheUmaskGives) {
  const std::string dir = fresh_dir("newmode");
  // The umask belongs to the whole process, so it is fixed here, whatever the caller's was, and
  // put back after the commit: 0666 without the bits of 022 is 0644.
  const mode_t old_mask = ::umask(022);
  OutputFile out;
  std::string error;
  ASSERT_TRUE(out.open(dir + "/NEW.TXT", error)) << error;
  out.write("x", 1);
  ASSERT_TRUE(out.commit(error)) << error;
  ::umask(old_mask);
  EXPECT_EQ(mode_of(dir + "/NEW.TXT"), 0644u);
}

TEST(OutputFile, RefusesWhatItMustNotReplace) {
  const std::string dir = fresh_dir("refusals");
  fs::create_directories(dir + "/FOLDER");
  const std::string input = write_file(dir + "/IN.GEM", std::string_view("input"));
  fs::create_symlink("IN.GEM", dir + "/LINK.GEM");
  // A hard link shares the input's inode under an unrelated name, so comparing paths, even
  // resolved ones, would not recognise it.
  fs::create_hard_link(input, dir + "/HARD.GEM");
  const std::string locked = write_file(dir + "/LOCKED.TXT", std::string_view("locked"));
  ::chmod(locked.c_str(), 0444);
  ASSERT_EQ(::mkfifo((dir + "/FIFO").c_str(), 0644), 0);
  fs::create_symlink("NOWHERE", dir + "/DANGLING");
  make_socket_node(dir + "/NODE");
  const int fd = ::open(input.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // The input is registered by descriptor, not by name, yet IN.GEM, LINK.GEM and HARD.GEM must all
  // be refused. The descriptor stays open until the cases are done.
  output_protect_input(fd);
  const struct {
    std::string target, message;
  } cases[] = {
      {dir + "/FOLDER", "a folder, not a regular file"},
      {dir + "/FOLDER/", "names a folder"},
      {dir + "/FIFO", "not a regular file"},
      {dir + "/NODE", "not a regular file"},
      {dir + "/LOCKED.TXT", "access denied (the file is read-only)"},
      {dir + "/IN.GEM", "is an input of this run"},
      {dir + "/LINK.GEM", "is an input of this run"},
      {dir + "/HARD.GEM", "is an input of this run"},
      {dir + "/DANGLING", "a symbolic link to nothing"},
      {dir + "/NO/SUCH/DIR/X", "cannot create " + dir + "/NO/SUCH/DIR/X"},
  };
  for (const auto& c : cases) {
    OutputFile out;
    std::string error;
    EXPECT_FALSE(out.open(c.target, error)) << c.target;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  ::close(fd);
  EXPECT_EQ(read_file(input), "input");
  EXPECT_EQ(read_file(locked), "locked");
  EXPECT_EQ(mode_of(locked), 0444u);
  // Exactly the eight entries made above: a refused `open` leaves no temporary either.
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{"DANGLING", "FIFO", "FOLDER", "HARD.GEM", "IN.GEM",
                                                     "LINK.GEM", "LOCKED.TXT", "NODE"}));
}

TEST(OutputFile, ThroughASymbolicLinkTheFileItNamesIsReplaced) {
  const std::string dir = fresh_dir("through_link");
  write_file(dir + "/REAL.TXT", std::string_view("old"));
  fs::create_symlink("REAL.TXT", dir + "/LINK.TXT");
  OutputFile out;
  std::string error;
  ASSERT_TRUE(out.open(dir + "/LINK.TXT", error)) << error;
  out.write("new", 3);
  ASSERT_TRUE(out.commit(error)) << error;
  // A rename onto the link's own path would have turned LINK.TXT into a regular file and left
  // REAL.TXT old.
  EXPECT_TRUE(fs::is_symlink(dir + "/LINK.TXT"));
  EXPECT_EQ(read_file(dir + "/REAL.TXT"), "new");
}

TEST(OutputFile, TargetNameAtTheLengthLimitWorks) {
  const std::string dir = fresh_dir("long_name");
  // 253 letters and ".C" make 255 bytes, the longest name common Linux file systems take. A
  // temporary named by adding to the target's name would not fit.
  const std::string target = dir + "/" + std::string(255 - 2, 'n') + ".C";
  write_file(target, std::string_view("old"));
  OutputFile out;
  std::string error;
  ASSERT_TRUE(out.open(target, error)) << error;
  out.write("new", 3);
  ASSERT_TRUE(out.commit(error)) << error;
  EXPECT_EQ(read_file(target), "new");
}

// Runs `body` in a child process; its wait status.
template <class Body>
int in_child(Body body) {
  const pid_t pid = ::fork();
  // The child leaves by `_exit`, so it never returns into the remaining tests or runs the parent's
  // exit handlers. A failed EXPECT in it would be lost to the parent, so bodies report by exit
  // code.
  if (pid == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(OutputFile, SignalsThatEndTheProgramRemoveTheTemporary) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const std::string dir = fresh_dir("signal" + std::to_string(signal_number));
    const std::string target = write_file(dir + "/OUT.C", std::string_view("old"));
    // The signal ends the child without running destructors, so the removal cannot rely on
    // `OutputFile` going out of scope.
    const int status = in_child([&] {
      OutputFile out;
      std::string error;
      if (!out.open(target, error)) ::_exit(2);
      out.write("partial", 7);
      ::kill(::getpid(), signal_number);
      ::_exit(3);  // not reached: the signal ends the process
    });
    // The process must still die of the signal itself; exit codes 2 and 3 from the body fail here.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(files_in(dir), std::vector<std::string>{"OUT.C"});
    EXPECT_EQ(read_file(target), "old");
  }
}

TEST(OutputFile, FileSizeLimitIsAWriteError) {
  const std::string dir = fresh_dir("size_limit");
  const std::string target = write_file(dir + "/OUT.C", std::string_view("old"));
  const int status = in_child([&] {
    // Set in the child only, because a lowered hard limit could not ordinarily be raised again for
    // later tests.
    struct rlimit limit = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    OutputFile out;
    std::string error;
    if (!out.open(target, error)) ::_exit(2);
    const std::string block(8192, 'x');
    // The block is twice the limit of 4096 bytes. The result is ignored on purpose: `commit` must
    // report the earlier failure. Exit code 4 means it succeeded, 5 the expected message, 6
    // another one.
    out.write(block.data(), block.size());
    if (out.commit(error)) ::_exit(4);
    ::_exit(error.find("File too large") != std::string::npos ? 5 : 6);
  });
  // By default, passing the limit raises SIGXFSZ, which ends the process; a normal exit shows that
  // it became an error instead.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 5);
  EXPECT_EQ(files_in(dir), std::vector<std::string>{"OUT.C"});
  EXPECT_EQ(read_file(target), "old");
}

TEST(OutputFile, IgnoredHangupStaysIgnored) {
  // Run under nohup, a hangup must not end the program.
  const int status = in_child([] {
    ::signal(SIGHUP, SIG_IGN);
    // The hangup is already ignored when `open` runs, as under nohup, so handling set up from here
    // on must respect that. Exit code 0 means the commit still succeeded after the signal.
    OutputFile out;
    std::string error;
    if (!out.open(gemkit_test::scratch_path("nohup.txt"), error)) ::_exit(2);
    ::kill(::getpid(), SIGHUP);
    ::_exit(out.commit(error) ? 0 : 3);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
