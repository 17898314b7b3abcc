// Playing a picture fitted into the canvas: every record up to the end mark
// goes to the VDI with its coordinates mapped the way a generated procedure
// maps them (x_saspect, centring, x_sxform), and with its sizes (line
// widths, marker and text heights, radii) scaled along, so that the picture
// shows as its program drew it at any canvas size.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "cli/mfplay/play.h"
#include "format/metafile/kinds.h"
#include "runtime/vdi/dispatch.h"
#include "xform.h"

namespace mfplay {
namespace {

using Box = CoveredBox;

// What an output record covers, added to the box.
void add_record(const WholeRecord& r, Box& box) {
  if (const RecordKind* kind = find_record_kind(r.opcode, r.sub))
    add_covered(*kind, r.points.data(), r.point_words, box);
}

// The distance from the lowest to the highest coordinate, at least 1 (a
// picture of one point still needs a scale), at most what a word holds.
WORD span(int low, int high) { return static_cast<WORD>(std::clamp(high - low, 1, 32767)); }

// What the first pass learns of the played records (those before the first
// end mark): the box they cover and the widest line they ask for, in
// picture units (0 when they keep the one-pixel line the workstation opens
// with).
struct Survey {
  Box box;
  int widest_line = 0;
};

// One pass over the played records; false when the input failed.
bool survey(Picture& pic, WholeRecord& r, Survey& found) {
  if (!pic.rewind()) return false;
  while (pic.next(r) && !r.end_mark) {
    add_record(r, found.box);
    // The line width is the one attribute sized along x.
    const RecordKind* kind = find_record_kind(r.opcode, r.sub);
    if (kind && kind->args[0].role == ArgRole::XSize)
      found.widest_line = std::max(found.widest_line, std::abs(static_cast<int>(r.point(kind->args[0].word))));
  }
  return !pic.reader.read_failed && pic.rewind();
}

// The widest line is drawn at most this many pixels wide.
constexpr int kWidestLinePixels = 39;

struct Fit {
  WORD pic_h = 1;    // picture height in its units (positive)
  WORD area_h = 1;   // device height it is drawn on
  bool flipped = false;
};

// Sets the mapping from the picture's extents to the canvas. The extents
// land on the first and the last pixel of the area (an outline drawn on them
// keeps its right and bottom stroke), and the area keeps a margin of what the
// widest line's pen reaches all round, so that a wide line on the extents
// stays whole.
Fit set_mapping(const Picture& pic, const Survey& found, const WORD out[57], bool whole_area) {
  Box box;
  if (pic.min_x() == 0 && pic.min_y() == 0 && pic.max_x() == 0 && pic.max_y() == 0) {
    box = found.box;
  } else {
    box.add(pic.min_x(), pic.min_y());
    box.add(pic.max_x(), pic.max_y());
  }
  Fit fit;
  if (box.empty()) {
    x_sxform(0, 0, 1, 1, 0, 0, 1, 1);
    return fit;
  }
  const WORD w = span(box.x0, box.x1), h = span(box.y0, box.y1);
  const int canvas_w = out[0] + 1, canvas_h = out[1] + 1;
  // The widest line in pixels, at the scale of the whole canvas (the
  // smaller of the two axes' scales, as the area will have the picture's
  // proportions).
  const double scale = std::min(static_cast<double>(canvas_w - 1) / w, static_cast<double>(canvas_h - 1) / h);
  // Wide lines are drawn an odd number of pixels wide, centred on their path.
  int widest = std::max(1, static_cast<int>(std::min<double>(kWidestLinePixels, found.widest_line * scale)));
  if (widest % 2 == 0) --widest;
  // The pen reaches (width + 1) / 2 pixels to each side across.
  int margin = widest > 1 ? (widest + 1) / 2 : 0;
  margin = std::clamp(margin, 0, (std::min(canvas_w, canvas_h) - 2) / 2);
  // The canvas less the margin as the area, fitted to the picture and
  // centred as the generated frame does it. The area's pixels run from g_x
  // to g_x + g_w - 1.
  WORD g_x = static_cast<WORD>(margin), g_y = static_cast<WORD>(margin);
  WORD g_w = static_cast<WORD>(canvas_w - 2 * margin), g_h = static_cast<WORD>(canvas_h - 2 * margin);
  const WORD old_width = g_w, old_height = g_h;
  WORD out_copy[57];
  std::copy(out, out + 57, out_copy);
  if (!whole_area) x_saspect(w, h, &g_w, &g_h, out_copy);
  if (g_w != old_width) g_x = static_cast<WORD>(g_x + (old_width - g_w) / 2);
  if (g_h != old_height) g_y = static_cast<WORD>(g_y + (old_height - g_h) / 2);
  const WORD last_x = static_cast<WORD>(std::max(1, g_w - 1)), last_y = static_cast<WORD>(std::max(1, g_h - 1));
  // Where y grows upwards the top edge (the largest y) goes to the top of
  // the area. The coordinate window tells which way y grows (its lower left
  // corner has the larger y when y grows downwards); without one, the
  // coordinate-system flag does: 0 for normalised coordinates, y upwards.
  const int ll_y = pic.header[kHeaderLowerLeftYWord], ur_y = pic.header[kHeaderUpperRightYWord];
  const bool has_window = pic.header[kHeaderLowerLeftXWord] != 0 || ll_y != 0 ||
                          pic.header[kHeaderUpperRightXWord] != 0 || ur_y != 0;
  fit.flipped = (has_window && ll_y != ur_y) ? ll_y < ur_y : pic.ndc_flag() == 0;
  if (fit.flipped)
    x_sxform(static_cast<WORD>(box.x0), static_cast<WORD>(std::min(box.y1, 32767)), w,
             static_cast<WORD>(-h), g_x, g_y, last_x, last_y);
  else
    x_sxform(static_cast<WORD>(box.x0), static_cast<WORD>(box.y0), w, h, g_x, g_y, last_x, last_y);
  fit.pic_h = h;
  fit.area_h = last_y;
  return fit;
}

WORD size_x(WORD v) { return static_cast<WORD>(std::min(std::abs(static_cast<int>(x_udx_scale(v))), 32767)); }
WORD size_y(WORD v) { return static_cast<WORD>(std::min(std::abs(static_cast<int>(x_udy_scale(v))), 32767)); }
WORD at_least_1(WORD v) { return v < 1 ? WORD{1} : v; }

// Point sizes are meant for the page the picture was made for: a size of k
// points is a character cell k/72 inch high on that page. The cell height
// in pixels that this gives on the canvas, or 0 when the header has no page
// size and coordinate window to tell how large the page is.
double cell_pixels(const Picture& pic, const Fit& fit, WORD points) {
  const int64_t window_h = std::abs(static_cast<int>(pic.header[kHeaderUpperRightYWord]) -
                                    pic.header[kHeaderLowerLeftYWord]);
  const int64_t page_h = pic.page_h();  // tenths of a millimetre
  if (page_h <= 0 || window_h == 0 || points <= 0) return 0;
  // One picture unit is page_h * 100 / window_h micrometres on the page, and
  // area_h / pic_h pixels here; a point is 25400 / 72 micrometres.
  const double num = static_cast<double>(points) * 25400 * fit.area_h * window_h;
  const double den = 72.0 * fit.pic_h * page_h * 100;
  return std::clamp(num / den, 1.0, 32767.0);
}

struct Call {
  WORD contrl[gemrt::kContrlWords] = {};
  std::vector<WORD> ptsin, intin;
  WORD intout[512] = {}, ptsout[512] = {};
};

}  // namespace

bool play_fitted(Picture& pic, WORD handle, WORD out[57], bool whole_area,
                 PlayCounts& counts) {
  static WholeRecord r;  // arrays as large as the largest record
  Survey found;
  if (!survey(pic, r, found)) return false;
  const Fit fit = set_mapping(pic, found, out, whole_area);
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
          if (const double cell = cell_pixels(pic, fit, call.intin[k])) {
            if (outline_face) {
              // The points of that cell on the canvas's own screen: the VDI
              // takes the largest size of the face not above them, as GEM
              // shows a picture in its screen fonts' sizes.
              const double points = cell * 72 * out[4] / 25400.0;
              call.intin[k] = static_cast<WORD>(std::clamp(std::floor(points + 1e-6), 1.0, 32767.0));
            } else {
              // As a character height: the character stands 13/16 of its cell
              // high, as in the system font.
              call.contrl[0] = kCharHeightOpcode;
              call.contrl[1] = 1;
              call.contrl[3] = 0;
              p[0] = 0;
              p[1] = static_cast<WORD>(std::max(1L, std::lround(cell * 13 / 16)));
            }
          }
          break;
        default:
          // Every size scaled with the picture, an attribute's kept visible.
          if (const SizeFacts size = size_facts(arg.role); size.axis != SizeAxis::None) {
            p[k] = size.axis == SizeAxis::X ? size_x(p[k]) : size_y(p[k]);
            if (size.attribute) p[k] = at_least_1(p[k]);
          }
          break;
      }
    }
    gemrt::vdi_dispatch({call.contrl, call.intin.data(), call.ptsin.data(), call.intout, call.ptsout});
    // The face vst_font chose: the system font when there is no outline face
    // for the id.
    if (r.opcode == kTextFaceOpcode) outline_face = call.intout[0] != 1;
    ++counts.played;
  }
  return !pic.reader.read_failed;
}

}  // namespace mfplay
