// Recognising a GEM metafile by its first bytes, whatever the file is
// called, and its header words in the file's own byte order.
#pragma once
#include <cstddef>
#include <cstdint>

#include "format/metafile/byte_order.h"
#include "format/metafile/header.h"

// A metafile starts with the mark -1 and a positive header length (word 1),
// in either byte order. A file that passes may still be damaged further on;
// one that fails is some other kind of file.
bool metafile_identify(const uint8_t* data, size_t size);

// Header words 0..14 of the bytes in the file's byte order, 0 past the end.
MetafileHeader metafile_header(const uint8_t* data, size_t size);

// "NDC", "RC" or "unknown" for header word 3.
const char* metafile_coordinate_system(WORD ndc_flag);
