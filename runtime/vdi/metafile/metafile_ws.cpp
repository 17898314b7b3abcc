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
#include <string>
#include <vector>

#include "dos/dos.h"
#include "format/metafile/header.h"
#include "format/metafile/kinds.h"
#include "format/metafile/opcodes.h"
#include "format/metafile/writer.h"

namespace gemrt {
namespace {

struct MetafileBody {
  WORD handle = 0;
  std::vector<uint8_t> records;  // the records as the file holds them, in order
  bool extents_given = false;  // by the update-extents escape
  int given_extents[4] = {};
};

std::vector<MetafileBody>& bodies() {
  static std::vector<MetafileBody> open_bodies;
  return open_bodies;
}

MetafileBody* body_of(WORD handle) {
  for (auto& b : bodies())
    if (b.handle == handle) return &b;
  return nullptr;
}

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

// Widens the bounding box by what an output call covers.
void grow_by_output(Workstation& ws, const RecordKind& kind, int n, const WORD* p) {
  CoveredBox box;
  add_covered(kind, p, 2 * n, box);
  if (box.empty()) return;
  ws.meta_min_x = std::min(ws.meta_min_x, box.x0);
  ws.meta_min_y = std::min(ws.meta_min_y, box.y0);
  ws.meta_max_x = std::max(ws.meta_max_x, box.x1);
  ws.meta_max_y = std::max(ws.meta_max_y, box.y1);
}

void header_words(const Workstation& ws, const MetafileBody& body, WORD out[kDriverHeaderWords]) {
  std::fill(out, out + kDriverHeaderWords, WORD{0});
  out[kHeaderMarkWord] = kMetafileMark;
  out[kHeaderSizeWord] = kDriverHeaderWords;
  out[kHeaderVersionWord] = kDriverVersion;
  out[kHeaderNdcFlagWord] = static_cast<WORD>(ws.coordinates == 0 ? 0 : 2);
  if (body.extents_given) {
    for (int i = 0; i < 4; ++i) out[kHeaderMinXWord + i] = clamp_word(body.given_extents[i]);
  } else if (ws.meta_min_x <= ws.meta_max_x) {
    out[kHeaderMinXWord] = clamp_word(ws.meta_min_x);
    out[kHeaderMinYWord] = clamp_word(ws.meta_min_y);
    out[kHeaderMaxXWord] = clamp_word(ws.meta_max_x);
    out[kHeaderMaxYWord] = clamp_word(ws.meta_max_y);
  }
  out[kHeaderPageWidthWord] = clamp_word(ws.meta_page_w);
  out[kHeaderPageHeightWord] = clamp_word(ws.meta_page_h);
  if (ws.meta_has_window) {
    out[kHeaderLowerLeftXWord] = clamp_word(ws.meta_ll_x);
    out[kHeaderLowerLeftYWord] = clamp_word(ws.meta_ll_y);
    out[kHeaderUpperRightXWord] = clamp_word(ws.meta_ur_x);
    out[kHeaderUpperRightYWord] = clamp_word(ws.meta_ur_y);
  }
  out[kHeaderBitImageWord] = ws.meta_bit_image ? 1 : 0;
}

// Writes the whole file through the DOS services; false with the DOS error
// code when any step fails (the partial file is then deleted).
bool write_file(const std::string& name, const std::vector<uint8_t>& bytes, int& dos_error) {
  WORD handle = DosFileCreate(name.c_str(), 0);
  if (dos_regs.error) {
    dos_error = dos_regs.ax;
    return false;
  }
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    WORD chunk = static_cast<WORD>(std::min<size_t>(16384, bytes.size() - done));
    WORD written = DosFileWrite(handle, chunk, bytes.data() + done);
    if (dos_regs.error) {
      dos_error = dos_regs.ax;
      ok = false;
    } else if (written != chunk) {
      dos_error = 0;  // the disk is full: DOS reports no error, only fewer bytes
      ok = false;
    } else {
      done += static_cast<size_t>(chunk);
    }
  }
  if (!DosFileClose(handle) && ok) {
    dos_error = dos_regs.ax;
    ok = false;
  }
  if (!ok) DosFileDelete(name.c_str());
  return ok;
}

}  // namespace

