/*
 * Reads the text of a resource description into a Source of trees, free strings and free images.
 * The Lexer cuts the text into tokens, and the Parser descends through them by recursion, one
 * method per construct, with one token of look-ahead. A method that fails records a message and
 * returns false, which its callers pass up to parse; there the message gets its file name and
 * line. The words for types, flags and states come from the format's tables. The caller ends up
 * with a complete Source, or with an empty one and an error.
 */
#include "format/rsc/rsc_source.h"

#include "format/rsc/rsc_layout.h"

#include <cctype>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace rsc {
namespace {

// A default token is End, so a token that is only reset marks the end of the text. A Number keeps
// its characters unconverted, because the place where it stands decides whether they are read as
// decimal or as hex.
struct Token {
  enum Kind { End, Word, Number, String, Char, Punct } kind = End;
  std::string text;  // the word, the digits, the decoded string, the punctuation
  int line = 0;
};

std::string lower(std::string s);

// The source's names of types (box, boxtext, ...), flags and states, from
// the format's tables; NONE and NORMAL stand for no bit.
std::map<std::string, int> type_words() {
  std::map<std::string, int> words;
  // The two characters skipped are the G_, so G_BOXTEXT gets the key boxtext.
  for (size_t i = 0; i < kObjectTypeCount; ++i)
    words.emplace(lower(kObjectTypeNames[i].name + 2), kObjectTypeNames[i].value);
  return words;
}
std::map<std::string, uint16_t> bit_words(const char* zero, const ResourceName* names, size_t count) {
  std::map<std::string, uint16_t> words = {{zero, 0}};
  for (size_t i = 0; i < count; ++i) words.emplace(names[i].name, names[i].value);
  return words;
}
// These maps are filled at program start from tables in another source file. The tables must
// therefore stay constant data: if they needed start-up code of their own, they could still be
// empty here.
const std::map<std::string, int> kTypes = type_words();
const std::map<std::string, uint16_t> kFlags = bit_words("NONE", kObjectFlagNames, kObjectFlagCount);
const std::map<std::string, uint16_t> kStates =
    bit_words("NORMAL", kObjectStateNames, kObjectStateCount);

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Gives one token per call of next. It holds a reference to the text, not a copy, so the text must
// outlive it.
class Lexer {
 public:
  explicit Lexer(const std::string& text) : s_(text) {}

