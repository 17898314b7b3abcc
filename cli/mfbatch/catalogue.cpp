// The catalogue's pages, written page by page; the pictures through the
// PDF workstation, placed in their cells.
#include "cli/mfbatch/catalogue.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <map>

#include "cli/mfplay/play.h"
#include "dos/output_file.h"
#include "format/img/img_decode.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/pdf/pdf_font.h"
#include "runtime/vdi/pdf/pdf_writer.h"
#include "runtime/vdi/pdf/pdf_ws.h"
#include "runtime/vdi/image_files.h"
#include "runtime/vdi/loaded_libraries.h"

namespace mfbatch {

namespace {

// A4 portrait in points, and the margins.
constexpr double kPageW = 595.276, kPageH = 841.89, kMargin = 36;
// With the 1.3 line spacing used in picture(), two caption lines of 7.5 points plus 4 points of
// slack take 23.5 points from a cell's height.
constexpr double kCaptionSize = 7.5, kCaptionLines = 2;
constexpr const char* kFace = "DejaVu Sans";

struct Grid {
  int columns, rows;
};

// A count other than 1, 4 or 12 falls to two columns by three rows, so neither side of the grid
// can be zero; picture() divides by both.
Grid grid_of(int per_page) {
  switch (per_page) {
    case 1: return {1, 1};
    case 4: return {2, 2};
    case 12: return {3, 4};
    default: return {2, 3};
  }
}

// The fields of a report's entry, with a fallback for one that is missing
// or of another type: a merge reads the shards' reports back from the disk.
std::string text_field(const Json& j, const char* key) {
  // A value that is no object is answered before the lookup. An empty result therefore stands
  // alike for a missing field, one of another type and a stored empty string.
  if (!j.is_object()) return "";
  const auto found = j.find(key);
  return found != j.end() && found->is_string() ? found->get<std::string>() : "";
}

double number_field(const Json& j, const char* key) {
  if (!j.is_object()) return 0;
  const auto found = j.find(key);
  return found != j.end() && found->is_number() ? found->get<double>() : 0;
}

// The reference points into `j`, which must outlive it, or to the static empty object, which stays
// valid after the call. Callers can thus look up fields in the result without testing it first.
const Json& object_field(const Json& j, const char* key) {
  static const Json kNone = Json::object();
  if (!j.is_object()) return kNone;
  const auto found = j.find(key);
  return found != j.end() && found->is_object() ? *found : kNone;
}

// Text as UTF-8 a PDF title takes: a byte that starts no valid sequence becomes
// U+FFFD.
std::string valid_utf8(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length: 110 means two bytes, 1110 three, 11110 four. A
    // continuation byte in the lead position gets 0, which counts as invalid.
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // The length is checked against the end of the text before the loop reads text[i + k], so a
    // sequence cut off at the end is rejected without reading past it.
    bool ok = length > 0 && i + length <= text.size();
    for (int k = 1; ok && k < length; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (ok && c >= 0x20 && c != 0x7F) {
      out.append(text, i, length);
      i += length;
    } else {
      // Control characters (below 0x20, and 0x7F) become a space; an invalid byte becomes U+FFFD.
      // After an invalid byte the scan moves on by one, so the next byte can still start a
      // character: the bytes 41 82 42 give "A", U+FFFD, "B".
      out += ok && c < 0x80 ? " " : "\xEF\xBF\xBD";
      i += ok ? length : 1;
    }
  }
  return out;
}

// One line of text at (x, y) (the baseline, from the page's top left),
// shortened with an ellipsis to `width` points.
void line(gemrt::PdfWriter& pdf, double x, double y, double size, bool bold, const std::string& raw, double width) {
  gemrt::PdfFace* face = gemrt::PdfFace::find(kFace, bold, false);
  if (!face) return;
  std::string text = valid_utf8(raw);
  // The face measures text at size 1, hence the factor `size`.
  if (face->text_width(text) * size > width) {
    // Cut at character boundaries until it fits with the ellipsis.
    while (!text.empty()) {
      do text.pop_back();
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);
      if (!text.empty()) text.pop_back();
      // The ellipsis is measured together with the text, since it takes room too. When even the
      // ellipsis alone is too wide, the loop ends with an empty text.
      const std::string cut = text + "\xE2\x80\xA6";
      if (face->text_width(cut) * size <= width) {
        text = cut;
        break;
      }
    }
  }
  // In the page's own space, y up: the run's y runs down from the top.
  std::string& c = pdf.content();
  // PDF's y runs up from the bottom, so this matrix mirrors it about the page height: a baseline
  // 200 points from the top lands 641.89 from the bottom of an A4 page. The closing Q keeps the
  // flip and the black fill from reaching what is drawn next.
  c += "q 1 0 0 -1 0 ";
  gemrt::pdf_number(c, pdf.page_height());
  c += " cm 0 0 0 rg\n";
  pdf.show_glyphs(*face, size, size, y, face->text_glyphs(text, x, size));
  c += "Q\n";
}

std::string path_of(const Json& entry) {
  const std::string folder = text_field(entry, "folder"), name = text_field(entry, "name");
  return folder.empty() ? name : folder + "/" + name;
}

std::string bytes_text(long long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits left are a multiple of three: 1234567 gets one
    // at i = 1 and i = 4, giving "1,234,567 bytes". Testing `i` keeps a comma off the front of
    // "123".
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out + (n == 1 ? " byte" : " bytes");
}

// The date of the run (UTC), or of SOURCE_DATE_EPOCH when it is set, so
// that a build can make the same bytes again.
std::string run_date() {
  std::time_t t = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    const long long v = std::strtoll(epoch, &end, 10);
    // The variable counts only when the whole string is a number and not negative; an empty value
    // or trailing characters leave the clock's time in use.
    if (end != epoch && *end == 0 && v >= 0) t = static_cast<std::time_t>(v);
  }
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

// The input's name: the path that every entry's input starts with, up to
// a folder, or the output folder's name when they share none.
std::string input_name(const std::vector<Json>& entries, const std::string& root) {
  std::string common;
  bool first = true;
  for (const Json& e : entries) {
    const std::string input = text_field(e, "input");
    if (first) {
      common = input;
      first = false;
      continue;
    }
    size_t n = 0;
    while (n < common.size() && n < input.size() && common[n] == input[n]) ++n;
    common.resize(n);
  }
  // The common prefix may end inside a name, so it is cut back to its last slash: "gem/pic1.gem"
  // and "gem/pic2.gem" share "gem/pic", which becomes "gem". A single input without a slash is
  // kept whole, as there is no folder to name.
  if (entries.size() > 1 || (entries.size() == 1 && common.find('/') != std::string::npos)) {
    const size_t slash = common.find_last_of('/');
    common = slash == std::string::npos ? "" : common.substr(0, slash);
  }
  if (!common.empty()) return common;
  const size_t slash = root.find_last_of('/');
  return slash == std::string::npos ? root : root.substr(slash + 1);
}

bool read_all(const std::string& path, std::vector<uint8_t>& data) {
  data.clear();
  // O_NONBLOCK lets the open return at once when the path is a FIFO without a writer, where it
  // would otherwise wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  uint8_t chunk[65536];
  ssize_t n;
  // The loop can end with `n` zero at the end of the file, negative after a failed read, or
  // positive when the next chunk would pass the limit. The result is true for zero alone; after a
  // false one `data` may hold a part of the file.
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0 && data.size() + n <= kLargestInput)
    data.insert(data.end(), chunk, chunk + n);
  ::close(fd);
  return n == 0;
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// An IMG image in the rectangle (from the page's top left), keeping the
// proportions of its pixels.
bool draw_image(gemrt::PdfWriter& pdf, const std::vector<uint8_t>& data, double x, double y, double w, double h) {
  ImgImage img;
  if (!img_decode(data.data(), data.size(), img, nullptr) || img.width <= 0 || img.height <= 0) return false;
  // One plane: set bits are black. Several: the screen's pixel values.
  gemrt::PdfImage image;
  image.width = img.width, image.height = img.height;
  if (img.planes == 1) {
    image.palette = {0xFFFFFF, 0x000000};
  } else {
    for (const gemrt::Rgb& c : gemrt::kStandardPalette16) image.palette.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
  }
  // The mask keeps a pixel value inside its palette: 0 or 1 for one plane, 0 to 15 for several.
  const uint8_t mask = img.planes == 1 ? 1 : 15;
  image.pixels.resize(static_cast<size_t>(img.width) * img.height);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = img.pixels[i] & mask;
  // Pixels need not be square. A 640 x 200 image whose pixels are half as wide as high counts as
  // 320 x 200; in a 256 x 192 rectangle the scale is min(0.8, 0.96) = 0.8, giving 256 x 160 with
  // 16 points free above and below.
  const double aspect = img.pixel_width_um > 0 && img.pixel_height_um > 0
                            ? double(img.pixel_width_um) / img.pixel_height_um
                            : 1.0;
  const double natural_w = img.width * aspect, natural_h = img.height;
  const double s = std::min(w / natural_w, h / natural_h);
  const double iw = natural_w * s, ih = natural_h * s;
  const std::string name = pdf.image(image);
  std::string& c = pdf.content();
  c += "q ";
  // An image fills the unit square in PDF, so the matrix holds its drawn size and its lower left
  // corner, converted from the top-based `y`.
  gemrt::pdf_numbers(c, {iw, 0, 0, ih, x + (w - iw) / 2, pdf.page_height() - (y + (h - ih) / 2) - ih});
  c += "cm " + name + " Do Q\n";
  return true;
}

// Lays out the document on one writer: title() first, then picture() for each converted picture,
// finish(), and failures() last. Pages open on demand through start_page(), and `pages_` counts
// the finished ones, so the page being filled has the number pages_ + 1, which the bookmarks use.
class Catalogue {
 public:
  Catalogue(gemrt::PdfWriter& pdf, int per_page, int canvas_w, int canvas_h)
      : pdf_(pdf), grid_(grid_of(per_page)), canvas_w_(canvas_w), canvas_h_(canvas_h) {}

