// The gallery: index.html at the root of the output tree (the pictures by
// folder, as lazily loaded thumbnails with names and sizes) and one page
// per picture, image or resource file beside its outputs (the picture at
// page size with a zoom, its header facts, its record counts by kind, links
// to its listing, sources and raw file, the previous and the next). Plain
// HTML and one stylesheet: it works from file:// without a server or a
// script.
#pragma once
#include <string>
#include <vector>

#include "cli/mfbatch/convert.h"

namespace mfbatch {

class EntrySpool;

// Writes the gallery for the report's entries (in their order; the spool
// flushed). A page that already holds the same bytes is left alone. False
// with a message when a file cannot be written. The picture pages are
// written by up to `workers` processes; the bytes do not depend on how many.
bool write_gallery(const std::string& root, const EntrySpool& entries, std::string& error, int workers = 1);

// Whether an entry gets a page (and a picture on the index).
bool has_page(const Json& entry);

// An entry's item on the index: a picture's thumbnail and name, or (for
// an entry without a page) a failure and its reason.
std::string index_item(const Json& entry);
std::string failure_item(const Json& entry);

// The page of an entry, relative to the root ("" when it gets none).
std::string page_of(const Json& entry);

// The HTML of an entry's page, between the pages of `previous` and `next`
// (either may be null).
std::string picture_page(const Json& entry, const Json* previous, const Json* next);

}  // namespace mfbatch