  // Returns false only with error set. The end of the text is a success that gives an End token,
  // and gives it again on further calls. The line is stored in t before anything can fail, so that
  // the caller can place the error.
  bool next(Token& t, std::string& error) {
    skip_space();
    t = Token{};
    t.line = line_;
    if (p_ >= s_.size()) return true;
    char c = s_[p_];
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = p_;
      // A token that begins with a letter or underscore may contain hyphens, as free-string does.
      // One that begins with a digit may not, so 10-2 becomes 10, - and 2, as coord needs it.
      // Letters do go into a Number, for the sake of 0x1F.
      bool alpha = !std::isdigit(static_cast<unsigned char>(c));
      while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_' ||
                                (alpha && s_[p_] == '-')))
        ++p_;
      t.kind = alpha ? Token::Word : Token::Number;
      t.text = s_.substr(start, p_ - start);
      return true;
    }
    if (c == '"' || c == '\'') {
      ++p_;
      std::string value;
      while (true) {
        // Stopping at the line end keeps a forgotten quote from swallowing the lines below it.
        if (p_ >= s_.size() || s_[p_] == '\n') {
          error = "unterminated text";
          return false;
        }
        char d = s_[p_++];
        if (d == c) break;
        if (d == '\\') {
          if (p_ >= s_.size()) {
            error = "unterminated text";
            return false;
          }
          // Apart from n, t and x, an escaped character stands for itself, which is how a quote or
          // a backslash gets into a text.
          char e = s_[p_++];
          if (e == 'n') value += '\n';
          else if (e == 't') value += '\t';
          else if (e == 'x') {
            // Takes one or two hex digits and leaves a third as text: \x1B2 is the byte 0x1B
            // followed by the character 2.
            int v = 0, digits = 0;
            while (digits < 2 && p_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[p_]))) {
              char h = s_[p_++];
              v = v * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : std::tolower(h) - 'a' + 10);
              ++digits;
            }
            if (digits == 0) {
              error = "\\x needs hex digits";
              return false;
            }
            value += char(v);
          } else value += e;
          continue;
        }
        value += d;
      }
      t.kind = c == '"' ? Token::String : Token::Char;
      t.text = value;
      // Counted after decoding, so '\x41' is one character. The char property relies on this when
      // it takes the first character of the text.
      if (t.kind == Token::Char && value.size() != 1) {
        error = "a character in single quotes must be one character";
        return false;
      }
      return true;
    }
    // Signs are tokens of their own: number joins one to the digits after it, while coord reads
    // one between cells and pixels.
    if (c == '{' || c == '}' || c == ',' || c == '|' || c == '+' || c == '-') {
      ++p_;
      t.kind = Token::Punct;
      t.text = std::string(1, c);
      return true;
    }
    error = std::string("unexpected character '") + c + "'";
    return false;
  }

 private:
  // A # comment is skipped up to its line end but not over it, so that the next turn of the loop
  // counts the line.
  void skip_space() {
    while (p_ < s_.size()) {
      char c = s_[p_];
      if (c == '\n') {
        ++line_;
        ++p_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++p_;
      } else if (c == '#') {
        while (p_ < s_.size() && s_[p_] != '\n') ++p_;
      } else {
        break;
      }
    }
  }

  const std::string& s_;
  size_t p_ = 0;
  int line_ = 1;
};

// A method that reads something starts with tok_ on its first token and, on success, leaves tok_
// on the first token behind it. ahead_ is always one token further on.
class Parser {
 public:
  Parser(const std::string& text, const std::string& file) : lexer_(text), file_(file) {}

  bool parse(Source& out, std::string& error) {
    if (!advance()) return finish(error);
    while (tok_.kind != Token::End) {
      if (!top_item(out)) return finish(error);
    }
    // Free strings and images alone do not make a valid source. The error gets the line of the End
    // token.
    if (out.trees.empty()) fail("the source holds no tree");
    return finish(error);
  }

