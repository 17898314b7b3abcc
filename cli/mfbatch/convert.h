// One job converted: what the file is, every output it asks for, and the
// facts the report and the gallery show. Runs in a worker process (the GEM
// runtime, the lister and the translator keep one global state each).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/mfbatch/scan.h"

namespace mfbatch {

using Json = nlohmann::ordered_json;

// The outputs of a metafile: `listing` is mflist's, `text_listing` the text
// listing of mf2src (--to text).
struct OutputChoice {
  bool png = true, svg = true, pdf = false, listing = true, c = true, pascal = false, text_listing = false;
  bool raw = true;  // a copy of the input beside its outputs (the gallery links it)
};

struct Settings {
  OutputChoice outputs;
  int width = 640, height = 480;  // the canvas of pictures and resource trees
  std::string root;               // the output folder
};

// The most a file may hold (a metafile's, an image's or a resource's bytes).
constexpr size_t kLargestInput = 64u << 20;

// The report entry of a job: input, kind, status, outputs (paths relative
// to the root), header facts, record counts by kind, warnings, the reason
// of a failure or a skip.
Json convert(const Job& job, const std::vector<uint8_t>& data, const Settings& settings);

// The entry of a job that failed before its bytes could be read.
Json failed_entry(const Job& job, const std::string& reason);

// The entry's common part: input, folder, name, size.
Json entry_head(const Job& job);

}  // namespace mfbatch
