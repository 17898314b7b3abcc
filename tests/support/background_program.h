// A program started in the background, for the tests that drive it while it
// runs (real X input in a window): it runs until it ends or the test is
// over, when it is killed.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace gemkit_test {

struct Background {
  std::vector<std::string> args;
  // "NAME=value" sets a variable, "NAME" alone removes it.
  std::vector<std::string> env;
  std::string cwd;  // empty: the test's own
  std::string out;  // files for standard output and error; empty: the test's own
  std::string err;
};

class BackgroundProgram {
 public:
  BackgroundProgram(const std::string& program, const Background& how);
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // Whether it has ended; its exit status (or 128 + signal) is then status().
  bool exited();
  int status() const { return status_; }
  // Waits until `ready` holds, checking it every 20 ms; false when `limit`
  // passes first, or when the program ends and `ready` still does not hold.
  bool wait_until(const std::function<bool()>& ready, std::chrono::milliseconds limit);
  // Waits for the end; the exit status, or -1 when `limit` passes first.
  int wait_exit(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  bool finished_ = false;
  int status_ = -1;
};

}  // namespace gemkit_test