 private:
  // An empty message counts as success, so each path that returns false must have recorded one.
  // The error then reads like name:12: message.
  bool finish(std::string& error) {
    if (message_.empty()) return true;
    error = file_ + ":" + std::to_string(line_) + ": " + message_;
    return false;
  }
  bool fail(const std::string& message) { return fail_at(tok_.line, message); }
  // Keeps the first message, since a later one would only describe a consequence. It returns false
  // so that a caller can fail and return in one statement.
  bool fail_at(int line, const std::string& message) {
    if (message_.empty()) {
      message_ = message;
      line_ = line;
    }
    return false;
  }
  // The first call reads two tokens, to fill both tok_ and ahead_. As the lexer runs one token
  // ahead, an unreadable token stops the parser while tok_ is still the token before it.
  bool advance() {
    if (!primed_) {
      primed_ = true;
      if (!read(ahead_)) return false;
    }
    tok_ = ahead_;
    return read(ahead_);
  }
  bool read(Token& t) {
    std::string error;
    if (!lexer_.next(t, error)) {
      // The line of the token that could not be read, which may lie below that of tok_.
      line_ = t.line;
      message_ = error;
      return false;
    }
    return true;
  }
  // "text" is both a property and an object type: it is the property when a
  // quoted text follows.
  bool at_property() const {
    if (tok_.kind != Token::Word) return false;
    std::string w = lower(tok_.text);
    if (w == "text") return ahead_.kind == Token::String;
    return is_property(w);
  }
  bool is_punct(const char* p) const { return tok_.kind == Token::Punct && tok_.text == p; }
  bool expect_punct(const char* p) {
    if (!is_punct(p)) return fail(std::string("'") + p + "' expected");
    return advance();
  }
  bool word(std::string& out) {
    if (tok_.kind != Token::Word) return fail("a name expected");
    out = tok_.text;
    return advance();
  }
  bool string_value(std::string& out) {
    if (tok_.kind != Token::String) return fail("a text in double quotes expected");
    out = tok_.text;
    return advance();
  }
  // A decimal or 0x-hexadecimal number, with an optional sign.
  bool number(long& out, long low, long high) {
    bool negative = false;
    if (is_punct("-") || is_punct("+")) {
      negative = tok_.text == "-";
      if (!advance()) return false;
    }
    if (tok_.kind != Token::Number) return fail("a number expected");
    const std::string& t = tok_.text;
    char* end = nullptr;
    long v = 0;
    // The 0x is skipped by hand and all other digits are read in base 10, so 010 is ten, not an
    // octal eight.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
      v = std::strtol(t.c_str() + 2, &end, 16);
    else
      v = std::strtol(t.c_str(), &end, 10);
    // end stops at the first character that is no digit, so 12ab is refused. Ten characters leave
    // room for 0xFFFFFFFF. The range is checked after the sign is applied, so -5 fails where low
    // is 0.
    if (!end || *end || t.size() > 10) return fail("bad number '" + t + "'");
    if (negative) v = -v;
    if (v < low || v > high)
      return fail("number " + std::to_string(v) + " out of range " + std::to_string(low) + ".." +
                  std::to_string(high));
    out = v;
    return advance();
  }
  bool int_value(int& out, long low, long high) {
    long v;
    if (!number(v, low, high)) return false;
    out = int(v);
    return true;
  }
  bool pair(int& a, int& b, long low, long high) {
    return int_value(a, low, high) && expect_punct(",") && int_value(b, low, high);
  }
  // Reads cells with an optional signed adjustment in pixels: 10-2 gives 10 cells and -2 pixels.
  // An adjustment of 128 passes the range of int_value but is then refused with either sign.
  bool coord(Coord& c) {
    if (!int_value(c.cells, 0, 255)) return false;
    if (is_punct("+") || is_punct("-")) {
      bool negative = tok_.text == "-";
      if (!advance()) return false;
      if (!int_value(c.pixels, 0, 128)) return false;
      if (negative) c.pixels = -c.pixels;
      if (c.pixels > 127 || c.pixels < -127) return fail("a pixel adjustment must lie in -127..127");
    }
    return true;
  }
  bool coord_pair(Coord& a, Coord& b) { return coord(a) && expect_punct(",") && coord(b); }
  // Joins names and numbers separated by |, so SELECTABLE|0x1000 gives 0x1001. Names are looked up
  // in upper case and may be written in any case. number moves past its own token, which is why
  // just the name branch advances.
  bool bits(uint16_t& out, const std::map<std::string, uint16_t>& names, const char* what) {
    out = 0;
    while (true) {
      if (tok_.kind == Token::Number) {
        long v;
        if (!number(v, 0, 0xFFFF)) return false;
        out |= uint16_t(v);
      } else {
        if (tok_.kind != Token::Word) return fail(std::string(what) + " expected");
        auto it = names.find(upper(tok_.text));
        if (it == names.end()) return fail(std::string("unknown ") + what + " '" + tok_.text + "'");
        out |= it->second;
        if (!advance()) return false;
      }
      if (!is_punct("|")) return true;
      if (!advance()) return false;
    }
  }
  // WIDTH,HEIGHT { hex words }
  bool bitmap(Bitmap& b) {
    if (!pair(b.width, b.height, 1, 1024)) return false;
    return bitmap_words(b);
  }
  // The caller must have set the width and height, since the number of words is checked against
  // them.
  bool bitmap_words(Bitmap& b) {
    if (!expect_punct("{")) return false;
    b.words.clear();
    while (!is_punct("}")) {
      // The lexer gives FF00 as a Word and 00FF as a Number, so both kinds are accepted and read
      // in base 16.
      if (tok_.kind != Token::Number && tok_.kind != Token::Word) return fail("hex words expected");
      const std::string& t = tok_.text;
      char* end = nullptr;
      unsigned long v = std::strtoul(t.c_str(), &end, 16);
      // At most four characters keep the value within 16 bits, so the cast below loses nothing.
      if (t.size() > 4 || !end || *end) return fail("bad hex word '" + t + "'");
      b.words.push_back(uint16_t(v));
      if (!advance()) return false;
    }
    // Each row fills whole 16-bit words: a width of 20 takes 2 words, so 20 by 3 needs 6.
    size_t expected = size_t((b.width + 15) / 16) * size_t(b.height);
    if (b.words.size() != expected)
      return fail("the bitmap needs " + std::to_string(expected) + " words, it has " +
                  std::to_string(b.words.size()));
    return advance();
  }

