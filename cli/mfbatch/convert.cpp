// Converting one file in memory through the libraries of the single
// programs: mfplay's playback, mflist's printer, mf2src's translation, the
// IMG decoder, rscview's listing and tree drawing.
#include "cli/mfbatch/convert.h"

#include <sys/stat.h>

#include <nettle/sha2.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "aes.h"
#include "cli/mf2src/mf2src_options.h"
#include "cli/mf2src/source_sink.h"
#include "cli/mflist/listing.h"
#include "cli/mflist/listing_output.h"
#include "cli/mfbatch/safe_name.h"
#include "cli/mfplay/play.h"
#include "cli/rscview/draw_tree.h"
#include "cli/rscview/rsc_listing.h"
#include "dos/output_file.h"
#include "format/img/img_decode.h"
#include "format/file_formats.h"
#include "format/metafile/identify.h"
#include "format/metafile/kinds.h"
#include "format/metafile/opcodes.h"
#include "format/rsc/rsrc_file.h"
#include "gen/translate_metafile.h"
#include "runtime/aes/aes_state.h"
#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/image_files.h"
#include "runtime/vdi/text.h"

namespace mfbatch {
namespace {

// The file's bytes as the reader's input, read again from the start for
// each output; the player reads them through a handle of its own.
constexpr WORD kMemoryHandle = 0;

// Each output pass calls this before it touches its reader, so that the memory handle stands for
// this job's bytes. The bytes must stay in place until that pass has read its last record.
void start_memory(const std::vector<uint8_t>& data) {
  reader_memory_file(kMemoryHandle, data.data(), data.size());
}

// Takes what follows the last dot, so "A.B.GEM" gives "gem"; a name without a dot gives the empty
// string, which matches none of the extensions convert() asks for.
std::string lower_extension(const std::string& name) {
  const size_t dot = name.rfind('.');
  std::string e = dot == std::string::npos ? "" : name.substr(dot + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char holding a non-ASCII byte can be.
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

// Makes the folders one level at a time, since mkdir makes no parents: "A/B" makes root/A, then
// root/A/B. The root itself must exist already. An empty folder means the root, and nothing is
// made.
bool make_folders(const std::string& root, const std::string& folder, std::string& error) {
  std::string path = root;
  size_t start = 0;
  while (start <= folder.size() && !folder.empty()) {
    const size_t slash = folder.find('/', start);
    path += "/" + folder.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // A folder that exists is no failure: earlier jobs of the same folder, or another process, may
    // have made it.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
      error = "cannot make the folder " + path + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

// One job's outputs and findings as they are made.
struct Work {
  // The job and the settings are held by reference, so both must outlive the Work. convert() makes
  // one per job and drops it before it returns.
  Work(const Job& j, const Settings& s) : job(j), settings(s) {}
  const Job& job;
  const Settings& settings;
  Json outputs = Json::object();
  std::vector<std::string> warnings;
  std::string failure;  // the first output that could not be made

  // The path below the root, which is the form the report stores: folder "A/B", base "X" and
  // suffix ".png" give "A/B/X.png". Without a folder the slash is left out too, as a leading one
  // would make the path absolute.
  std::string relative(const std::string& suffix) const {
    return job.folder.empty() ? job.base + suffix : job.folder + "/" + job.base + suffix;
  }
  std::string host(const std::string& rel) const { return settings.root + "/" + rel; }
  // Keeps the first reason and ignores later ones. An output that fails does not stop those after
  // it, but one reason is enough to make convert() report the whole job as failed.
  void fail(const std::string& what) {
    if (failure.empty()) failure = what;
  }

  bool write_bytes(const std::string& key, const std::string& suffix, const void* bytes, size_t size) {
    const std::string rel = relative(suffix);
    OutputFile out;
    std::string error;
    // A failed write is remembered by the file: the commit says why.
    if (!out.open(host(rel), error, false) || (out.write(bytes, size), !out.commit(error))) {
      fail(error);
      return false;
    }
    outputs[key] = rel;
    return true;
  }

  // The screen of the running runtime as a PNG, or the part of it `area`
  // gives.
  bool write_screen(const std::string& rel, const rscview::TreeArea* area = nullptr) {
    OutputFile out;
    std::string error;
    const gemrt::Screen& screen = gemrt::screen();
    if (!out.open(host(rel), error, false) ||
        !(area && area->w > 0 && area->h > 0 ? screen.write_png(out, &error, area->x, area->y, area->w, area->h)
                                               : screen.write_png(out, &error))) {
      fail(error);
      return false;
    }
    return true;
  }
};

// Starts the runtime without a window, on a canvas of the size in the settings. Each successful
// call must be paired with runtime_close; after a failed one the callers do not close.
bool open_headless(const Settings& settings, std::string& error) {
  gemrt::RuntimeConfig config;
  config.display = gemrt::RuntimeConfig::Display::Headless;
  config.width = settings.width;
  config.height = settings.height;
  return gemrt::runtime_open(config, &error);
}

// Header words by meaning, as the page and the report show them.
Json header_facts(const std::vector<uint8_t>& data) {
  const MetafileHeader h = metafile_header(data.data(), data.size());
  const WORD* w = h.words;
  Json facts;
  facts["byte_order"] = byte_order_name(metafile_byte_order(data.data(), data.size()));
  facts["header_words"] = w[kHeaderSizeWord];
  facts["version"] = w[kHeaderVersionWord];
  facts["coordinates"] = metafile_coordinate_system(w[kHeaderNdcFlagWord]);
  // A braced list of numbers becomes a JSON array, here in the order min x, min y, max x, max y;
  // the gallery reads it by position.
  facts["extents"] = {w[kHeaderMinXWord], w[kHeaderMinYWord], w[kHeaderMaxXWord], w[kHeaderMaxYWord]};
  // The page size is kept in tenths of a millimetre.
  facts["page_mm"] = {w[kHeaderPageWidthWord] / 10.0, w[kHeaderPageHeightWord] / 10.0};
  facts["bit_image"] = w[kHeaderBitImageWord];
  return facts;
}

// Every record of the file by kind, in the kinds table's order (unknown
// kinds after them by opcode), read as the translators read records, in the
// file's byte order.
// GEM's text records: v_gtext (its characters from the first integer) and
// v_justified (after its two flags).
constexpr WORD kTextOpcode = 8;
constexpr WORD kJustifiedSub = 10;
// What of a picture's text the report keeps, for the gallery's search.
constexpr size_t kTextBytesKept = 4096;

// The characters of a text record, control codes as spaces.
std::string record_text(const MetaRecord& record, int first) {
  std::string raw;
  const int count = std::min<int>(record.contrl[3], kIntegerCapacity);
  for (int i = first; i < count; ++i) {
    const int c = record.intin[i] & 0xFF;
    raw += c < 32 || c == 127 ? ' ' : static_cast<char>(c);
  }
  return raw;
}

// Counts by kind, and the texts the picture draws (in `texts`, up to
// kTextBytesKept bytes in all).
Json record_counts(const std::vector<uint8_t>& data, long& total, Json& texts) {
  static RecordReader reader;
  static MetaRecord record;
  start_memory(data);
  reader.init(kReaderMaxBuffer, reader_memory_read, reader_memory_seek);
  reader.input_handle = kMemoryHandle;
  reader.input_ready = true;
  reader.fill_buffer();
  reader.header_words = reader.header_word(kHeaderSizeWord);
  reader.rewind_to_records();
  std::map<const RecordKind*, long> known;
  std::map<std::pair<int, int>, long> unknown;
  total = 0;
  texts = Json::array();
  size_t text_bytes = 0;
  while (reader.read_record(record, kIntegerCapacity, kPointCapacity) != 0) {
    ++total;
    const int text_from = record.contrl[0] == kTextOpcode                                   ? 0
                          : record.contrl[0] == kGdpOpcode && record.contrl[5] == kJustifiedSub ? 2
                                                                                             : -1;
    if (text_from >= 0 && text_bytes < kTextBytesKept) {
      std::string text = name_as_utf8(record_text(record, text_from));
      const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
      if (first != std::string::npos) {
        text = text.substr(first, last - first + 1);
        if (text_bytes + text.size() > kTextBytesKept) text.resize(kTextBytesKept - text_bytes);
        text = name_as_utf8(text);  // a character cut in two is read as one of code page 437
        text_bytes += text.size();
        texts.push_back(text);
      }
    }
    const RecordKind* kind = find_record_kind(record.contrl[0], record.contrl[5]);
    if (kind)
      ++known[kind];
    else
      ++unknown[{record.contrl[0], sub_opcode_selects(record.contrl[0]) ? record.contrl[5] : -1}];
  }
  Json counts = Json::object();
  for (int k = 0; k < kRecordKindCount; ++k) {
    auto found = known.find(&kRecordKinds[k]);
    if (found != known.end()) counts[kRecordKinds[k].name] = found->second;
  }
  for (const auto& [code, count] : unknown) {
    std::string name = "opcode " + std::to_string(code.first);
    if (code.second >= 0) name += " sub " + std::to_string(code.second);
    counts[name] = count;
  }
  return counts;
}

// mflist's listing, through its printer.
void write_listing(Work& work, const std::vector<uint8_t>& data) {
  const std::string rel = work.relative(".list.txt");
  OutputFile out;
  std::string error;
  if (!out.open(work.host(rel), error, false)) {
    work.fail(error);
    return;
  }
  cookie_io_functions_t io{};
  io.write = [](void* cookie, const char* bytes, size_t size) -> ssize_t {
    return static_cast<OutputFile*>(cookie)->write(bytes, size) ? static_cast<ssize_t>(size) : -1;
  };
  FILE* stream = fopencookie(&out, "w", io);
  if (!stream) {
    work.fail("cannot write " + rel + ": out of memory");
    return;
  }
  start_memory(data);
  listing_form = kListingC;
  record = MetaRecord{};
  reader.init(128, reader_memory_read, reader_memory_seek);
  reader.input_handle = kMemoryHandle;
  reader.input_ready = true;
  out_set_stream(stream);
  print_header_section();
  reader.start_records(record);
  while (reader.read_record(record, kIntegerCapacity, kPointCapacity) != 0) print_statement();
  out_flush();
  out_set_stream(stdout);
  std::fclose(stream);
  // Every byte the stream lost was a write the file refused and remembers:
  // its commit says why.
  if (!out.commit(error)) {
    work.fail(error);
    return;
  }
  work.outputs["listing"] = rel;
}

// What the emitter calls for its surroundings: text goes to the sink, messages are dropped and the
// procedure name comes from the caller. Neither pointer is owned, and both must be set before the
// translation starts.
struct SinkHost {
  SourceSink* output = nullptr;
  const std::string* procedure_name = nullptr;
  void emit(const char* text, int length) { output->write(text, length); }
  void show(const char*) {}
  void fetch_name(char* buffer, int size) {
    // snprintf cuts a name that is too long to size - 1 characters and ends it with a zero.
    std::snprintf(buffer, static_cast<size_t>(size), "%s", procedure_name->c_str());
  }
};

// mf2src's output of one kind, with the options its command line gives.
void write_source(Work& work, const std::vector<uint8_t>& data, const char* kind,
                  const std::string& key, const std::string& suffix) {
  const std::string rel = work.relative(suffix);
  Mf2srcOptions options;
  std::string error;
  // The options come from the program's own parser, so defaults that depend on the kind are the
  // same as on its command line. The job's name is there as the input argument; the bytes come
  // from memory.
  const char* argv[] = {"mf2src", "--kind", kind, work.job.name.c_str()};
  if (!parse_mf2src_options(4, argv, options, error)) {
    work.fail(error);
    return;
  }
  const std::string procedure_name = default_procedure_name(work.job.name);
  // 256 KB of buffer: not on the stack.
  const auto output = std::make_unique<SourceSink>();
  SourceSink& sink = *output;
  if (!sink.open(work.host(rel), error)) {
    work.fail(error);
    return;
  }
  BasicEmitter<SinkHost> emitter;
  emitter.options = options.translation;
  emitter.host = SinkHost{&sink, &procedure_name};
  static TranslationState state;
  // The state is static and would carry over from the last translation, so it is reset before each
  // one; a job can come here up to three times.
  state = TranslationState{};
  start_memory(data);
  const MetafileInput input{kMemoryHandle, reader_memory_read, reader_memory_seek, kReaderMaxBuffer};
  translate_metafile(emitter, input, state, EveryRecord{}, options.frame);
  if (!sink.commit(error)) {
    work.fail(error);
    return;
  }
  work.outputs[key] = rel;
}

// "a/b/X.GEM" gives "a/b"; a name without a slash gives ".", the current folder.
std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

void write_picture(Work& work, mfplay::Picture& picture) {
  std::string error;
  // Opened here and not by the caller, as the other outputs of a metafile do without the runtime's
  // screen. Once it is open, both a failed and a finished drawing reach the close at the end.
  if (!open_headless(work.settings, error)) {
    work.fail(error);
    return;
  }
  mfplay::PlayOptions options;
  mfplay::PlayCounts counts;
  const std::string rel = work.relative(".png");
  if (!mfplay::play_picture(picture, options, counts, error)) {
    work.fail(error);
  } else if (work.write_screen(rel)) {
    work.outputs["png"] = rel;
  }
  gemrt::runtime_close();
}

// mfplay's SVG or PDF: the same fitting into a page of the canvas's size.
void write_vectors(Work& work, mfplay::Picture& picture, FileFormat format) {
  const FileFormatRow& row = file_format(format);
  const std::string rel = work.relative(std::string(".") + row.extensions[0]);
  OutputFile out;
  std::string error;
  if (!out.open(work.host(rel), error, false)) {
    work.fail(error);
    return;
  }
  mfplay::PlayOptions options;
  mfplay::PlayCounts counts;
  if (!mfplay::play_picture_to_file(picture, options, format, work.settings.width, work.settings.height, out, counts,
                                    error) ||
      !out.commit(error)) {
    work.fail(error);
    return;
  }
  work.outputs[row.name] = rel;
}

void convert_metafile(Work& work, const std::vector<uint8_t>& data, Json& entry) {
  entry["header"] = header_facts(data);
  long total = 0;
  Json texts;
  entry["records"] = record_counts(data, total, texts);
  entry["record_total"] = total;
  if (!texts.empty()) entry["texts"] = texts;
  long unknown = 0;
  for (const auto& [name, count] : entry["records"].items())
    if (name.starts_with("opcode ")) unknown += count.get<long>();
  if (unknown) work.warnings.push_back(std::to_string(unknown) + " records of kinds GEM does not know (not drawn)");
  const char* const bit_image = find_record_kind(kEscapeOpcode, kBitImageSub)->name;
  if (work.job.member >= 0 && entry["records"].contains(bit_image))
    work.warnings.push_back("bit images are not looked for inside archives (not drawn)");
  // The player says what is wrong with a damaged file; nothing else is made
  // from a file it refuses. Its reader holds a block buffer: not on the stack.
  static mfplay::Picture picture;
  std::string error;
  if (!mfplay::open_picture_bytes(data.data(), data.size(), picture, error)) {
    work.fail(error);
    return;
  }
  // Bit images named by the picture are looked for beside it; a member of
  // an archive has no folder of its own on the disk.
  if (work.job.member < 0)
    gemrt::vdi_set_image_folder(folder_of(work.job.host_path).c_str());
  else
    gemrt::vdi_set_image_folders({});
  gemrt::vdi_clear_image_problems();
  const OutputChoice& o = work.settings.outputs;
  if (o.png) write_picture(work, picture);
  if (o.svg) write_vectors(work, picture, FileFormat::Svg);
  if (o.pdf) write_vectors(work, picture, FileFormat::Pdf);
  // Each image the picture names that was not drawn (a member's images are
  // not looked for, as its warning says): the warning says where it was
  // looked for, and missing_images lets a reader of the report find them all.
  if (work.job.member < 0 && !gemrt::vdi_image_problems().empty()) {
    Json missing = Json::array();
    for (const gemrt::ImageProblem& p : gemrt::vdi_image_problems()) {
      work.warnings.push_back(gemrt::image_problem_text(p, folder_of(work.job.host_path)) + " (not drawn)");
      Json m;
      m["name"] = p.name;
      m["looked_for"] = p.file;
      m["folders"] = p.folders;
      if (!p.found.empty()) {
        m["found"] = p.found;
        m["problem"] = p.why;
      }
      missing.push_back(m);
    }
    entry["missing_images"] = missing;
  }
  if (o.listing) write_listing(work, data);
  if (o.c) write_source(work, data, "c", "c", ".c");
  if (o.pascal) write_source(work, data, "pascal", "pascal", ".pas");
  if (o.text_listing) write_source(work, data, "listing", "text", ".txt");
}

void convert_image(Work& work, const std::vector<uint8_t>& data, Json& entry) {
  ImgImage image;
  std::string error;
  if (!img_decode(data.data(), data.size(), image, &error)) {
    work.fail(error);
    return;
  }
  Json facts;
  facts["width"] = image.width;
  facts["height"] = image.height;
  facts["planes"] = image.planes;
  facts["pixel_um"] = {image.pixel_width_um, image.pixel_height_um};
  entry["image"] = facts;
  if (!work.settings.outputs.png) return;
  // One plane: set bits are black. Several: the values are the pixel values
  // of the screen that drew it.
  gemrt::Screen canvas(image.width, image.height, image.planes == 1 ? 2 : 16);
  std::copy(image.pixels.begin(), image.pixels.end(), canvas.pixels());
  const std::string rel = work.relative(".png");
  OutputFile out;
  if (!out.open(work.host(rel), error, false) || !canvas.write_png(out, &error)) {
    work.fail(error);
    return;
  }
  work.outputs["png"] = rel;
}

void convert_resource(Work& work, const std::vector<uint8_t>& data, Json& entry) {
  ResourceCells cells;
  cells.screen_w = work.settings.width;
  cells.char_h = gemrt::aes::system_cell_height(work.settings.height);
  LoadedResource resource;
  std::string error;
  if (!resource_parse(data.data(), data.size(), cells, resource, &error)) {
    work.fail(error);
    return;
  }
  Json facts;
  facts["trees"] = resource.trees.size();
  facts["objects"] = resource.objects.size();
  facts["free_strings"] = resource.free_strings.size();
  facts["free_images"] = resource.free_images.size();
  entry["resource"] = facts;
  if (work.settings.outputs.listing) {
    std::ostringstream text;
    rscview::list_resource(work.job.shown, resource, -1, text);
    const std::string listing = text.str();
    work.write_bytes("listing", ".list.txt", listing.data(), listing.size());
  }
  if (!work.settings.outputs.png) return;
  Json trees = Json::array();
  for (size_t t = 0; t < resource.trees.size(); ++t) {
    if (!open_headless(work.settings, error)) {
      work.fail(error);
      break;
    }
    const std::string rel = work.relative(".tree" + std::to_string(t) + ".png");
    if (appl_init() < 0) {
      work.fail("the AES could not start");
    } else {
      // The thumbnail and the page show the tree, not the screen around it.
      rscview::TreeArea area;
      if (!rscview::draw_tree(resource, static_cast<int>(t), -1, error, area))
        work.fail("tree " + std::to_string(t) + ": " + error);
      else if (work.write_screen(rel, &area))
        trees.push_back(rel);
      appl_exit();
    }
    gemrt::runtime_close();
  }
  work.outputs["trees"] = trees;
}

}  // namespace

// The file's (an archive member's: its archive's) modification time, as
// ISO 8601 in UTC to the second.
std::string modified_text(long long mtime_ns) {
  const std::time_t seconds = static_cast<std::time_t>(mtime_ns / 1000000000);
  std::tm utc{};
  char text[32];
  if (!gmtime_r(&seconds, &utc) || !std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc)) return "";
  return text;
}

std::string sha256_text(const std::vector<uint8_t>& data) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, data.size(), data.data());
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
  static const char* kHex = "0123456789abcdef";
  std::string text;
  for (const uint8_t b : digest) {
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  return text;
}

Json entry_head(const Job& job) {
  Json entry;
  entry["input"] = job.shown;
  entry["folder"] = job.folder;
  entry["name"] = job.base;
  entry["size"] = job.size;
  if (job.mtime_ns > 0) {
    const std::string modified = modified_text(job.mtime_ns);
    if (!modified.empty()) entry["modified"] = modified;
  }
  return entry;
}

Json failed_entry(const Job& job, const std::string& reason) {
  Json entry = entry_head(job);
  entry["kind"] = "unknown";
  // Something that is not a regular file counts as skipped, not as an error. The entry has no
  // "outputs" key, which is why the gallery reads that key with a default.
  entry["status"] = job.not_regular ? "skipped" : "failed";
  entry["reason"] = reason;
  return entry;
}

Json convert(const Job& job, const std::vector<uint8_t>& data, const Settings& settings) {
  Json entry = entry_head(job);
  entry["size"] = data.size();
  entry["sha256"] = sha256_text(data);
  const uint8_t* bytes = data.data();
  const FileFormatRow* format = identify_file_format(bytes, data.size());
  if (format && !(format->mfbatch & kFormatRead)) format = nullptr;
  entry["kind"] = format ? format->name : "other";
  if (!format) {
    // Recognised by content; a name that promises a GEM file which the
    // content does not hold is a damaged file, anything else is not ours.
    const std::string e = lower_extension(job.name);
    const FileFormatRow* named = file_format_of_name(job.name);
    const bool promised = named && (named->mfbatch & kFormatRead);
    entry["status"] = promised ? "failed" : "skipped";
    entry["reason"] = promised ? "named ." + e + " but not a GEM metafile, IMG or resource file"
                               : "not a GEM metafile, IMG or resource file";
    return entry;
  }
  Work work{job, settings};
  std::string error;
  if (!make_folders(settings.root, job.folder, error)) {
    entry["status"] = "failed";
    entry["reason"] = error;
    return entry;
  }
  switch (format->id) {
    case FileFormat::Metafile: convert_metafile(work, data, entry); break;
    case FileFormat::BitImage: convert_image(work, data, entry); break;
    case FileFormat::Resource: convert_resource(work, data, entry); break;
    default: break;  // none of the formats only written is read
  }
  if (settings.outputs.raw && work.failure.empty()) work.write_bytes("raw", "", data.data(), data.size());
  entry["status"] = work.failure.empty() ? "converted" : "failed";
  if (!work.failure.empty()) entry["reason"] = work.failure;
  entry["outputs"] = work.outputs;
  entry["warnings"] = work.warnings;
  return entry;
}

}  // namespace mfbatch
