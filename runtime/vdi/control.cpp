// Control calls: opening workstations on the rows of the device table and
// closing them, what the open calls report about the device, clipping, the
// escapes, and the mapping from a workstation's coordinates onto its
// device's units.
#include <algorithm>
#include <cstdio>
#include <string>

#include "runtime/screen/screen.h"
#include "runtime/vdi/calls.h"
#include "runtime/vdi/font.h"
#include "runtime/vdi/output.h"
#include "runtime/vdi/text.h"

namespace gemrt {

namespace {

constexpr int kNdcMax = 32767;

WORD g_physical_handle = 0;

std::string& output_error() {
  static std::string message;
  return message;
}

int screen_colours() { return screen_ready() ? screen().colours() : 16; }

int workstation_colours(const Workstation& ws) {
  return ws.device->facts.colours > 0 ? ws.device->facts.colours : screen_colours();
}

Workstation* open_on(const Device& device, const VdiParams& pb, bool is_virtual) {
  Workstation* ws = workstation_allocate();
  if (!ws) return nullptr;
  ws->device = &device;
  ws->is_virtual = is_virtual;
  ws->device_id = pb.intin[0];
  if (!device.open(*ws, pb)) {
    workstation_release(*ws);
    return nullptr;
  }
  vdi_init_workstation(*ws, pb.intin);
  return ws;
}

void report_open(const VdiParams& pb, const Workstation* ws) {
  pb.contrl[6] = ws ? ws->handle : 0;
  if (!ws) return;
  vdi_fill_work_out(*ws, pb.intout, pb.ptsout);
  pb.contrl[2] = 6;
  pb.contrl[4] = 45;
}

}  // namespace

void vdi_init_workstation(Workstation& ws, const WORD* work_in) {
  ws.line_type = (work_in[1] >= 1 && work_in[1] <= 7) ? work_in[1] : 1;
  ws.line_color = vdi_colour_index(ws, work_in[2]);
  ws.marker_type = (work_in[3] >= 1 && work_in[3] <= 6) ? work_in[3] : 3;
  ws.marker_color = vdi_colour_index(ws, work_in[4]);
  ws.fill_interior = (work_in[7] >= 0 && work_in[7] <= 4) ? work_in[7] : 0;
  ws.fill_style = vdi_fill_style_index(ws.fill_interior, work_in[8]);
  ws.fill_color = vdi_colour_index(ws, work_in[9]);
  ws.coordinates = work_in[10] == 0 ? 0 : 2;
  // The user fill pattern starts solid.
  for (uint16_t& row : ws.fill_user_pattern) row = 0xFFFF;
  vdi_text_defaults(ws);
  ws.text_color = vdi_colour_index(ws, work_in[6]);
}

int vdi_colour_index(const Workstation& ws, int index) {
  return (index >= 0 && index < workstation_colours(ws)) ? index : 1;
}

void vdi_fill_work_out(const Workstation& ws, WORD* intout, WORD* ptsout) {
  static const WORD kGdpAttributes[10] = {3, 0, 3, 3, 3, 0, 3, 0, 3, 2};
  for (int i = 0; i < 45; ++i) intout[i] = 0;
  for (int i = 0; i < 12; ++i) ptsout[i] = 0;
  intout[0] = static_cast<WORD>(ws.max_x);
  intout[1] = static_cast<WORD>(ws.max_y);
  intout[2] = 0;
  intout[3] = static_cast<WORD>(ws.pixel_width_um);
  intout[4] = static_cast<WORD>(ws.pixel_height_um);
  intout[5] = 0;   // character heights: continuous
  intout[6] = 7;   // line types
  intout[7] = 0;   // line widths: continuous
  intout[8] = 6;   // marker types
  intout[9] = 8;   // marker sizes
  intout[10] = static_cast<WORD>(text_face_count());  // the system face and the outline faces
  intout[11] = 24;
  intout[12] = 12;
  int colours = workstation_colours(ws);
  intout[13] = static_cast<WORD>(colours);
  intout[14] = 10;
  for (int i = 0; i < 10; ++i) {
    intout[15 + i] = static_cast<WORD>(i + 1);
    intout[25 + i] = kGdpAttributes[i];
  }
  intout[35] = colours > 2 ? 1 : 0;
  intout[36] = 1;
  intout[37] = 1;
  intout[38] = 0;
  intout[39] = colours > 2 ? 0 : 2;  // palette: more than 32767 colours
  // Input devices: the keyboard and the mouse as two locators, one each of
  // the others.
  const WORD inputs = ws.device->facts.has_inputs ? 1 : 0;
  intout[40] = static_cast<WORD>(2 * inputs);
  intout[41] = inputs;
  intout[42] = inputs;
  intout[43] = inputs;
  intout[44] = static_cast<WORD>(ws.device->facts.kind);
  ptsout[0] = 5;    // smallest character width
  ptsout[1] = 4;    // smallest character height
  ptsout[2] = 7;    // largest character width
  ptsout[3] = 13;   // largest character height
  ptsout[4] = 1;    // line widths
  ptsout[6] = 40;   // widths are odd: 39 is the widest drawn
  ptsout[8] = 15;   // marker widths and heights
  ptsout[9] = 11;
  ptsout[10] = 120;
  ptsout[11] = 88;
}

void vdi_open_workstation(const VdiParams& pb) {
  const Device* device = device_for_id(pb.intin[0]);
  report_open(pb, device ? open_on(*device, pb, false) : nullptr);
}

void vdi_open_virtual_workstation(const VdiParams& pb) {
  report_open(pb, open_on(kScreenDevice, pb, true));
}

void vdi_close_workstation(Workstation& ws) {
  if (ws.device->close) {
    output_error() = ws.device->close(ws);
    if (!output_error().empty()) std::fprintf(stderr, "%s\n", output_error().c_str());
  }
  if (ws.handle == g_physical_handle) g_physical_handle = 0;
  workstation_release(ws);
}

const std::string& vdi_output_error() { return output_error(); }

bool vdi_set_output(WORD handle, OutputFile* file) {
  Workstation* ws = workstation(handle);
  if (!ws || !ws->device->output) return false;
  ws->device->output(*ws, file);
  return true;
}

WORD vdi_physical_handle() {
  if (g_physical_handle && workstation(g_physical_handle)) return g_physical_handle;
  WORD work_in[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  WORD contrl[kContrlWords] = {1, 0, 0, 11};
  const VdiParams pb{contrl, work_in, nullptr, nullptr, nullptr};
  Workstation* ws = open_on(kScreenDevice, pb, false);
  g_physical_handle = ws ? ws->handle : 0;
  return g_physical_handle;
}

void vdi_extended_inquire(Workstation& ws, const VdiParams& pb) {
  pb.contrl[2] = 6;
  pb.contrl[4] = 45;
  if (pb.intin[0] == 0) {
    vdi_fill_work_out(ws, pb.intout, pb.ptsout);
    return;
  }
  WORD* out = pb.intout;
  for (int i = 0; i < 45; ++i) out[i] = 0;
  for (int i = 0; i < 12; ++i) pb.ptsout[i] = 0;
  int colours = workstation_colours(ws);
  int planes = 1;
  while ((1 << planes) < colours) ++planes;
  out[0] = ws.device->facts.on_screen ? 4 : 0;  // one controller and memory for text and graphics, or not a screen
  out[1] = static_cast<WORD>(colours);
  out[2] = 0x1F;
  out[3] = 0;
  out[4] = static_cast<WORD>(planes);
  out[5] = colours > 2 ? 0 : 1;  // 0: a colour lookup table (none in monochrome)
  out[6] = 1000;
  // Contour fill: a device that reads back what it drew, or a metafile,
  // which records the fill for the device that plays it.
  out[7] = ws.device->facts.reads_back || ws.device->facts.kind == DeviceKind::kMetafile ? 1 : 0;
  out[8] = 1;
  out[9] = 4;
  out[10] = 2;
  out[11] = 1;
  out[12] = 0;
  out[13] = 0;
  out[14] = -1;
  out[15] = -1;
  out[16] = 2;
  out[17] = 0;
  out[18] = 0;  // wide lines are filled shapes: overlaps invert twice in XOR
  out[19] = ws.clip_on ? 1 : 0;
  pb.ptsout[0] = static_cast<WORD>(ws.clip_x0);
  pb.ptsout[1] = static_cast<WORD>(ws.clip_y0);
  pb.ptsout[2] = static_cast<WORD>(ws.clip_x1);
  pb.ptsout[3] = static_cast<WORD>(ws.clip_y1);
}

void vdi_set_clip(Workstation& ws, const VdiParams& pb) {
  ws.clip_on = pb.intin[0] != 0;
  if (!ws.clip_on) return;
  int x0 = device_x(ws, pb.ptsin[0]), y0 = device_y(ws, pb.ptsin[1]);
  int x1 = device_x(ws, pb.ptsin[2]), y1 = device_y(ws, pb.ptsin[3]);
  ws.clip_x0 = std::min(x0, x1);
  ws.clip_x1 = std::max(x0, x1);
  ws.clip_y0 = std::min(y0, y1);
  ws.clip_y1 = std::max(y0, y1);
}

void vdi_escape(Workstation& ws, const VdiParams& pb) {
  const DeviceCalls& device = ws.device->calls;
  switch (pb.contrl[5]) {
    case 1:  // character cells of the alpha screen
      pb.contrl[4] = 2;
      if (!ws.device->facts.on_screen) {
        pb.intout[0] = -1;
        pb.intout[1] = -1;
      } else {
        pb.intout[0] = static_cast<WORD>((ws.max_y + 1) / 16);
        pb.intout[1] = static_cast<WORD>((ws.max_x + 1) / 8);
      }
      return;
    case 23:
      if (device.bit_image) device.bit_image(ws, pb);
      return;
    case 99:
      if (device.write_item) device.write_item(ws, pb);
      return;
    case 100: {
      const std::string name = vdi_name_from(pb);
      if (ws.device->file_name) {
        ws.device->file_name(&ws, name);
        return;
      }
      for (const Device* d : devices())
        if (d->file_name) d->file_name(nullptr, name);
      return;
    }
    default:  // cursor modes, form advance, output window, display list, metafile items
      return;
  }
}

bool vdi_coordinates_pass(const Workstation& ws) { return ws.coordinates != 0 || ws.device->facts.ideal_coordinates; }

int device_x(const Workstation& ws, int x) {
  if (vdi_coordinates_pass(ws)) return x;
  return static_cast<int>((static_cast<int64_t>(x) * ws.max_x + kNdcMax / 2) / kNdcMax);
}

int device_y(const Workstation& ws, int y) {
  if (vdi_coordinates_pass(ws)) return y;
  return ws.max_y - static_cast<int>((static_cast<int64_t>(y) * ws.max_y + kNdcMax / 2) / kNdcMax);
}

int device_width(const Workstation& ws, int w) {
  if (vdi_coordinates_pass(ws)) return w;
  return static_cast<int>((static_cast<int64_t>(w) * ws.max_x + kNdcMax / 2) / kNdcMax);
}

int device_height(const Workstation& ws, int h) {
  if (vdi_coordinates_pass(ws)) return h;
  return static_cast<int>((static_cast<int64_t>(h) * ws.max_y + kNdcMax / 2) / kNdcMax);
}

void device_points(const Workstation& ws, const WORD* ptsin, int n, std::vector<int>& out) {
  out.resize(static_cast<size_t>(2 * n));
  for (int i = 0; i < n; ++i) {
    out[2 * i] = device_x(ws, ptsin[2 * i]);
    out[2 * i + 1] = device_y(ws, ptsin[2 * i + 1]);
  }
}

int point_count(const VdiParams& pb) { return std::max<int>(0, pb.contrl[1]); }

}  // namespace gemrt
