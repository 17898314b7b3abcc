/*
 * Reduces PNG files to black and white, finds the boxes of an SVG's text, and counts the pixels
 * where two pictures disagree, text and graphics apart. A caller reads both pictures, collects the
 * boxes and hands all three to the comparison. The readers return false with a message on failure;
 * the comparison itself checks nothing.
 */
#include "tests/svg_ws/picture_compare.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gemkit_test {

bool read_png_bw(const std::string& path, BwPicture& out, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    return false;
  }
  // The format must be set before the buffer is sized: PNG_IMAGE_SIZE depends on it, and libpng
  // converts to it whatever the file holds.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // Transparent pixels are read as on white paper.
  png_color white{255, 255, 255};
  // A row stride of 0 means tightly packed rows, which the 3 * i indexing below relies on.
  if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.black.resize(static_cast<size_t>(out.width) * out.height);
  for (size_t i = 0; i < out.black.size(); ++i) {
    // The weights add up to 1000, so luma stays within 0 to 255. Pure red gives 76 and turns
    // black; pure green gives 149 and turns white.
    const int luma = (299 * rgb[3 * i] + 587 * rgb[3 * i + 1] + 114 * rgb[3 * i + 2]) / 1000;
    out.black[i] = luma < 128;
  }
  return true;
}

namespace {

// The pixel itself counts too; neighbours beyond the border are skipped.
bool near(const BwPicture& p, int x, int y, bool colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < p.width && ny < p.height && p.at(nx, ny) == colour) return true;
    }
  return false;
}

}  // namespace

long black_pixels(const BwPicture& p) {
  long n = 0;
  for (uint8_t b : p.black) n += b;
  return n;
}

Difference compare_bw(const BwPicture& a, const BwPicture& b, const std::vector<Box>& text_boxes) {
  Difference d;
  std::vector<uint8_t> in_text(a.black.size(), 0);
  for (const Box& box : text_boxes) {
    // Rounded outwards to whole pixels and clamped to the picture: 10.3 to 20.2 marks columns 10
    // to 21. A box wholly outside leaves an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
    const int x1 = std::min(a.width - 1, static_cast<int>(std::ceil(box.x1)));
    const int y1 = std::min(a.height - 1, static_cast<int>(std::ceil(box.y1)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) in_text[static_cast<size_t>(y) * a.width + x] = 1;
  }
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      // Both directions are needed. Where a has a thin line that b lacks, a has white close by,
      // but b has no black, so the pixel counts.
      const bool differs = a.at(x, y) != b.at(x, y) && (!near(a, x, y, b.at(x, y)) || !near(b, x, y, a.at(x, y)));
      d.ink += a.at(x, y);
      if (in_text[i]) {
        ++d.text_pixels;
        d.text_different += differs;
      } else {
        ++d.graphics_pixels;
        d.graphics_different += differs;
      }
    }
  return d;
}

namespace {

std::string attribute(xmlNode* node, const char* name) {
  xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!v) return "";
  std::string s = reinterpret_cast<const char*>(v);
  xmlFree(v);
  return s;
}

// The font size in force at a node: its own or an ancestor's.
double font_size(xmlNode* node) {
  // The root's parent is the document node, not an element, which ends the climb.
  for (; node && node->type == XML_ELEMENT_NODE; node = node->parent) {
    const std::string v = attribute(node, "font-size");
    if (!v.empty()) return std::atof(v.c_str());
  }
  return 16;
}

// y is the baseline: at y 100 and size 10 the cell runs from 89 to 105.
void add_box(xmlNode* text, double x, double y, double length, double size, std::vector<Box>& boxes) {
  // The cell: from a face's ascender to its descender, a pixel more on each side.
  double corners[4][2] = {{x - 1, y - size - 1}, {x + length + 1, y - size - 1},
                          {x + length + 1, y + 0.4 * size + 1}, {x - 1, y + 0.4 * size + 1}};
  const std::string turn = attribute(text, "transform");
  double angle = 0, cx = 0, cy = 0;
  if (std::sscanf(turn.c_str(), "rotate(%lf %lf %lf)", &angle, &cx, &cy) == 3) {
    const double a = angle * M_PI / 180.0;
    for (auto& c : corners) {
      const double dx = c[0] - cx, dy = c[1] - cy;
      c[0] = cx + dx * std::cos(a) - dy * std::sin(a);
      c[1] = cy + dx * std::sin(a) + dy * std::cos(a);
    }
  }
  // Starts inside out so that the first corner replaces every bound; a turned cell gets its
  // upright enclosing box.
  Box b{1e9, 1e9, -1e9, -1e9};
  for (auto& c : corners) {
    b.x0 = std::min(b.x0, c[0]);
    b.y0 = std::min(b.y0, c[1]);
    b.x1 = std::max(b.x1, c[0]);
    b.y1 = std::max(b.y1, c[1]);
  }
  boxes.push_back(b);
}

void walk(xmlNode* node, std::vector<Box>& boxes) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (std::strcmp(reinterpret_cast<const char*>(node->name), "text") == 0) {
      // One <tspan> for each character at its x: the line's box from the
      // first to the last, an em wide at most.
      const double y = std::atof(attribute(node, "y").c_str()), size = font_size(node);
      bool spans = false;
      double first = 0, last = 0;
      for (xmlNode* span = node->children; span; span = span->next) {
        if (span->type != XML_ELEMENT_NODE) continue;
        const double x = std::atof(attribute(span, "x").c_str());
        if (!spans) first = x;
        last = x;
        spans = true;
      }
      // The last character's own width is unknown, so one em stands for it: spans at 10, 18 and 26
      // in size 12 give a length of 28.
      if (spans) add_box(node, first, y, last - first + size, size, boxes);
      if (!spans)
        add_box(node, std::atof(attribute(node, "x").c_str()), y, std::atof(attribute(node, "textLength").c_str()),
                size, boxes);
      continue;
    }
    walk(node->children, boxes);
  }
}

}  // namespace

bool svg_text_boxes(const std::string& path, std::vector<Box>& boxes, std::string& error) {
  xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
  if (!doc) {
    error = path + ": not well-formed XML";
    return false;
  }
  // Boxes are appended to what the caller passed, in the file's own units without scaling.
  walk(xmlDocGetRootElement(doc), boxes);
  xmlFreeDoc(doc);
  return true;
}

}  // namespace gemkit_test
