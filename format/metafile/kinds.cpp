// The table of record kinds.
#include "format/metafile/kinds.h"

#include <algorithm>
#include <cstdlib>

using R = ArgRole;

namespace {

// Shorthands for the rows below, one for each argument array: p(6, R::ArcRadius) names ptsin[6].
constexpr KindArg c(int word, ArgRole role) { return {ArgArray::Contrl, static_cast<uint8_t>(word), role}; }
constexpr KindArg p(int word, ArgRole role) { return {ArgArray::Ptsin, static_cast<uint8_t>(word), role}; }
constexpr KindArg i(int word, ArgRole role) { return {ArgArray::Intin, static_cast<uint8_t>(word), role}; }

constexpr KindArg kVertices = p(0, R::Vertices);
constexpr KindArg kCount = c(1, R::Count);

}  // namespace

// sub is -1 where the sub-opcode does not select the kind.
constexpr RecordKind kRecordKinds[] = {
    {kEndMarkOpcode, -1, "v_clswk", false, {}},
    {3, -1, "v_clrwk", false, {}},
    {4, -1, "v_updwk", false, {}},
    {kEscapeOpcode, 2, "v_exit_cur", false, {}},
    {kEscapeOpcode, 3, "v_enter_cur", false, {}},
    {kEscapeOpcode, 20, "v_form_adv", false, {}},
    {kEscapeOpcode, 21, "v_output_window", false, {}},
    {kEscapeOpcode, 22, "v_clear_disp_list", false, {}},
    // name, aspect, x and y scaling, horizontal and vertical alignment, corners
    {kEscapeOpcode, kBitImageSub, "v_bit_image", true,
     {i(5, R::Text), i(0, R::Flag), i(1, R::Flag), i(2, R::Flag), i(3, R::Value), i(4, R::Value),
      p(0, R::Corners)}},
    {kEscapeOpcode, kWriteMetaSub, "v_write_meta", false, {i(0, R::Item)}},
    {6, -1, "v_pline", true, {kCount, kVertices}},
    {7, -1, "v_pmarker", true, {kCount, kVertices}},
    {8, -1, "v_gtext", true, {p(0, R::X), p(1, R::Y), i(0, R::Text)}},
    {9, -1, "v_fillarea", true, {kCount, kVertices}},
    {kGdpOpcode, 1, "v_bar", true, {p(0, R::Corners)}},
    {kGdpOpcode, 2, "v_arc", true,
     {p(0, R::X), p(1, R::Y), p(6, R::ArcRadius), i(0, R::Angle), i(1, R::Angle)}},
    {kGdpOpcode, 3, "v_pieslice", true,
     {p(0, R::X), p(1, R::Y), p(6, R::ArcRadius), i(0, R::Angle), i(1, R::Angle)}},
    {kGdpOpcode, 4, "v_circle", true, {p(0, R::X), p(1, R::Y), p(4, R::Radius)}},
    {kGdpOpcode, 5, "v_ellipse", true,
     {p(0, R::X), p(1, R::Y), p(2, R::XRadius), p(3, R::YRadius)}},
    {kGdpOpcode, 6, "v_ellarc", true,
     {p(0, R::X), p(1, R::Y), p(2, R::XRadius), p(3, R::YRadius), i(0, R::Angle), i(1, R::Angle)}},
    {kGdpOpcode, 7, "v_ellpie", true,
     {p(0, R::X), p(1, R::Y), p(2, R::XRadius), p(3, R::YRadius), i(0, R::Angle), i(1, R::Angle)}},
    {kGdpOpcode, 8, "v_rbox", true, {p(0, R::X), p(1, R::Y), p(2, R::X), p(3, R::Y)}},
    {kGdpOpcode, 9, "v_rfbox", true, {p(0, R::X), p(1, R::Y), p(2, R::X), p(3, R::Y)}},
    // the text, its length, word and character spacing
    {kGdpOpcode, 10, "v_justified", true,
     {p(0, R::X), p(1, R::Y), i(2, R::Text), p(2, R::Width), i(0, R::Flag), i(1, R::Flag)}},
    {kCharHeightOpcode, -1, "vst_height", false, {p(1, R::YSize)}},
    {13, -1, "vst_rotation", false, {i(0, R::Angle)}},
    {14, -1, "vs_color", false, {i(0, R::Value), i(1, R::Value), i(2, R::Value), i(3, R::Value)}},
    {15, -1, "vsl_type", false, {i(0, R::Value)}},
    {16, -1, "vsl_width", false, {p(0, R::XSize)}},
    {17, -1, "vsl_color", false, {i(0, R::Value)}},
    {18, -1, "vsm_type", false, {i(0, R::Value)}},
    {19, -1, "vsm_height", false, {p(1, R::YSize)}},
    {20, -1, "vsm_color", false, {i(0, R::Value)}},
    {kTextFaceOpcode, -1, "vst_font", false, {i(0, R::Value)}},
    {22, -1, "vst_color", false, {i(0, R::Value)}},
    {23, -1, "vsf_interior", false, {i(0, R::Value)}},
    {24, -1, "vsf_style", false, {i(0, R::Value)}},
    {25, -1, "vsf_color", false, {i(0, R::Value)}},
    {32, -1, "vswr_mode", false, {i(0, R::Value)}},
    {39, -1, "vst_alignment", false, {i(0, R::Value), i(1, R::Value)}},
    {104, -1, "vsf_perimeter", false, {i(0, R::Flag)}},
    {106, -1, "vst_effects", false, {i(0, R::Value)}},
    {107, -1, "vst_point", false, {i(0, R::TextPoints)}},
    {108, -1, "vsl_ends", false, {i(0, R::Value), i(1, R::Value)}},
    {112, -1, "vsf_udpat", false, {i(0, R::Values)}},
    {113, -1, "vsl_udsty", false, {i(0, R::Value)}},
    {114, -1, "vr_recfl", true, {p(0, R::X), p(1, R::Y), p(2, R::X), p(3, R::Y)}},
    // the clip flag in intin[0] is not written; the corners bound, not draw
    {129, -1, "vs_clip", false, {p(0, R::X), p(1, R::Y), p(2, R::X), p(3, R::Y)}},
};

