// The PDF file's objects in the order they are made, each page's content
// compressed as it comes, and the cross-reference table at the end.
#include "runtime/vdi/pdf/pdf_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <system_error>

#include "format/text/decimal.h"
#include "format/text/utf8.h"
#include "runtime/vdi/pdf/pdf_font.h"

namespace gemrt {

namespace {

// Content streams: the fastest level, which still takes a page of shapes
// to about a third (the next levels gain a tenth for three times the time).
constexpr int kContentLevel = 1;
// Images, tiles and faces are small: the default level.
constexpr int kObjectLevel = Z_DEFAULT_COMPRESSION;

std::string deflated(const std::string& data) {
  // Goes in as the room available and comes back as the bytes used, to which the string is then
  // cut.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), kObjectLevel) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

// A compressed stream's whole body: the dictionary (with `entries`), the
// data.
std::string stream_body(const std::string& entries, const std::string& data) {
  // Packed first, because the dictionary ahead of the data states the packed length.
  const std::string packed = deflated(data);
  std::string out = "<<" + entries + "/Filter/FlateDecode/Length " + std::to_string(packed.size()) + ">>\nstream\n";
  out += packed;
  out += "\nendstream";
  return out;
}

// Highest digit first, always four: 0x41 gives 0041. Bits above the low 16 are dropped.
void hex4(std::string& out, unsigned v) {
  static const char kHex[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 15];
}

// A code point in UTF-16, big-endian, as hex digits.
void utf16_hex(std::string& out, uint32_t code) {
  // Surrogates and values past the last code point are no characters, so the replacement character
  // stands in for them.
  if (code >= 0x110000 || (code >= 0xD800 && code < 0xE000)) code = 0xFFFD;
  if (code >= 0x10000) {
    // A pair of surrogates: U+1F600 leaves 0xF600, whose upper part 0x3D gives D83D and whose low
    // ten bits 0x200 give DE00.
    code -= 0x10000;
    hex4(out, 0xD800 + (code >> 10));
    hex4(out, 0xDC00 + (code & 0x3FF));
  } else {
    hex4(out, code);
  }
}

// A text string (titles): UTF-16 with its byte order mark.
std::string text_string(const std::string& utf8) {
  std::string out = "<FEFF";
  // next_utf8 moves i on past the character it reads, which is why the loop has no step of its
  // own.
  for (size_t i = 0; i < utf8.size();) utf16_hex(out, next_utf8(utf8, i));
  return out + ">";
}

}  // namespace

void pdf_number(std::string& out, double v, int decimals) {
  char text[kFixedMaxChars];
  // No more than 6 decimals are asked for, whatever the caller wants. A null result means that the
  // value could not be written this way.
  if (char* end = write_fixed(v, decimals < 6 ? decimals : 6, text)) {
    out.append(text, end);
    return;
  }
  // Beyond any page (or not a number): the farthest that is written.
  out += v < 0 ? "-2000000000" : "2000000000";
}

// Leaves a space after every number, the last one too, so an operator can follow directly. Before
// a closing bracket, callers write the last number with pdf_number instead.
void pdf_numbers(std::string& out, std::initializer_list<double> values, int decimals) {
  for (double v : values) {
    pdf_number(out, v, decimals);
    out += ' ';
  }
}

// Applies this matrix first and o second. Moving by (-0.5, -0.5) and then scaling by 2 gives an
// offset of -1, as the first offset passes through the second matrix.
PdfMatrix PdfMatrix::then(const PdfMatrix& o) const {
  return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d, e * o.a + f * o.c + o.e,
          e * o.b + f * o.d + o.f};
}

// The page's compression. A full buffer of content is compressed on a
// thread of its own while the next fills (what it gives is written when
// the next is handed over, so that every byte still goes out from the
// writer's own thread, in order): the same bytes, in about the time of the
// drawing alone.
struct PdfWriter::Deflate {
  z_stream z{};
  // True from a successful deflateInit until deflateEnd, so that the stream is released exactly
  // once.
  bool open = false;
  // At most one chunk is under way. Its task works on z, so the result has to be collected before
  // z is used again.
  std::future<std::string> running;