  bool top_item(Source& out) {
    std::string keyword;
    // Kept for the error at the end, because word moves tok_ on, perhaps to a later line.
    int line = tok_.line;
    if (!word(keyword)) return false;
    keyword = lower(keyword);
    if (keyword == "tree") {
      Tree tree;
      if (!word(tree.name)) return false;
      if (!object(tree.root, 0)) return false;
      out.trees.push_back(std::move(tree));
      return true;
    }
    if (keyword == "free-string") {
      FreeString s;
      // The comma operator turns the push_back into true, so the string is stored only after its
      // name and text were both read.
      return word(s.name) && string_value(s.text) && (out.strings.push_back(s), true);
    }
    if (keyword == "free-image") {
      FreeImage image;
      if (!word(image.name)) return false;
      if (tok_.kind == Token::Word && lower(tok_.text) == "colour") {
        if (!advance() || !int_value(image.colour, 0, 15)) return false;
      }
      if (!bitmap(image.bitmap)) return false;
      out.images.push_back(std::move(image));
      return true;
    }
    return fail_at(line, "'tree', 'free-string' or 'free-image' expected, not '" + keyword + "'");
  }

  // Runs before the properties are read, so that they override these values. The colour word
  // 0x1100 is border 1 and text 1 with pattern and fill 0; 0x1180 adds the replace bit 0x80.
  void defaults(Object& o) {
    switch (o.type) {
      case G_BOX: case G_BOXCHAR: o.colour = 0x1100; o.thickness = 1; break;
      case G_IBOX: o.colour = 0x1100; o.thickness = 0; break;
      case G_TEXT: case G_FTEXT: o.colour = 0x1180; o.thickness = 0; break;
      case G_BOXTEXT: case G_FBOXTEXT: o.colour = 0x1180; o.thickness = 1; break;
      case G_ICON: o.label_h = 8; break;
      default: break;
    }
    if (o.type == G_ICON) o.text = "";
  }

