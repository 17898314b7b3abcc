// GRAVOLIN with the DOS layer's failure seam offered to the input script,
// so that a test arms a failure at the moment it chooses (the script line
// is played when the program next waits for input):
//
//   dos-fail SERVICE CODE [TIMES]   the next calls of open, create, close,
//                                   read, write, seek or delete fail with
//                                   the DOS error CODE
//   dos-short-write MAX [TIMES]     the next writes write at most MAX bytes
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/gravolin/gravolin.h"
#include "dos/dos.h"
#include "runtime/screen/input.h"
#include "startup.h"

namespace {

bool number(const std::string& word, int low, int high, int& value) {
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

bool fail_command(const std::vector<std::string>& words, std::string& error) {
  static const struct {
    const char* name;
    DosService service;
  } kServices[] = {{"open", DosService::Open},   {"create", DosService::Create},
                   {"close", DosService::Close}, {"read", DosService::Read},
                   {"write", DosService::Write}, {"seek", DosService::Seek},
                   {"delete", DosService::Delete}};
  int code = 0, times = 1;
  if (words.size() < 3 || words.size() > 4 || !number(words[2], 1, 255, code) ||
      (words.size() == 4 && !number(words[3], 1, 1000000, times))) {
    error = "needs a service, a DOS error code and maybe a count";
    return false;
  }
  for (const auto& s : kServices) {
    if (words[1] == s.name) {
      dos_inject_failure(s.service, static_cast<uint16_t>(code), times);
      return true;
    }
  }
  error = "no DOS service '" + words[1] + "'";
  return false;
}

bool short_write_command(const std::vector<std::string>& words, std::string& error) {
  int most = 0, times = 1;
  if (words.size() < 2 || words.size() > 3 || !number(words[1], 0, 65535, most) ||
      (words.size() == 3 && !number(words[2], 1, 1000000, times))) {
    error = "needs the most bytes a write writes and maybe a count";
    return false;
  }
  dos_inject_short_write(most, times);
  return true;
}

}  // namespace

extern "C" WORD gem_main(void) {
  gemrt::input_register_script_command("dos-fail", fail_command);
  gemrt::input_register_script_command("dos-short-write", short_write_command);
  return main_sequence();
}