  // Takes the input by value, so that the bytes zlib reads stay alive for the whole call. Without
  // `last` the result may be short or empty, as zlib holds data back until later input or the
  // finish.
  std::string run(std::string input, bool last) {
    std::string out;
    z.next_in = reinterpret_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    unsigned char buffer[32 * 1024];
    int status;
    do {
      z.next_out = buffer;
      z.avail_out = sizeof buffer;
      status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - z.avail_out);
    } while (z.avail_out == 0 || (last && status == Z_OK));
    if (last) {
      deflateEnd(&z);
      open = false;
    }
    return out;
  }
};

// What the document's text took from a face: its font's object, and each
// glyph with the character it stands for (0 for none of its own).
struct PdfWriter::FontUse {
  PdfFace* face;
  int object;
  // Sorted by glyph number, the order in which write_font lists the widths and the characters.
  std::map<unsigned, uint32_t> glyphs;
};

PdfWriter::PdfWriter(Sink sink) : sink_(std::move(sink)), deflate_(std::make_unique<Deflate>()) {
  offsets_.push_back(0);
  // Reserved first because each page names it as its parent, though it is written only in finish,
  // when the pages are known.
  pages_object_ = reserve();
  // The four bytes above 127 in the comment tell programs that the file is binary.
  write("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
}

PdfWriter::~PdfWriter() {
  // The task uses the z_stream, so it must be over before the stream is released. The destructor
  // writes nothing; only finish completes the file.
  if (deflate_->running.valid()) deflate_->running.wait();
  if (deflate_->open) deflateEnd(&deflate_->z);
}

void PdfWriter::write(const char* data, size_t size) {
  out_.append(data, size);
  // Counts every byte handed in, whether or not it has reached the sink, because the
  // cross-reference table needs positions in the file.
  offset_ += size;
  if (out_.size() >= kChunk) {
    // After the first failure the sink is not called again; later bytes are dropped and finish
    // reports it.
    if (!failed_ && !sink_(out_.data(), out_.size())) failed_ = true;
    out_.clear();
  }
}

void PdfWriter::begin_object(int number) {
  if (offsets_.size() <= static_cast<size_t>(number)) offsets_.resize(number + 1, 0);
  // The object starts at the current offset, so this must be called right before its body is
  // written; the caller adds endobj.
  offsets_[number] = offset_;
  write(std::to_string(number) + " 0 obj\n");
}

void PdfWriter::begin_page(double width, double height) {
  if (in_page_) end_page();
  in_page_ = true;
  page_w_ = width;
  page_h_ = height;
  // Only the number is fixed here. The page's own object waits for end_page, when the resources it
  // has used are known.
  page_objects_.push_back(reserve());
  content_object_ = reserve();
  length_object_ = reserve();
  begin_object(content_object_);
  // The length is a reference to another object, as the compressed size is not known until the
  // page ends. From here to end_page this stream stays open in the file, so other objects have to
  // wait in pending_.
  write("<</Length " + std::to_string(length_object_) + " 0 R/Filter/FlateDecode>>\nstream\n");
  stream_start_ = offset_;
  deflate_->z = z_stream{};
  deflate_->open = deflateInit(&deflate_->z, kContentLevel) == Z_OK;
  content_.clear();
}

void PdfWriter::compress(bool last) {
  if (!deflate_->open) return;
  // The earlier chunk's output goes out first; this keeps the bytes in order and leaves the
  // z_stream free for the next run.
  if (deflate_->running.valid()) write(deflate_->running.get());
  std::string input;
  input.swap(content_);
  content_.reserve(kChunk + 4096);
  if (last) {
    write(deflate_->run(std::move(input), true));
    return;
  }
  // Shared rather than moved into the task, so that the input is still there for the catch when no
  // thread can be started.
  auto chunk = std::make_shared<std::string>(std::move(input));
  try {
    deflate_->running =
        std::async(std::launch::async, [d = deflate_.get(), chunk] { return d->run(std::move(*chunk), false); });
  } catch (const std::system_error&) {
    // No thread to be had (a process at its limit): compressed here.
    write(deflate_->run(std::move(*chunk), false));
  }
}

std::string PdfWriter::page_resource(char kind, int object) {
  // Kind and object number make the name: 'P' and 12 give P12, returned with a slash. The tables
  // are emptied at the end of each page, so a resource must be asked for again on every page that
  // uses it.
  std::string name = std::string(1, kind) + std::to_string(object);
  auto& table = kind == 'G' ? page_states_ : kind == 'P' ? page_patterns_ : kind == 'I' ? page_images_ : page_fonts_;
  table.emplace(name, object);
  return "/" + name;
}

void PdfWriter::end_page() {
  if (!in_page_) return;
  in_page_ = false;
  // The last chunk is compressed on this thread, so nothing is still running when the length is
  // measured.
  compress(true);
  const uint64_t length = offset_ - stream_start_;
  write("\nendstream\nendobj\n");
  begin_object(length_object_);
  write(std::to_string(length) + "\nendobj\n");
  // The content stream is closed now, so the objects made while the page was drawn can be written.
  write_pending();
  begin_object(page_objects_.back());
  std::string page = "<</Type/Page/Parent " + std::to_string(pages_object_) + " 0 R/MediaBox[0 0 ";
  pdf_numbers(page, {page_w_});
  pdf_number(page, page_h_);
  page += "]/Contents " + std::to_string(content_object_) + " 0 R/Resources<<";
  auto table = [&](const char* key, const std::map<std::string, int>& names) {
    if (names.empty()) return;
    page += std::string("/") + key + "<<";
    for (const auto& [name, object] : names) page += "/" + name + " " + std::to_string(object) + " 0 R";
    page += ">>";
  };
  table("ExtGState", page_states_);
  table("Pattern", page_patterns_);
  table("XObject", page_images_);
  table("Font", page_fonts_);
  page += ">>>>\nendobj\n";
  write(page);
  page_states_.clear();
  page_patterns_.clear();
  page_images_.clear();
  page_fonts_.clear();
}

void PdfWriter::write_pending() {
  for (const auto& [number, body] : pending_) {
    begin_object(number);
    write(body);
    write("\nendobj\n");
  }
  pending_.clear();
}

// The dictionary's text is the key, so equal states share one object. The opacity applies to
// strokes (CA) and fills (ca) alike.
std::string PdfWriter::graphics_state(double alpha, bool difference) {
  std::string entries = "/Type/ExtGState/CA ";
  pdf_number(entries, alpha);
  entries += "/ca ";
  pdf_number(entries, alpha);
  if (difference) entries += "/BM/Difference";
  int& object = states_[entries];
  // A new map entry starts at 0, which is free to mean "not made yet", as number 0 belongs to the
  // file's list of free objects.
  if (!object) {
    object = reserve();
    pending_.push_back({object, "<<" + entries + ">>"});
  }
  return page_resource('G', object);
}

std::string PdfWriter::pattern(const std::string& key, int w, int h, const std::string& tile, const PdfMatrix& m) {
  // The steps equal the tile's size, so copies adjoin without a gap. The resources can be empty
  // because the drawing holds only rectangles and plain colours.
  std::string entries = "/Type/Pattern/PatternType 1/PaintType 1/TilingType 1/BBox[0 0 " + std::to_string(w) + " " +
                        std::to_string(h) + "]/XStep " + std::to_string(w) + "/YStep " + std::to_string(h) +
                        "/Resources<<>>/Matrix[";
  // Written with more care than lengths on the page: an error in the scale would grow with each
  // repeat of the tile.
  pdf_numbers(entries, {m.a, m.b, m.c, m.d, m.e}, kExact);
  pdf_number(entries, m.f, kExact);
  entries += "]";
  // Size and matrix are part of the key, so the same tile placed differently is an object of its
  // own.
  int& object = patterns_[key + entries];
  if (!object) {
    object = reserve();
    pending_.push_back({object, stream_body(entries, tile)});
  }
  return page_resource('P', object);
}

std::string PdfWriter::image(const PdfImage& image) {
  // Every call makes a new object; equal images are not shared.
  const int object = reserve();
  const size_t colours = std::max<size_t>(1, std::min<size_t>(256, image.palette.size()));
  // The fewest bits that hold the highest index: 5 colours need 4 bits, 17 need 8.
  const int bits = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
  std::string entries = "/Type/XObject/Subtype/Image/Width " + std::to_string(image.width) + "/Height " +
                        std::to_string(image.height) + "/ColorSpace[/Indexed/DeviceRGB " +
                        std::to_string(colours - 1) + "<";
  static const char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < colours; ++i) {
    const uint32_t c = i < image.palette.size() ? image.palette[i] : 0;
    for (int shift = 20; shift >= 0; shift -= 4) entries += kHex[(c >> shift) & 15];
  }
  entries += ">]/BitsPerComponent " + std::to_string(bits);
  // Pixels with this index are left unpainted; a negative value means no such colour.
  if (image.clear >= 0) entries += "/Mask[" + std::to_string(image.clear) + " " + std::to_string(image.clear) + "]";
  // Rows packed at `bits` a pixel, each from a whole byte.
  const size_t row = (static_cast<size_t>(image.width) * bits + 7) / 8;
  std::string data(row * image.height, '\0');
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const size_t at = static_cast<size_t>(y) * image.width + x;
      // Pixels beyond the data count as index 0, and an index past the palette is held to its last
      // colour.
      const unsigned v = at < image.pixels.size() ? std::min<unsigned>(image.pixels[at], colours - 1) : 0;
      const size_t bit = static_cast<size_t>(x) * bits;
      // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0,
      // both in the first byte.
      data[y * row + bit / 8] |= static_cast<char>(v << (8 - bits - bit % 8));
    }
  pending_.push_back({object, stream_body(entries, data)});
  return page_resource('I', object);
}