  void title(const std::string& name, const std::vector<Json>& entries) {
    std::map<std::string, long> kinds;
    long failed = 0, skipped = 0;
    for (const Json& e : entries) {
      const std::string status = text_field(e, "status"), kind = text_field(e, "kind");
      if (status == "failed") ++failed;
      if (status == "skipped") ++skipped;
      // Failed files are counted under their kind as well, which is why the later line says "of
      // them failed"; skipped ones stay out of the kinds.
      if (status != "skipped") ++kinds[kind.empty() ? "unknown" : kind];
    }
    const double width = kPageW - 2 * kMargin;
    double y = 200;
    start_page();
    line(pdf_, kMargin, y, 24, true, "Catalogue of " + name, width);
    y += 44;
    struct Kind {
      const char *kind, *one, *many;
    };
    static const Kind kKinds[] = {{"metafile", "GEM metafile", "GEM metafiles"},
                                  {"image", "IMG image", "IMG images"},
                                  {"resource", "resource file", "resource files"},
                                  {"other", "file of no GEM kind", "files of no GEM kind"},
                                  {"unknown", "file that could not be read", "files that could not be read"}};
    auto count = [&](long n, const char* one, const char* many) {
      line(pdf_, kMargin, y, 12, false, std::to_string(n) + " " + (n == 1 ? one : many), width);
      y += 18;
    };
    // The table fixes the order of the lines and leaves out kinds with no files. A kind that is
    // not in the table gets no line.
    for (const Kind& k : kKinds) {
      auto found = kinds.find(k.kind);
      if (found != kinds.end()) count(found->second, k.one, k.many);
    }
    if (failed) count(failed, "of them failed (listed at the end)", "of them failed (listed at the end)");
    if (skipped) count(skipped, "other file left out", "other files left out");
    y += 18;
    line(pdf_, kMargin, y, 12, false, "Made on " + run_date() + " by mfbatch", width);
    outline(0, "Title page", 1);
    end_page();
  }

