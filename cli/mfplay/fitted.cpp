// Playing a picture fitted into the canvas: every record up to the end mark
// goes to the VDI with its coordinates mapped and its sizes (line widths,
// marker and text heights, radii, point sizes) scaled along, so that the
// picture shows as its program drew it at any canvas size. The mapping and
// the sizes come from the drawing transforms that a procedure mf2src writes
// with its sizes scaled calls (x_sframe, x_spage, x_udx_size, ...), so that
// the compiled procedure draws what is shown here.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "cli/mfplay/play.h"
#include "format/metafile/kinds.h"
#include "format/metafile/picture_frame.h"
#include "gen/size_call.h"
#include "runtime/vdi/dispatch.h"
#include "vdi.h"
#include "xform.h"

namespace mfplay {
namespace {

// One pass over the played records (those before the first end mark):
// what they cover and the widest line they ask for. False when the input
// failed.
bool survey(Picture& pic, WholeRecord& r, FrameSurvey& found) {
  if (!pic.rewind()) return false;
  while (pic.next(r) && !r.end_mark)
    if (const RecordKind* kind = find_record_kind(r.opcode, r.sub))
      found.add(*kind, r.points.data(), r.point_words);
  return !pic.reader.read_failed && pic.rewind();
}

// Sets the mapping from the picture's box onto the whole canvas, and the
// page its point sizes are meant for (x_sframe, x_spage).
void set_mapping(const Picture& pic, const FrameSurvey& found, WORD out[57], bool whole_area) {
  const PictureFrame f = picture_frame(pic.header, found);
  x_sframe(f.x, f.y, f.w, f.h, f.pen, whole_area ? 0 : 1, 0, 0, out[0], out[1], out);
  x_spage(static_cast<WORD>(pic.page_h()), pic.header[kHeaderLowerLeftYWord],
          pic.header[kHeaderUpperRightYWord]);
}

WORD size_x(WORD v) { return static_cast<WORD>(std::min(std::abs(static_cast<int>(x_udx_scale(v))), 32767)); }
WORD size_y(WORD v) { return static_cast<WORD>(std::min(std::abs(static_cast<int>(x_udy_scale(v))), 32767)); }

struct Call {
  WORD contrl[gemrt::kContrlWords] = {};
  std::vector<WORD> ptsin, intin;
  WORD intout[512] = {}, ptsout[512] = {};
};

}  // namespace

bool play_fitted(Picture& pic, WORD handle, WORD out[57], bool whole_area,
                 PlayCounts& counts) {
  static WholeRecord r;  // arrays as large as the largest record
  FrameSurvey found = frame_survey_for(pic.header);
  if (!survey(pic, r, found)) return false;
  set_mapping(pic, found, out, whole_area);
  Call call;
  bool outline_face = false;
  while (pic.next(r) && !r.end_mark) {
    const RecordKind* kind = find_record_kind(r.opcode, r.sub);
    // Unknown kinds, notes for other programs and damaged records are left out.
    if (!kind || !r.complete || kind->is_item()) {
      ++counts.skipped;
      continue;
    }
    call.ptsin.assign(static_cast<size_t>(std::max(r.point_words, 256) + 16), 0);
    call.intin.assign(static_cast<size_t>(std::max(r.integer_words, 256) + 16), 0);
    std::copy_n(r.points.begin(), r.point_words, call.ptsin.begin());
    std::copy_n(r.ints.begin(), r.integer_words, call.intin.begin());
    std::fill(std::begin(call.contrl), std::end(call.contrl), WORD{0});
    call.contrl[0] = r.opcode;
    call.contrl[1] = r.vertices;
    call.contrl[3] = r.integers;
    call.contrl[5] = r.sub;
    call.contrl[6] = handle;
    WORD* p = call.ptsin.data();
    bool page_size = false;  // an outline size as the page keeps it, set by vst_point
    for (int a = 0; a < kind->arg_count(); ++a) {
      const KindArg& arg = kind->args[a];
      const int k = arg.word;
      switch (arg.role) {
        case ArgRole::Vertices:
        case ArgRole::Corners:
          for (int v = 0; 2 * v + 1 < r.point_words; ++v) {
            p[2 * v] = x_udx_xform(p[2 * v]);
            p[2 * v + 1] = x_udy_xform(p[2 * v + 1]);
          }
          break;
        case ArgRole::X:
          if (k + 1 < r.point_words) p[k] = x_udx_xform(p[k]);
          break;
        case ArgRole::Y:
          if (k < r.point_words) p[k] = x_udy_xform(p[k]);
          break;
        case ArgRole::TextPoints:
          // Point sizes are meant for the picture's page (x_spage).
          if (outline_face) {
            // The size as the page keeps it: the VDI takes the largest size
            // of the face not above it, drawn below at the page's pixels to
            // the em, as GEM shows a picture in its screen fonts' sizes.
            if (const WORD size = x_udpt_size(call.intin[k])) {
              call.intin[k] = size;
              page_size = true;
            }
          } else if (const WORD height = x_udpt_height(call.intin[k])) {
            // As the height of a system-font character in that cell.
            call.contrl[0] = kCharHeightOpcode;
            call.contrl[1] = 1;
            call.contrl[3] = 0;
            p[0] = 0;
            p[1] = height;
          }
          break;
        default:
          // Every size scaled with the picture, an attribute's kept visible
          // (the routines of a procedure whose sizes are scaled).
          switch (size_call(arg.role, true)) {
            case SizeCall::kAsRecorded: break;
            case SizeCall::kXScale: p[k] = size_x(p[k]); break;
            case SizeCall::kYScale: p[k] = size_y(p[k]); break;
            case SizeCall::kXAttributeSize: p[k] = x_udx_size(p[k]); break;
            case SizeCall::kYAttributeSize: p[k] = x_udy_size(p[k]); break;
          }
          break;
      }
    }
    gemrt::vdi_dispatch({call.contrl, call.intin.data(), call.ptsin.data(), call.intout, call.ptsout});
    if (page_size) vst_em(handle, x_udpt_em(call.intout[0]));
    // The face vst_font chose: the system font when there is no outline face
    // for the id.
    if (r.opcode == kTextFaceOpcode) outline_face = call.intout[0] != 1;
    ++counts.played;
  }
  return !pic.reader.read_failed;
}

}  // namespace mfplay
