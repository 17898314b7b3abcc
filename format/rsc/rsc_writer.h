// Writing a resource source as a PC GEM resource file (little-endian, the
// section order of GEM's own resource construction set), and the C header
// with the indices of the named trees and objects.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "format/rsc/rsc_source.h"

namespace rsc {

// False with a message when the resource does not fit the format (more than
// 64 KB, a coordinate beyond a byte, ...).
bool write_resource(const Source& source, std::vector<uint8_t>& out, std::string& error);

// "#define NAME index" lines for every named tree, object, free string and
// free image.
std::string write_header(const Source& source, const std::string& guard);

}  // namespace rsc
