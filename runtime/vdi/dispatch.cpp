// The VDI entry: routes one call by opcode to its family. Metafile
// workstations record every call and keep their attributes, so that the
// inquiries answer as on the screen; SVG workstations draw their output
// calls themselves and leave the attributes to the shared code.
#include <cstring>

#include "runtime/vdi/calls.h"
#include "runtime/vdi/metafile/metafile_ws.h"
#include "runtime/vdi/svg/svg_ws.h"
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

namespace {

using Handler = void (*)(Workstation&, const VdiParams&);

struct Route {
  int opcode;
  Handler handler;
};

void unload_fonts(Workstation&, const VdiParams&) {}

const Route kRoutes[] = {
    {5, vdi_escape},
    {6, vdi_polyline},
    {7, vdi_polymarker},
    {8, vdi_gtext},
    {9, vdi_fill_area},
    {11, vdi_gdp},
    {12, vdi_st_height},
    {13, vdi_st_rotation},
    {14, vdi_s_color},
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
    {26, vdi_q_color},
    {32, vdi_swr_mode},
    {35, vdi_ql_attributes},
    {36, vdi_qm_attributes},
    {37, vdi_qf_attributes},
    {38, vdi_qt_attributes},
    {39, vdi_st_alignment},
    {102, vdi_extended_inquire},
    {103, vdi_contour_fill},
    {104, vdi_sf_perimeter},
    {105, vdi_get_pixel},
    {106, vdi_st_effects},
    {107, vdi_st_point},
    {108, vdi_sl_ends},
    {109, vdi_ro_cpyfm},
    {110, vdi_r_trnfm},
    {111, vdi_sc_form},
    {112, vdi_sf_udpat},
    {113, vdi_sl_udsty},
    {114, vdi_fill_rectangle},
    {116, vdi_qt_extent},
    {117, vdi_qt_width},
    {119, vdi_st_load_fonts},
    {120, unload_fonts},
    {121, vdi_rt_cpyfm},
    {122, vdi_show_cursor},
    {123, vdi_hide_cursor},
    {124, vdi_q_mouse},
    {129, vdi_set_clip},
};

Handler handler_of(int opcode) {
  for (const Route& r : kRoutes)
    if (r.opcode == opcode) return r.handler;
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
  vdi_sync_geometry(*ws);
  if (opcode == 2 || opcode == 101) {
    vdi_close_workstation(*ws);
    return;
  }
  if (ws->is_metafile) metafile_record(*ws, pb);
  if (ws->is_svg && svg_call(*ws, pb)) return;
  switch (opcode) {
    case 3:
      vdi_clear_workstation(*ws);
      return;
    case 4:  // update: everything is drawn at once
      return;
    default:
      break;
  }
  if (Handler h = handler_of(opcode)) h(*ws, pb);
}

}  // namespace gemrt
