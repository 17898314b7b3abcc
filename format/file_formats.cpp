/*
 * Keeps the format table and answers lookups in it by id, by content, by name and by file
 * extension. Each lookup scans the rows from the top and returns the first match, so row order
 * decides between formats whose tests would both pass. Results point into the constant table
 * itself, so callers never free them and may keep them for the whole run.
 */
#include "format/file_formats.h"

#include <cctype>

#include "format/img/img_decode.h"
#include "format/metafile/identify.h"
#include "format/rsc/rsrc_file.h"

namespace {

// Short forms for the last three columns, which stand for mfplay, rscview and mfbatch in that
// order: `N, R, R` on the resource row means mfplay does not use it and the other two read it.
constexpr uint8_t R = kFormatRead, W = kFormatWritten, N = kFormatUnused;

// The content tests in this order: a metafile's two first words are the
// surest mark, a resource file's layout checks the loosest.
const FileFormatRow kFormats[] = {
    {FileFormat::Metafile, "metafile", "GEM metafile", {"gem", "gmp"}, metafile_identify, R, N, R},
    {FileFormat::BitImage, "image", "GEM bit image (IMG)", {"img"}, img_identify, N, N, R},
    {FileFormat::Resource, "resource", "GEM resource file", {"rsc"}, resource_identify, N, R, R},
    {FileFormat::Png, "png", "PNG image", {"png"}, nullptr, W, W, W},
    {FileFormat::Svg, "svg", "SVG picture", {"svg"}, nullptr, W, N, W},
    {FileFormat::Pdf, "pdf", "PDF document", {"pdf"}, nullptr, W, N, W},
};

}  // namespace

std::span<const FileFormatRow> file_formats() { return kFormats; }

const FileFormatRow& file_format(FileFormat id) {
  for (const FileFormatRow& row : kFormats)
    if (row.id == id) return row;
  return kFormats[0];  // every id has its row
}

const FileFormatRow* identify_file_format(const uint8_t* data, size_t size) {
  for (const FileFormatRow& row : kFormats)
    if (row.identify && row.identify(data, size)) return &row;
  return nullptr;
}

const FileFormatRow* file_format_named(std::string_view name) {
  for (const FileFormatRow& row : kFormats)
    if (name == row.name) return &row;
  return nullptr;
}

const FileFormatRow* file_format_of_name(std::string_view name) {
  // The folder is cut off first so that a dot in it cannot pass for an extension: "a.img/readme"
  // leaves "readme", which has none.
  const size_t slash = name.find_last_of('/');
  const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return nullptr;
  const std::string_view extension = file.substr(dot + 1);
  for (const FileFormatRow& row : kFormats) {
    for (const char* e : row.extensions) {
      if (!e) break;
      const std::string_view candidate(e);
      if (candidate.size() != extension.size()) continue;
      bool same = true;
      // Only the file's side is lowered, so an extension in the table must be lower case or it
      // never matches.
      for (size_t k = 0; k < candidate.size() && same; ++k)
        same = std::tolower(static_cast<unsigned char>(extension[k])) == candidate[k];
      if (same) return &row;
    }
  }
  return nullptr;
}
