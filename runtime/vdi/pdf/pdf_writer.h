// A PDF document written as it is made: each page's drawing goes out as
// soon as it is made, through one compressed content stream, so that a
// page of a hundred thousand shapes takes no more memory than a page of
// ten. What a page draws with (its images, tiling patterns, transparency
// and blend states) goes out right after the page; the faces, which only
// the whole document's text decides, as subsets at the end; then the
// bookmarks, the page tree and the cross-reference table. The same calls
// give the same bytes: the document carries no date unless it is given one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gemrt {

class PdfFace;

// Numbers as the content writes them: integers plainly, other values with
// at most four decimals (or `decimals`, up to six), trailing zeros dropped
// ("12", "-0.5", "0.3529"). Maps onto the page take kExact: a tile a
// hair off the pixel grid is resampled by readers, its pixels smeared.
constexpr int kExact = 6;
void pdf_number(std::string& out, double v, int decimals = 4);
// A few numbers, each followed by a space.
void pdf_numbers(std::string& out, std::initializer_list<double> values, int decimals = 4);

// An affine map [a b c d e f] (x' = a x + c y + e, y' = b x + d y + f).
struct PdfMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  PdfMatrix then(const PdfMatrix& outer) const;  // this map, then `outer`
};

// An image of `width` x `height` pixels, rows from the top, each pixel an
// index into `palette` (0xRRGGBB, at most 256 colours); the pixels of index
// `clear` are left unpainted (-1 for none).
struct PdfImage {
  int width = 0, height = 0;
  std::vector<uint32_t> palette;
  std::vector<uint8_t> pixels;
  int clear = -1;
};

// One glyph of a run of text: the face's glyph, the character it stands
// for (what a reader copies), and its pen along the baseline.
struct PdfGlyph {
  unsigned glyph;
  uint32_t code;
  double x;
};

class PdfWriter {
 public:
  // `sink` takes the bytes in order and says whether it could.
  using Sink = std::function<bool(const char* data, size_t size)>;
  explicit PdfWriter(Sink sink);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // The document's title and date (a PDF date, "D:20270104000000Z"),
  // before finish; none by default.
  void set_title(const std::string& utf8) { title_ = utf8; }
  void set_date(const std::string& date) { date_ = date; }

  // A page of `width` x `height` points; its drawing is appended to
  // content() in PDF's own space (points, y up), and drawing() compresses
  // what has gathered once there is enough of it.
  void begin_page(double width, double height);
  std::string& content() { return content_; }
  void drawing() {
    if (content_.size() >= kChunk) compress(false);
  }
  void end_page();
  bool in_page() const { return in_page_; }
  double page_height() const { return page_h_; }
  int pages() const { return static_cast<int>(page_objects_.size()); }

  // The names of resources of the current page, made the first time they
  // are asked for: a graphics state of fill and stroke opacity, with the
  // Difference blend or without; a tiling pattern of a `w` x `h` tile
  // drawn by `tile` (content in tile pixels, y down), placed by `matrix`
  // (tile space to the page's); an image, written with as few bits a pixel
  // as its palette needs; a face.
  std::string graphics_state(double alpha, bool difference);
  std::string pattern(const std::string& key, int w, int h, const std::string& tile, const PdfMatrix& matrix);
  std::string image(const PdfImage& image);
  std::string font(PdfFace& face);

  // A run of glyphs of `face` as text: em `size_x` wide and `size_y` high
  // in the current space, whose y runs down, the baseline at `baseline`,
  // each glyph at its own x exactly (the face's advances written as the
  // widths the run is measured by). A glyph that is not its character's own
  // (a replacement) still copies as the character.
  void show_glyphs(PdfFace& face, double size_x, double size_y, double baseline, const std::vector<PdfGlyph>& glyphs);

  // A bookmark under `parent` (0 for the top) leading to page `page`
  // (from 1), shown open; its id.
  int outline(int parent, const std::string& title, int page);

  // Ends the last page and writes the rest of the document. False when the
  // sink refused bytes or a face could not be embedded (`error` says which).
  bool finish(std::string& error);

 private:
  static constexpr size_t kChunk = 256 * 1024;  // of content handed to the compression
  struct FontUse;
  struct Outline {
    int parent;
    std::string title;
    int page;
    std::vector<int> children;
  };

  int reserve() { return next_object_++; }
  void begin_object(int number);
  void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
  void write(const char* data, size_t size);
  void compress(bool last);
  std::string page_resource(char kind, int object);
  void write_pending();
  void write_font(FontUse& use, std::string& error);
  void write_outlines(int number);

  Sink sink_;
  bool failed_ = false, in_page_ = false, finished_ = false;
  uint64_t offset_ = 0;
  int next_object_ = 1;
  std::vector<uint64_t> offsets_;  // by object number; 0 for not yet written
  int pages_object_;
  std::vector<int> page_objects_;
  double page_w_ = 0, page_h_ = 0;
  std::string content_, out_;
  struct Deflate;
  std::unique_ptr<Deflate> deflate_;
  int content_object_ = 0, length_object_ = 0;
  uint64_t stream_start_ = 0;
  // The current page's resources, name -> object, by kind.
  std::map<std::string, int> page_states_, page_patterns_, page_images_, page_fonts_;
  // Objects made during a page, written after its content.
  std::vector<std::pair<int, std::string>> pending_;
  std::map<std::string, int> states_, patterns_;
  int images_ = 0;
  // The faces in the order the text first used them (which is the order
  // they are written in, whatever their addresses).
  std::map<const PdfFace*, size_t> font_index_;
  std::vector<std::unique_ptr<FontUse>> fonts_;
  FontUse& font_use(PdfFace& face);
  std::vector<Outline> outlines_;
  std::string title_, date_;
};

}  // namespace gemrt
