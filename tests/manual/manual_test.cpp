// Each program's --help is made from its manual page source at build time
// and its parser reads an option table. These tests hold the three
// together: the help names exactly the options of the table, says the same
// as the rendered page, and every page renders without a warning.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/mf2src/mf2src_options.h"
#include "cli/mfbatch/mfbatch_options.h"
#include "cli/mfplay/mfplay_options.h"
#include "cli/rscview/rscview_options.h"
#include "startup/startup_options.h"
#include "tests/support/test_files.h"
#include "tools/mkmeta/mkmeta_options.h"
#include "tools/rsc/rscc_options.h"

namespace {

using gemkit_test::run_program;
using gemkit_test::RunResult;

constexpr const char* kMan = "/usr/bin/man";

struct Program {
  std::string name;
  std::string path;
  std::set<std::string> options;  // what the program's parser accepts
  bool gem = false;               // a GEM program: the start-up answers
};

std::set<std::string> names_of(std::span<const OptionSpec> table) {
  std::set<std::string> names;
  for (const OptionSpec& option : table) names.insert(option.name);
  return names;
}

// The console programs with their parsers' tables, then the GEM programs
// that have a page, with the start-up's table.
const std::vector<Program>& programs() {
  static const std::vector<Program> list = [] {
    std::vector<Program> p = {
        {"mf2src", MF2SRC_PROGRAM, names_of(kMf2srcOptions)},
        {"mfplay", MFPLAY_PROGRAM, names_of(mfplay::kOptions)},
        {"rscview", RSCVIEW_PROGRAM, names_of(rscview::kOptions)},
        {"rscc", RSCC_PROGRAM, names_of(rscc::kOptions)},
        {"mkmeta", MKMETA_PROGRAM, names_of(mkmeta::kOptions)},
        {"mfbatch", MFBATCH_PROGRAM, names_of(mfbatch::kOptions)},
    };
    std::istringstream gem(GEM_PROGRAMS);
    std::string entry;
    while (std::getline(gem, entry, ',')) {
      const size_t equals = entry.find('=');
      if (equals == std::string::npos) continue;
      p.push_back({entry.substr(0, equals), entry.substr(equals + 1),
                   std::set<std::string>(std::begin(kStartupOptions), std::end(kStartupOptions)),
                   true});
    }
    return p;
  }();
  return list;
}

// The lines of `text` from the one after the line `title` up to the next
// line that does not begin with a blank (the next section), or the end.
std::vector<std::string> section(const std::string& text, const std::string& title) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (inside && !line.empty() && line[0] != ' ') break;
    if (inside) lines.push_back(line);
    if (line == title) inside = true;
  }
  return lines;
}

// The options that the term lines of an option section name: the words
// that begin with '-' at the start of a line and after ", ".
std::set<std::string> named_options(const std::vector<std::string>& lines) {
  std::set<std::string> names;
  for (const std::string& line : lines) {
    size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos && at + 1 < line.size() && line[at] == '-' &&
           line[at + 1] != ' ') {
      const size_t end = line.find_first_of(" ,", at);
      names.insert(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos || line.compare(end, 2, ", ") != 0) break;
      at = end + 2;
    }
  }
  return names;
}

// The words of `lines`, so that texts filled to different widths compare.
std::string words(const std::vector<std::string>& lines) {
  std::string all, word;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    while (in >> word) all += (all.empty() ? "" : " ") + word;
  }
  return all;
}

// The page as man shows it in plain ASCII, lines as wide as its paragraphs.
RunResult render(const std::string& page) {
  RunResult r = run_program(kMan, {"--warnings", "-E", "ascii", "-l", page}, {}, {},
                            {"LC_ALL=C", "MANWIDTH=1000", "MAN_KEEP_FORMATTING="});
  // Overstruck bold and underline, in case the formatter keeps them.
  std::string plain;
  for (char c : r.out) {
    if (c == '\b') {
      if (!plain.empty()) plain.pop_back();
    } else {
      plain += c;
    }
  }
  r.out = plain;
  return r;
}

std::string page_path(const std::string& name, int section_number = 1) {
  return std::string(GEMKIT_MAN_DIR) + "/man" + std::to_string(section_number) + "/" + name +
         "." + std::to_string(section_number);
}

TEST(Help, NamesExactlyTheOptionsTheParserAccepts) {
  for (const Program& program : programs()) {
    SCOPED_TRACE(program.name);
    const RunResult run = run_program(program.path, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("Usage: " + program.name, 0), 0u) << run.out;
    EXPECT_EQ(named_options(section(run.out, "Options:")), program.options) << run.out;
  }
}

