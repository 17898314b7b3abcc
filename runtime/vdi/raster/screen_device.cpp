// The screen's row of the device table: its output calls are this folder's
// raster drawing; its geometry is the screen's, taken again before each call
// by a workstation opened before the screen existed.
#include <algorithm>

#include "runtime/screen/screen.h"
#include "runtime/vdi/raster/raster_calls.h"

namespace gemrt {

namespace {

// The screen is 238 mm wide whatever its resolution, with square pixels:
// 372 micrometres at 640 pixels, about a 12-inch monitor's picture.
constexpr int kScreenWidthUm = 238080;

void set_screen_geometry(Workstation& ws) {
  int w = screen_ready() ? screen().width() : 640;
  int h = screen_ready() ? screen().height() : 480;
  ws.max_x = w - 1;
  ws.max_y = h - 1;
  ws.pixel_width_um = std::max(1, kScreenWidthUm / w);
  ws.pixel_height_um = ws.pixel_width_um;
}

bool open_screen(Workstation& ws, const VdiParams&) {
  set_screen_geometry(ws);
  return true;
}

void follow_screen(Workstation& ws, const VdiParams&) {
  if (!screen_ready()) return;
  if (ws.max_x != screen().width() - 1 || ws.max_y != screen().height() - 1) set_screen_geometry(ws);
}

void clear_screen(Workstation&, const VdiParams&) {
  if (!screen_ready()) return;
  Screen& s = screen();
  std::fill(s.pixels(), s.pixels() + static_cast<size_t>(s.width()) * s.height(), 0);
  s.touch_all();
}

}  // namespace

const Device kScreenDevice = {
    .name = "screen",
    .first_id = 1,
    .last_id = 10,
    .facts = {.colours = 0, .has_inputs = true, .reads_back = true, .on_screen = true,
              .ideal_coordinates = false, .kind = DeviceKind::kInputOutput},
    .open = open_screen,
    .each_call = follow_screen,
    .calls = {.clear = clear_screen,
              .polyline = raster_polyline,
              .polymarker = raster_polymarker,
              .text = raster_gtext,
              .fill_area = raster_fill_area,
              .gdp = raster_gdp,
              .fill_rectangle = raster_fill_rectangle,
              .contour_fill = raster_contour_fill,
              .bit_image = raster_bit_image,
              .copy_opaque = vdi_ro_cpyfm,
              .copy_transparent = vdi_rt_cpyfm,
              .get_pixel = vdi_get_pixel,
              .set_colour = raster_set_colour,
              .query_colour = raster_query_colour},
};

}  // namespace gemrt
