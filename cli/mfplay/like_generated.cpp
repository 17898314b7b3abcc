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
//
// A procedure whose sizes are scaled to the picture (mf2src's default)
// reads from the first record behind the header up to the first end mark,
// is framed with x_sframe and x_spage from the frame those records give, and passes attribute sizes through x_udx_size and x_udy_size,
// an arc's radius through x_udx_scale and point sizes through x_stpoint.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cli/mfplay/play.h"
#include "format/metafile/kinds.h"
#include "format/metafile/opcodes.h"
#include "format/metafile/text_words.h"
#include "gen/frame.h"
#include "gen/size_call.h"
#include "easel.h"  // last: its macros give calls their statement forms

namespace mfplay {
namespace {

struct ProcedureState {
  MetaRecord record = {};     // the translator's one record
  WORD pxyarray[512] = {};    // the procedure's locals
  bool scaled = false;        // sizes scaled to the picture
};

// The text the statement quotes, integer words first..end-1 of the record.
std::string quoted(const MetaRecord& r, int first, int end) {
  return text_of_words(r.intin, first, std::min(end, kIntegerCapacity));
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
      case ArgRole::Flag: next = flag(v); break;
      default:
        switch (size_call(arg.role, s.scaled)) {
          case SizeCall::kAsRecorded: next = v; break;
          case SizeCall::kXScale: next = x_udx_scale(v); break;
          case SizeCall::kYScale: next = x_udy_scale(v); break;
          case SizeCall::kXAttributeSize: next = x_udx_size(v); break;
          case SizeCall::kYAttributeSize: next = x_udy_size(v); break;
        }
        break;
    }
    ++out.values;
  }
  return out;
}

// A statement's values: the handle, the numbers in order, the text, the
// procedure's point array.
struct Call {
  WORD h;
  const WORD* a;
  const char* text;
  WORD* pxy;
};
using Binding = void (*)(const Call&);
struct NamedBinding {
  const char* name;  // the binding's, which is the kind's name in the table
  Binding call;
};

// The statement the translation writes for each kind, as a call of the
// binding of that name.
#define GEMKIT_STATEMENT(name, ...) {#name, [](const Call& c) { name(__VA_ARGS__); }}
const NamedBinding kStatements[] = {
    GEMKIT_STATEMENT(v_clrwk, c.h),
    GEMKIT_STATEMENT(v_updwk, c.h),
    GEMKIT_STATEMENT(v_exit_cur, c.h),
    GEMKIT_STATEMENT(v_enter_cur, c.h),
    GEMKIT_STATEMENT(v_form_adv, c.h),
    GEMKIT_STATEMENT(v_output_window, c.h),
    GEMKIT_STATEMENT(v_clear_disp_list, c.h),
    GEMKIT_STATEMENT(v_bit_image, c.h, c.text, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.pxy),
    GEMKIT_STATEMENT(v_pline, c.h, c.a[0], c.pxy),
    GEMKIT_STATEMENT(v_pmarker, c.h, c.a[0], c.pxy),
    GEMKIT_STATEMENT(v_gtext, c.h, c.a[0], c.a[1], c.text),
    GEMKIT_STATEMENT(v_fillarea, c.h, c.a[0], c.pxy),
    GEMKIT_STATEMENT(v_bar, c.h, c.pxy),
    GEMKIT_STATEMENT(v_arc, c.h, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4]),
    GEMKIT_STATEMENT(v_pieslice, c.h, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4]),
    GEMKIT_STATEMENT(v_circle, c.h, c.a[0], c.a[1], c.a[2]),
    GEMKIT_STATEMENT(v_ellipse, c.h, c.a[0], c.a[1], c.a[2], c.a[3]),
    GEMKIT_STATEMENT(v_ellarc, c.h, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5]),
    GEMKIT_STATEMENT(v_ellpie, c.h, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5]),
    GEMKIT_STATEMENT(v_rbox, c.h, c.a[0], c.a[1], c.a[2], c.a[3]),
    GEMKIT_STATEMENT(v_rfbox, c.h, c.a[0], c.a[1], c.a[2], c.a[3]),
    GEMKIT_STATEMENT(v_justified, c.h, c.a[0], c.a[1], c.text, c.a[2], c.a[3], c.a[4]),
    GEMKIT_STATEMENT(vst_height, c.h, c.a[0]),
    GEMKIT_STATEMENT(vst_rotation, c.h, c.a[0]),
    GEMKIT_STATEMENT(vs_color, c.h, c.a[0], c.a[1], c.a[2], c.a[3]),
    GEMKIT_STATEMENT(vsl_type, c.h, c.a[0]),
    GEMKIT_STATEMENT(vsl_width, c.h, c.a[0]),
    GEMKIT_STATEMENT(vsl_color, c.h, c.a[0]),
    GEMKIT_STATEMENT(vsm_type, c.h, c.a[0]),
    GEMKIT_STATEMENT(vsm_height, c.h, c.a[0]),
    GEMKIT_STATEMENT(vsm_color, c.h, c.a[0]),
    GEMKIT_STATEMENT(vst_font, c.h, c.a[0]),
    GEMKIT_STATEMENT(vst_color, c.h, c.a[0]),
    GEMKIT_STATEMENT(vsf_interior, c.h, c.a[0]),
    GEMKIT_STATEMENT(vsf_style, c.h, c.a[0]),
    GEMKIT_STATEMENT(vsf_color, c.h, c.a[0]),
    GEMKIT_STATEMENT(vswr_mode, c.h, c.a[0]),
    GEMKIT_STATEMENT(vst_alignment, c.h, c.a[0], c.a[1]),
    GEMKIT_STATEMENT(vsf_perimeter, c.h, c.a[0]),
    GEMKIT_STATEMENT(vst_effects, c.h, c.a[0]),
    GEMKIT_STATEMENT(vst_point, c.h, c.a[0]),
    GEMKIT_STATEMENT(vsl_ends, c.h, c.a[0], c.a[1]),
    GEMKIT_STATEMENT(vsf_udpat, c.h, c.pxy),
    GEMKIT_STATEMENT(vsl_udsty, c.h, c.a[0]),
    GEMKIT_STATEMENT(vr_recfl, c.h, c.a[0], c.a[1], c.a[2], c.a[3]),
    GEMKIT_STATEMENT(vs_clip, c.h, c.a[0], c.a[1], c.a[2], c.a[3]),
};
#undef GEMKIT_STATEMENT

