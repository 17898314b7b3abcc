// Every console program's outputs and inputs: what they refuse to write
// over, what a failed write leaves, how they find files, and standard
// output that cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "format/metafile/description.h"
#include "tests/output_files/scratch_files.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using output_test::files_in;
using output_test::fresh_dir;
using output_test::make_socket_node;
using gemkit_test::built_program;
using gemkit_test::read_file;
using gemkit_test::run_program;
using gemkit_test::RunResult;
using gemkit_test::write_file;

const std::string kSamples = GEMKIT_SAMPLES_DIR;

// A shell command line, stopped after two minutes (a program held by its
// input would wait for ever; a loaded machine is slow, not held); its exit
// status.
int shell(const std::string& command) {
  const int status = std::system(("timeout 120 sh -c '" + command + "'").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder holding a metafile and a resource file to write next to.
struct Inputs {
  std::string dir;
  Inputs(const std::string& name) : dir(fresh_dir(name)) {
    fs::copy_file(kSamples + "/metafiles/DUCK.GEM", dir + "/DUCK.GEM");
    fs::copy_file(kSamples + "/resources/FREEMEM.RSC", dir + "/FREEMEM.RSC");
  }
};

// The programs that write one output named by -o, and their input.
struct Writer {
  const char* program;
  std::vector<std::string> before_output;
  const char* input;
};
const Writer kWriters[] = {
    {"cli/mfplay", {}, "DUCK.GEM"},
    {"cli/rscview", {}, "FREEMEM.RSC"},
    {"cli/mf2src", {}, "DUCK.GEM"},
};

RunResult run_writer(const Writer& w, const std::string& output, const std::string& dir) {
  std::vector<std::string> args = w.before_output;
  args.insert(args.end(), {"-o", output, w.input});
  return run_program(built_program(w.program), args, {}, dir);
}

TEST(ProgramOutputs, TargetsThatAreNoFileToReplaceAreRefused) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.program);
    Inputs in("refused");
    const std::string dir = in.dir;
    fs::create_directories(dir + "/EMPTY");
    ASSERT_EQ(::mkfifo((dir + "/FIFO").c_str(), 0644), 0);
    // A reader, so that a program that wrongly writes into the pipe does
    // not wait for one.
    const int reader = ::open((dir + "/FIFO").c_str(), O_RDONLY | O_NONBLOCK);
    write_file(dir + "/LOCKED.PNG", std::string_view("kept"));
    ::chmod((dir + "/LOCKED.PNG").c_str(), 0444);
    make_socket_node(dir + "/NODE");
    fs::create_symlink(w.input, dir + "/LINK");
    fs::create_hard_link(dir + "/" + w.input, dir + "/HARD");
    const struct {
      std::string output, message;
    } cases[] = {
        {"EMPTY", "cannot write EMPTY: a folder, not a regular file"},
        {"FIFO", "cannot write FIFO: not a regular file"},
        {"NODE", "cannot write NODE: not a regular file"},
        {"LOCKED.PNG", "cannot write LOCKED.PNG: access denied (the file is read-only)"},
        {w.input, std::string("cannot write ") + w.input + ": it is an input of this run"},
        {"LINK", "cannot write LINK: it is an input of this run"},
        {"HARD", "cannot write HARD: it is an input of this run"},
    };
    for (const auto& c : cases) {
      const RunResult r = run_writer(w, c.output, dir);
      EXPECT_EQ(r.status, 1) << c.output;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    ::close(reader);
    EXPECT_TRUE(fs::is_directory(dir + "/EMPTY"));
    EXPECT_EQ(read_file(dir + "/LOCKED.PNG"), "kept");
    EXPECT_EQ(read_file(dir + "/" + w.input), read_file(dir + "/HARD"));
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"DUCK.GEM", "EMPTY", "FIFO", "FREEMEM.RSC", "HARD",
                                                       "LINK", "LOCKED.PNG", "NODE"}));
  }
}

