// The IMG decoder. Every read is checked against the end of the data and
// every write against the end of the scan line.
#include "format/img/img_decode.h"

#include <algorithm>

namespace {

// A cursor over the file's bytes. It relies on pos_ never exceeding size_, since `size_ - pos_` is
// unsigned and would wrap; the constructor does not check this, but img_read_header has already
// refused a header longer than the data. A read that fails leaves the position where it was.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size, size_t pos) : data_(data), size_(size), pos_(pos) {}
  bool byte(uint8_t& b) {
    if (pos_ >= size_) return false;
    b = data_[pos_++];
    return true;
  }
  bool bytes(uint8_t* out, size_t n) {
    // Comparing with what remains, rather than adding n to pos_, cannot overflow.
    if (n > size_ - pos_) return false;
    std::copy(data_ + pos_, data_ + pos_ + n, out);
    pos_ += n;
    return true;
  }
  bool skip(size_t n) {
    if (n > size_ - pos_) return false;
    pos_ += n;
    return true;
  }
  bool at_end() const { return pos_ >= size_; }
  // The next bytes without taking them (0 past the end).
  uint8_t peek(size_t ahead) const { return pos_ + ahead < size_ ? data_[pos_ + ahead] : 0; }

 private:
  const uint8_t* data_;
  size_t size_, pos_;
};

// The cast makes words from 0x8000 up negative, so the lower bounds in img_read_header refuse
// them: FF FF gives -1.
int be_word(const uint8_t* p) { return static_cast<int16_t>(p[0] << 8 | p[1]); }

// Returns false every time so that a caller can report and leave in one statement; `error` may be
// null, as img_identify passes it.
bool fail(std::string* error, const char* what) {
  if (error) *error = what;
  return false;
}

// One plane of one scan line: runs until `line` is full. Runs that go past
// the end of the line are cut there.
bool decode_plane(Reader& in, int pattern_length, std::vector<uint8_t>& line, std::string* error) {
  size_t x = 0;
  const size_t n = line.size();
  // Eight bytes are enough because img_read_header admits pattern lengths of 1 to 8 only.
  uint8_t pattern[8];
  while (x < n) {
    uint8_t b;
    if (!in.byte(b)) return fail(error, "the scan-line data ends early");
    if (b == 0x00) {
      uint8_t count;
      if (!in.byte(count)) return fail(error, "the scan-line data ends early");
      // A zero count here begins a vertical replication, which img_decode takes before the first
      // plane of a line; anywhere else it is an error.
      if (count == 0) return fail(error, "a vertical replication inside a scan line");
      if (!in.bytes(pattern, static_cast<size_t>(pattern_length))) return fail(error, "a pattern run ends early");
      // With pattern length 2, count 3 and pattern AA 55, this writes six bytes: AA 55 AA 55 AA
      // 55.
      for (int r = 0; r < count; ++r)
        for (int k = 0; k < pattern_length && x < n; ++k) line[x++] = pattern[k];
    } else if (b == 0x80) {
      uint8_t count;
      if (!in.byte(count)) return fail(error, "the scan-line data ends early");
      for (int k = 0; k < count; ++k) {
        uint8_t v;
        if (!in.byte(v)) return fail(error, "a bit string ends early");
        // Bytes beyond the line are dropped but still read, so that the reader ends up at the next
        // run.
        if (x < n) line[x++] = v;
      }
    } else {
      // The top bit chooses the fill and the low seven bits the length: 0x83 gives three bytes of
      // FF, 0x03 three of 00. The length is at least 1, as 0x00 and 0x80 were handled above.
      const uint8_t fill = (b & 0x80) ? 0xFF : 0x00;
      for (int k = 0; k < (b & 0x7F) && x < n; ++k) line[x++] = fill;
    }
  }
  return true;
}

}  // namespace

