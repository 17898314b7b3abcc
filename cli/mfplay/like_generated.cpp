// Playing a picture the way its compiled C drawing procedure draws it: the
// same calls through the same bindings, with the same arguments.
//
// The translator reads records with the reader of both translators into one
// record buffer, drops the first record behind the header, reads on past
// end marks, and writes every other record as one statement inside the
// procedure frame. So here: one persistent record (arrays that a record does
// not carry keep the words of an earlier one), arrays over the reader's
// capacity passed over and their record left out (the translator writes a
// comment for it), coordinates through x_udx_xform and x_udy_xform, sizes
// through x_udx_scale and x_udy_scale where the statements wrap them, and
// every other value as written. The procedure runs with is_metafile FALSE,
// so application items draw nothing, and the end mark writes no statement.
#include <algorithm>
#include <string>

#include "cli/mfplay/play.h"
#include "format/metafile/kinds.h"
#include "format/metafile/opcodes.h"
#include "easel.h"  // last: its macros give calls their statement forms

namespace mfplay {
namespace {

struct ProcedureState {
  MetaRecord record = {};     // the translator's one record
  WORD pxyarray[512] = {};    // the procedure's locals
};

// The text the statement quotes: the low bytes of integer words first..end-1,
// as far as the first NUL (the C string ends there).
std::string quoted(const MetaRecord& r, int first, int end) {
  std::string text;
  end = std::min(end, kIntegerCapacity);
  for (int i = std::max(first, 0); i < end; ++i) {
    const char c = static_cast<char>(r.intin[i] & 0xFF);
    if (c == '\0') break;
    text.push_back(c);
  }
  return text;
}

WORD flag(WORD v) { return v != 0 ? TRUE : FALSE; }

// pxyarray [k] = x_udx_xform / x_udy_xform (ptsin [k]) for k < count.
void fill_points(ProcedureState& s, int count) {
  count = std::min(count, kPointCapacity);
  for (int k = 0; k < count; ++k)
    s.pxyarray[k] = (k % 2 == 0) ? x_udx_xform(s.record.ptsin[k]) : x_udy_xform(s.record.ptsin[k]);
}

void fill_plain(ProcedureState& s, int count) {
  count = std::min(count, kIntegerCapacity);
  for (int k = 0; k < count; ++k) s.pxyarray[k] = s.record.intin[k];
}

// The arguments of a statement after the handle, made from the record by
// their roles as the translation writes them: coordinates mapped, the sizes
// of shapes scaled, every other number as it stands.
struct Arguments {
  WORD value[kMaxKindArgs] = {};  // the numbers, in order
  int values = 0;
  std::string text;
};

Arguments arguments(ProcedureState& s, const RecordKind& kind) {
  const MetaRecord& r = s.record;
  Arguments out;
  for (int a = 0; a < kind.arg_count(); ++a) {
    const KindArg& arg = kind.args[a];
    const WORD v = arg_word(r, arg);
    WORD& next = out.value[out.values];
    switch (arg.role) {
      case ArgRole::Vertices:
      case ArgRole::Corners: fill_points(s, 2 * r.contrl[1]); continue;  // as the translation fills them
      case ArgRole::Values: fill_plain(s, r.contrl[3]); continue;
      case ArgRole::Text: out.text = quoted(r, arg.word, r.contrl[3]); continue;
      case ArgRole::X: next = x_udx_xform(v); break;
      case ArgRole::Y: next = x_udy_xform(v); break;
      case ArgRole::Radius:
      case ArgRole::XRadius:
      case ArgRole::Width: next = x_udx_scale(v); break;
      case ArgRole::YRadius: next = x_udy_scale(v); break;
      case ArgRole::Flag: next = flag(v); break;
      default: next = v; break;  // an arc's radius and attribute sizes too
    }
    ++out.values;
  }
  return out;
}

// One statement for the record in `s.record`; false when the translator
// writes none (unknown kinds, application items, the end mark).
bool statement(ProcedureState& s, WORD h) {
  const MetaRecord& r = s.record;
  const RecordKind* kind = find_record_kind(r.contrl[0], r.contrl[5]);
  if (!kind || kind->opcode == kEndMarkOpcode || kind->is_item()) return false;
  const Arguments args = arguments(s, *kind);
  const WORD* a = args.value;
  const char* text = args.text.c_str();
  WORD* pxy = s.pxyarray;
  switch (r.contrl[0]) {
    case 3: v_clrwk(h); return true;
    case 4: v_updwk(h); return true;
    case 5:
      switch (r.contrl[5]) {
        case 2: v_exit_cur(h); return true;
        case 3: v_enter_cur(h); return true;
        case 20: v_form_adv(h); return true;
        case 21: v_output_window(h); return true;
        case 22: v_clear_disp_list(h); return true;
        case 23: v_bit_image(h, text, a[0], a[1], a[2], a[3], a[4], pxy); return true;
        default: return false;
      }
    case 6: v_pline(h, a[0], pxy); return true;
    case 7: v_pmarker(h, a[0], pxy); return true;
    case 8: v_gtext(h, a[0], a[1], text); return true;
    case 9: v_fillarea(h, a[0], pxy); return true;
    case 11:
      switch (r.contrl[5]) {
        case 1: v_bar(h, pxy); return true;
        case 2: v_arc(h, a[0], a[1], a[2], a[3], a[4]); return true;
        case 3: v_pieslice(h, a[0], a[1], a[2], a[3], a[4]); return true;
        case 4: v_circle(h, a[0], a[1], a[2]); return true;
        case 5: v_ellipse(h, a[0], a[1], a[2], a[3]); return true;
        case 6: v_ellarc(h, a[0], a[1], a[2], a[3], a[4], a[5]); return true;
        case 7: v_ellpie(h, a[0], a[1], a[2], a[3], a[4], a[5]); return true;
        case 8: v_rbox(h, a[0], a[1], a[2], a[3]); return true;
        case 9: v_rfbox(h, a[0], a[1], a[2], a[3]); return true;
        case 10: v_justified(h, a[0], a[1], text, a[2], a[3], a[4]); return true;
        default: return false;
      }
    case 12: vst_height(h, a[0]); return true;
    case 13: vst_rotation(h, a[0]); return true;
    case 14: vs_color(h, a[0], a[1], a[2], a[3]); return true;
    case 15: vsl_type(h, a[0]); return true;
    case 16: vsl_width(h, a[0]); return true;
    case 17: vsl_color(h, a[0]); return true;
    case 18: vsm_type(h, a[0]); return true;
    case 19: vsm_height(h, a[0]); return true;
    case 20: vsm_color(h, a[0]); return true;
    case 21: vst_font(h, a[0]); return true;
    case 22: vst_color(h, a[0]); return true;
    case 23: vsf_interior(h, a[0]); return true;
    case 24: vsf_style(h, a[0]); return true;
    case 25: vsf_color(h, a[0]); return true;
    case 32: vswr_mode(h, a[0]); return true;
    case 39: vst_alignment(h, a[0], a[1]); return true;
    case 104: vsf_perimeter(h, a[0]); return true;
    case 106: vst_effects(h, a[0]); return true;
    case 107: vst_point(h, a[0]); return true;
    case 108: vsl_ends(h, a[0], a[1]); return true;
    case 112: vsf_udpat(h, pxy); return true;
    case 113: vsl_udsty(h, a[0]); return true;
    case 114: vr_recfl(h, a[0], a[1], a[2], a[3]); return true;
    case 129: vs_clip(h, a[0], a[1], a[2], a[3]); return true;
    default: return false;
  }
}

}  // namespace

bool play_like_generated(Picture& pic, WORD handle, WORD out[57], bool whole_area,
                         PlayCounts& counts) {
  static ProcedureState s;  // the translator's buffer and the procedure's locals: large
  s = ProcedureState{};

  // The procedure frame of the C form, with the area that a GEM program
  // hands its drawing procedure: the whole screen from the open result.
  GRECT area = {0, 0, out[0], out[1]};
  GRECT* a = &area;
  // The extents as the translation writes them into the head.
  const WORD w = picture_extent(static_cast<WORD>(pic.min_x()), static_cast<WORD>(pic.max_x()));
  const WORD h = picture_extent(static_cast<WORD>(pic.min_y()), static_cast<WORD>(pic.max_y()));
  const WORD old_width = a->g_w;
  const WORD old_height = a->g_h;
  if (!whole_area) {  // the head of mf2src --frame whole has neither step
    x_saspect(w, h, &a->g_w, &a->g_h, out);
    if (a->g_w != old_width) a->g_x = static_cast<WORD>(a->g_x + (old_width - a->g_w) / 2);
    if (a->g_h != old_height) a->g_y = static_cast<WORD>(a->g_y + (old_height - a->g_h) / 2);
  }
  x_sxform(static_cast<WORD>(pic.min_x()), static_cast<WORD>(pic.min_y()), w, h, a->g_x, a->g_y,
           a->g_w, a->g_h);

  // The translation's reading: the first record is read and dropped, then
  // every record into the one buffer, on past end marks, arrays over the
  // capacity passed over.
  RecordReader& reader = pic.reader;
  reader.start_records(s.record);
  for (;;) {
    const int result = reader.read_record(s.record, kIntegerCapacity, kPointCapacity);
    if (result == 0) break;
    if (result < 0) continue;  // the end mark has no statement
    if (reader.points_passed_over || reader.integers_passed_over || !statement(s, handle)) {
      ++counts.skipped;
      continue;
    }
    ++counts.played;
  }
  return !reader.read_failed;
}

}  // namespace mfplay