TEST(ProgramOutputs, AnImageThePictureShowsIsNotReplaced) {
  Inputs in("image");
  fs::copy_file(kSamples + "/metafiles/DUCK.IMG", in.dir + "/DUCK.IMG");
  ::chmod((in.dir + "/DUCK.IMG").c_str(), 0644);  // writable: only its being shown protects it
  const std::string before = read_file(in.dir + "/DUCK.IMG");
  const RunResult r = run_program(built_program("cli/mfplay"), {"-o", "duck.img", "DUCK.GEM"}, {}, in.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write duck.img: it is an input of this run"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(in.dir + "/DUCK.IMG"), before);
  EXPECT_EQ(files_in(in.dir), (std::vector<std::string>{"DUCK.GEM", "DUCK.IMG", "FREEMEM.RSC"}));
}

TEST(ProgramOutputs, AWriteFailingPartWayKeepsTheOldFile) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.program);
    Inputs in("partway");
    const std::string old(5000, 'o');
    write_file(in.dir + "/OUT", old);
    ::chmod((in.dir + "/OUT").c_str(), 0640);
    // One 1024-byte block: every output here is larger. The signal is the
    // program's to handle.
    const int status = shell("cd " + in.dir + " && ulimit -f 1 && " + built_program(w.program) +
                             " -o OUT " + w.input + " 2> err.txt");
    EXPECT_EQ(status, 1);
    EXPECT_NE(read_file(in.dir + "/err.txt").find("cannot write OUT: File too large"), std::string::npos)
        << read_file(in.dir + "/err.txt");
    EXPECT_EQ(read_file(in.dir + "/OUT"), old);
    EXPECT_EQ(files_in(in.dir), (std::vector<std::string>{"DUCK.GEM", "FREEMEM.RSC", "OUT", "err.txt"}));

    // A write that succeeds replaces it and keeps its mode.
    const RunResult r = run_writer(w, "OUT", in.dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(read_file(in.dir + "/OUT"), old);
    struct stat st;
    ASSERT_EQ(::stat((in.dir + "/OUT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
}

TEST(ProgramOutputs, ATranslationEndedBySignalLeavesNoTemporary) {
  // 400,000 polylines: a translation long enough to be stopped half way.
  const std::vector<uint8_t> small =
      build_metafile("header\nvsl_type ints 1\n" + [] {
        std::string lines;
        for (int i = 0; i < 1000; ++i) lines += "v_pline pts 1 2 3 4 5 6\n";
        return lines;
      }() + "end\n");
  // Header (15 words), a first record of 5 words, then the polylines, then
  // the end mark: the polylines repeated make the large picture.
  const size_t head = 30 + 10, end_mark = small.size() - 2;
  std::vector<uint8_t> big(small.begin(), small.begin() + head);
  for (int copy = 0; copy < 400; ++copy) big.insert(big.end(), small.begin() + head, small.begin() + end_mark);
  big.insert(big.end(), small.begin() + end_mark, small.end());
  for (int signal_number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal_number);
    const std::string dir = fresh_dir("killed" + std::to_string(signal_number));
    write_file(dir + "/BIG.GEM", big);
    write_file(dir + "/BIG.C", std::string_view("old"));
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const std::string program = built_program("cli/mf2src");
      ::execl(program.c_str(), program.c_str(), "BIG.GEM", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Stopped as soon as its temporary (any new file) is there. A loaded
    // machine may take long to start it, so the wait ends on the file, on
    // the translation's end, or after a minute.
    bool seen = false, ended = false;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!seen && !ended && std::chrono::steady_clock::now() < deadline) {
      seen = files_in(dir).size() > 2;
      if (!seen) ended = ::waitpid(pid, &status, WNOHANG) == pid;
      if (!seen && !ended) ::usleep(100);
    }
    if (!ended) {
      ::kill(pid, signal_number);
      ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(seen || ended) << "mf2src made no file within a minute";
    if (!WIFSIGNALED(status)) GTEST_SKIP() << "the translation ended before it could be stopped";
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"BIG.C", "BIG.GEM"}));
    EXPECT_EQ(read_file(dir + "/BIG.C"), "old");
  }
}

