// The start-up as a user meets it: GEM's console messages and status 0 when
// the runtime cannot start, and a scripted run of a small program that
// waits for keys, including a script that runs out or does not parse.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <png.h>

// Declared here because POSIX leaves that to the program; run() walks it to build the child's
// environment.
extern char** environ;

namespace {

// What one run of the probe left behind. Both strings are read from files after the program has
// ended, so they hold its whole output.
struct ProgramRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out, err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test works in a folder named after the process id and the test, so tests running at the
// same time in separate processes do not overwrite each other's scripts and captured output.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("startup_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string file(const std::string& name) { return (dir_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to a program.
    std::ofstream(file(name)) << text;
    return file(name);
  }

  // Runs the probe with the environment of this process, less every GEM_*
  // setting and less the display unless `keep_display`, plus `settings`.
  ProgramRun run(const std::map<std::string, std::string>& settings, bool keep_display = false) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      // With start position 0, rfind can match only at the start of the entry, so this is a prefix
      // test. XDG_RUNTIME_DIR goes even when the display is kept.
      if (entry.rfind("GEM_", 0) == 0 || entry.rfind("XDG_RUNTIME_DIR=", 0) == 0) continue;
      if (!keep_display && (entry.rfind("DISPLAY=", 0) == 0 ||
                            entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                            entry.rfind("SDL_VIDEODRIVER=", 0) == 0)) {
        continue;
      }
      env.push_back(entry);
    }
    // Added after the filtering, so a setting replaces an inherited one that was dropped:
    // {"DISPLAY", ":1999"} becomes the only DISPLAY entry of a run without `keep_display`.
    for (const auto& [name, value] : settings) env.push_back(name + "=" + value);
    std::vector<char*> envp;
    // The pointers lead into the strings of `env`, so `env` must not change from here until execve
    // has copied them. The null pointer ends the list.
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string out_path = file("stdout"), err_path = file("stderr");
    // execve wants writable char pointers, so the literals are copied into arrays. The probe
    // counts two arguments and prints "args 2 extra".
    char arg0[] = STARTUP_PROBE;
    char arg1[] = "extra";
    char* argv[] = {arg0, arg1, nullptr};
    pid_t pid = ::fork();
    if (pid == 0) {
      // Output goes to files, not pipes: the parent can wait first and read afterwards, and no
      // full pipe can block the child.
      int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::alarm(60);  // a program that hangs fails the test instead of stalling it
      ::execve(STARTUP_PROBE, argv, envp.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ProgramRun result;
    // A signal gives -1, including the SIGALRM of alarm(60), which stays armed across execve. A
    // failed exec shows as 127.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(out_path);
    result.err = slurp(err_path);
    return result;
  }

  std::filesystem::path dir_;
};

// Compared with the whole of standard output, so the CR LF in the middle and the missing line end
// after the last word both count.
const char kNoAes[] = "GEMAES not present in memory.\r\nExecution terminated.";

}  // namespace

TEST_F(Startup, WithoutInputOrDisplayGemIsNotPresentAndTheStatusIsZero) {
  // GEM's own message on the console, and on the error stream one line of
  // how to run headless: none of what the window system's libraries say
  // while they look for a display.
  const std::string name = std::filesystem::path(STARTUP_PROBE).filename().string();
  // The messages name the program by its file name without the folder, once as the prefix and once
  // in the suggested command.
  const std::string no_display = name + ": no display to open a window on; to run without one: "
                                 "GEM_DISPLAY=headless GEM_SCRIPT=FILE " + name + " (see gemkit(3))\n";
  struct {
    const char* why;
    std::map<std::string, std::string> settings;
    std::string err;
  } cases[] = {
      {"headless without a script", {{"GEM_DISPLAY", "headless"}},
       name + ": a headless run takes its input from a script: GEM_SCRIPT=FILE " + name + " (see gemkit(3))\n"},
      {"a window without a display", {{"GEM_DISPLAY", "window"}}, no_display},
      {"no display and no choice", {}, no_display},
      {"a Wayland display that is not there, without XDG_RUNTIME_DIR",
       {{"GEM_DISPLAY", "window"}, {"WAYLAND_DISPLAY", "gemkit-no-such-display"}}, no_display},
      {"an X display that is not there", {{"DISPLAY", ":1999"}}, no_display},
  };
  // The checks are EXPECTs labelled with `why`, so one failing case is identified and the later
  // ones still run.
  for (const auto& c : cases) {
    ProgramRun r = run(c.settings);
    EXPECT_EQ(r.status, 0) << c.why;
    EXPECT_EQ(r.out, kNoAes) << c.why;
    EXPECT_EQ(r.err, c.err) << c.why;
  }
}

