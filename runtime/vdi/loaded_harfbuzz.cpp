// HarfBuzz's subsetter, which cuts the glyphs a PDF used out of its faces,
// opened at the first PDF: a run that writes none maps neither it nor
// HarfBuzz behind it.
#include <hb-subset.h>

#include "runtime/screen/loaded_library.h"
#include "runtime/vdi/loaded_libraries.h"

namespace gemrt {

namespace {

// The subsetter's library brings HarfBuzz's own, whose functions (blobs,
// faces, sets) are found through it.
LoadedLibrary& harfbuzz() {
  static LoadedLibrary library("libharfbuzz-subset.so.0", "HarfBuzz's subsetter");
  return library;
}

}  // namespace

bool harfbuzz_subset_load(std::string* error) { return harfbuzz().load(error); }

}  // namespace gemrt

using gemrt::harfbuzz;

// Every function of the library the tree calls.
GEMRT_FORWARD(harfbuzz, hb_blob_t*, hb_blob_create_from_file_or_fail, (const char* file_name), (file_name))
GEMRT_FORWARD(harfbuzz, void, hb_blob_destroy, (hb_blob_t* blob), (blob))
GEMRT_FORWARD(harfbuzz, const char*, hb_blob_get_data, (hb_blob_t* blob, unsigned int* length), (blob, length))
GEMRT_FORWARD(harfbuzz, hb_face_t*, hb_face_create, (hb_blob_t* blob, unsigned int index), (blob, index))
GEMRT_FORWARD(harfbuzz, void, hb_face_destroy, (hb_face_t* face), (face))
GEMRT_FORWARD(harfbuzz, hb_blob_t*, hb_face_reference_blob, (hb_face_t* face), (face))
GEMRT_FORWARD(harfbuzz, void, hb_set_add, (hb_set_t* set, hb_codepoint_t codepoint), (set, codepoint))
GEMRT_FORWARD(harfbuzz, hb_subset_input_t*, hb_subset_input_create_or_fail, (), ())
GEMRT_FORWARD(harfbuzz, void, hb_subset_input_destroy, (hb_subset_input_t* input), (input))
GEMRT_FORWARD(harfbuzz, hb_set_t*, hb_subset_input_glyph_set, (hb_subset_input_t* input), (input))
GEMRT_FORWARD(harfbuzz, void, hb_subset_input_set_flags, (hb_subset_input_t* input, unsigned value), (input, value))
GEMRT_FORWARD(harfbuzz, hb_face_t*, hb_subset_or_fail, (hb_face_t* source, const hb_subset_input_t* input),
    (source, input))