TEST(ProgramOutputs, PicturesGoToStandardOutputWithADash) {
  Inputs in("dash");
  for (const Writer& w : kWriters) {
    if (std::string(w.program) == "cli/mf2src") continue;
    SCOPED_TRACE(w.program);
    const RunResult r = run_writer(w, "-", in.dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 4), "\x89PNG");
  }
  EXPECT_EQ(files_in(in.dir), (std::vector<std::string>{"DUCK.GEM", "FREEMEM.RSC"}));
}

TEST(ProgramOutputs, StandardOutputThatCannotBeWrittenFailsTheRun) {
  if (const std::string problem = gemkit_test::full_device_problem(); !problem.empty())
    GTEST_SKIP() << problem;
  Inputs in("full");
  const struct {
    std::string command, message;
  } cases[] = {
      {built_program("cli/rscview") + " --list FREEMEM.RSC", "rscview: cannot write standard output: No space left on device"},
      {built_program("cli/mfplay") + " -o - DUCK.GEM", "mfplay: cannot write standard output: No space left on device"},
      {built_program("cli/rscview") + " -o - FREEMEM.RSC", "rscview: cannot write standard output: No space left on device"},
      {built_program("cli/mf2src") + " --help", "mf2src: cannot write standard output: No space left on device"},
      {built_program("cli/mf2src") + " --version", "mf2src: cannot write standard output: No space left on device"},
      {built_program("cli/mfplay") + " --help", "mfplay: cannot write standard output: No space left on device"},
      {built_program("cli/mfplay") + " --version", "mfplay: cannot write standard output: No space left on device"},
      {built_program("cli/mfbatch") + " --help", "mfbatch: cannot write standard output: No space left on device"},
      {built_program("cli/mfbatch") + " --version", "mfbatch: cannot write standard output: No space left on device"},
      {built_program("cli/mflist") + " DUCK.GEM", "mflist: error writing the listing"},
  };
  for (const auto& c : cases) {
    const int status = shell("cd " + in.dir + " && " + c.command + " > /dev/full 2> err.txt");
    EXPECT_NE(status, 0) << c.command;
    EXPECT_NE(read_file(in.dir + "/err.txt").find(c.message), std::string::npos)
        << c.command << ": " << read_file(in.dir + "/err.txt");
  }
}

// Every program finds a file by the same rule: the host path, else the DOS
// name with its drive, separators and case-insensitive lookup; a name that
// ends in a separator is no file.
TEST(ProgramInputs, EveryProgramFindsFilesTheSameWay) {
  Inputs in("names");
  fs::create_directories(in.dir + "/SUB");
  const std::string dos_dir = "C:" + in.dir;
  const struct {
    std::string name;
    bool found;
  } names[] = {
      {"duck.gem", true},
      {"SUB/../Duck.Gem", true},
      {"SUB\\..\\DUCK.GEM", true},
      {dos_dir + "/duck.gem", true},
      {"C:" + std::string(in.dir).replace(0, 0, "") + "\\DUCK.GEM", true},
      {"DUCK.GEM\\", false},
      {"DUCK.GEM/.", false},
      {"DUCK.GEM/", false},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    const RunResult list = run_program(built_program("cli/mflist"), {n.name}, {}, in.dir);
    const RunResult translate = run_program(built_program("cli/mf2src"), {"-o", "-", n.name}, {}, in.dir);
    const RunResult play = run_program(built_program("cli/mfplay"), {"-o", "-", n.name}, {}, in.dir);
    if (n.found) {
      EXPECT_EQ(list.status, 0) << list.err;
      EXPECT_EQ(translate.status, 0) << translate.err;
      EXPECT_EQ(play.status, 0) << play.err;
    } else {
      EXPECT_EQ(list.status, 1);
      EXPECT_NE(list.err.find("(error 3)"), std::string::npos) << list.err;
      EXPECT_EQ(translate.status, 1);
      EXPECT_NE(translate.err.find("path not found"), std::string::npos) << translate.err;
      EXPECT_EQ(play.status, 1);
      EXPECT_NE(play.err.find("path not found"), std::string::npos) << play.err;
    }
  }
  const RunResult view = run_program(built_program("cli/rscview"), {"--list", "freemem.rsc"}, {}, in.dir);
  EXPECT_EQ(view.status, 0) << view.err;
  // The output of a found name lies beside the file as it was found.
  EXPECT_EQ(run_program(built_program("cli/mf2src"), {"duck.gem"}, {}, in.dir).status, 0);
  EXPECT_TRUE(fs::exists(in.dir + "/DUCK.C"));
}