  bool object(Object& o, int depth) {
    // Bounds the recursion on nested braces. A root has depth 0, so 33 levels are accepted.
    if (depth > 32) return fail("objects nested too deep");
    std::string type;
    o.line = tok_.line;
    if (!word(type)) return false;
    std::string t = lower(type);
    if (t.rfind("g_", 0) == 0) t = t.substr(2);
    auto it = kTypes.find(t);
    if (it == kTypes.end()) return fail_at(o.line, "unknown object type '" + type + "'");
    o.type = it->second;
    defaults(o);
    // An optional name: a word that is not a property.
    if (tok_.kind == Token::Word && !at_property() && !is_type_word(tok_.text)) {
      // In a child list, box box is two objects: the type test above keeps the second from
      // becoming the name of the first.
      o.name = tok_.text;
      if (!advance()) return false;
    }
    while (at_property()) {
      if (!property(o)) return false;
    }
    // A word that begins another object or a top-level item is left for the caller. Any other word
    // here is reported as a property nobody knows.
    if (tok_.kind == Token::Word && !is_type_word(tok_.text) && lower(tok_.text) != "tree" &&
        lower(tok_.text) != "free-string" && lower(tok_.text) != "free-image")
      return fail("unknown property '" + tok_.text + "'");
    if (is_punct("{")) {
      if (!advance()) return false;
      while (!is_punct("}")) {
        if (tok_.kind == Token::End) return fail("'}' expected");
        // The recursion appends only to the child's own children, so the reference to the child
        // stays valid while it is filled.
        o.children.emplace_back();
        if (!object(o.children.back(), depth + 1)) return false;
      }
      if (!advance()) return false;
    }
    // Strings, buttons and titles without a size are as wide as their text
    // and one character high.
    if (!o.sized && type_has_string(o.type)) {
      // Has to wait until the properties are read, as the text may come last. The width counts
      // bytes and stops at 255, the most cells that coord accepts.
      o.w.cells = int(std::min<size_t>(o.text.size(), 255));
      o.h.cells = 1;
    }
    return check(o);
  }

  // Must accept the same spellings as object does, in any case and with or without the G_, or a
  // child's type would be taken for a name or a bad property.
  static bool is_type_word(const std::string& word) {
    std::string t = lower(word);
    if (t.rfind("g_", 0) == 0) t = t.substr(2);
    return kTypes.count(t) != 0;
  }

  // This list and the branches of property must agree: a branch whose word is missing here is
  // never reached, and a word without a branch ends in the error at the bottom of property.
  static bool is_property(const std::string& w) {
    static const char* const kProps[] = {
        "at", "size", "flags", "state", "text", "template", "valid", "font", "just", "buffer",
        "colour", "color", "thickness", "border-colour", "text-colour", "fill-colour", "pattern",
        "replace", "transparent", "char", "bitmap", "mask", "image-colour", "icon-at", "char-at",
        "label-at", "colours", "extended"};
    for (const char* p : kProps)
      if (w == p) return true;
    return false;
  }