// The statement of a kind of the table, matched by name once; nullptr for
// a kind without one.
Binding statement_of(const RecordKind& kind) {
  static const std::vector<Binding> by_kind = [] {
    std::vector<Binding> calls(static_cast<size_t>(kRecordKindCount), nullptr);
    for (int k = 0; k < kRecordKindCount; ++k)
      for (const NamedBinding& b : kStatements)
        if (std::strcmp(b.name, kRecordKinds[k].name) == 0) calls[static_cast<size_t>(k)] = b.call;
    return calls;
  }();
  return by_kind[static_cast<size_t>(&kind - kRecordKinds)];
}

// One statement for the record in `s.record`; false when the translator
// writes none (unknown kinds, application items, the end mark).
bool statement(ProcedureState& s, WORD h) {
  const MetaRecord& r = s.record;
  const RecordKind* kind = find_record_kind(r.contrl[0], r.contrl[5]);
  if (!kind || kind->opcode == kEndMarkOpcode || kind->is_item()) return false;
  const Binding call = statement_of(*kind);
  if (!call) return false;
  const Arguments args = arguments(s, *kind);
  if (s.scaled && kind->args[0].role == ArgRole::TextPoints) {
    x_stpoint(h, args.value[0]);
    return true;
  }
  call(Call{h, args.value, args.text.c_str(), s.pxyarray});
  return true;
}

}  // namespace

bool play_like_generated(Picture& pic, WORD handle, WORD out[57], const PlayOptions& options,
                         PlayCounts& counts) {
  static ProcedureState s;  // the translator's buffer and the procedure's locals: large
  s = ProcedureState{};
  s.scaled = !options.recorded_sizes;
  const bool whole_area = options.whole_area;

  // The procedure frame of the C form, with the area that a GEM program
  // hands its drawing procedure: the whole screen from the open result.
  GRECT area = {0, 0, out[0], out[1]};
  GRECT* a = &area;
  RecordReader& reader = pic.reader;
  if (s.scaled) {
    reader.positioned = reader.rewind_to_records() != 0;
    const PictureFrame f = survey_translated_records(reader);
    x_sframe(f.x, f.y, f.w, f.h, f.pen, whole_area ? 0 : 1, a->g_x, a->g_y, a->g_w, a->g_h, out);
    x_spage(static_cast<WORD>(pic.page_h()), pic.header[kHeaderLowerLeftYWord],
            pic.header[kHeaderUpperRightYWord]);
    reader.positioned = reader.rewind_to_records() != 0;
  } else {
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
    x_sxform(static_cast<WORD>(pic.min_x()), static_cast<WORD>(pic.min_y()), w, h, a->g_x,
             a->g_y, a->g_w, a->g_h);
    // The translation's reading: the first record is read and dropped, then
    // every record into the one buffer, on past end marks.
    reader.start_records(s.record);
  }

  // Every record into the one buffer, arrays over the capacity passed over.
  for (;;) {
    const int result = reader.read_record(s.record, kIntegerCapacity, kPointCapacity);
    if (result == 0) break;
    if (result < 0) {
      if (s.scaled) break;  // the picture ends at its end mark
      continue;             // the end mark has no statement
    }
    if (reader.points_passed_over || reader.integers_passed_over || !statement(s, handle)) {
      ++counts.skipped;
      continue;
    }
    ++counts.played;
  }
  return !reader.read_failed;
}

}  // namespace mfplay