  // A picture in the next cell; its folder's bookmarks before the first
  // picture of that folder.
  void picture(const std::string& root, const Json& entry) {
    const std::string folder = text_field(entry, "folder");
    // Entries of one folder that follow each other share one check. A folder met again later
    // passes this test, but bookmark_folder() finds it already marked.
    if (folder != last_folder_) {
      bookmark_folder(folder, pages_ + 1);
      last_folder_ = folder;
    }
    start_page();
    const double gap = 12;
    // With two columns and three rows a cell is 255.6 x 248.6 points, leaving 225.1 for the
    // picture above its caption. A 640 x 480 canvas is then limited by the width and gets a frame
    // of 255.6 x 191.7.
    const double cell_w = (kPageW - 2 * kMargin - (grid_.columns - 1) * gap) / grid_.columns;
    const double cell_h = (kPageH - 2 * kMargin - (grid_.rows - 1) * gap) / grid_.rows;
    const double caption_h = kCaptionLines * kCaptionSize * 1.3 + 4;
    const int column = cell_ % grid_.columns, row = cell_ / grid_.columns;
    const double x = kMargin + column * (cell_w + gap), y = kMargin + row * (cell_h + gap);
    const double pic_h = cell_h - caption_h;
    // The picture's frame: the canvas's proportions, at the top of the
    // cell, its caption right under it.
    const double s = std::min(cell_w / canvas_w_, pic_h / canvas_h_);
    const double fw = canvas_w_ * s, fh = canvas_h_ * s, fx = x + (cell_w - fw) / 2, fy = y;

    std::string shown;
    std::vector<uint8_t> data;
    // The path is relative to `root`. A missing field or an unreadable file leaves `drawn` false,
    // and the cell still gets its frame, a note and its caption.
    const std::string raw = text_field(object_field(entry, "outputs"), "raw");
    const bool have = !raw.empty() && read_all(root + "/" + raw, data);
    bool drawn = false;
    if (have && text_field(entry, "kind") == "metafile") {
      static mfplay::Picture picture;  // a 4 KB block buffer
      std::string error;
      if (mfplay::open_picture_bytes(data.data(), data.size(), picture, error)) {
        // Beside its copy, where the tree keeps the copies of its images.
        gemrt::vdi_set_image_folders({folder_of(root + "/" + raw)});
        mfplay::PlayOptions options;
        mfplay::PlayCounts counts;
        drawn = mfplay::play_picture_to_device(
            picture, options, FileFormat::Pdf, canvas_w_, canvas_h_,
            [&](WORD handle) { gemrt::pdf_set_placement(handle, {&pdf_, fx, fy, fw, fh}); }, counts, error);
      }
    } else if (have) {
      drawn = draw_image(pdf_, data, fx, fy, fw, fh);
    }
    // Drawn after the picture so that the border lies on top of it. The rectangle operator takes
    // the lower left corner, hence kPageH - fy - fh.
    std::string& frame = pdf_.content();
    frame += "q 0.5 w 0.6 0.6 0.6 RG ";
    gemrt::pdf_numbers(frame, {fx, kPageH - fy - fh, fw, fh});
    frame += "re S Q\n";
    if (!drawn) line(pdf_, fx + 6, fy + fh / 2, kCaptionSize, false, "(the picture is not in the output folder)", fw - 12);
    const double cy = fy + fh + kCaptionSize * 1.3 + 2;
    line(pdf_, fx, cy, kCaptionSize, true, path_of(entry), fw);
    std::string facts = bytes_text(static_cast<long long>(number_field(entry, "size")));
    const Json& header = object_field(entry, "header");
    const Json& image = object_field(entry, "image");
    const auto mm = header.find("page_mm");
    // The page size is shown only when both numbers are positive; otherwise the pixel size is
    // tried, and failing that the caption gives the bytes alone.
    if (mm != header.end() && mm->is_array() && mm->size() == 2 && (*mm)[0].is_number() && (*mm)[1].is_number() &&
        (*mm)[0].get<double>() > 0 && (*mm)[1].get<double>() > 0) {
      char text[64];
      std::snprintf(text, sizeof text, ", page %g x %g mm", (*mm)[0].get<double>(), (*mm)[1].get<double>());
      facts += text;
    } else if (number_field(image, "width") > 0) {
      char text[64];
      std::snprintf(text, sizeof text, ", %.0f x %.0f pixels", number_field(image, "width"), number_field(image, "height"));
      facts += text;
    }
    line(pdf_, fx, cy + kCaptionSize * 1.3, kCaptionSize, false, facts, fw);
    // A full grid closes the page, which sets `cell_` back to 0; a partly filled one stays open
    // for the next picture or for finish().
    if (++cell_ == grid_.columns * grid_.rows) end_page();
  }

