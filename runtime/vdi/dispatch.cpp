// The VDI entry: routes one call by opcode, the same way on every device.
// The workstation's device sees the call first (the metafile records it);
// then an attribute or inquiry call goes to its shared family, an output
// call to the device's own call in its row of the device table.
#include <cctype>
#include <cstring>

#include "runtime/vdi/calls.h"
#include "runtime/vdi/text.h"

namespace gemrt {

void* vdi_pointer_from(const WORD* words) {
  void* p = nullptr;
  std::memcpy(&p, words, sizeof p);
  return p;
}

std::string vdi_name_from(const VdiParams& pb, int first) {
  std::string name;
  for (int i = first; i < pb.contrl[3]; ++i) {
    const int c = pb.intin[i] & 0xFF;
    if (c == 0) break;
    name.push_back(static_cast<char>(c));
  }
  return name;
}

std::string vdi_name_with_extension(const std::string& name, const std::string& extension) {
  size_t base = name.find_last_of("\\/:");
  base = base == std::string::npos ? 0 : base + 1;
  const size_t dot = name.find('.', base);
  if (dot != std::string::npos) {
    std::string ext = name.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == extension) return name;
  }
  return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

namespace {

using Handler = void (*)(Workstation&, const VdiParams&);

// A call answered by a shared family (`shared`), or by the device (`device`,
// one of its row's calls), or by the device when its row has the call and
// else by `shared`.
struct Route {
  int opcode;
  Handler shared;
  DeviceCall DeviceCalls::*device = nullptr;
};

void nothing(Workstation&, const VdiParams&) {}

// Without a colour table of its own a device has no colour of an index.
void no_colour(Workstation&, const VdiParams& pb) {
  pb.intout[0] = -1;
  pb.contrl[4] = 1;
}

// Without reading back, every pixel is pixel 0 of colour 0.
void no_pixel(Workstation&, const VdiParams& pb) {
  pb.contrl[4] = 2;
  pb.intout[0] = 0;
  pb.intout[1] = 0;
}

const Route kRoutes[] = {
    {3, nullptr, &DeviceCalls::clear},
    {4, nothing},  // update: everything is drawn at once
    {5, vdi_escape},
    {6, nullptr, &DeviceCalls::polyline},
    {7, nullptr, &DeviceCalls::polymarker},
    {8, nullptr, &DeviceCalls::text},
    {9, nullptr, &DeviceCalls::fill_area},
    {11, nullptr, &DeviceCalls::gdp},
    {12, vdi_st_height},
    {13, vdi_st_rotation},
    {14, nullptr, &DeviceCalls::set_colour},
    {15, vdi_sl_type},
    {16, vdi_sl_width},
    {17, vdi_sl_color},
    {18, vdi_sm_type},
    {19, vdi_sm_height},
    {20, vdi_sm_color},
    {21, vdi_st_font},
    {22, vdi_st_color},
    {23, vdi_sf_interior},
    {24, vdi_sf_style},
    {25, vdi_sf_color},
    {26, no_colour, &DeviceCalls::query_colour},
    {32, vdi_swr_mode},
    {35, vdi_ql_attributes},
    {36, vdi_qm_attributes},
    {37, vdi_qf_attributes},
    {38, vdi_qt_attributes},
    {39, vdi_st_alignment},
    {102, vdi_extended_inquire},
    {103, nullptr, &DeviceCalls::contour_fill},
    {104, vdi_sf_perimeter},
    {105, no_pixel, &DeviceCalls::get_pixel},
    {106, vdi_st_effects},
    {107, vdi_st_point},
    {108, vdi_sl_ends},
    {109, nullptr, &DeviceCalls::copy_opaque},
    {110, vdi_r_trnfm},
    {111, vdi_sc_form},
    {112, vdi_sf_udpat},
    {113, vdi_sl_udsty},
    {114, nullptr, &DeviceCalls::fill_rectangle},
    {116, vdi_qt_extent},
    {117, vdi_qt_width},
    {119, vdi_st_load_fonts},
    {120, nothing},  // unloading the fonts
    {121, nullptr, &DeviceCalls::copy_transparent},
    {122, vdi_show_cursor},
    {123, vdi_hide_cursor},
    {124, vdi_q_mouse},
    {129, vdi_set_clip},
    {300, vdi_st_em},
};

const Route* route_of(int opcode) {
  for (const Route& r : kRoutes)
    if (r.opcode == opcode) return &r;
  return nullptr;
}

}  // namespace

void vdi_dispatch(const VdiParams& in) {
  if (!in.contrl) return;
  // Callers may leave out the arrays a call does not use; the families then
  // read zeros and write into scratch space.
  WORD scratch_intin[128] = {}, scratch_ptsin[128] = {};
  WORD scratch_intout[128], scratch_ptsout[128];
  VdiParams pb = in;
  if (!pb.intin) pb.intin = scratch_intin;
  if (!pb.ptsin) pb.ptsin = scratch_ptsin;
  if (!pb.intout) pb.intout = scratch_intout;
  if (!pb.ptsout) pb.ptsout = scratch_ptsout;
  pb.contrl[2] = 0;
  pb.contrl[4] = 0;

  const int opcode = pb.contrl[0];
  if (opcode == 1) {
    vdi_open_workstation(pb);
    return;
  }
  if (opcode == 100) {
    vdi_open_virtual_workstation(pb);
    return;
  }
  Workstation* ws = workstation(pb.contrl[6]);
  if (!ws) return;
  if (opcode == 2 || opcode == 101) {
    vdi_close_workstation(*ws);
    return;
  }
  if (ws->device->each_call) ws->device->each_call(*ws, pb);
  const Route* route = route_of(opcode);
  if (!route) return;
  Handler handler = route->device ? ws->device->calls.*(route->device) : nullptr;
  if (!handler) handler = route->shared;
  if (handler) handler(*ws, pb);
}

}  // namespace gemrt
