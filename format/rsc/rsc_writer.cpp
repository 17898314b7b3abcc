/*
 * Turns a parsed source into the bytes of a resource file, and separately into C defines for its
 * names. The writer flattens the trees into index order, then appends strings, image words, the
 * structures, the objects and the tree index to one buffer. A section's position is the buffer's
 * size when it starts, so apart from the INDIRECT slots, whatever is pointed to goes out before
 * what points to it, and its offset is carried along in the flat objects and place lists. The
 * header is filled in last, when all offsets and counts are known.
 */
#include "format/rsc/rsc_writer.h"

#include "format/rsc/rsc_layout.h"

#include <algorithm>
#include <cctype>

namespace rsc {
namespace {

// An object with its links as indices within its own tree, -1 meaning none. The string and image
// passes fill in the offsets and list indices, which are read when the objects are written.
struct Flat {
  const Object* object;
  int next = -1, head = -1, tail = -1;
  size_t string = 0;               // G_BUTTON / G_STRING / G_TITLE text
  size_t indirect = 0;             // where the real ob_spec of an INDIRECT object goes
  int tedinfo = -1, iconblk = -1, bitblk = -1;
};

// Offsets of strings already written, kept until the TEDINFO itself goes out. Both lengths count
// the closing zero.
struct TedPlace {
  size_t text, templ, valid;
  int txtlen, tmplen;
  const Object* object;
};
struct IconPlace {
  size_t mask, data, label;
  const Object* object;
};
struct BitPlace {
  size_t data;
  const Bitmap* bitmap;
  int colour;
};

class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

  bool run(const Source& source, std::string& error);

 private:
  void byte(uint8_t v) { out_.push_back(v); }
  // Low byte first. A negative value such as -1 comes out as FF FF, which is how a missing link is
  // stored.
  void word(int v) {
    byte(uint8_t(v & 0xFF));
    byte(uint8_t((v >> 8) & 0xFF));
  }
  void lng(size_t v) {
    word(int(v & 0xFFFF));
    word(int((v >> 16) & 0xFFFF));
  }
  // Pads with zeros up to `room` bytes but never cuts the text and writes at least one zero: "ab"
  // with room 5 takes five bytes, "abcdef" takes seven. Returns the file offset of the text.
  size_t text(const std::string& s, size_t room = 0) {
    size_t at = out_.size();
    for (char c : s) byte(uint8_t(c));
    size_t length = s.size() + 1;
    if (room > length) length = room;
    for (size_t i = s.size(); i < length; ++i) byte(0);
    return at;
  }
  size_t bitmap(const Bitmap& b) {
    if (out_.size() & 1) byte(0);  // image words on even offsets
    size_t at = out_.size();
    for (uint16_t w : b.words) word(w);
    return at;
  }
  // Numbers the objects parent first, then each child with its whole subtree. For a root with
  // children A (which has a child A1) and B the indices are 0, 1, 2 and 3: the root gets head 1
  // and tail 3, A gets next 3, and B gets next 0. Entries are reached by index because the
  // recursion grows the vector and may move them.
  void flatten(const Object& o, int parent, std::vector<Flat>& flat) {
    int index = int(flat.size());
    flat.push_back(Flat{&o});
    int previous = -1;
    for (const Object& child : o.children) {
      int child_index = int(flat.size());
      if (previous < 0) flat[size_t(index)].head = child_index;
      else flat[size_t(previous)].next = child_index;
      flatten(child, index, flat);
      previous = child_index;
    }
    if (previous >= 0) {
      flat[size_t(index)].tail = previous;
      flat[size_t(previous)].next = index;  // the last child points back up
    }
    (void)parent;
  }
  // Cells go in the low byte and pixels as a signed byte in the high one: 3 cells and -2 pixels
  // give 0xFE03.
  static int coordinate(const Coord& c) { return (c.cells & 0xFF) | ((c.pixels & 0xFF) << 8); }

