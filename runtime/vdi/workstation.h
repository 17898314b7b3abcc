// Workstations by handle. Each keeps its own attributes; screen workstations
// draw into the framebuffer, metafile workstations write records, SVG
// workstations write SVG elements.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "dos/word.h"

namespace gemrt {

struct Workstation {
  WORD handle = 0;
  bool open = false;
  bool is_metafile = false;
  bool is_svg = false;      // an SVG workstation (svg_ws.h): draws into its file, not the screen
  bool is_virtual = false;
  int coordinates = 2;   // work_in[10]: 0 NDC, 2 raster coordinates

  // Lines
  int line_type = 1, line_color = 1, line_width = 1;
  int line_begin_style = 0, line_end_style = 0;
  uint16_t line_user_style = 0xFFFF;
  // Markers
  int marker_type = 1, marker_color = 1, marker_height = 11;
  // Text
  int text_font = 1, text_color = 1, text_rotation = 0;
  int text_h_align = 0, text_v_align = 0, text_effects = 0;
  int text_height = 13;     // character height in pixels, as vst_height set it
  int text_point = 0;       // point size when set by vst_point, else 0
  int text_char_width = 8, text_char_height = 13, text_cell_width = 8, text_cell_height = 16;
  // Fills
  int fill_interior = 0, fill_style = 1, fill_color = 1;
  bool fill_perimeter = true;
  uint16_t fill_user_pattern[16] = {};
  int fill_user_planes = 1;
  // A pattern of several planes: the pixel value of each of its 16x16 pixels.
  uint8_t fill_user_tile[16][16] = {};
  // Output
  int write_mode = 1;       // 1 replace, 2 transparent, 3 XOR, 4 reverse transparent
  bool clip_on = false;
  int clip_x0 = 0, clip_y0 = 0, clip_x1 = 0, clip_y1 = 0;  // inclusive

  // Metafile workstations
  std::FILE* metafile = nullptr;
  std::string metafile_name = "GEMFILE.GEM";
  long metafile_records_start = 0;
  int meta_min_x = 32767, meta_min_y = 32767, meta_max_x = -32768, meta_max_y = -32768;
  int meta_page_w = 0, meta_page_h = 0;   // set by the page-size escape
  int meta_ll_x = 0, meta_ll_y = 0, meta_ur_x = 0, meta_ur_y = 0;
  bool meta_has_window = false;
  bool meta_bit_image = false;
  // Device sizes reported by the open call (the metafile keeps its own)
  int max_x = 639, max_y = 479;
  int device_id = 1;
  int pixel_width_um = 372, pixel_height_um = 372;  // pixel size in micrometres
};

constexpr int kMaxWorkstations = 16;
// The workstation of a handle, or nullptr when it is not open.
Workstation* workstation(WORD handle);
// A free slot for a new workstation (handle set), or nullptr when all are used.
Workstation* workstation_allocate();
void workstation_release(Workstation& ws);

}  // namespace gemrt
