// The VDI's libraries that are opened at their first use rather than at the
// program's start (runtime/screen/loaded_library.h): HarfBuzz's subsetter
// for PDF, FreeType for the outline faces, fontconfig to find their files. Each
// opens its library once; false with the message ("cannot load cairo:
// ...") when it cannot. A caller asks before its first call where it can go
// on without the library or fail with a message of its own.
#pragma once
#include <string>

namespace gemrt {

bool harfbuzz_subset_load(std::string* error);
bool freetype_load(std::string* error);
bool fontconfig_load(std::string* error);

}  // namespace gemrt
