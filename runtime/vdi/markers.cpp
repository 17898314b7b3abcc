// The marker attributes and the marker shapes every device draws: strokes
// of one-pixel lines, scaled by whole steps of the marker height.
#include <algorithm>

#include "runtime/vdi/calls.h"

namespace gemrt {

namespace {

// The strokes of each marker shape at scale 1: a count of points, then the
// offsets; a shape ends with a count of 0.
const int kDot[] = {1, 0, 0, 0};
// The count is in points, not words: 2 points from (0, -3) to (0, 3), 2 more from (-4, 0) to (4,
// 0), then the closing 0.
const int kPlus[] = {2, 0, -3, 0, 3, 2, -4, 0, 4, 0, 0};
const int kAsterisk[] = {2, 0, -3, 0, 3, 2, 3, 2, -3, -2, 2, 3, -2, -3, 2, 0};
// Five points for four sides: the first is repeated to close the outline.
const int kSquare[] = {5, -4, -3, 4, -3, 4, 3, -4, 3, -4, -3, 0};
const int kCross[] = {2, -4, -3, 4, 3, 2, -4, 3, 4, -3, 0};
const int kDiamond[] = {5, -4, 0, 0, -3, 4, 0, 0, 3, -4, 0, 0};
const int* const kShapes[6] = {kDot, kPlus, kAsterisk, kSquare, kCross, kDiamond};

constexpr int kMinHeight = 11, kMaxHeight = 88;

int marker_scale(int height) {
  // Rounds to the nearest multiple of 11: a height of 16 gives 21 / 11 = 1, and 17 gives 22 / 11 =
  // 2. The inner clamp bounds the result to 1 to 8.
  return std::clamp((std::clamp(height, kMinHeight, kMaxHeight) + 5) / 11, 1, 8);
}


// The marker size of a scale, in the workstation's coordinates (normalised
// coordinates span 0..32767 over the screen).
void return_size(const Workstation& ws, int scale, const VdiParams& pb) {
  long long w = 15 * scale, h = 11 * scale;
  if (!vdi_coordinates_pass(ws) && ws.max_x > 0 && ws.max_y > 0) {
    w = (w * 32767 + ws.max_x / 2) / ws.max_x;
    h = (h * 32767 + ws.max_y / 2) / ws.max_y;
  }
  pb.ptsout[0] = static_cast<WORD>(std::min<long long>(w, 32767));
  pb.ptsout[1] = static_cast<WORD>(std::min<long long>(h, 32767));
  pb.contrl[2] = 1;
}

}  // namespace

const int* marker_shape(int type) { return kShapes[(type >= 1 && type <= 6 ? type : 3) - 1]; }

int marker_type_of(const Workstation& ws) {
  return (ws.marker_type >= 1 && ws.marker_type <= 6) ? ws.marker_type : 3;
}

int workstation_scale(const Workstation& ws) { return marker_scale(device_height(ws, ws.marker_height)); }

// Type 1 is drawn at scale 1 whatever the height, while the size replies use workstation_scale and
// still follow the height.
int marker_draw_scale(const Workstation& ws) { return marker_type_of(ws) == 1 ? 1 : workstation_scale(ws); }

void vdi_sm_type(Workstation& ws, const VdiParams& pb) {
  int type = pb.intin[0];
  ws.marker_type = (type >= 1 && type <= 6) ? type : 3;
  pb.intout[0] = static_cast<WORD>(ws.marker_type);
  pb.contrl[4] = 1;
}

void vdi_sm_height(Workstation& ws, const VdiParams& pb) {
  int height = pb.ptsin[1];
  if (ws.coordinates != 0 && !ws.device->facts.ideal_coordinates) height = std::clamp(height, kMinHeight, kMaxHeight);
  ws.marker_height = height;
  return_size(ws, workstation_scale(ws), pb);
}

void vdi_sm_color(Workstation& ws, const VdiParams& pb) {
  ws.marker_color = vdi_colour_index(ws, pb.intin[0]);
  pb.intout[0] = static_cast<WORD>(ws.marker_color);
  pb.contrl[4] = 1;
}

void vdi_qm_attributes(Workstation& ws, const VdiParams& pb) {
  pb.intout[0] = static_cast<WORD>(ws.marker_type);
  pb.intout[1] = static_cast<WORD>(ws.marker_color);
  pb.intout[2] = static_cast<WORD>(ws.write_mode);
  return_size(ws, workstation_scale(ws), pb);
  pb.contrl[4] = 3;
}

}  // namespace gemrt