PdfWriter::FontUse& PdfWriter::font_use(PdfFace& face) {
  // The index is stored only when the face is new. The uses are held by pointer, so a returned
  // reference stays valid while fonts_ grows.
  auto [at, made] = font_index_.emplace(&face, fonts_.size());
  if (made) fonts_.push_back(std::unique_ptr<FontUse>(new FontUse{&face, reserve(), {}}));
  return *fonts_[at->second];
}

std::string PdfWriter::font(PdfFace& face) { return page_resource('F', font_use(face).object); }

void PdfWriter::show_glyphs(PdfFace& face, double size_x, double size_y, double baseline,
                            const std::vector<PdfGlyph>& glyphs) {
  if (glyphs.empty() || size_x <= 0 || size_y <= 0) return;
  std::string& c = content_;
  c += "BT ";
  c += font(face);
  FontUse& use = font_use(face);
  c += " 1 Tf ";
  // The vertical size is negative because the content's y runs down, and the letters would stand
  // on their heads otherwise.
  pdf_numbers(c, {size_x, 0, 0, -size_y, glyphs[0].x, baseline}, kExact);
  c += "Tm[";
  // Where a reader sets the next glyph when the array says nothing between
  // them: after the glyph before, by its width as the face's widths give it.
  double pen = glyphs[0].x;
  for (const PdfGlyph& g : glyphs) {
    const bool own = face.is_own(g.glyph, g.code);
    auto found = use.glyphs.find(g.glyph);
    if (found == use.glyphs.end())
      use.glyphs.emplace(g.glyph, own ? g.code : 0);
    else if (own && found->second == 0)
      found->second = g.code;
    if (!own) {
      // Copied as the character it stands for, not as the replacement.
      c += "]TJ/Span<</ActualText<FEFF";
      utf16_hex(c, g.code);
      c += ">>>BDC[";
    }
    // The shift back to the glyph's own x, in thousandths of an em.
    double shift = std::round((pen - g.x) / size_x * 100000) / 100;
    if (shift != 0) {
      pdf_number(c, shift);
      c += ' ';
    }
    c += '<';
    hex4(c, g.glyph);
    c += '>';
    if (!own) c += "]TJ EMC[";
    // A positive shift moves left. At size 10, with the pen at 25 and the glyph at 26, the shift
    // is -100; an advance of 600 then takes the pen to 25 + 7 = 32. Using the rounded shift keeps
    // rounding errors from adding up along the line.
    pen += (face.advance(g.glyph) - shift) / 1000 * size_x;
  }
  c += "]TJ ET\n";
}

