// Metafile workstations: v_opnwk with a metafile device writes a .GEM file.
//
// The records are kept in memory while the workstation is open and the file
// is written whole at v_clswk: the header, the records, the end mark. GEM's
// own driver opens the file only when its buffer first fills, so that the
// file-name escape right after the open can still rename it; keeping the
// whole body until the close does the same and lets the header go out with
// its final extents. A write that fails is reported on the error stream and
// the partial file is deleted.
#include "runtime/vdi/metafile/metafile_ws.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "format/metafile/header.h"
#include "format/metafile/kinds.h"
#include "format/metafile/opcodes.h"
#include "format/metafile/writer.h"

namespace gemrt {
namespace {

constexpr int kNdcMax = 32767;

// What a metafile workstation keeps: the records as the file holds them, in
// order, and what goes into the header at the close.
struct MetafileState : DeviceState {
  std::string name = "GEMFILE.GEM";
  std::vector<uint8_t> records;
  CoveredBox covered;  // what the output covers
  bool extents_given = false;  // by the update-extents escape
  int given_extents[4] = {};
  int page_w = 0, page_h = 0;  // set by the page-size item
  int ll_x = 0, ll_y = 0, ur_x = 0, ur_y = 0;
  bool has_window = false;     // set by the coordinate-window item
  bool bit_image = false;
};

MetafileState* state_of(Workstation& ws) { return dynamic_cast<MetafileState*>(ws.state.get()); }

std::string& next_name() {
  static std::string name;
  return name;
}

WORD g_latest_open = 0;  // the metafile workstation opened last

WORD clamp_word(int v) { return static_cast<WORD>(std::clamp(v, -32768, 32767)); }

// The name as GEM keeps it: the file always has the extension GEM.
std::string with_gem_extension(const std::string& name) {
  size_t base = name.find_last_of("\\/:");
  base = base == std::string::npos ? 0 : base + 1;
  size_t dot = name.find('.', base);
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  return stem + ".GEM";
}

// GEM's metafile driver writes a record for every kind the format knows
// (the end mark is the close's own).
const RecordKind* recorded_kind(WORD opcode, WORD sub) {
  const RecordKind* kind = find_record_kind(opcode, sub);
  return kind && kind->opcode != kEndMarkOpcode ? kind : nullptr;
}

void header_words(const Workstation& ws, const MetafileState& body, WORD out[kDriverHeaderWords]) {
  std::fill(out, out + kDriverHeaderWords, WORD{0});
  out[kHeaderMarkWord] = kMetafileMark;
  out[kHeaderSizeWord] = kDriverHeaderWords;
  out[kHeaderVersionWord] = kDriverVersion;
  out[kHeaderNdcFlagWord] = static_cast<WORD>(ws.coordinates == 0 ? 0 : 2);
  if (body.extents_given) {
    for (int i = 0; i < 4; ++i) out[kHeaderMinXWord + i] = clamp_word(body.given_extents[i]);
  } else if (!body.covered.empty()) {
    out[kHeaderMinXWord] = clamp_word(body.covered.x0);
    out[kHeaderMinYWord] = clamp_word(body.covered.y0);
    out[kHeaderMaxXWord] = clamp_word(body.covered.x1);
    out[kHeaderMaxYWord] = clamp_word(body.covered.y1);
  }
  out[kHeaderPageWidthWord] = clamp_word(body.page_w);
  out[kHeaderPageHeightWord] = clamp_word(body.page_h);
  if (body.has_window) {
    out[kHeaderLowerLeftXWord] = clamp_word(body.ll_x);
    out[kHeaderLowerLeftYWord] = clamp_word(body.ll_y);
    out[kHeaderUpperRightXWord] = clamp_word(body.ur_x);
    out[kHeaderUpperRightYWord] = clamp_word(body.ur_y);
  }
  out[kHeaderBitImageWord] = body.bit_image ? 1 : 0;
}

// Writes the whole file through the DOS services; false with the DOS error
// code when any step fails (the partial file is then deleted).
bool write_file(const std::string& name, const std::vector<uint8_t>& bytes, int& dos_error) {
  WORD handle = DosFileCreate(name.c_str(), 0);
  if (dos_regs.error) {
    dos_error = dos_regs.ax;
    return false;
  }
  bool ok = DosFileWriteAll(handle, bytes.data(), bytes.size(), dos_error);
  if (!DosFileClose(handle) && ok) {
    dos_error = dos_regs.ax;
    ok = false;
  }
  if (!ok) DosFileDelete(name.c_str());
  return ok;
}

}  // namespace

void metafile_file_name(Workstation*, const std::string& dos_or_host_name) {
  if (dos_or_host_name.empty()) return;
  std::string name = with_gem_extension(dos_or_host_name);
  // Right after the open it renames the metafile just opened; once records
  // have been written it has no effect on that file.
  if (Workstation* latest = workstation(g_latest_open)) {
    if (MetafileState* body = state_of(*latest)) {
      if (body->records.empty()) body->name = name;
      return;
    }
  }
  next_name() = name;
}

bool metafile_open(Workstation& ws, const VdiParams&) {
  ws.max_x = kNdcMax;
  ws.max_y = kNdcMax;
  ws.pixel_width_um = 85;  // 1/300 inch, a printer's resolution
  ws.pixel_height_um = 85;
  auto body = std::make_unique<MetafileState>();
  if (!next_name().empty()) body->name = next_name();
  next_name().clear();
  ws.state = std::move(body);
  g_latest_open = ws.handle;
  return true;
}

void metafile_record(Workstation& ws, const VdiParams& pb) {
  MetafileState* body = state_of(ws);
  if (!body) return;
  const WORD opcode = pb.contrl[0], sub = pb.contrl[5];
  const int n = std::max<int>(0, pb.contrl[1]);
  const int m = std::max<int>(0, pb.contrl[3]);
  if (opcode == kEscapeOpcode && sub == kMetaExtentsSub) {  // the header only
    if (n >= 2)
      for (int i = 0; i < 4; ++i) body->given_extents[i] = pb.ptsin[i];
    body->extents_given = n >= 2;
    return;
  }
  const WORD item = m >= 1 ? pb.intin[0] : WORD{-1};
  if (opcode == kEscapeOpcode && sub == kWriteMetaSub &&
      (item == kItemPageSize || item == kItemCoordinateWindow)) {
    // Page size and coordinate window go into the header, not the body.
    if (item == kItemPageSize && m >= 3) {
      body->page_w = pb.intin[1];
      body->page_h = pb.intin[2];
    } else if (item == kItemCoordinateWindow && m >= 5) {
      body->ll_x = pb.intin[1];
      body->ll_y = pb.intin[2];
      body->ur_x = pb.intin[3];
      body->ur_y = pb.intin[4];
      body->has_window = true;
    }
    return;
  }
  const RecordKind* kind = recorded_kind(opcode, sub);
  if (!kind) return;
  put_metafile_record(body->records, opcode, pb.contrl[1], pb.contrl[3], sub, pb.ptsin,
                      static_cast<size_t>(2 * n), pb.intin, static_cast<size_t>(m));
  add_covered(*kind, pb.ptsin, 2 * n, body->covered);
  if (opcode == kEscapeOpcode && sub == kBitImageSub) body->bit_image = true;
}

std::string metafile_close(Workstation& ws) {
  MetafileState* body = state_of(ws);
  if (!body) return {};
  WORD header[kDriverHeaderWords];
  header_words(ws, *body, header);
  std::vector<uint8_t> bytes;
  bytes.reserve(2 * kDriverHeaderWords + body->records.size() + 2);
  put_metafile_words(bytes, header, kDriverHeaderWords);
  bytes.insert(bytes.end(), body->records.begin(), body->records.end());
  put_metafile_end(bytes);
  const std::string name = body->name;
  ws.state.reset();
  if (g_latest_open == ws.handle) g_latest_open = 0;

  int dos_error = 0;
  if (write_file(name, bytes, dos_error)) return {};
  if (dos_error) return name + ": the metafile could not be written (DOS error " + std::to_string(dos_error) + "); no file kept";
  return name + ": the metafile could not be written (disk full); no file kept";
}

// Every call is recorded; nothing is drawn, and the attributes are kept by
// the shared families so that the inquiries answer as on the screen.
const Device kMetafileDevice = {
    .name = "metafile",
    .first_id = 31,
    .last_id = 40,
    .facts = {.colours = 16, .has_inputs = true, .reads_back = false, .on_screen = false,
              .ideal_coordinates = true, .kind = DeviceKind::kMetafile},
    .open = metafile_open,
    .close = metafile_close,
    .each_call = metafile_record,
    .file_name = metafile_file_name,
    .calls = {},
};

}  // namespace gemrt
