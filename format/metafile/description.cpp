// Reads the metafile description described in description.h.
#include "format/metafile/description.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "format/metafile/header.h"
#include "format/metafile/kinds.h"
#include "format/metafile/opcodes.h"
#include "format/metafile/writer.h"

namespace {

// Compiles a line-based text description into the bytes of a metafile. build cuts the text into
// lines, splits each into words and dispatches on the first one: a header, an end mark, raw words,
// raw bytes, or else a record. The helpers throw Fail without knowing where they are, and build
// turns it into a DescriptionError carrying the line number. Output is appended to one vector
// whose size is checked against kMaxBytes before it grows. Values stay long while parsed and are
// narrowed to 16 bits when written.
struct Fail {
  std::string message;
};

// Far more than any test needs; a description cannot ask for more.
constexpr size_t kMaxBytes = 64u << 20;

// One line split into words; a quoted text stays one word, quotes included.
std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // A # begins a comment even directly after an unquoted word, so `12#x` yields 12; inside
    // quotes it is ordinary text.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      word += line[i++];
      while (i < line.size() && line[i] != '"') {
        // The backslash and the character after it are both kept, so that \" does not close the
        // text; unescape_text decodes the pair later.
        if (line[i] == '\\' && i + 1 < line.size()) word += line[i++];
        word += line[i++];
      }
      if (i >= line.size()) throw Fail{"text without closing quote"};
      word += line[i++];
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
        word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

// Base 0 accepts decimal, 0x hexadecimal and octal with a leading 0, so 010 is 8. The range covers
// both signed and unsigned words: -1 and 65535 are both accepted and both end up as FFFF.
long parse_number(const std::string& text) {
  // strtol would turn an empty string into 0 with `end` at the terminator, so it has to be caught
  // first.
  if (text.empty()) throw Fail{"missing number"};
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 0);
  if (errno || *end != '\0') throw Fail{"not a number: '" + text + "'"};
  if (value < -32768 || value > 65535) throw Fail{"number out of word range: '" + text + "'"};
  return value;
}

// Looks only at the sign and first digit, enough to accept `0*8` as well as `12`; append_values
// then reports a malformed rest such as `12ab`.
bool is_number_word(const std::string& w) {
  if (w.empty()) return false;
  size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
  return i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]));
}

// A number or `V*K`, appended to `out`.
void append_values(const std::string& word, std::vector<long>& out) {
  size_t star = word.find('*');
  if (star == std::string::npos) {
    out.push_back(parse_number(word));
    return;
  }
  long value = parse_number(word.substr(0, star));
  std::string count = word.substr(star + 1);
  char* end = nullptr;
  long times = std::strtol(count.c_str(), &end, 10);
  // The count is decimal and may be 0, which appends nothing. An overflowing count is clamped by
  // strtol to a huge value and fails the range check too.
  if (count.empty() || *end != '\0' || times < 0 || times > 1000000)
    throw Fail{"bad repeat count in '" + word + "'"};
  // Checked before the insert, so that a large repeat is refused without allocating for it;
  // kMaxBytes / 2 is the limit in words.
  if (out.size() + static_cast<size_t>(times) > kMaxBytes / 2) throw Fail{"metafile larger than 64 MB"};
  out.insert(out.end(), static_cast<size_t>(times), value);
}

// Expects the surrounding quotes that split_words keeps, and skips them by running from 1 to size
// - 2. Each byte becomes one value from 0 to 255, so a multibyte character gives several values.
std::vector<long> unescape_text(const std::string& quoted) {
  std::vector<long> chars;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(quoted[i]);
    if (c != '\\') {
      chars.push_back(c);
      continue;
    }
    if (++i + 1 > quoted.size() - 1) throw Fail{"escape at end of text"};
    char e = quoted[i];
    switch (e) {
      case 'n': chars.push_back('\n'); break;
      case 't': chars.push_back('\t'); break;
      case 'r': chars.push_back('\r'); break;
      case '"': chars.push_back('"'); break;
      case '\\': chars.push_back('\\'); break;
      case 'x': {
        long v = 0;
        int digits = 0;
        // Takes at most two digits: \x414 is 0x41 followed by the character 4.
        while (digits < 2 && i + 1 < quoted.size() - 1 && std::isxdigit(static_cast<unsigned char>(quoted[i + 1]))) {
          v = v * 16 + std::strtol(std::string(1, quoted[++i]).c_str(), nullptr, 16);
          ++digits;
        }
        if (!digits) throw Fail{"\\x without digits"};
        chars.push_back(v);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          long v = e - '0';
          int digits = 1;
          while (digits < 3 && i + 1 < quoted.size() - 1 && quoted[i + 1] >= '0' && quoted[i + 1] <= '7') {
            v = v * 8 + (quoted[++i] - '0');
            ++digits;
          }
          // Three octal digits can exceed a byte: \777 is 511 and is stored as 255, while \101 is
          // simply 65.
          chars.push_back(v & 0xFF);
        } else {
          throw Fail{std::string("unknown escape \\") + e};
        }
    }
  }
  return chars;
}