TEST(ProgramInputs, APipeWithoutWriterNeverHoldsTheProgram) {
  Inputs in("fifo");
  ASSERT_EQ(::mkfifo((in.dir + "/PIPE.GEM").c_str(), 0644), 0);
  const struct {
    std::string command, message;
  } cases[] = {
      {built_program("cli/mflist") + " PIPE.GEM", "mflist: cannot read PIPE.GEM (error 25)."},
      {built_program("cli/mf2src") + " -o - PIPE.GEM", "cannot read PIPE.GEM: not a regular file (a pipe)"},
      {built_program("cli/mfplay") + " -o OUT.PNG PIPE.GEM", "cannot read PIPE.GEM: not a regular file (a pipe)"},
      {built_program("cli/rscview") + " --list PIPE.GEM", "cannot read PIPE.GEM: not a regular file (a pipe)"},
  };
  for (const auto& c : cases) {
    const int status = shell("cd " + in.dir + " && " + c.command + " > out.txt 2> err.txt");
    EXPECT_GT(status, 0) << c.command;  // not the timeout's 124 alone: a message
    EXPECT_NE(status, 124) << c.command << " was held";
    EXPECT_NE(read_file(in.dir + "/err.txt").find(c.message), std::string::npos)
        << c.command << ": " << read_file(in.dir + "/err.txt");
  }
}

// Standard output into a file under the file-size limit: the write fails,
// the program says so and ends with its failure status, never killed by
// SIGXFSZ with the output cut and nothing said.
TEST(ProgramOutputs, StandardOutputUnderTheFileSizeLimitFailsTheRunWithAMessage) {
  Inputs in("size_limit");
  const struct {
    std::string command, message;
    int status;
  } cases[] = {
      {built_program("cli/mf2src") + " -o - DUCK.GEM", "mf2src: cannot write standard output: File too large", 1},
      {built_program("cli/mfplay") + " -o - DUCK.GEM", "mfplay: cannot write standard output: File too large", 1},
      {built_program("cli/rscview") + " --list FREEMEM.RSC", "rscview: cannot write standard output: File too large", 1},
      {built_program("cli/mflist") + " DUCK.GEM", "mflist: error writing the listing", 3},
  };
  for (const auto& c : cases) {
    // The error stream through a pipe, which no file-size limit stops.
    shell("cd " + in.dir + " && (prlimit --fsize=100 " + c.command +
          " 2>&1 > out.txt; echo $? > status.txt) | cat > err.txt");
    EXPECT_EQ(read_file(in.dir + "/status.txt"), std::to_string(c.status) + "\n") << c.command;
    EXPECT_NE(read_file(in.dir + "/err.txt").find(c.message), std::string::npos)
        << c.command << ": " << read_file(in.dir + "/err.txt");
  }
}

TEST(ProgramMessages, NameTheFileOnce) {
  Inputs in("messages");
  const RunResult r =
      run_program(built_program("cli/rscview"), {"-o", "NO/SUCH/X.PNG", "FREEMEM.RSC"}, {}, in.dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "rscview: cannot create NO/SUCH/X.PNG: No such file or directory\n");
  // An SVG that cannot be written (past the file-size limit) is said once.
  shell("cd " + in.dir + " && (prlimit --fsize=100 " + built_program("cli/mfplay") +
        " -o X.SVG DUCK.GEM 2>&1; echo $? > status.txt) | cat > err.txt");
  EXPECT_EQ(read_file(in.dir + "/status.txt"), "1\n");
  const std::string said = read_file(in.dir + "/err.txt");
  const std::string message = "X.SVG: the SVG file could not be written (File too large); no file kept\n";
  ASSERT_NE(said.find(message), std::string::npos) << said;
  EXPECT_EQ(said.find(message), said.rfind(message)) << said;
}

}  // namespace