constexpr int kRecordKindCount = sizeof kRecordKinds / sizeof kRecordKinds[0];

namespace {

// Every record asks for its kind, so the rows are found by opcode through an
// index: the first row of each opcode from -1 to the last (-1 when none).
// The rows of one opcode sit together, in opcode order.
constexpr int kLastOpcode = kRecordKinds[kRecordKindCount - 1].opcode;

// Slot opcode + 1 belongs to an opcode, so that -1, the end mark, lands in slot 0. With 129 as the
// last opcode the slots run from 0 to 130, hence the + 2.
struct OpcodeIndex {
  int8_t first_row[kLastOpcode + 2];
};

// Evaluated by the compiler, because kOpcodeIndex is constexpr: a throw reached in here stops the
// build, so a misplaced row is found before any program runs.
constexpr OpcodeIndex make_opcode_index() {
  OpcodeIndex index{};
  // The zero fill would name row 0 for every opcode, so unused slots must be set to -1 first.
  for (int8_t& row : index.first_row) row = -1;
  for (int k = 0; k < kRecordKindCount; ++k) {
    const int opcode = kRecordKinds[k].opcode;
    // The order matters twice: kLastOpcode is taken from the last row, and find_record_kind stops
    // walking at the first row with another opcode.
    if (k > 0 && opcode < kRecordKinds[k - 1].opcode) throw "the kinds are not in opcode order";
    // Row numbers are stored as int8_t, so row 127 is the last that fits; a longer table needs a
    // wider type in OpcodeIndex.
    if (k > INT8_MAX) throw "more kinds than the index holds";
    // Later rows of the same opcode leave the slot alone. Opcode 5 has its first row at 3, so slot
    // 6 holds 3 and its other escapes are reached by walking on from there.
    if (index.first_row[opcode + 1] < 0) index.first_row[opcode + 1] = static_cast<int8_t>(k);
  }
  return index;
}

constexpr OpcodeIndex kOpcodeIndex = make_opcode_index();

}  // namespace