void room_for(const std::vector<uint8_t>& out, size_t words) {
  if (out.size() + 2 * words > kMaxBytes) throw Fail{"metafile larger than 64 MB"};
}

// Every value is written as a word: its low 16 bits.
WORD as_word(long value) { return static_cast<WORD>(static_cast<uint16_t>(value)); }

void put_word(std::vector<uint8_t>& out, long value) {
  room_for(out, 1);
  put_metafile_word(out, as_word(value));
}

std::vector<WORD> as_words(const std::vector<long>& values) {
  std::vector<WORD> words(values.size());
  for (size_t i = 0; i < values.size(); ++i) words[i] = as_word(values[i]);
  return words;
}

// Splits `key=value`; false when the word has no '='.
bool key_value(const std::string& word, std::string& key, std::string& value) {
  size_t eq = word.find('=');
  if (eq == std::string::npos) return false;
  key = word.substr(0, eq);
  value = word.substr(eq + 1);
  return true;
}

// Starts from the defaults and lets each key replace the word at the same index in `names`; a
// repeated key keeps its last value. `length` is not a header word: it sets how many words are
// written, independently of what the size word claims.
void header_line(const std::vector<std::string>& words, std::vector<uint8_t>& out) {
  static const char* const names[kHeaderWordsRead] = {"mark",   "size",   "version", "ndc",  "min_x",
                                        "min_y",  "max_x",  "max_y",   "page_w", "page_h",
                                        "ll_x",   "ll_y",   "ur_x",    "ur_y", "bit_image"};
  // Version 1, NDC extents and window.
  long header[kHeaderWordsRead] = {kMetafileMark, kHeaderWordsRead, 1, 0, 0, 0, 32767, 32767,
                                   0, 0, 0, 0, 32767, 32767, 0};
  long length = -1;
  for (size_t i = 1; i < words.size(); ++i) {
    std::string key, value;
    if (!key_value(words[i], key, value)) throw Fail{"header expects key=value, got '" + words[i] + "'"};
    if (key == "length") {
      length = parse_number(value);
      if (length < 0) throw Fail{"negative header length"};
      continue;
    }
    bool known = false;
    for (int k = 0; k < kHeaderWordsRead; ++k) {
      if (key == names[k]) {
        header[k] = parse_number(value);
        known = true;
      }
    }
    if (!known) throw Fail{"unknown header key '" + key + "'"};
  }
  if (length < 0) {
    // Without `length` the size word decides, read as signed: 24 writes 24 words, while 65535
    // reads as -1 and falls back to kHeaderWordsRead.
    const auto size = static_cast<int16_t>(header[kHeaderSizeWord]);
    length = size < 0 ? kHeaderWordsRead : size;
  }
  // A short length cuts the header and a long one pads it with zeros. `size=24 length=4` writes
  // four words, the second still saying 24.
  for (long k = 0; k < length; ++k) put_word(out, k < kHeaderWordsRead ? header[k] : 0);
}

const RecordKind* kind_by_name(const std::string& name) {
  for (int i = 0; i < kRecordKindCount; ++i)
    if (name == kRecordKinds[i].name) return &kRecordKinds[i];
  return nullptr;
}