void metafile_set_next_name(const char* dos_or_host_name) {
  if (!dos_or_host_name || !*dos_or_host_name) return;
  std::string name = with_gem_extension(dos_or_host_name);
  // Right after the open it renames the metafile just opened; once records
  // have been written it has no effect on that file.
  if (Workstation* ws = workstation(g_latest_open)) {
    MetafileBody* body = body_of(ws->handle);
    if (ws->is_metafile && body) {
      if (body->records.empty()) ws->metafile_name = name;
      return;
    }
  }
  next_name() = name;
}

bool metafile_open(Workstation& ws, const VdiParams&) {
  // A body left by a workstation of this handle that was never closed is
  // dropped: the new workstation starts a file of its own.
  auto& all = bodies();
  all.erase(std::remove_if(all.begin(), all.end(),
                           [&](const MetafileBody& b) { return b.handle == ws.handle; }),
            all.end());
  ws.metafile_name = next_name().empty() ? std::string("GEMFILE.GEM") : next_name();
  next_name().clear();
  ws.metafile = nullptr;
  ws.meta_min_x = ws.meta_min_y = 32767;
  ws.meta_max_x = ws.meta_max_y = -32768;
  ws.meta_page_w = ws.meta_page_h = 0;
  ws.meta_ll_x = ws.meta_ll_y = ws.meta_ur_x = ws.meta_ur_y = 0;
  ws.meta_has_window = false;
  ws.meta_bit_image = false;
  MetafileBody body;
  body.handle = ws.handle;
  bodies().push_back(std::move(body));
  g_latest_open = ws.handle;
  return true;
}

void metafile_record(Workstation& ws, const VdiParams& pb) {
  MetafileBody* body = body_of(ws.handle);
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
      ws.meta_page_w = pb.intin[1];
      ws.meta_page_h = pb.intin[2];
    } else if (item == kItemCoordinateWindow && m >= 5) {
      ws.meta_ll_x = pb.intin[1];
      ws.meta_ll_y = pb.intin[2];
      ws.meta_ur_x = pb.intin[3];
      ws.meta_ur_y = pb.intin[4];
      ws.meta_has_window = true;
    }
    return;
  }
  const RecordKind* kind = recorded_kind(opcode, sub);
  if (!kind) return;
  put_metafile_record(body->records, opcode, pb.contrl[1], pb.contrl[3], sub, pb.ptsin,
                      static_cast<size_t>(2 * n), pb.intin, static_cast<size_t>(m));
  grow_by_output(ws, *kind, n, pb.ptsin);
  if (opcode == kEscapeOpcode && sub == kBitImageSub) ws.meta_bit_image = true;
}

void metafile_close(Workstation& ws) {
  auto& all = bodies();
  auto it = std::find_if(all.begin(), all.end(),
                         [&](const MetafileBody& b) { return b.handle == ws.handle; });
  if (it == all.end()) return;
  WORD header[kDriverHeaderWords];
  header_words(ws, *it, header);
  std::vector<uint8_t> bytes;
  bytes.reserve(2 * kDriverHeaderWords + it->records.size() + 2);
  put_metafile_words(bytes, header, kDriverHeaderWords);
  bytes.insert(bytes.end(), it->records.begin(), it->records.end());
  put_metafile_end(bytes);
  all.erase(it);
  if (g_latest_open == ws.handle) g_latest_open = 0;

  int dos_error = 0;
  if (!write_file(ws.metafile_name, bytes, dos_error)) {
    if (dos_error)
      std::fprintf(stderr, "%s: the metafile could not be written (DOS error %d); no file kept\n",
                   ws.metafile_name.c_str(), dos_error);
    else
      std::fprintf(stderr, "%s: the metafile could not be written (disk full); no file kept\n",
                   ws.metafile_name.c_str());
  }
}

}  // namespace gemrt
