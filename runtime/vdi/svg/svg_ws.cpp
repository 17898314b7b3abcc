// The SVG's row of the device table: opening and closing, the file name and
// page size, the colour table, and the output calls of the SVG families.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "runtime/vdi/svg/svg_ws.h"
#include "runtime/vdi/svg/svg_calls.h"

namespace gemrt {

namespace {

// The page of a 300 dpi printer with A4 paper when the caller asks for none.
constexpr int kDefaultUnitsW = 2480, kDefaultUnitsH = 3508, kDefaultUnitUm = 85;

struct SvgWorkstation : DeviceState {
  SvgWorkstation() : svg("GEMFILE.SVG") {}
  SvgState svg;
};

SvgWorkstation& state_of(Workstation& ws) { return static_cast<SvgWorkstation&>(*ws.state); }

void set_colour(Workstation& ws, const VdiParams& pb) { state_of(ws).svg.palette.set(pb); }
void query_colour(Workstation& ws, const VdiParams& pb) { state_of(ws).svg.palette.query(pb); }

bool open_svg(Workstation& ws, const VdiParams& pb) {
  const int given = std::max<int>(0, pb.contrl[3]);
  auto word = [&](int i, int fallback) { return i < given && pb.intin[i] > 0 ? pb.intin[i] : fallback; };
  ws.max_x = word(11, kDefaultUnitsW) - 1;
  ws.max_y = word(12, kDefaultUnitsH) - 1;
  ws.pixel_width_um = word(13, kDefaultUnitUm);
  ws.pixel_height_um = word(14, kDefaultUnitUm);
  auto o = std::make_unique<SvgWorkstation>();
  o->svg.doc.set_device(ws.max_x + 1, ws.max_y + 1);
  ws.state = std::move(o);
  return true;
}

std::string close_svg(Workstation& ws) {
  std::string error;
  if (!state_of(ws).svg.doc.close(error)) return error;
  return {};
}

void output_to(Workstation& ws, OutputFile* file) { state_of(ws).svg.doc.set_output(file); }

void name_file(Workstation* ws, const std::string& name) {
  // Only the workstation the escape is made on: an SVG takes no name for
  // its next open.
  if (ws && !name.empty()) state_of(*ws).svg.doc.set_name(vdi_name_with_extension(name, ".SVG"));
}

// The page size item names the physical page.
void write_item(Workstation& ws, const VdiParams& pb) {
  if (pb.contrl[3] >= 3 && pb.intin[0] == 0) state_of(ws).svg.doc.set_page_size(pb.intin[1], pb.intin[2]);
}

// An SVG family's call with the workstation's SVG state.
template <void (*Call)(SvgState&, const Workstation&, const VdiParams&)>
void drawn(Workstation& ws, const VdiParams& pb) {
  Call(state_of(ws).svg, ws, pb);
}

void clear(Workstation& ws, const VdiParams&) { svg_clear(state_of(ws).svg, ws); }

void gdp(Workstation& ws, const VdiParams& pb) {
  if (pb.contrl[5] == 10)
    svg_justified(state_of(ws).svg, ws, pb);
  else
    svg_gdp(state_of(ws).svg, ws, pb);
}

void copy_opaque(Workstation& ws, const VdiParams& pb) { svg_copy_raster(state_of(ws).svg, ws, pb, false); }
void copy_transparent(Workstation& ws, const VdiParams& pb) { svg_copy_raster(state_of(ws).svg, ws, pb, true); }

}  // namespace

const Device kSvgDevice = {
    .name = "svg",
    .first_id = 61,
    .last_id = 70,
    .facts = {.colours = 16, .has_inputs = false, .reads_back = false, .on_screen = false,
              .ideal_coordinates = false, .kind = DeviceKind::kOutputOnly},
    .open = open_svg,
    .close = close_svg,
    .output = output_to,
    .file_name = name_file,
    .calls = {.clear = clear,
              .polyline = drawn<svg_polyline>,
              .polymarker = drawn<svg_polymarker>,
              .text = drawn<svg_gtext>,
              .fill_area = drawn<svg_fill_area>,
              .gdp = gdp,
              .fill_rectangle = drawn<svg_fill_rectangle>,
              .bit_image = drawn<svg_bit_image>,
              .copy_opaque = copy_opaque,
              .copy_transparent = copy_transparent,
              .set_colour = set_colour,
              .query_colour = query_colour,
              .write_item = write_item},
};

}  // namespace gemrt