  // The failed files and their reasons, as many lines to a page as fit.
  void failures(const std::vector<const Json*>& failed) {
    if (failed.empty()) return;
    if (in_page_) end_page();
    const double width = kPageW - 2 * kMargin;
    double y = kMargin + 16;
    start_page();
    outline(0, "Files that failed", pages_ + 1);
    line(pdf_, kMargin, y, 14, true, "Files that failed", width);
    y += 28;
    for (const Json* e : failed) {
      // An entry takes 30 points over two lines. The first page starts them at 80 and holds 24,
      // later pages start at 46 and hold 25. The break only closes the page; start_page() below
      // opens the next, so no empty page follows the last entry.
      if (y > kPageH - kMargin - 24) {
        end_page();
        y = kMargin + 10;
      }
      start_page();
      const std::string input = text_field(*e, "input");
      line(pdf_, kMargin, y, 9, true, input.empty() ? path_of(*e) : input, width);
      line(pdf_, kMargin + 12, y + 12, 9, false, text_field(*e, "reason"), width - 12);
      y += 30;
    }
    end_page();
  }

  void finish() {
    if (in_page_) end_page();
  }

 private:
  void start_page() {
    if (in_page_) return;
    in_page_ = true;
    pdf_.begin_page(kPageW, kPageH);
  }

