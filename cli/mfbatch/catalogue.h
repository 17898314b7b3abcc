// The catalogue: one PDF document of a whole run, to print or to file away
// with the disk. A title page (the input's name, the files by kind, the
// date), then every picture (metafiles and IMG images) in the run's order,
// N to an A4 page, each with its path and size under it, drawn in vectors
// from its copy in the output tree; then the files that failed, with their
// reasons. Bookmarks lead to the first page of every folder. It is made
// from the report's entries and the output tree alone, so that a run in
// shards merged gives the same document as one run.
#pragma once
#include <string>
#include <vector>

#include "cli/mfbatch/convert.h"

namespace mfbatch {

// Writes the catalogue of the entries (in their order) of the output tree
// at `root`, N to a page (`per_page`: 1, 4, 6 or 12), made with `options` (the report's: the canvas size), to
// `path` through the output-file rule. False with a message naming the
// file when it cannot be written (nothing is then left at `path`).
bool write_catalogue(const std::string& root, const Json& options, const std::vector<Json>& entries,
                     const std::string& path, int per_page, std::string& error);

}  // namespace mfbatch
