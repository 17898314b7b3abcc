/*
 * Starts a program with fork and exec and follows it by polling. The constructor runs on both
 * sides of the fork: the parent only keeps the process id, while the child sets up its output,
 * folder and environment and leaves with 127 if a step it checks fails. exited() reaps the child
 * once and stores its status; both waits go through it, and the destructor kills and reaps a child
 * not yet reaped.
 */
#include "tests/support/background_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace gemkit_test {

namespace {

bool redirect(const std::string& path, int fd) {
  if (path.empty()) return true;
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  return file >= 0 && dup2(file, fd) >= 0;
}

}  // namespace

BackgroundProgram::BackgroundProgram(const std::string& program, const Background& how) {
  const pid_t parent = getpid();
  pid_ = fork();
  // A failed fork leaves -1 here, which exited() reports as ended, with status -1.
  if (pid_ != 0) return;
  // Ends with the test process, however that ends, so that no program is
  // left holding the test's output open.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the parent died before prctl took effect, no signal would come; the changed parent id shows
  // it.
  if (getppid() != parent) _exit(127);
  if (!redirect(how.out, 1) || !redirect(how.err, 2)) _exit(127);
  if (!how.cwd.empty() && chdir(how.cwd.c_str()) != 0) _exit(127);
  for (const std::string& setting : how.env) {
    const size_t equals = setting.find('=');
    if (equals == std::string::npos) unsetenv(setting.c_str());
    else setenv(setting.substr(0, equals).c_str(), setting.c_str() + equals + 1, 1);
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : how.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

BackgroundProgram::~BackgroundProgram() {
  // kill(-1) would signal every process it may, and a reaped id may belong to another program.
  if (pid_ > 0 && !finished_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool BackgroundProgram::exited() {
  if (finished_) return true;
  if (pid_ <= 0) {
    finished_ = true;
    return true;
  }
  int status = 0;
  // WNOHANG makes waitpid return 0 while the child still runs.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  finished_ = true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool BackgroundProgram::wait_until(const std::function<bool()>& ready,
                                   std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ready()) return true;
    // One last check, since `ready` may have come true just before the program ended.
    if (exited()) return ready();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int BackgroundProgram::wait_exit(std::chrono::milliseconds limit) {
  return wait_until([this] { return exited(); }, limit) ? status_ : -1;
}

}  // namespace gemkit_test