  void end_page() {
    // Opens a page if none is open, so a call without one would add a blank page. finish() and
    // failures() therefore test `in_page_` first.
    start_page();
    pdf_.end_page();
    ++pages_;
    cell_ = 0;
    in_page_ = false;
  }

  int outline(int parent, const std::string& name, int page) { return pdf_.outline(parent, valid_utf8(name), page); }

  // The bookmarks of a folder and of those above it not marked yet.
  void bookmark_folder(const std::string& folder, int page) {
    if (folder.empty()) {
      if (!top_marked_) outline(0, "(top folder)", page);
      top_marked_ = true;
      return;
    }
    int parent = 0;
    size_t start = 0;
    while (start <= folder.size()) {
      // Walks down the path, one level a round: "A/B" looks up "A", then "A/B", and the id found
      // or made becomes the parent of the next level. The map is keyed by the whole path, so
      // folders of the same name under different parents stay apart.
      const size_t slash = folder.find('/', start);
      const std::string path = folder.substr(0, slash);
      const std::string part = folder.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      auto found = folders_.find(path);
      if (found == folders_.end()) found = folders_.emplace(path, outline(parent, part, page)).first;
      parent = found->second;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  }

  gemrt::PdfWriter& pdf_;
  Grid grid_;
  int canvas_w_, canvas_h_;
  int pages_ = 0, cell_ = 0;
  bool in_page_ = false, top_marked_ = false;
  // A single zero byte differs from the empty string, so a first picture in the top folder still
  // gets its bookmark.
  std::string last_folder_ = std::string(1, '\0');  // no folder yet
  std::map<std::string, int> folders_;              // bookmark ids by folder path
};

}  // namespace

bool write_catalogue(const std::string& root, const Json& options, const std::vector<Json>& entries,
                     const std::string& path, int per_page, std::string& error) {
  std::string why;
  // Loaded before the output is opened, so a missing library ends the run without touching the
  // target.
  if (!gemrt::harfbuzz_subset_load(&why)) {
    error = "cannot write " + path + ": " + why;
    return false;
  }
  OutputFile out;
  if (!out.open(path, error, false)) return false;
  // The canvas the pictures were drawn on (--size), as the report says.
  int canvas_w = 640, canvas_h = 480;
  const auto size = options.is_object() ? options.find("size") : options.end();
  if (size != options.end() && size->is_array() && size->size() == 2 && (*size)[0].is_number_integer() &&
      (*size)[1].is_number_integer()) {
    const int w = (*size)[0].get<int>(), h = (*size)[1].get<int>();
    // Both sides must be in range, or the default 640 x 480 stays; picture() divides by them.
    if (w >= 32 && w <= 8192 && h >= 32 && h <= 8192) canvas_w = w, canvas_h = h;
  }
  // The writer's callback refers to `out`, which is declared first and so outlives it.
  gemrt::PdfWriter pdf([&out](const char* data, size_t size) { return out.write(data, size); });
  const std::string name = input_name(entries, root);
  pdf.set_title(valid_utf8("Catalogue of " + name));
  std::string date = run_date();
  date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
  pdf.set_date("D:" + date + "000000Z");
  // Pointers into `entries`, which must not change until failures() has used them.
  std::vector<const Json*> failed;
  {
    Catalogue catalogue(pdf, per_page, canvas_w, canvas_h);
    catalogue.title(name, entries);
    for (const Json& e : entries) {
      const std::string status = text_field(e, "status"), kind = text_field(e, "kind");
      if (status == "failed") failed.push_back(&e);
      if (status == "converted" && (kind == "metafile" || kind == "image")) catalogue.picture(root, e);
    }
    catalogue.finish();
    catalogue.failures(failed);
  }
  std::string problem;
  // The file is put in place only after the writer has finished. On failure the system's error,
  // when there is one, is reported in preference to the writer's own message.
  if (!pdf.finish(problem)) {
    out.discard();
    error = "cannot write " + path + ": " + (out.error_number() ? std::string(std::strerror(out.error_number())) : problem);
    return false;
  }
  return out.commit(error);
}

}  // namespace mfbatch
