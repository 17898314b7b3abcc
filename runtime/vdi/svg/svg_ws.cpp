// SVG workstations: opening and closing, the file name and page size, the
// colour table, and the routing of the output calls to the SVG families.
// Attribute and inquiry calls go to the code the screen uses, so that an SVG
// workstation answers them as the screen does.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "runtime/vdi/svg/svg_ws.h"
#include "runtime/vdi/svg/svg_calls.h"

namespace gemrt {

namespace {

// The page of a 300 dpi printer with A4 paper when the caller asks for none.
constexpr int kDefaultUnitsW = 2480, kDefaultUnitsH = 3508, kDefaultUnitUm = 85;

struct OpenSvg {
  WORD handle = 0;
  std::unique_ptr<SvgState> state;
  int requested[16][3] = {};  // vs_color's components per index, as asked
  bool asked[16] = {};
};

std::vector<OpenSvg>& opened() {
  static std::vector<OpenSvg> all;
  return all;
}

OpenSvg* open_of(WORD handle) {
  for (auto& o : opened())
    if (o.handle == handle) return &o;
  return nullptr;
}

std::string& last_error() {
  static std::string message;
  return message;
}

// A name given by the file-name escape keeps an extension of SVG; any other
// extension becomes SVG, as a metafile's becomes GEM.
std::string with_svg_extension(const std::string& name) {
  size_t base = name.find_last_of("\\/:");
  base = base == std::string::npos ? 0 : base + 1;
  const size_t dot = name.find('.', base);
  if (dot != std::string::npos) {
    std::string ext = name.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == ".SVG") return name;
  }
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ".SVG";
}

void set_colour(OpenSvg& o, const VdiParams& pb) {
  const int index = pb.intin[0];
  if (index < 0 || index >= 16) return;
  Rgb& p = o.state->palette[kIndexToPixel16[index]];
  uint8_t* channel[3] = {&p.r, &p.g, &p.b};
  for (int i = 0; i < 3; ++i) {
    const int v = std::clamp<int>(pb.intin[1 + i], 0, 1000);
    o.requested[index][i] = v;
    *channel[i] = static_cast<uint8_t>(vdi_channel_of(v));
  }
  o.asked[index] = true;
}

void query_colour(const OpenSvg& o, const VdiParams& pb) {
  const int index = pb.intin[0];
  pb.contrl[4] = 4;
  if (index < 0 || index >= 16) {
    pb.intout[0] = -1;
    pb.contrl[4] = 1;
    return;
  }
  pb.intout[0] = static_cast<WORD>(index);
  const Rgb& p = o.state->palette[kIndexToPixel16[index]];
  const int shown[3] = {p.r, p.g, p.b};
  for (int i = 0; i < 3; ++i)
    pb.intout[1 + i] = static_cast<WORD>(pb.intin[1] == 0 && o.asked[index] ? o.requested[index][i]
                                                                            : vdi_tenths_of(shown[i]));
}

}  // namespace

const std::string& svg_last_error() { return last_error(); }

void svg_open(Workstation& ws, const VdiParams& pb) {
  const int given = std::max<int>(0, pb.contrl[3]);
  auto word = [&](int i, int fallback) { return i < given && pb.intin[i] > 0 ? pb.intin[i] : fallback; };
  ws.is_svg = true;
  ws.device_id = pb.intin[0];
  ws.max_x = word(11, kDefaultUnitsW) - 1;
  ws.max_y = word(12, kDefaultUnitsH) - 1;
  ws.pixel_width_um = word(13, kDefaultUnitUm);
  ws.pixel_height_um = word(14, kDefaultUnitUm);
  auto& all = opened();
  all.erase(std::remove_if(all.begin(), all.end(), [&](const OpenSvg& o) { return o.handle == ws.handle; }),
            all.end());
  OpenSvg o;
  o.handle = ws.handle;
  o.state = std::make_unique<SvgState>("GEMFILE.SVG");
  std::copy(kStandardPalette16, kStandardPalette16 + 16, o.state->palette);
  o.state->doc.set_device(ws.max_x + 1, ws.max_y + 1);
  all.push_back(std::move(o));
}

void svg_set_output(WORD handle, OutputFile* file) {
  if (OpenSvg* o = open_of(handle)) o->state->doc.set_output(file);
}

void svg_close(Workstation& ws) {
  auto& all = opened();
  auto it = std::find_if(all.begin(), all.end(), [&](const OpenSvg& o) { return o.handle == ws.handle; });
  if (it == all.end()) return;
  std::string error;
  last_error().clear();
  if (!it->state->doc.close(error)) {
    last_error() = error;
    std::fprintf(stderr, "%s\n", error.c_str());
  }
  all.erase(it);
}

bool svg_call(Workstation& ws, const VdiParams& pb) {
  OpenSvg* o = open_of(ws.handle);
  if (!o) return false;
  SvgState& s = *o->state;
  switch (pb.contrl[0]) {
    case 3: svg_clear(s, ws); return true;
    case 4: return true;
    case 5:
      switch (pb.contrl[5]) {
        case 23: svg_bit_image(s, ws, pb); return true;
        case 99:  // the page size item names the physical page
          if (pb.contrl[3] >= 3 && pb.intin[0] == 0) s.doc.set_page_size(pb.intin[1], pb.intin[2]);
          return true;
        case 100: {
          const std::string name = vdi_name_from(pb);
          if (!name.empty()) s.doc.set_name(with_svg_extension(name));
          return true;
        }
        default: return false;
      }
    case 6: svg_polyline(s, ws, pb); return true;
    case 7: svg_polymarker(s, ws, pb); return true;
    case 8: svg_gtext(s, ws, pb); return true;
    case 9: svg_fill_area(s, ws, pb); return true;
    case 11:
      if (pb.contrl[5] == 10)
        svg_justified(s, ws, pb);
      else
        svg_gdp(s, ws, pb);
      return true;
    case 14: set_colour(*o, pb); return true;
    case 26: query_colour(*o, pb); return true;
    case 103: return true;  // a file cannot be read back: nothing to fill
    case 105:
      pb.contrl[4] = 2;
      pb.intout[0] = pb.intout[1] = 0;
      return true;
    case 109: svg_copy_raster(s, ws, pb, false); return true;
    case 121: svg_copy_raster(s, ws, pb, true); return true;
    case 114: svg_fill_rectangle(s, ws, pb); return true;
    default: return false;
  }
}

}  // namespace gemrt
