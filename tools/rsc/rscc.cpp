// rscc: compiles a resource source into a PC GEM resource file.
//   rscc SOURCE.rsd -o OUTPUT.RSC [-h HEADER.H]
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "format/rsc/rsc_source.h"
#include "format/rsc/rsc_writer.h"
#include "cmdline/about.h"
#include "tools/rsc/rscc_options.h"

namespace {

// Compiles a resource source in one pass: main reads the text, parses it into one rsc::Source, and
// makes from that both the resource bytes and, if asked for, the C header. Each step runs only
// when the one before it succeeded, so a source that fails to parse or convert leaves existing
// outputs untouched. A bad command line ends with status 2, other failures with 1.
int usage() {
  std::cerr << gemkit_usage_text;
  return 2;
}

// Writes beside the target and renames, so a failed run leaves no partial file.
bool write_file(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    // Closing flushes the last buffered bytes, so a full disk may show up only now, before the
    // rename replaces the target.
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Makes the include guard from the file name alone: "out/demo-1.h" gives DEMO_1_H. Without a
// separator find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole path.
std::string guard_for(const std::string& path) {
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  std::string guard;
  for (char c : name)
    guard += std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(static_cast<unsigned char>(c))) : '_';
  return guard;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source_path, output_path, header_path;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const char* attached;
    const OptionSpec* option = find_option(rscc::kOptions, argv[i], &attached);
    // Must come before the branches below, which step to the next argument unchecked; that
    // argument is taken as the value even if it starts with a dash.
    if (option && option->takes_value && i + 1 >= argc) return usage();
    if (option && option->id == rscc::kOutput) output_path = argv[++i];
    else if (option && option->id == rscc::kHeader) header_path = argv[++i];
    else if (option && option->id == rscc::kHelp) return gemkit_print_help();
    else if (option && option->id == rscc::kVersion) return gemkit_print_version("rscc");
    else if (!arg.empty() && arg[0] != '-' && source_path.empty()) source_path = arg;
    else return usage();
  }
  if (source_path.empty() || output_path.empty()) return usage();

  std::ifstream in(source_path, std::ios::binary);
  if (!in) {
    std::cerr << "rscc: " << source_path << ": cannot open the file\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  rsc::Source source;
  std::string error;
  if (!rsc::parse_source(text.str(), source_path, source, error)) {
    std::cerr << "rscc: " << error << "\n";
    return 1;
  }
  std::vector<uint8_t> bytes;
  if (!rsc::write_resource(source, bytes, error)) {
    std::cerr << "rscc: " << source_path << ": " << error << "\n";
    return 1;
  }
  if (!write_file(output_path, std::string(bytes.begin(), bytes.end()))) {
    std::cerr << "rscc: " << output_path << ": cannot write the file\n";
    return 1;
  }
  // The resource is already in place by now, so a header that cannot be written gives status 1 but
  // leaves the new resource there.
  if (!header_path.empty() && !write_file(header_path, rsc::write_header(source, guard_for(header_path)))) {
    std::cerr << "rscc: " << header_path << ": cannot write the file\n";
    return 1;
  }
  return 0;
}
