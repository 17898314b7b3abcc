// The options a program's parser accepts, as data. The parser looks every
// argument up in its program's table, and the help test checks that the
// program's --help names each entry, so an option cannot be accepted without
// being documented (or documented without being accepted).
#pragma once
#include <cstring>
#include <span>

struct OptionSpec {
  const char* name;  // as typed: "--kind", "-o"
  int id;            // the program's own code for the option
  bool takes_value;
  // The value may also follow in the same word: "--kind=c" for a long
  // option, "-oFILE" for a short one.
  bool value_attached = false;
};

// The entry that `arg` names, or null. `attached` is set to the value given
// in the same word, or null when the value (if any) is the next word.
inline const OptionSpec* find_option(std::span<const OptionSpec> table, const char* arg,
                                     const char** attached) {
  *attached = nullptr;
  for (const OptionSpec& option : table) {
    const size_t length = std::strlen(option.name);
    if (std::strncmp(arg, option.name, length) != 0) continue;
    if (arg[length] == '\0') return &option;
    if (!option.takes_value || !option.value_attached) continue;
    const bool is_long = option.name[1] == '-';
    if (is_long && arg[length] == '=') {
      *attached = arg + length + 1;
      return &option;
    }
    if (!is_long) {
      *attached = arg + length;
      return &option;
    }
  }
  return nullptr;
}