bool img_read_header(const uint8_t* data, size_t size, ImgHeader& header, std::string* error) {
  header = ImgHeader{};
  if (!data || size < 16) return fail(error, "too short for an IMG header");
  ImgHeader h;
  h.version = be_word(data);
  h.header_words = be_word(data + 2);
  h.planes = be_word(data + 4);
  h.pattern_length = be_word(data + 6);
  h.pixel_width_um = be_word(data + 8);
  h.pixel_height_um = be_word(data + 10);
  h.width = be_word(data + 12);
  h.height = be_word(data + 14);
  if (h.header_words < 8 || static_cast<size_t>(h.header_words) * 2 > size)
    return fail(error, "the header length is wrong");
  if (h.planes < 1 || h.planes > 8) return fail(error, "the number of planes is not 1 to 8");
  if (h.pattern_length < 1 || h.pattern_length > 8) return fail(error, "the pattern length is not 1 to 8");
  if (h.width < 1 || h.height < 1) return fail(error, "the image has no pixels");
  // Copied only after all checks pass, so a refused header leaves the caller with zeros.
  header = h;
  return true;
}

bool img_decode(const uint8_t* data, size_t size, ImgImage& image, std::string* error) {
  image = ImgImage{};
  ImgHeader h;
  if (!img_read_header(data, size, h, error)) return false;
  const int header_words = h.header_words, planes = h.planes, pattern_length = h.pattern_length;
  const int pixel_w = h.pixel_width_um, pixel_h = h.pixel_height_um;
  const int width = h.width, height = h.height;
  if (static_cast<long long>(width) * height > kLargestImgPixels) return fail(error, "the image is too large");

  ImgImage out;
  out.width = width;
  out.height = height;
  out.planes = planes;
  out.pixel_width_um = pixel_w;
  out.pixel_height_um = pixel_h;
  // The pixels grow as scan lines are decoded, so that a header promising
  // a huge image over a few bytes of data costs nothing before it fails.

  Reader in(data, size, static_cast<size_t>(header_words) * 2);
  // Rounded up to whole bytes: a width of 10 takes 2.
  const size_t line_bytes = static_cast<size_t>(width + 7) / 8;
  std::vector<std::vector<uint8_t>> lines(static_cast<size_t>(planes), std::vector<uint8_t>(line_bytes));
  int y = 0;
  while (y < height) {
    int repeat = 1;
    // Peeking leaves the bytes in place when they are an ordinary pattern run, which also starts
    // with 00.
    if (in.peek(0) == 0x00 && in.peek(1) == 0x00 && in.peek(2) == 0xFF) {
      in.skip(3);
      uint8_t count;
      if (!in.byte(count)) return fail(error, "a vertical replication ends early");
      // Counting 0 as 1 keeps y advancing, so the loop ends.
      repeat = count == 0 ? 1 : count;
    }
    for (int p = 0; p < planes; ++p) {
      std::fill(lines[p].begin(), lines[p].end(), 0);
      if (!decode_plane(in, pattern_length, lines[p], error)) return false;
    }
    const int rows = std::min(repeat, height - y);
    // New pixels start at zero, which the OR below needs. `first` must be taken after the resize,
    // which may move the buffer.
    out.pixels.resize(static_cast<size_t>(y + rows) * width);
    uint8_t* first = out.pixels.data() + static_cast<size_t>(y) * width;
    for (int p = 0; p < planes; ++p) {
      // Plane p supplies bit p, so a pixel set in planes 0 and 1 gets the value 3.
      const uint8_t bit = static_cast<uint8_t>(1 << p);
      const uint8_t* plane = lines[p].data();
      // A byte at a time: most bytes of a picture are empty.
      for (size_t b = 0; b < line_bytes; ++b) {
        const uint8_t eight = plane[b];
        if (eight == 0) continue;
        // The last byte may be padded: at width 10 the second byte has x0 = 8 and n = 2, so its
        // other six bits are ignored.
        const int x0 = static_cast<int>(b * 8), n = std::min(8, width - x0);
        for (int k = 0; k < n; ++k)
          if (eight & (0x80 >> k)) first[x0 + k] |= bit;
      }
    }
    for (int r = 1; r < rows; ++r) std::copy(first, first + width, first + static_cast<size_t>(r) * width);
    y += rows;
  }
  image = std::move(out);
  return true;
}

