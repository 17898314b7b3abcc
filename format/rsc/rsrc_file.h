// PC GEM resource files (.RSC) in memory: reading the little-endian file
// into the object structures of aes.h with host pointers, every offset and
// count checked against the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "aes.h"
#include "format/rsc/rsc_layout.h"

// What character coordinates are converted with.
struct ResourceCells {
  int char_w = 8, char_h = 16;
  int screen_w = 640;  // a width of 80 characters means the screen's width
};

// The header words of a resource file.
struct ResourceHeader {
  uint16_t vrsn, object, tedinfo, iconblk, bitblk, frstr, string, imdata, frimg, trindex;
  uint16_t nobs, ntree, nted, nib, nbb, nstring, nimages, rssize;
};

// A loaded resource. Its structures point into its own storage, which never
// moves while it lives (a LoadedResource can be moved, not copied).
struct LoadedResource {
  ResourceHeader header{};
  std::vector<char> bytes;          // the file, with a NUL after it; strings point here
  std::vector<OBJECT> objects;      // all trees, in file order
  std::vector<TEDINFO> tedinfos;    // the file's array, then any found elsewhere
  std::vector<ICONBLK> iconblks;
  std::vector<BITBLK> bitblks;
  std::vector<OBJECT*> trees;       // the tree index
  std::vector<int> tree_sizes;      // objects in each tree
  std::vector<char*> free_strings;  // the free-string table
  std::vector<BITBLK*> free_images; // the free-image table
  std::vector<std::vector<WORD>> bitmaps;  // image data as host words, bit 15 leftmost
  std::vector<void*> indirect_specs;       // real ob_specs of INDIRECT objects

  LoadedResource() = default;
  LoadedResource(LoadedResource&&) = default;
  LoadedResource& operator=(LoadedResource&&) = default;
  LoadedResource(const LoadedResource&) = delete;
  LoadedResource& operator=(const LoadedResource&) = delete;
};

// Whether the bytes have a resource file's layout: a header whose size
// (rssize) fits in the file and whose every table (objects, TEDINFOs,
// ICONBLKs, BITBLKs, free strings and images, the tree index) lies behind
// the header and inside that size. A file that passes may still be damaged
// inside its tables; one that fails is some other kind of file.
bool resource_identify(const uint8_t* data, size_t size);

// Reads a resource file's bytes. False with a message naming the problem
// when the file is damaged, and beginning "not a resource file: " when its
// header is no resource file's (one with big-endian words is said to be
// that); `out` is then left empty.
bool resource_parse(const uint8_t* data, size_t size, const ResourceCells& cells,
                    LoadedResource& out, std::string* error);

// Reads a resource file from the host file system.
bool resource_read_file(const std::string& host_path, const ResourceCells& cells,
                        LoadedResource& out, std::string* error);

// Character coordinates to pixels: low byte cells, high byte signed pixels.
int resource_fix_coordinate(WORD value, int cell);
void resource_fix_object(OBJECT& object, const ResourceCells& cells);

// The name of an object type (G_BOX ...), or "type N".
std::string object_type_name(int type);

