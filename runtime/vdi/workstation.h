// Workstations by handle. Each keeps its own attributes, its device (the
// row of the device table it was opened on) and what that device keeps for
// it.
#pragma once
#include <cstdint>
#include <memory>

#include "dos/word.h"
#include "runtime/vdi/device.h"

namespace gemrt {

struct Workstation {
  WORD handle = 0;
  bool open = false;
  bool is_virtual = false;
  const Device* device = &kScreenDevice;
  std::unique_ptr<DeviceState> state;  // null for a device that keeps nothing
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
  int text_em = 0;          // pixels to the em of an outline size when set by vst_em, else 0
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

  // Device sizes reported by the open call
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