// Builds one record from a known name or from `op` with a number. Points and integers are gathered
// first, because the counts written ahead of them default to what was listed; `n=` and `m=` change
// only those counts, not the data passed on.
void record_line(const std::vector<std::string>& words, std::vector<uint8_t>& out) {
  long opcode = 0, sub = 0;
  size_t i = 1;
  if (words[0] == "op") {
    if (words.size() < 2) throw Fail{"op needs an opcode"};
    opcode = parse_number(words[1]);
    i = 2;
  } else {
    const RecordKind* kind = kind_by_name(words[0]);
    if (!kind) throw Fail{"unknown item '" + words[0] + "'"};
    if (kind->opcode == kEndMarkOpcode) {  // v_clswk: the end mark is a single word
      room_for(out, 1);
      put_metafile_end(out);
      return;
    }
    opcode = kind->opcode;
    // A negative sub in the table is written as 0; a later `sub=` still replaces it.
    sub = kind->sub < 0 ? 0 : kind->sub;
  }
  std::vector<long> pts, ints;
  long n = -1, m = -1;
  // Separate flags are needed because -1 is itself a value that `n=` or `m=` may give.
  bool n_set = false, m_set = false;
  // The list that bare numbers go to. It is null until `pts` or `ints`, and again after a text or
  // a key, so in `pts 1 2 n=5 3` the 3 is refused.
  std::vector<long>* list = nullptr;
  for (; i < words.size(); ++i) {
    const std::string& w = words[i];
    std::string key, value;
    if (w == "pts") {
      list = &pts;
    } else if (w == "ints") {
      list = &ints;
    } else if (w == "text") {
      if (i + 1 >= words.size() || words[i + 1].empty() || words[i + 1][0] != '"')
        throw Fail{"text expects a quoted text"};
      // Characters join the integers, one each: `text "AB"` adds 65 and 66 and makes the default m
      // 2.
      std::vector<long> chars = unescape_text(words[++i]);
      ints.insert(ints.end(), chars.begin(), chars.end());
      list = nullptr;
    } else if (key_value(w, key, value)) {
      if (key == "sub") sub = parse_number(value);
      else if (key == "n") { n = parse_number(value); n_set = true; }
      else if (key == "m") { m = parse_number(value); m_set = true; }
      else throw Fail{"unknown record key '" + key + "'"};
      list = nullptr;
    } else if (list && is_number_word(w)) {
      append_values(w, *list);
    } else {
      throw Fail{"unexpected '" + w + "' in record"};
    }
  }
  // Two values make a point. With five values n is 2, yet all five are still passed to the writer.
  if (!n_set) n = static_cast<long>(pts.size() / 2);
  if (!m_set) m = static_cast<long>(ints.size());
  // The 4 covers opcode, n, m and sub, which are written along with the lists.
  room_for(out, 4 + pts.size() + ints.size());
  const std::vector<WORD> points = as_words(pts), integers = as_words(ints);
  put_metafile_record(out, as_word(opcode), as_word(n), as_word(m), as_word(sub), points.data(),
                      points.size(), integers.data(), integers.size());
}

void build(std::string_view description, std::vector<uint8_t>& out) {
  size_t line_start = 0;
  int line_number = 0;
  // The <= lets an empty description, or the rest after a final newline, pass as one empty line;
  // the break at the bottom ends the loop when no newline is left.
  while (line_start <= description.size()) {
    size_t line_end = description.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = description.size();
    std::string_view line = description.substr(line_start, line_end - line_start);
    ++line_number;
    try {
      std::vector<std::string> words = split_words(line);
      if (!words.empty()) {
        const std::string& item = words[0];
        if (item == "header") {
          header_line(words, out);
        } else if (item == "end") {
          if (words.size() > 1) throw Fail{"end takes nothing"};
          room_for(out, 1);
          put_metafile_end(out);
        } else if (item == "words") {
          std::vector<long> values;
          for (size_t i = 1; i < words.size(); ++i) append_values(words[i], values);
          for (long v : values) put_word(out, v);
        } else if (item == "bytes") {
          std::vector<long> values;
          for (size_t i = 1; i < words.size(); ++i) append_values(words[i], values);
          for (long v : values) {
            // parse_number allows the whole word range, so 256 or -1 gets this far and is refused
            // here instead of being cut to a byte.
            if (v < 0 || v > 255) throw Fail{"byte out of range"};
            if (out.size() + 1 > kMaxBytes) throw Fail{"metafile larger than 64 MB"};
            out.push_back(static_cast<uint8_t>(v));
          }
        } else {
          record_line(words, out);
        }
      }
    } catch (const Fail& f) {
      throw DescriptionError("line " + std::to_string(line_number) + ": " + f.message);
    }
    if (line_end == description.size()) break;
    line_start = line_end + 1;
  }
}

}  // namespace

// Throws DescriptionError at the first bad line; the overload below reports the same failure
// through `error`.
std::vector<uint8_t> build_metafile(std::string_view description) {
  std::vector<uint8_t> out;
  build(description, out);
  return out;
}

// On failure `out` holds what the lines before the bad one produced, so use it only when this
// returns true. `error` is left alone on success.
bool build_metafile(std::string_view description, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  try {
    build(description, out);
    return true;
  } catch (const DescriptionError& e) {
    error = e.what();
    return false;
  }
}