// The index gives the first row of the opcode, and the walk from there picks the sub-opcode. For
// opcode 5 and sub 23 it starts at row 3 and stops at row 8, v_bit_image; an escape with a sub
// that no row lists runs into the next opcode and gives nullptr.
const RecordKind* find_record_kind(WORD opcode, WORD sub) {
  // The opcode may be any 16-bit value, so the range is checked before it is used as an index.
  if (opcode < -1 || opcode > kLastOpcode) return nullptr;
  const int first = kOpcodeIndex.first_row[opcode + 1];
  if (first < 0) return nullptr;
  for (int k = first; k < kRecordKindCount && kRecordKinds[k].opcode == opcode; ++k) {
    // A row with sub -1 matches whatever sub the record carries, so such a row has to be the only
    // one of its opcode or come after the specific ones.
    if (kRecordKinds[k].sub == -1 || kRecordKinds[k].sub == sub) return &kRecordKinds[k];
  }
  return nullptr;
}

// An empty box starts inside out (x0 32767, x1 -32768), so the first point sets all four sides
// without a special case.
void CoveredBox::add(int x, int y) {
  x0 = std::min(x0, x);
  y0 = std::min(y0, y);
  x1 = std::max(x1, x);
  y1 = std::max(y1, y);
}

// Walks the arguments in table order and carries the last point along, since a radius or width
// means nothing without it. A row must therefore list X and Y before the sizes that belong to
// them. Arguments outside ptsin are passed over, as angles, flags and text do not widen the box.
void add_covered(const RecordKind& kind, const WORD* points, int point_words, CoveredBox& box) {
  if (!kind.output) return;
  auto word = [&](int k) { return k < point_words ? static_cast<int>(points[k]) : 0; };
  const int n = kind.arg_count();
  int x = 0, y = 0;       // the last point
  bool have_point = false;
  for (int a = 0; a < n; ++a) {
    const KindArg& arg = kind.args[a];
    if (arg.array != ArgArray::Ptsin) continue;
    const int k = arg.word;
    switch (arg.role) {
      case ArgRole::Vertices:
      case ArgRole::Corners:
        // Takes each complete pair the record holds, for corners too, and not the count word: five
        // point words give two points, and the fifth is ignored.
        for (int v = 0; 2 * v + 1 < point_words; ++v) box.add(points[2 * v], points[2 * v + 1]);
        break;
      case ArgRole::X:
        // With the Y after it: the table gives a point as X, Y.
        have_point = k + 1 < point_words;
        // An X whose pair is cut off also clears have_point, so that sizes after it are not laid
        // around an earlier point.
        if (have_point) {
          x = points[k];
          y = points[k + 1];
          box.add(x, y);
        }
        break;
      case ArgRole::Radius:
      case ArgRole::ArcRadius:
        if (have_point) {
          // The sign of a radius does not matter to its reach. A v_circle with points 100 50 0 0
          // 20 has its radius in word 4 and covers 80..120 by 30..70.
          const int r = std::abs(word(k));
          box.add(x - r, y - r);
          box.add(x + r, y + r);
        }
        break;
      case ArgRole::XRadius:
        if (have_point) {
          // Widens the box along x only; the YRadius that follows in the table does the same along
          // y, and together they give the ellipse's full box.
          const int rx = std::abs(word(k));
          box.add(x - rx, y);
          box.add(x + rx, y);
        }
        break;
      case ArgRole::YRadius:
        if (have_point) {
          const int ry = std::abs(word(k));
          box.add(x, y - ry);
          box.add(x, y + ry);
        }
        break;
      case ArgRole::Width:
        // The sign is kept here, unlike the radii: a negative width reaches to the left of the
        // point.
        if (have_point) box.add(x + word(k), y);
        break;
      default:
        break;
    }
  }
}