int PdfWriter::outline(int parent, const std::string& title, int page) {
  outlines_.push_back({parent, title, page, {}});
  const int id = static_cast<int>(outlines_.size());
  // Ids start at 1, and a child joins the list only when its parent was made earlier. So children
  // have higher ids than their parent, which write_outlines relies on.
  if (parent > 0 && parent < id) outlines_[parent - 1].children.push_back(id);
  return id;
}

void PdfWriter::write_font(FontUse& use, std::string& error) {
  PdfFace& face = *use.face;
  std::vector<unsigned> glyphs;
  for (const auto& [g, code] : use.glyphs) glyphs.push_back(g);
  std::string file;
  // A face that cannot be embedded leaves the first error's text but does not stop the file;
  // finish then returns false.
  if (!face.subset(glyphs, file)) {
    if (error.empty()) error = "the face " + face.postscript_name() + " could not be embedded";
    file.clear();
  }
  // The subset's tag: six capitals from the glyphs it holds.
  uint32_t hash = 2166136261u;
  for (unsigned g : glyphs) hash = (hash ^ g) * 16777619u;
  std::string name;
  for (int i = 0; i < 6; ++i, hash /= 26) name += static_cast<char>('A' + hash % 26);
  name += "+" + face.postscript_name();
  // A font file starting with OTTO holds CFF outlines, which PDF embeds under other subtypes and
  // keys than TrueType ones.
  const bool truetype = file.size() >= 4 && file.compare(0, 4, "OTTO") != 0;
  // Reserved together because the objects refer to each other before they are written.
  const int cid = reserve(), descriptor = reserve(), font_file = reserve(), unicode = reserve();

  begin_object(use.object);
  // Identity-H makes each two-byte code the glyph's number itself, which is how show_glyphs writes
  // them.
  write("<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding/Identity-H/DescendantFonts[" +
        std::to_string(cid) + " 0 R]/ToUnicode " + std::to_string(unicode) + " 0 R>>\nendobj\n");

  std::string widths;
  for (unsigned g : glyphs) {
    widths += std::to_string(g) + "[";
    pdf_number(widths, face.advance(g));
    widths += "]";
  }
  begin_object(cid);
  write(std::string("<</Type/Font/Subtype/") + (truetype ? "CIDFontType2" : "CIDFontType0") + "/BaseFont/" + name +
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " +
        std::to_string(descriptor) + " 0 R/DW 0/W[" + widths + "]" + (truetype ? "/CIDToGIDMap/Identity" : "") +
        ">>\nendobj\n");

  const PdfFace::Facts f = face.facts();
  std::string d = "<</Type/FontDescriptor/FontName/" + name + "/Flags " +
                  std::to_string(4 | (f.fixed_pitch ? 1 : 0) | (f.italic ? 64 : 0)) + "/FontBBox[";
  // Rounded outwards, so that the box still encloses every glyph.
  pdf_numbers(d, {std::floor(f.bbox[0]), std::floor(f.bbox[1]), std::ceil(f.bbox[2])});
  pdf_number(d, std::ceil(f.bbox[3]));
  d += "]/ItalicAngle ";
  pdf_number(d, f.italic_angle);
  d += "/Ascent ";
  pdf_number(d, std::round(f.ascent));
  d += "/Descent ";
  pdf_number(d, std::round(f.descent));
  d += "/CapHeight ";
  pdf_number(d, std::round(f.capital));
  d += "/StemV 80";
  d += std::string(truetype ? "/FontFile2 " : "/FontFile3 ") + std::to_string(font_file) + " 0 R>>\nendobj\n";
  begin_object(descriptor);
  write(d);

  begin_object(font_file);
  write(stream_body(truetype ? "/Length1 " + std::to_string(file.size()) : "/Subtype/OpenType", file));
  write("\nendobj\n");

  std::string cmap =
      "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)"
      "/Supplement 0>>def\n/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000><FFFF>\n"
      "endcodespacerange\n";
  std::vector<std::pair<unsigned, uint32_t>> mapped;
  for (const auto& [g, code] : use.glyphs)
    if (code) mapped.push_back({g, code});
  // A block may hold 100 entries at most: 250 glyphs give blocks of 100, 100 and 50.
  for (size_t i = 0; i < mapped.size(); i += 100) {
    const size_t n = std::min<size_t>(100, mapped.size() - i);
    cmap += std::to_string(n) + " beginbfchar\n";
    for (size_t k = i; k < i + n; ++k) {
      cmap += '<';
      hex4(cmap, mapped[k].first);
      cmap += "><";
      utf16_hex(cmap, mapped[k].second);
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
  begin_object(unicode);
  write(stream_body("", cmap));
  write("\nendobj\n");
}

// Needs at least one bookmark, which finish checks. `number` is the root's object, reserved by the
// caller.
void PdfWriter::write_outlines(int number) {
  // The bookmarks take consecutive numbers from here, so an id leads to its object by plain
  // arithmetic.
  const int first = next_object_;
  for (size_t i = 0; i < outlines_.size(); ++i) reserve();
  auto object_of = [&](int id) { return std::to_string(first + id - 1) + " 0 R"; };
  // Every bookmark is shown open: its count is all that lies below it.
  std::vector<int> below(outlines_.size() + 1, 0);
  // From the last id down, so each child's count is complete before its parent adds it: for 1 over
  // 2 over 3, below[2] is 1 and below[1] is 2.
  for (int id = static_cast<int>(outlines_.size()); id >= 1; --id)
    for (int child : outlines_[id - 1].children) below[id] += 1 + below[child];
  std::vector<int> top;
  for (size_t i = 0; i < outlines_.size(); ++i)
    if (outlines_[i].parent <= 0) top.push_back(static_cast<int>(i + 1));
  auto siblings = [&](int id) -> const std::vector<int>& {
    const int parent = outlines_[id - 1].parent;
    return parent > 0 ? outlines_[parent - 1].children : top;
  };
  begin_object(number);
  write("<</Type/Outlines/First " + object_of(top.front()) + "/Last " + object_of(top.back()) + "/Count " +
        std::to_string(static_cast<int>(outlines_.size())) + ">>\nendobj\n");
  for (int id = 1; id <= static_cast<int>(outlines_.size()); ++id) {
    const Outline& o = outlines_[id - 1];
    const std::vector<int>& row = siblings(id);
    size_t at = 0;
    while (row[at] != id) ++at;
    // A page number out of range is moved to the nearest page there is.
    const int page = std::max(1, std::min(o.page, pages()));
    std::string e = "<</Title " + text_string(o.title) + "/Parent " +
                    (o.parent > 0 ? object_of(o.parent) : std::to_string(number) + " 0 R");
    if (at > 0) e += "/Prev " + object_of(row[at - 1]);
    if (at + 1 < row.size()) e += "/Next " + object_of(row[at + 1]);
    if (!o.children.empty())
      e += "/First " + object_of(o.children.front()) + "/Last " + object_of(o.children.back()) + "/Count " +
           std::to_string(below[id]);
    e += "/Dest[" + std::to_string(page_objects_[page - 1]) + " 0 R/XYZ null null null]>>\nendobj\n";
    begin_object(first + id - 1);
    write(e);
  }
}

bool PdfWriter::finish(std::string& error) {
  // A second call writes nothing and only tells whether the sink took the bytes.
  if (finished_) return !failed_;
  finished_ = true;
  end_page();
  // Only after the last page has ended, since each subset needs the full set of glyphs used.
  for (auto& use : fonts_) write_font(*use, error);
  int outlines = 0;
  if (!outlines_.empty() && !page_objects_.empty()) {
    outlines = reserve();
    write_outlines(outlines);
  }
  begin_object(pages_object_);
  std::string kids;
  for (int p : page_objects_) kids += std::to_string(p) + " 0 R ";
  write("<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(pages()) + ">>\nendobj\n");
  const int catalog = reserve();
  begin_object(catalog);
  write("<</Type/Catalog/Pages " + std::to_string(pages_object_) + " 0 R" +
        (outlines ? "/Outlines " + std::to_string(outlines) + " 0 R/PageMode/UseOutlines" : std::string()) +
        ">>\nendobj\n");
  const int info = reserve();
  begin_object(info);
  std::string facts = "<</Creator(gemkit)/Producer(gemkit)";
  if (!title_.empty()) facts += "/Title " + text_string(title_);
  if (!date_.empty()) facts += "/CreationDate(" + date_ + ")";
  write(facts + ">>\nendobj\n");
  // Taken before the table is written, as startxref must point at its first byte.
  const uint64_t xref = offset_;
  std::string table = "xref\n0 " + std::to_string(next_object_) + "\n0000000000 65535 f \n";
  offsets_.resize(next_object_, 0);
  for (int n = 1; n < next_object_; ++n) {
    char entry[24];
    // Entries are exactly 20 bytes, so readers can jump to one by its number: offset 1234 gives
    // 0000001234 00000 n, a space and a line feed.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets_[n]));
    table += entry;
  }
  write(table + "trailer\n<</Size " + std::to_string(next_object_) + "/Root " + std::to_string(catalog) +
        " 0 R/Info " + std::to_string(info) + " 0 R>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
  // Sends what is left below a full chunk.
  if (!failed_ && !out_.empty() && !sink_(out_.data(), out_.size())) failed_ = true;
  out_.clear();
  if (failed_ && error.empty()) error = "the bytes could not be written";
  return !failed_ && error.empty();
}

}  // namespace gemrt
