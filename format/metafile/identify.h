// Recognising a GEM metafile by its first bytes, whatever the file is
// called, and the header facts a catalogue shows.
#pragma once
#include <cstddef>
#include <cstdint>

#include "format/metafile/kinds.h"

// A metafile starts with the mark -1 and a positive header length (word 1).
// A file that passes may still be damaged further on; one that fails is
// some other kind of file.
bool metafile_identify(const uint8_t* data, size_t size);

// Header words 0..14 of the bytes (little-endian), 0 past the end.
MetafileHeader metafile_header(const uint8_t* data, size_t size);

// Header word 3 says how the coordinates are given: 0 normalised device
// coordinates (0..32767 both ways, y up), 2 raster coordinates (y down).
constexpr int kHeaderCoordinatesWord = 3;
constexpr int kHeaderVersionWord = 2;
constexpr int kHeaderBitImageWord = 14;
// Words 4..7: the extents (lowest x, lowest y, highest x, highest y).
constexpr int kHeaderExtentsWord = 4;

// "NDC", "RC" or "unknown" for header word 3.
const char* metafile_coordinate_system(WORD ndc_rc_flag);
