// FreeType, which renders the outline faces, opened at the first face a
// text needs: a picture without text never maps it. The page's module
// (emscripten's build) links its own.
#include "runtime/vdi/loaded_libraries.h"

#ifdef __EMSCRIPTEN__
bool gemrt::freetype_load(std::string*) { return true; }
#else
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H

#include "runtime/screen/loaded_library.h"

namespace gemrt {

namespace {

LoadedLibrary& freetype() {
  static LoadedLibrary library("libfreetype.so.6", "FreeType");
  return library;
}

}  // namespace

bool freetype_load(std::string* error) { return freetype().load(error); }

}  // namespace gemrt

using gemrt::freetype;

// Every function of the library the tree calls.
GEMRT_FORWARD(freetype, FT_Error, FT_Done_Face, (FT_Face face), (face))
GEMRT_FORWARD(freetype, FT_Error, FT_Get_Advance, (FT_Face face, FT_UInt gindex, FT_Int32 load_flags, FT_Fixed* padvance),
    (face, gindex, load_flags, padvance))
GEMRT_FORWARD(freetype, FT_UInt, FT_Get_Char_Index, (FT_Face face, FT_ULong charcode), (face, charcode))
GEMRT_FORWARD(freetype, const char*, FT_Get_Font_Format, (FT_Face face), (face))
GEMRT_FORWARD(freetype, const char*, FT_Get_Postscript_Name, (FT_Face face), (face))
GEMRT_FORWARD(freetype, void*, FT_Get_Sfnt_Table, (FT_Face face, FT_Sfnt_Tag tag), (face, tag))
GEMRT_FORWARD(freetype, FT_Error, FT_Init_FreeType, (FT_Library* alibrary), (alibrary))
GEMRT_FORWARD(freetype, void, FT_Library_Version, (FT_Library library, FT_Int* amajor, FT_Int* aminor, FT_Int* apatch),
    (library, amajor, aminor, apatch))
GEMRT_FORWARD(freetype, FT_Error, FT_Load_Glyph, (FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags),
    (face, glyph_index, load_flags))
GEMRT_FORWARD(freetype, FT_Error, FT_New_Face, (FT_Library library, const char* filepathname, FT_Long face_index, FT_Face* aface),
    (library, filepathname, face_index, aface))
GEMRT_FORWARD(freetype, FT_Error, FT_Set_Pixel_Sizes, (FT_Face face, FT_UInt pixel_width, FT_UInt pixel_height),
    (face, pixel_width, pixel_height))
#endif