  bool property(Object& o) {
    std::string p = lower(tok_.text);
    if (!is_property(p)) return fail("unknown property '" + tok_.text + "'");
    if (!advance()) return false;
    if (p == "at") return coord_pair(o.x, o.y);
    if (p == "size") {
      // Noted separately from the values, so that object keeps even a stated size of 0,0 instead
      // of deriving one from the text.
      o.sized = true;
      return coord_pair(o.w, o.h);
    }
    if (p == "flags") return bits(o.flags, kFlags, "flag");
    if (p == "state") return bits(o.state, kStates, "state");
    if (p == "text") return string_value(o.text);
    if (p == "template") return string_value(o.templ);
    if (p == "valid") return string_value(o.valid);
    if (p == "buffer") return int_value(o.buffer, 1, 4096);
    if (p == "colour" || p == "color") return int_value(o.colour, 0, 0xFFFF);
    if (p == "thickness") return int_value(o.thickness, -127, 127);
    if (p == "extended") return int_value(o.extended_type, 0, 255);
    if (p == "replace" || p == "transparent") {
      // Changes the bit 0x80 alone, so 0x1100 becomes 0x1180 with replace. A colour property
      // further on overwrites the whole word, so their order in the source matters.
      o.colour = p == "replace" ? (o.colour | 0x80) : (o.colour & ~0x80);
      return true;
    }
    if (p == "border-colour" || p == "text-colour" || p == "fill-colour" || p == "pattern") {
      int v;
      if (!int_value(v, 0, p == "pattern" ? 7 : 15)) return false;
      // Replaces one field of the colour word: border in bits 12..15, text in 8..11, pattern in
      // 4..6, fill in 0..3. With text-colour 4, 0x1180 loses the bits of the mask 0x0F00 and
      // becomes 0x1480.
      int shift = p == "border-colour" ? 12 : p == "text-colour" ? 8 : p == "pattern" ? 4 : 0;
      int mask = (p == "pattern" ? 7 : 15) << shift;
      o.colour = (o.colour & ~mask) | (v << shift);
      return true;
    }
    if (p == "font") {
      std::string f;
      if (!word(f)) return false;
      f = lower(f);
      if (f == "ibm" || f == "system") o.font = 3;
      else if (f == "small") o.font = 5;
      else return fail("font 'ibm' or 'small' expected");
      return true;
    }
    if (p == "just") {
      std::string j;
      if (!word(j)) return false;
      j = lower(j);
      if (j == "left") o.just = 0;
      else if (j == "right") o.just = 1;
      else if (j == "centre" || j == "center") o.just = 2;
      else return fail("'left', 'right' or 'centre' expected");
      return true;
    }
    if (p == "char") {
      if (tok_.kind == Token::Char) {
        // The cast keeps bytes from 0x80 on positive, in the same 0..255 that the numeric form
        // allows; 'A' and 65 give the same value.
        o.character = static_cast<unsigned char>(tok_.text[0]);
        return advance();
      }
      return int_value(o.character, 0, 255);
    }
    if (p == "bitmap") return bitmap(o.data);
    if (p == "mask") {
      // A mask states no size in the source and takes that of the bitmap. bitmap accepts widths
      // from 1 up, so a width of 0 means that none was read before.
      o.mask.width = o.data.width;
      o.mask.height = o.data.height;
      if (o.data.width == 0) return fail("'mask' comes after 'bitmap'");
      return bitmap_words(o.mask);
    }
    if (p == "image-colour") return int_value(o.image_colour, 0, 15);
    if (p == "icon-at") return pair(o.icon_x, o.icon_y, -32768, 32767);
    if (p == "char-at") return pair(o.char_x, o.char_y, -32768, 32767);
    if (p == "colours") return pair(o.icon_fg, o.icon_bg, 0, 15);
    if (p == "label-at") {
      return pair(o.label_x, o.label_y, -32768, 32767) && expect_punct(",") &&
             pair(o.label_w, o.label_h, 0, 32767);
    }
    return fail("unknown property '" + p + "'");
  }

  // What each type needs.
  bool check(const Object& o) {
    // check runs when the object and its children have been read, so tok_ is already past them;
    // the error takes the line where the object began.
    auto at_line = [&](const std::string& message) {
      if (message_.empty()) {
        message_ = message;
        line_ = o.line;
      }
      return false;
    };
    if (!type_has_tedinfo(o.type) && (!o.templ.empty() || !o.valid.empty()))
      return at_line("only text objects have a template or validation");
    // Without the EDITABLE bit a formatted text may leave its template empty.
    if ((o.type == G_FTEXT || o.type == G_FBOXTEXT) && o.templ.empty() && (o.flags & EDITABLE))
      return at_line("an editable text needs a template");
    // bitmap_words refuses a wrong number of words, so a list that is not empty is a complete
    // bitmap.
    if ((o.type == G_IMAGE || o.type == G_ICON) && o.data.words.empty())
      return at_line("an image or icon needs a bitmap");
    if (o.type == G_ICON && o.mask.words.empty()) return at_line("an icon needs a mask");
    return true;
  }

  Lexer lexer_;
  std::string file_;
  Token tok_, ahead_;
  bool primed_ = false;
  std::string message_;
  // The line of message_, not the reading position; tokens carry their own lines.
  int line_ = 0;
};

}  // namespace

bool parse_source(const std::string& text, const std::string& file_name, Source& out,
                  std::string& error) {
  // Emptied here so that nothing from an earlier use remains, and again on failure, because parse
  // adds each item as soon as it is read. error is left untouched on success.
  out = Source{};
  Parser parser(text, file_name);
  if (!parser.parse(out, error)) {
    out = Source{};
    return false;
  }
  return true;
}

}  // namespace rsc