TEST(Help, SaysWhatTheManualPageSays) {
  for (const Program& program : programs()) {
    SCOPED_TRACE(program.name);
    const RunResult help = run_program(program.path, {"--help"});
    const RunResult page = render(page_path(program.name));
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(words(section(help.out, "Options:")), words(section(page.out, "OPTIONS")));
    EXPECT_EQ(words(section(help.out, "Exit status:")), words(section(page.out, "EXIT STATUS")));
    // The usage: "Usage: " and the synopsis, filled onto indented lines.
    const std::string first = help.out.substr(0, help.out.find('\n'));
    std::vector<std::string> usage = section(help.out, first);
    usage.insert(usage.begin(), first.substr(7));
    EXPECT_EQ(words(section(page.out, "SYNOPSIS")), words(usage));
  }
}

TEST(Help, VersionNamesTheProgramAndTheToolkit) {
  for (const Program& program : programs()) {
    const RunResult run = run_program(program.path, {"--version"});
    EXPECT_EQ(run.status, 0) << program.name;
    EXPECT_EQ(run.out, program.name + " (gemkit) " GEMKIT_VERSION "\n");
  }
}

TEST(Help, FullOutputIsAnError) {
  if (const std::string problem = gemkit_test::full_device_problem(); !problem.empty())
    GTEST_SKIP() << problem;
  for (const Program& program : programs()) {
    const RunResult run =
        run_program("/bin/sh", {"-c", "'" + program.path + "' --help > /dev/full"});
    EXPECT_EQ(run.status, 1) << program.name;
  }
}

TEST(Help, BadCommandLinesShowTheUsageFromThePage) {
  for (const Program& program : programs()) {
    if (program.gem) continue;  // a GEM program takes its arguments as they come
    SCOPED_TRACE(program.name);
    const RunResult help = run_program(program.path, {"--help"});
    const RunResult run = run_program(program.path, {"--no-such-option", "A", "B", "C"});
    EXPECT_EQ(run.status, 2);
    const std::string usage = help.out.substr(0, help.out.find('\n'));
    const std::string pointer = "Try '" + program.name + " --help'";
    EXPECT_TRUE(run.err.find(usage) != std::string::npos ||
                run.err.find(pointer) != std::string::npos)
        << run.err;
  }
}

// Every program whose help is made from its page is checked here: a
// console program added later needs its option table in programs().
TEST(Help, EveryProgramWithAHelpIsChecked) {
  std::istringstream names(PROGRAMS_WITH_HELP);
  std::string name;
  int count = 0;
  while (names >> name) {
    ++count;
    const bool listed = std::any_of(programs().begin(), programs().end(),
                                    [&](const Program& p) { return p.name == name; });
    EXPECT_TRUE(listed) << name << " has a help but no option table in this test";
  }
  EXPECT_EQ(count, static_cast<int>(programs().size()));
}

// Every GEM program that is installed has a page (docs/man/NAME.1.scd),
// which is also its --help.
TEST(Manual, EveryInstalledGemProgramHasAPage) {
  EXPECT_STREQ(INSTALLED_GEM_PROGRAMS_WITHOUT_PAGE, "");
}

// mflist keeps the DOS command line, where --help is an unknown option;
// its page documents -p and -c and says why there is no --help.
TEST(Manual, MflistPageDocumentsItsCommandLine) {
  const RunResult page = render(page_path("mflist"));
  ASSERT_EQ(page.status, 0) << page.err;
  EXPECT_EQ(named_options(section(page.out, "OPTIONS")), (std::set<std::string>{"-p", "-c"}));
  EXPECT_NE(words(section(page.out, "OPTIONS")).find("it has no --help and no --version"),
            std::string::npos);
  const RunResult run = run_program(MFLIST_PROGRAM, {"--help"}, "");
  EXPECT_EQ(run.out.rfind("Unknown option '-'.", 0), 0u) << run.out;
}

TEST(Manual, EveryPageRendersWithoutWarnings) {
  std::vector<std::string> pages;
  for (const char* folder : {"/man1", "/man3"}) {
    const std::string dir = std::string(GEMKIT_MAN_DIR) + folder;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name.size() > 2 && name.find(".gz") == std::string::npos && name[0] != '.')
          pages.push_back(dir + "/" + name);
      }
      closedir(d);
    }
  }
  std::sort(pages.begin(), pages.end());
  EXPECT_GE(pages.size(), programs().size() + 2);  // and mflist(1), gemkit(3)
  for (const std::string& page : pages) {
    const RunResult run = run_program(
        kMan, {"--warnings", "-E", "UTF-8", "-l", page}, {}, {}, {"LC_ALL=C.UTF-8", "MANWIDTH=80"});
    EXPECT_EQ(run.status, 0) << page;
    EXPECT_EQ(run.err, "") << page;
    EXPECT_NE(run.out.find("NAME"), std::string::npos) << page;
    // The compressed copy that is installed is the same page.
    const RunResult packed = run_program(
        kMan, {"-E", "UTF-8", "-l", page + ".gz"}, {}, {}, {"LC_ALL=C.UTF-8", "MANWIDTH=80"});
    EXPECT_EQ(packed.out, run.out) << page;
  }
}

}  // namespace
