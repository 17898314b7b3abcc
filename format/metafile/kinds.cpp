// The table of record kinds.
#include "format/metafile/kinds.h"

using S = RecordShape;

// sub is -1 where the sub-opcode does not select the kind.
const RecordKind kRecordKinds[] = {
    {-1, -1, "v_clswk", S::None},  // the end mark
    {3, -1, "v_clrwk", S::None},
    {4, -1, "v_updwk", S::None},
    {5, 2, "v_exit_cur", S::None},
    {5, 3, "v_enter_cur", S::None},
    {5, 20, "v_form_adv", S::None},
    {5, 21, "v_output_window", S::None},
    {5, 22, "v_clear_disp_list", S::None},
    {5, 23, "v_bit_image", S::BitImage},
    {5, 99, "v_write_meta", S::MetaItem},
    {6, -1, "v_pline", S::PointList},
    {7, -1, "v_pmarker", S::PointList},
    {8, -1, "v_gtext", S::Text},
    {9, -1, "v_fillarea", S::PointList},
    {11, 1, "v_bar", S::Bar},
    {11, 2, "v_arc", S::Arc},
    {11, 3, "v_pieslice", S::Arc},
    {11, 4, "v_circle", S::Circle},
    {11, 5, "v_ellipse", S::Ellipse},
    {11, 6, "v_ellarc", S::EllArc},
    {11, 7, "v_ellpie", S::EllArc},
    {11, 8, "v_rbox", S::Rect},
    {11, 9, "v_rfbox", S::Rect},
    {11, 10, "v_justified", S::Justified},
    {12, -1, "vst_height", S::PointY},
    {13, -1, "vst_rotation", S::Int1},
    {14, -1, "vs_color", S::Int4},
    {15, -1, "vsl_type", S::Int1},
    {16, -1, "vsl_width", S::PointX},
    {17, -1, "vsl_color", S::Int1},
    {18, -1, "vsm_type", S::Int1},
    {19, -1, "vsm_height", S::PointY},
    {20, -1, "vsm_color", S::Int1},
    {21, -1, "vst_font", S::Int1},
    {22, -1, "vst_color", S::Int1},
    {23, -1, "vsf_interior", S::Int1},
    {24, -1, "vsf_style", S::Int1},
    {25, -1, "vsf_color", S::Int1},
    {32, -1, "vswr_mode", S::Int1},
    {39, -1, "vst_alignment", S::Int2},
    {104, -1, "vsf_perimeter", S::Flag},
    {106, -1, "vst_effects", S::Int1},
    {107, -1, "vst_point", S::Int1},
    {108, -1, "vsl_ends", S::Int2},
    {112, -1, "vsf_udpat", S::Pattern},
    {113, -1, "vsl_udsty", S::Int1},
    {114, -1, "vr_recfl", S::Rect},
    {129, -1, "vs_clip", S::Rect},  // the clip flag in intin[0] is not written
};

const int kRecordKindCount = sizeof kRecordKinds / sizeof kRecordKinds[0];

const RecordKind* find_record_kind(WORD opcode, WORD sub) {
  for (const RecordKind& kind : kRecordKinds) {
    if (kind.opcode == opcode && (kind.sub == -1 || kind.sub == sub)) return &kind;
  }
  return nullptr;
}
