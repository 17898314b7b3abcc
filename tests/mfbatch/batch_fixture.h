// The input tree of the mfbatch tests, made once per test process in the
// scratch folder: small pictures from descriptions in folders, the shared
// samples, damaged files, a text file named .GEM, names with spaces,
// non-ASCII and clashing names, and a ZIP and an LHA archive made with
// Debian's archivers.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/test_files.h"

namespace batch_test {

using Json = nlohmann::ordered_json;

// The input folder ("tree") and what is in it.
const std::string& input_tree();

// mfbatch with `args` (the output folder and inputs among them).
gemkit_test::RunResult mfbatch(const std::vector<std::string>& args);

// Every regular file below `root` by its relative path, with its bytes.
std::map<std::string, std::string> files_below(const std::string& root);

// The report of an output folder (null when there is none).
Json report_of(const std::string& root);

// The entry of the report whose input is `input`, or null.
Json entry_for(const Json& report, const std::string& input);

// A fresh folder in the scratch folder.
std::string fresh_folder(const std::string& name);

}  // namespace batch_test