  std::vector<uint8_t>& out_;
};

bool Writer::run(const Source& source, std::string& error) {
  std::vector<std::vector<Flat>> trees;
  for (const Tree& tree : source.trees) {
    trees.emplace_back();
    flatten(tree.root, -1, trees.back());
  }
  out_.assign(kResourceHeaderSize, 0);

  // Strings: the texts of every object in index order, then the free strings.
  std::vector<TedPlace> teds;
  std::vector<IconPlace> icons;
  std::vector<BitPlace> bits;
  for (auto& flat : trees)
    for (Flat& f : flat) {
      const Object& o = *f.object;
      if (o.flags & INDIRECT) {  // four bytes for the real ob_spec, filled in below
        f.indirect = out_.size();
        lng(0);
      }
      if (type_has_string(o.type)) f.string = text(o.text);
      if (type_has_tedinfo(o.type)) {
        size_t positions = 0;
        for (char c : o.templ)
          if (c == '_') ++positions;
        // Each underscore of the template takes one character of text, and the zero needs one
        // more: "____" gives 5 unless a larger buffer is asked for.
        size_t room = std::max<size_t>(size_t(o.buffer), positions + 1);
        TedPlace t{};
        t.object = &o;
        t.text = text(o.text, room);
        t.txtlen = int(std::max(room, o.text.size() + 1));
        t.templ = text(o.templ);
        t.tmplen = int(o.templ.size() + 1);
        t.valid = text(o.valid);
        f.tedinfo = int(teds.size());
        teds.push_back(t);
      }
      if (o.type == G_ICON) {
        f.iconblk = int(icons.size());
        // Mask and data stay 0 here; the image pass finds this entry again through f.iconblk and
        // sets them.
        icons.push_back(IconPlace{0, 0, text(o.text), &o});
      }
    }
  std::vector<size_t> free_strings;
  for (const FreeString& s : source.strings) free_strings.push_back(text(s.text));

  // Image data.
  size_t imdata = out_.size();
  for (auto& flat : trees)
    for (Flat& f : flat) {
      const Object& o = *f.object;
      if (o.type == G_IMAGE) {
        f.bitblk = int(bits.size());
        bits.push_back(BitPlace{bitmap(o.data), &o.data, o.image_colour});
      }
      if (o.type == G_ICON) {
        IconPlace& place = icons[size_t(f.iconblk)];
        place.mask = bitmap(o.mask);
        place.data = bitmap(o.data);
      }
    }
  // Free images follow the objects' own images in the same list, so the free-image table starts
  // from this index.
  size_t first_free_image = bits.size();
  for (const FreeImage& image : source.images)
    bits.push_back(BitPlace{bitmap(image.bitmap), &image.bitmap, image.colour});

  size_t frstr = out_.size();
  for (size_t at : free_strings) lng(at);

  size_t bitblk = out_.size();
  std::vector<size_t> bitblk_at;
  for (const BitPlace& b : bits) {
    bitblk_at.push_back(out_.size());
    lng(b.data);
    // Bytes in a row of whole words: width 20 gives 35 / 16 = 2 words, so 4 bytes.
    word((b.bitmap->width + 15) / 16 * 2);
    word(b.bitmap->height);
    word(0);
    word(0);
    word(b.colour);
  }

  size_t frimg = out_.size();
  for (size_t i = first_free_image; i < bits.size(); ++i) lng(bitblk_at[i]);

  size_t iconblk = out_.size();
  for (const IconPlace& place : icons) {
    const Object& o = *place.object;
    lng(place.mask);
    lng(place.data);
    lng(place.label);
    word(icon_char_word(o.character, o.icon_bg, o.icon_fg));
    word(o.char_x);
    word(o.char_y);
    word(o.icon_x);
    word(o.icon_y);
    word(o.data.width);
    word(o.data.height);
    word(o.label_x);
    word(o.label_y);
    word(o.label_w);
    word(o.label_h);
  }

  size_t tedinfo = out_.size();
  for (const TedPlace& t : teds) {
    const Object& o = *t.object;
    lng(t.text);
    lng(t.templ);
    lng(t.valid);
    word(o.font);
    word(6);  // what GEM's construction set writes in the reserved word
    word(o.just);
    word(o.colour);
    word(0);
    word(o.thickness);
    word(t.txtlen);
    word(t.tmplen);
  }

  size_t object = out_.size();
  std::vector<size_t> roots;
  size_t count = 0;
  for (auto& flat : trees) {
    roots.push_back(out_.size());
    for (size_t i = 0; i < flat.size(); ++i) {
      const Flat& f = flat[i];
      const Object& o = *f.object;
      word(f.next);
      word(f.head);
      word(f.tail);
      word(o.type | (o.extended_type << 8));
      // A LASTOB given in the source is dropped, and the flag is set on the last object in index
      // order alone, because a reader ends the tree there.
      uint16_t flags = uint16_t(o.flags & ~LASTOB);
      if (i + 1 == flat.size()) flags |= LASTOB;
      word(flags);
      word(o.state);
      // Texts and structures give a file offset, while the box types keep their packed value in
      // ob_spec itself. Multiplying index by size works only while the loops above write exactly
      // kTedinfoSize and kIconblkSize bytes for an entry.
      size_t spec;
      if (type_has_string(o.type)) spec = f.string;
      else if (f.tedinfo >= 0) spec = tedinfo + size_t(f.tedinfo) * kTedinfoSize;
      else if (f.iconblk >= 0) spec = iconblk + size_t(f.iconblk) * kIconblkSize;
      else if (f.bitblk >= 0) spec = bitblk_at[size_t(f.bitblk)];
      else if (o.type == G_USERDEF) spec = 0;
      else
        spec = box_spec(o.type == G_BOXCHAR ? o.character : 0, o.thickness, o.colour);
      // The slot reserved among the strings receives the real value, low byte first, and ob_spec
      // becomes the offset of that slot.
      if (o.flags & INDIRECT) {
        for (int b = 0; b < 4; ++b) out_[f.indirect + size_t(b)] = uint8_t((spec >> (8 * b)) & 0xFF);
        spec = f.indirect;
      }
      lng(spec);
      word(coordinate(o.x));
      word(coordinate(o.y));
      word(coordinate(o.w));
      word(coordinate(o.h));
      ++count;
    }
  }

  size_t trindex = out_.size();
  for (size_t at : roots) lng(at);

  // Header offsets are 16-bit words, so the size is tested before they are cut to two bytes below.
  if (out_.size() > 0xFFFF) {
    error = "the resource would be " + std::to_string(out_.size()) +
            " bytes; a resource file holds at most 65535";
    return false;
  }
  if (count > 0x7FFF || teds.size() > 0x7FFF) {
    error = "too many objects";
    return false;
  }
  size_t header[kResourceHeaderWords] = {};  // version 0
  header[kRshObject] = object;
  header[kRshTedinfo] = tedinfo;
  header[kRshIconblk] = iconblk;
  header[kRshBitblk] = bitblk;
  header[kRshFrstr] = frstr;
  header[kRshString] = kResourceHeaderSize;  // the strings begin right behind the header
  header[kRshImdata] = imdata;
  header[kRshFrimg] = frimg;
  header[kRshTrindex] = trindex;
  header[kRshNobs] = count;
  header[kRshNtree] = trees.size();
  header[kRshNted] = teds.size();
  header[kRshNib] = icons.size();
  header[kRshNbb] = bits.size();
  // Counts the free strings only, though the string section holds the objects' texts as well.
  header[kRshNstring] = free_strings.size();
  header[kRshNimages] = source.images.size();
  header[kRshRssize] = out_.size();
  for (size_t i = 0; i < kResourceHeaderWords; ++i) {
    out_[size_t(i) * 2] = uint8_t(header[i] & 0xFF);
    out_[size_t(i) * 2 + 1] = uint8_t((header[i] >> 8) & 0xFF);
  }
  return true;
}

// Walks parent first like flatten and counts unnamed objects too, so the numbers agree with the
// written indices.
void names(const Object& o, int& index, std::string& out) {
  if (!o.name.empty()) out += "#define " + o.name + " " + std::to_string(index) + "\n";
  ++index;
  for (const Object& child : o.children) names(child, index, out);
}

}  // namespace

bool write_resource(const Source& source, std::vector<uint8_t>& out, std::string& error) {
  Writer writer(out);
  if (!writer.run(source, error)) {
    // A failed run has already appended sections, so the partial bytes are dropped.
    out.clear();
    return false;
  }
  return true;
}

std::string write_header(const Source& source, const std::string& guard) {
  std::string out = "/* Object indices of the resource, written by rscc. */\n";
  out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
  for (size_t t = 0; t < source.trees.size(); ++t) {
    const Tree& tree = source.trees[t];
    out += "#define " + tree.name + " " + std::to_string(t) + "  /* tree */\n";
    // Object indices restart at 0 in each tree, matching the links in the file.
    int index = 0;
    names(tree.root, index, out);
    out += "\n";
  }
  for (size_t i = 0; i < source.strings.size(); ++i)
    out += "#define " + source.strings[i].name + " " + std::to_string(i) + "  /* free string */\n";
  for (size_t i = 0; i < source.images.size(); ++i)
    out += "#define " + source.images[i].name + " " + std::to_string(i) + "  /* free image */\n";
  out += "\n#endif\n";
  return out;
}

}  // namespace rsc