TEST_F(Startup, ScriptedRunGetsItsKeysAndEndsWithStatusZeroAndTheSnapshot) {
  std::string script = write("keys.script", "# two keys\nkey a\nwait 10\nkey Esc\n");
  std::string snapshot = file("shot.png");
  // No display and no choice, but a script: the run goes headless.
  ProgramRun r = run({{"GEM_SCRIPT", script}, {"GEM_SNAPSHOT", snapshot}, {"GEM_SCREEN", "320x200"}});
  // The probe returns 7 on Esc; a 0 here shows that this result does not become the process
  // status.
  EXPECT_EQ(r.status, 0) << r.err;
  // The script's comment line and its wait print nothing: only the two keys reach the probe.
  EXPECT_EQ(r.out, "args 2 extra\nkey 1E61\nkey 011B\n");
  png_image png{};
  // libpng wants the version set before the read begins. The output format is chosen between begin
  // and finish, because PNG_IMAGE_SIZE depends on it: 320 x 200 x 3 = 192000 bytes.
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, snapshot.c_str())) << png.message;
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
  // A row stride of 0 means rows packed without padding, which the index below relies on.
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(png.width, 320u);
  EXPECT_EQ(png.height, 200u);
  // The probe's red pixel at (1, 2): 2 * 320 + 1 = 641 pixels come before it, so its bytes start
  // at 1923.
  const png_byte* red = &rgb[(2 * 320 + 1) * 3];
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 0);
  const png_byte* white = &rgb[0];
  // The green byte of the pixel at (0, 0), which the probe never draws; red would have 0 here.
  EXPECT_EQ(white[1], 255);
}

TEST_F(Startup, ScriptThatRunsOutStopsTheProgramWithAMessage) {
  std::string script = write("short.script", "key a\n");
  ProgramRun r = run({{"GEM_DISPLAY", "headless"}, {"GEM_SCRIPT", script}});
  EXPECT_NE(r.status, 0);
  // The key before the end of the script must still be reported; the probe flushes after each
  // line, so it is in the file however the run is stopped.
  EXPECT_EQ(r.out, "args 2 extra\nkey 1E61\n");
  EXPECT_EQ(r.err, script + ": the input script has run out while the program waits for input\n");
}

TEST_F(Startup, BadSettingsAndBadScriptsStopBeforeTheProgramRuns) {
  // The mistake is in the second line. Since no output is expected, the valid first key must not
  // reach the probe either: the whole script is checked before the program starts.
  std::string bad = write("bad.script", "key a\nkey Foo\n");
  // The GEM_SCREEN case also names the bad script, yet its message speaks only of the size, so
  // that setting has to be rejected before the script is.
  struct {
    std::map<std::string, std::string> settings;
    std::string message;
  } cases[] = {
      {{{"GEM_DISPLAY", "headless"}, {"GEM_SCRIPT", bad}}, bad + ":2: unknown key 'Foo'\n"},
      {{{"GEM_DISPLAY", "headless"}, {"GEM_SCRIPT", file("missing.script")}},
       file("missing.script") + ": cannot open the input script: No such file or directory\n"},
      {{{"GEM_SCREEN", "640by480"}, {"GEM_SCRIPT", bad}},
       "GEM_SCREEN=640by480: expected WIDTHxHEIGHT, each 32 to 8192 pixels (such as 640x480)\n"},
      {{{"GEM_DISPLAY", "vga"}}, "GEM_DISPLAY=vga: expected window or headless\n"},
  };
  for (const auto& c : cases) {
    ProgramRun r = run(c.settings);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_EQ(r.err, c.message);
  }
}

TEST_F(Startup, WindowRunUnderXTakesTheScriptAndStopsWhenItRunsOut) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test suite runs under Xvfb)";
  std::string script = write("keys.script", "key ctrl-c\nkey Esc\n");
  // A display and no choice: a window.
  ProgramRun r = run({{"GEM_SCRIPT", script}}, true);
  EXPECT_EQ(r.status, 0) << r.err;
  // Ctrl-C arrives as an ordinary key, 2E03, and does not interrupt the program, which goes on to
  // read Esc.
  EXPECT_EQ(r.out, "args 2 extra\nkey 2E03\nkey 011B\n");

  std::string short_script = write("short.script", "key a\n");
  // Even with a window open, the run does not turn to live input when the script ends; it stops
  // with the headless run's message.
  r = run({{"GEM_DISPLAY", "window"}, {"GEM_SCRIPT", short_script}}, true);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "args 2 extra\nkey 1E61\n");
  EXPECT_EQ(r.err, short_script + ": the input script has run out while the program waits for input\n");
}

TEST_F(Startup, SnapshotThatCannotBeWrittenFailsTheRun) {
  std::string script = write("keys.script", "key Esc\n");
  ProgramRun r = run({{"GEM_SCRIPT", script}, {"GEM_SNAPSHOT", "/nonexistent-folder/shot.png"}});
  EXPECT_EQ(r.status, 1);
  // The probe runs to its end first; only the snapshot afterwards turns the status into 1.
  EXPECT_EQ(r.out, "args 2 extra\nkey 011B\n");
  EXPECT_NE(r.err.find("cannot create /nonexistent-folder/shot.png"), std::string::npos) << r.err;
}
