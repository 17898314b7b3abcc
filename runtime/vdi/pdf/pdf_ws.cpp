// The PDF's row of the device table: opening and closing, the file name and
// page size, the colour table, and the output calls of the PDF families.
#include "runtime/vdi/pdf/pdf_ws.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "runtime/vdi/loaded_libraries.h"
#include "runtime/vdi/pdf/pdf_calls.h"

namespace gemrt {

namespace {

// The page of a 300 dpi printer with A4 paper when the caller asks for none
// (its unit reported as 85 micrometres, and drawn as 1/300 inch).
constexpr int kDefaultUnitsW = 2480, kDefaultUnitsH = 3508, kDefaultUnitUm = 85;
constexpr double kDefaultUnitExactUm = 25400.0 / 300;

PdfState& state_of(Workstation& ws) { return static_cast<PdfState&>(*ws.state); }

bool open_pdf(Workstation& ws, const VdiParams& pb) {
  if (!harfbuzz_subset_load(nullptr)) return false;  // as a GEM whose printer driver is missing
  const int given = std::max<int>(0, pb.contrl[3]);
  auto word = [&](int i, int fallback) { return i < given && pb.intin[i] > 0 ? pb.intin[i] : fallback; };
  auto exact = [&](int i) { return i < given && pb.intin[i] > 0 ? double(pb.intin[i]) : kDefaultUnitExactUm; };
  ws.max_x = word(11, kDefaultUnitsW) - 1;
  ws.max_y = word(12, kDefaultUnitsH) - 1;
  ws.pixel_width_um = word(13, kDefaultUnitUm);
  ws.pixel_height_um = word(14, kDefaultUnitUm);
  auto s = std::make_unique<PdfState>("GEMFILE.PDF");
  s->doc.set_device(ws.max_x + 1, ws.max_y + 1, exact(13), exact(14));
  ws.state = std::move(s);
  return true;
}

std::string close_pdf(Workstation& ws) {
  std::string error;
  if (!state_of(ws).doc.close(error)) return error;
  return {};
}

void output_to(Workstation& ws, OutputFile* file) { state_of(ws).doc.set_output(file); }

void name_file(Workstation* ws, const std::string& name) {
  // Only the workstation the escape is made on: a PDF takes no name for its
  // next open.
  if (ws && !name.empty()) state_of(*ws).doc.set_name(vdi_name_with_extension(name, ".PDF"));
}

// The page size item names the physical page.
void write_item(Workstation& ws, const VdiParams& pb) {
  if (pb.contrl[3] >= 3 && pb.intin[0] == 0) state_of(ws).doc.set_page_size(pb.intin[1], pb.intin[2]);
}

// A PDF family's call with the workstation's PDF state.
template <void (*Call)(PdfState&, const Workstation&, const VdiParams&)>
void drawn(Workstation& ws, const VdiParams& pb) {
  Call(state_of(ws), ws, pb);
}

void clear(Workstation& ws, const VdiParams&) { pdf_clear(state_of(ws), ws); }

void gdp(Workstation& ws, const VdiParams& pb) {
  if (pb.contrl[5] == 10)
    pdf_justified(state_of(ws), ws, pb);
  else
    pdf_gdp(state_of(ws), ws, pb);
}

void copy_opaque(Workstation& ws, const VdiParams& pb) { pdf_copy_raster(state_of(ws), ws, pb, false); }
void copy_transparent(Workstation& ws, const VdiParams& pb) { pdf_copy_raster(state_of(ws), ws, pb, true); }
void set_colour(Workstation& ws, const VdiParams& pb) { state_of(ws).palette.set(pb); }
void query_colour(Workstation& ws, const VdiParams& pb) { state_of(ws).palette.query(pb); }

}  // namespace

const Device kPdfDevice = {
    .name = "pdf",
    .first_id = 21,
    .last_id = 30,
    .facts = {.colours = 16, .has_inputs = false, .reads_back = false, .on_screen = false,
              .ideal_coordinates = false, .kind = DeviceKind::kOutputOnly},
    .open = open_pdf,
    .close = close_pdf,
    .output = output_to,
    .file_name = name_file,
    .calls = {.clear = clear,
              .polyline = drawn<pdf_polyline>,
              .polymarker = drawn<pdf_polymarker>,
              .text = drawn<pdf_gtext>,
              .fill_area = drawn<pdf_fill_area>,
              .gdp = gdp,
              .fill_rectangle = drawn<pdf_fill_rectangle>,
              .bit_image = drawn<pdf_bit_image>,
              .copy_opaque = copy_opaque,
              .copy_transparent = copy_transparent,
              .set_colour = set_colour,
              .query_colour = query_colour,
              .write_item = write_item},
};

bool pdf_set_placement(WORD handle, const PdfPlacement& at) {
  Workstation* ws = workstation(handle);
  if (!ws || ws->device != &kPdfDevice) return false;
  state_of(*ws).doc.set_placement(at);
  return true;
}

}  // namespace gemrt
