// The readable source of a resource file: trees of objects, free strings and
// free images, as the resource compiler reads them (docs/rsc-source.md).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rsc {

// A coordinate in character cells plus a pixel adjustment.
struct Coord {
  int cells = 0;
  int pixels = 0;
};

struct Bitmap {
  int width = 0, height = 0;     // pixels
  std::vector<uint16_t> words;   // rows of (width + 15) / 16 words, bit 15 leftmost
};

struct Object {
  int type = 0;                  // G_BOX .. G_TITLE
  int extended_type = 0;         // high byte of ob_type
  std::string name;
  int line = 0;                  // where it is in the source
  uint16_t flags = 0, state = 0;
  Coord x, y, w, h;
  bool sized = false;            // a size was given
  // Box types and TEDINFO types
  int colour = 0;
  int thickness = 0;
  int character = 0;             // G_BOXCHAR, and the character of an icon
  // Texts: the string of G_BUTTON / G_STRING / G_TITLE, te_ptext, an icon's label
  std::string text;
  std::string templ, valid;
  int font = 3, just = 0;
  int buffer = 0;                // te_txtlen when larger than the text
  // G_IMAGE and G_ICON
  Bitmap data, mask;
  int image_colour = 1;
  int icon_fg = 1, icon_bg = 0;
  int icon_x = 0, icon_y = 0, char_x = 0, char_y = 0;
  int label_x = 0, label_y = 0, label_w = 0, label_h = 0;
  std::vector<Object> children;
};

struct Tree {
  std::string name;
  Object root;
};

struct FreeString {
  std::string name, text;
};

struct FreeImage {
  std::string name;
  Bitmap bitmap;
  int colour = 1;
};

struct Source {
  std::vector<Tree> trees;
  std::vector<FreeString> strings;
  std::vector<FreeImage> images;
};

// Parses a source text. False with "NAME:LINE: message" in `error`.
bool parse_source(const std::string& text, const std::string& file_name, Source& out,
                  std::string& error);

}  // namespace rsc
