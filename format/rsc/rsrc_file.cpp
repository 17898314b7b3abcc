/*
 * Turns the bytes of a resource file into linked GEM structures, in passes whose order matters.
 * resource_read_file loads the bytes and hands them to resource_parse, which checks the version
 * and size words and then runs a Parser over the size the header states. The Parser checks the
 * tables, copies the bytes, gives each referenced structure an index keyed by its file offset and
 * sizes the output vectors, and only then fills them and takes pointers to their elements. Objects
 * are built after the structures they point to, and trees after the objects. resource_identify
 * applies the same header checks without building anything.
 */
#include "format/rsc/rsrc_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// The file's longword 0xFFFFFFFF, which lng() yields as -1. It becomes a null host pointer and is
// not an error, except as the offset an INDIRECT object goes through.
constexpr int32_t kNoPointer = -1;

// Serves one parse: run() is called once on a fresh LoadedResource. The helpers leave their
// message in error_, and run() copies it to its caller's string.
class Parser {
 public:
  // `data` must hold at least `limit` bytes, and `limit` must cover the header, because run()
  // reads the header words without a check. resource_parse ensures both.
  Parser(const uint8_t* data, size_t limit, const ResourceCells& cells, LoadedResource& out)
      : data_(data), limit_(limit), cells_(cells), out_(out) {}

  bool run(std::string& error);

 private:
  // Low byte first, so the bytes 34 12 give 0x1234. There is no bounds check here or in lng():
  // callers must have passed the range through fits() or check_array() first.
  uint16_t word(size_t at) const { return uint16_t(data_[at] | (data_[at + 1] << 8)); }
  int32_t lng(size_t at) const {
    return int32_t(uint32_t(word(at)) | (uint32_t(word(at + 2)) << 16));
  }
  // Compares by subtraction, because at + length could wrap around and look small. The first test
  // keeps limit_ - at from going below zero.
  bool fits(size_t at, size_t length) const { return at <= limit_ && length <= limit_ - at; }
  // Returns false so that a check can record its message and leave in one statement.
  bool fail(const std::string& message) {
    error_ = message;
    return false;
  }
  bool check_array(const char* what, uint16_t offset, size_t count, size_t size);
  bool string_at(int32_t offset, const char* what, char*& out);
  bool bitmap_at(int32_t offset, size_t row_bytes, size_t rows, const char* what, WORD*& out);
  bool note_structure(std::map<uint32_t, int>& found, int32_t offset, size_t size,
                      const char* what);
  bool real_spec(size_t index, int32_t& spec);

  const uint8_t* data_;
  size_t limit_;
  ResourceCells cells_;
  LoadedResource& out_;
  std::string error_;
  // File offset to index in tedinfos, iconblks and bitblks. Offsets identify structures, so two
  // objects naming the same offset share one host structure.
  std::map<uint32_t, int> ted_at_, icon_at_, bit_at_;
};

std::string hex(uint32_t v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%X", v);
  return buffer;
}

bool Parser::check_array(const char* what, uint16_t offset, size_t count, size_t size) {
  if (count == 0) return true;  // the offset of an empty section may point anywhere
  // Both factors come from 16-bit counts and small entry sizes, so the product does not overflow.
  if (!fits(offset, count * size))
    return fail(std::string("the ") + what + " (" + std::to_string(count) + " at offset " +
                hex(offset) + ") run past the end of the resource (" + std::to_string(limit_) +
                " bytes)");
  return true;
}

// Yields a pointer into out_.bytes, so the copy must already be made and must not be resized
// later. Only the start is checked: a string with no NUL of its own stops at the one appended to
// the copy. An offset equal to limit_ is refused, although that NUL lies there.
bool Parser::string_at(int32_t offset, const char* what, char*& out) {
  out = nullptr;
  if (offset == kNoPointer) return true;
  if (offset < 0 || size_t(offset) >= limit_)
    return fail(std::string("a ") + what + " points outside the file (" + hex(uint32_t(offset)) +
                ")");
  out = out_.bytes.data() + offset;
  return true;
}

// Copies a bitmap into host words of its own and appends it to out_.bitmaps. `row_bytes` is the
// file's row length and may be odd: with 3 bytes a row takes two words, and the third byte fills
// the low half of the second word with the high half zero.
bool Parser::bitmap_at(int32_t offset, size_t row_bytes, size_t rows, const char* what,
                       WORD*& out) {
  out = nullptr;
  if (offset == kNoPointer) return true;
  if (offset < 0 || !fits(size_t(offset), row_bytes * rows))
    return fail(std::string("the ") + what + " at " + hex(uint32_t(offset)) +
                " runs past the end of the file");
  size_t row_words = (row_bytes + 1) / 2;
  // The one extra word keeps the vector non-empty, so data() still gives a real pointer for a
  // bitmap of zero width or height.
  std::vector<WORD> bits(row_words * rows + 1, 0);
  for (size_t y = 0; y < rows; ++y)
    for (size_t b = 0; b + 1 < row_bytes + 1; b += 2) {
      size_t at = size_t(offset) + y * row_bytes + b;
      uint16_t v = data_[at];
      if (b + 1 < row_bytes) v |= uint16_t(data_[at + 1] << 8);
      bits[y * row_words + b / 2] = WORD(v);
    }
  out_.bitmaps.push_back(std::move(bits));
  // This points at the inner vector's own storage, which stays put even when the outer vector is
  // moved.
  out = out_.bitmaps.back().data();
  return true;
}

bool Parser::note_structure(std::map<uint32_t, int>& found, int32_t offset, size_t size,
                            const char* what) {
  if (offset == kNoPointer) return true;
  if (offset < 0 || !fits(size_t(offset), size))
    return fail(std::string("an object's ") + what + " at " + hex(uint32_t(offset)) +
                " lies outside the file");
  // emplace leaves a known offset alone, so its index stays. A new one gets the next free index:
  // with 3 TEDINFOs in the file's array, the first found elsewhere becomes number 3. Indices
  // therefore stay dense, and the map's size is the length the output vector needs.
  found.emplace(uint32_t(offset), int(found.size()));
  return true;
}

// The ob_spec of object `index` as the file holds it, after INDIRECT.
bool Parser::real_spec(size_t index, int32_t& spec) {
  // Relies on run() having checked the object array. Just one level of indirection is followed:
  // the ob_spec is the offset of a longword, and that longword is the real value. It is not
  // checked here, since its meaning depends on the object's type.
  size_t at = out_.header.object + index * kObjectSize;
  spec = lng(at + kObjectSpecAt);
  if (word(at + kObjectFlagsAt) & INDIRECT) {
    if (spec < 0 || !fits(size_t(spec), 4))
      return fail("object " + std::to_string(index) + " is INDIRECT through a bad offset");
    spec = lng(size_t(spec));
  }
  return true;
}

// Stops at the first problem and may leave out_ partly filled; resource_parse clears it then.
bool Parser::run(std::string& error) {
  ResourceHeader& h = out_.header;
  struct Field {
    ResourceHeaderWord word;
    uint16_t ResourceHeader::*member;
  };
  static constexpr Field kFields[] = {
      {kRshVersion, &ResourceHeader::vrsn},       {kRshObject, &ResourceHeader::object},
      {kRshTedinfo, &ResourceHeader::tedinfo},    {kRshIconblk, &ResourceHeader::iconblk},
      {kRshBitblk, &ResourceHeader::bitblk},      {kRshFrstr, &ResourceHeader::frstr},
      {kRshString, &ResourceHeader::string},      {kRshImdata, &ResourceHeader::imdata},
      {kRshFrimg, &ResourceHeader::frimg},        {kRshTrindex, &ResourceHeader::trindex},
      {kRshNobs, &ResourceHeader::nobs},          {kRshNtree, &ResourceHeader::ntree},
      {kRshNted, &ResourceHeader::nted},          {kRshNib, &ResourceHeader::nib},
      {kRshNbb, &ResourceHeader::nbb},            {kRshNstring, &ResourceHeader::nstring},
      {kRshNimages, &ResourceHeader::nimages},    {kRshRssize, &ResourceHeader::rssize},
  };
  // Catches a header word added to the enum but not to this table, whose member would otherwise
  // stay zero.
  static_assert(std::size(kFields) == kResourceHeaderWords);
  for (const Field& f : kFields) h.*f.member = word(2 * size_t(f.word));

  // These checks let the later loops read table entries without testing each one. The string and
  // imdata offsets are not checked, because each string and bitmap pointer is tested by itself
  // when it is followed.
  if (!check_array("objects", h.object, h.nobs, kObjectSize) ||
      !check_array("TEDINFOs", h.tedinfo, h.nted, kTedinfoSize) ||
      !check_array("ICONBLKs", h.iconblk, h.nib, kIconblkSize) ||
      !check_array("BITBLKs", h.bitblk, h.nbb, kBitblkSize) ||
      !check_array("free-string table entries", h.frstr, h.nstring, kTableEntrySize) ||
      !check_array("free-image table entries", h.frimg, h.nimages, kTableEntrySize) ||
      !check_array("tree index entries", h.trindex, h.ntree, kTableEntrySize)) {
    error = error_;
    return false;
  }

  out_.bytes.assign(data_, data_ + limit_);
  out_.bytes.push_back('\0');  // every string ends inside the copy

  // Which structures exist: the file's arrays first (rsrc_gaddr numbers them
  // so), then any that objects or the free-image table point to elsewhere.
  for (int i = 0; i < h.nted; ++i) ted_at_.emplace(h.tedinfo + i * kTedinfoSize, i);
  for (int i = 0; i < h.nib; ++i) icon_at_.emplace(h.iconblk + i * kIconblkSize, i);
  for (int i = 0; i < h.nbb; ++i) bit_at_.emplace(h.bitblk + i * kBitblkSize, i);
  // The resolved ob_specs are kept for the object loop below, so both passes work from the same
  // offsets.
  std::vector<int32_t> specs(h.nobs);
  for (size_t i = 0; i < h.nobs; ++i) {
    if (!real_spec(i, specs[i])) {
      error = error_;
      return false;
    }
    bool ok = true;
    // The low byte is the object type proper; the high byte is the extended type and must not
    // affect which structure is expected.
    const int type = word(h.object + i * kObjectSize + kObjectTypeAt) & 0xFF;
    if (type_has_tedinfo(type))
      ok = note_structure(ted_at_, specs[i], kTedinfoSize, "TEDINFO");
    else if (type == G_ICON)
      ok = note_structure(icon_at_, specs[i], kIconblkSize, "ICONBLK");
    else if (type == G_IMAGE)
      ok = note_structure(bit_at_, specs[i], kBitblkSize, "BITBLK");
    if (!ok) {
      error = error_;
      return false;
    }
  }
  // Free images share bit_at_ with the G_IMAGE objects, so an image used both ways is one BITBLK.
  for (int i = 0; i < h.nimages; ++i)
    if (!note_structure(bit_at_, lng(h.frimg + size_t(i) * kTableEntrySize), kBitblkSize,
                        "free image")) {
      error = error_;
      return false;
    }

  // The structures never move after this: their vectors are sized once.
  out_.tedinfos.assign(ted_at_.size(), TEDINFO{});
  out_.iconblks.assign(icon_at_.size(), ICONBLK{});
  out_.bitblks.assign(bit_at_.size(), BITBLK{});
  // Room for the most bitmaps that can come: a mask and a data bitmap for each icon, and one for
  // each BITBLK.
  out_.bitmaps.reserve(icon_at_.size() * 2 + bit_at_.size());

  // The map runs in offset order, which need not be index order; `index` picks the slot, so the
  // file's own numbering is kept.
  for (auto [at, index] : ted_at_) {
    TEDINFO& t = out_.tedinfos[index];
    if (!string_at(lng(at), "TEDINFO text", t.te_ptext) ||
        !string_at(lng(at + 4), "TEDINFO template", t.te_ptmplt) ||
        !string_at(lng(at + 8), "TEDINFO validation string", t.te_pvalid)) {
      error = error_;
      return false;
    }
    t.te_font = WORD(word(at + 12));
    t.te_junk1 = WORD(word(at + 14));
    t.te_just = WORD(word(at + 16));
    t.te_color = WORD(word(at + 18));
    t.te_junk2 = WORD(word(at + 20));
    t.te_thickness = WORD(word(at + 22));
    t.te_txtlen = WORD(word(at + 24));
    t.te_tmplen = WORD(word(at + 26));
    // Editing writes up to te_txtlen bytes into the text: never past the
    // file's end, whatever a damaged file claims.
    if (t.te_ptext) {
      // Counted to limit_, so the appended NUL is not part of it. With a limit of 1000 and a text
      // at 990 the room is 10, and a te_txtlen of 40 is cut to 10. string_at refuses a start at
      // the limit, so there is always at least one byte.
      long room = long(limit_) - long(t.te_ptext - out_.bytes.data());
      if (t.te_txtlen > room) t.te_txtlen = WORD(room);
      if (t.te_txtlen < 0) t.te_txtlen = 0;
    }
  }
  for (auto [at, index] : icon_at_) {
    ICONBLK& ib = out_.iconblks[index];
    // Listed in the order of the file's words, which start at byte 12 after the three pointers.
    WORD* const fields16[11] = {&ib.ib_char,  &ib.ib_xchar, &ib.ib_ychar, &ib.ib_xicon,
                                &ib.ib_yicon, &ib.ib_wicon, &ib.ib_hicon, &ib.ib_xtext,
                                &ib.ib_ytext, &ib.ib_wtext, &ib.ib_htext};
    for (int f = 0; f < 11; ++f) *fields16[f] = WORD(word(at + 12 + size_t(f) * 2));
    // This must come before the sizes are converted to size_t, where a negative one would turn
    // into a huge count.
    if (ib.ib_wicon < 0 || ib.ib_hicon < 0) {
      error = "an ICONBLK at " + hex(at) + " has a negative size";
      return false;
    }
    // Icon widths are in pixels and rows are whole words: a width of 17 gives 2 words, so 4 bytes.
    size_t row_bytes = size_t((ib.ib_wicon + 15) / 16) * 2;
    if (!bitmap_at(lng(at), row_bytes, size_t(ib.ib_hicon), "icon mask", ib.ib_pmask) ||
        !bitmap_at(lng(at + 4), row_bytes, size_t(ib.ib_hicon), "icon data", ib.ib_pdata) ||
        !string_at(lng(at + 8), "icon text", ib.ib_ptext)) {
      error = error_;
      return false;
    }
  }
  for (auto [at, index] : bit_at_) {
    BITBLK& bb = out_.bitblks[index];
    bb.bi_wb = WORD(word(at + 4));
    bb.bi_hl = WORD(word(at + 6));
    bb.bi_x = WORD(word(at + 8));
    bb.bi_y = WORD(word(at + 10));
    bb.bi_color = WORD(word(at + 12));
    if (bb.bi_wb < 0 || bb.bi_hl < 0) {
      error = "a BITBLK at " + hex(at) + " has a negative size";
      return false;
    }
    // The width must still be the file's own here, because it is the distance between rows in the
    // file. Rounding first would read a 3-byte-wide image as if its rows were 4 bytes apart.
    if (!bitmap_at(lng(at), size_t(bb.bi_wb), size_t(bb.bi_hl), "image data", bb.bi_pdata)) {
      error = error_;
      return false;
    }
    // Odd byte widths are kept as whole words, which is how they are drawn.
    bb.bi_wb = WORD((bb.bi_wb + 1) & ~1);
  }

  // INDIRECT objects get a slot each for their real ob_spec.
  size_t indirect = 0;
  // Counted beforehand because objects keep the addresses of their slots, and a vector growing in
  // the next loop could move them.
  for (size_t i = 0; i < h.nobs; ++i)
    if (word(h.object + i * kObjectSize + kObjectFlagsAt) & INDIRECT) ++indirect;
  out_.indirect_specs.assign(indirect, nullptr);
  // From here on it is the next free slot.
  indirect = 0;

  out_.objects.assign(h.nobs, OBJECT{});
  for (size_t i = 0; i < h.nobs; ++i) {
    size_t at = h.object + i * kObjectSize;
    OBJECT& o = out_.objects[i];
    o.ob_next = WORD(word(at));
    o.ob_head = WORD(word(at + 2));
    o.ob_tail = WORD(word(at + 4));
    o.ob_type = word(at + kObjectTypeAt);
    o.ob_flags = word(at + kObjectFlagsAt);
    o.ob_state = word(at + 10);
    o.ob_x = WORD(word(at + 16));
    o.ob_y = WORD(word(at + 18));
    o.ob_width = WORD(word(at + 20));
    o.ob_height = WORD(word(at + 22));
    void* spec = nullptr;
    int32_t s = specs[i];
    const int type = o.ob_type & 0xFF;
    if (type_has_tedinfo(type)) {
      // at() finds its key: the first pass recorded this same offset under the same type test. The
      // icon and image branches rely on that too.
      if (s != kNoPointer) spec = &out_.tedinfos[ted_at_.at(uint32_t(s))];
    } else if (type == G_ICON) {
      if (s != kNoPointer) spec = &out_.iconblks[icon_at_.at(uint32_t(s))];
    } else if (type == G_IMAGE) {
      if (s != kNoPointer) spec = &out_.bitblks[bit_at_.at(uint32_t(s))];
    } else if (type_has_string(type)) {
      char* text = nullptr;
      if (!string_at(s, "button or string text", text)) {
        error = error_;
        return false;
      }
      spec = text;
    } else if (type != G_USERDEF) {  // whose USERBLK the program puts there
      // Nothing is dereferenced here: the 32-bit value is only carried in the pointer,
      // sign-extended where pointers are wider.
      spec = reinterpret_cast<void*>(intptr_t(s));  // the box types hold the value itself
    }
    // ob_spec then points to the slot and the slot holds the real spec, the same two steps as in
    // the file but with host pointers.
    if (o.ob_flags & INDIRECT) {
      out_.indirect_specs[indirect] = spec;
      spec = &out_.indirect_specs[indirect++];
    }
    o.ob_spec = spec;
    // Converts in place, so it must run exactly once per object; a second call would take the
    // pixels for character coordinates.
    resource_fix_object(o, cells_);
  }

  // Trees: each root is in the object array; a tree runs to its LASTOB.
  out_.trees.reserve(h.ntree);
  for (int t = 0; t < h.ntree; ++t) {
    // The entry is a file offset. It must fall exactly on an element of the object array, and
    // dividing by the entry size then gives the root's index.
    int32_t at = lng(h.trindex + size_t(t) * kTableEntrySize);
    int64_t rel = int64_t(at) - h.object;
    if (at < 0 || rel < 0 || rel % int64_t(kObjectSize) != 0 || rel / int64_t(kObjectSize) >= h.nobs) {
      error = "tree " + std::to_string(t) + " does not start at an object (" + hex(uint32_t(at)) + ")";
      return false;
    }
    size_t root = size_t(rel / int64_t(kObjectSize));
    // Without a LASTOB flag the tree ends at the last object of the file.
    size_t end = root;
    while (end + 1 < h.nobs && !(out_.objects[end].ob_flags & LASTOB)) ++end;
    int count = int(end - root + 1);
    // Every link stays inside the tree and every chain of children ends at
    // its parent, so walking the tree always ends.
    for (int i = 0; i < count; ++i) {
      const OBJECT& o = out_.objects[root + size_t(i)];
      // Links count from the tree's root, not from the start of the array, and -1 means no link.
      // Checking all of them first lets the walk below index without leaving the tree.
      for (WORD link : {o.ob_next, o.ob_head, o.ob_tail})
        if (link < -1 || link >= count) {
          error = "object " + std::to_string(i) + " of tree " + std::to_string(t) +
                  " links to object " + std::to_string(link) + " outside the tree";
          return false;
        }
    }
    // Follows ob_next from each object's first child until it is back at the parent. If object 0
    // has the children 1 and 2, the chain is 1, 2, 0.
    for (int i = 0; i < count; ++i) {
      const OBJECT& o = out_.objects[root + size_t(i)];
      if (o.ob_head == -1) continue;
      int child = o.ob_head, steps = 0;
      while (child != i) {
        // A -1 means the chain broke off before reaching the parent. More steps than the tree has
        // objects means it runs in a circle that misses the parent.
        if (child < 0 || ++steps > count) {
          error = "the children of object " + std::to_string(i) + " of tree " +
                  std::to_string(t) + " do not lead back to it";
          return false;
        }
        child = out_.objects[root + size_t(child)].ob_next;
      }
    }
    // Points into out_.objects, which must not be resized from here on.
    out_.trees.push_back(&out_.objects[root]);
    out_.tree_sizes.push_back(count);
  }

  // An entry of -1 stays null but keeps its place, so the indices match the file's table. The free
  // images are treated alike.
  out_.free_strings.assign(h.nstring, nullptr);
  for (int i = 0; i < h.nstring; ++i)
    if (!string_at(lng(h.frstr + size_t(i) * kTableEntrySize), "free string",
                   out_.free_strings[size_t(i)])) {
      error = error_;
      return false;
    }
  out_.free_images.assign(h.nimages, nullptr);
  for (int i = 0; i < h.nimages; ++i) {
    int32_t at = lng(h.frimg + size_t(i) * kTableEntrySize);
    if (at != kNoPointer) out_.free_images[size_t(i)] = &out_.bitblks[bit_at_.at(uint32_t(at))];
  }
  return true;
}

}  // namespace

// Returns cells times `cell` plus the signed pixels: with a cell of 8, 0x0203 gives 3 * 8 + 2 = 26
// and 0xFE05 gives 5 * 8 - 2 = 38.
int resource_fix_coordinate(WORD value, int cell) {
  int cells = value & 0xFF;
  int pixels = int8_t((uint16_t(value) >> 8) & 0xFF);
  // The byte 0x80 counts as +128, so adjustments run from -127 to 128.
  if (pixels == -128) pixels = 128;
  return cells * cell + pixels;
}

// Only the width has the special case of 80 cells. Masking off the low byte there leaves just the
// pixel adjustment to add to the screen width, so 0x0150 on a 640-pixel screen becomes 641.
void resource_fix_object(OBJECT& o, const ResourceCells& cells) {
  int width_cells = o.ob_width & 0xFF;
  o.ob_x = WORD(resource_fix_coordinate(o.ob_x, cells.char_w));
  o.ob_y = WORD(resource_fix_coordinate(o.ob_y, cells.char_h));
  if (width_cells == 80)
    o.ob_width = WORD(cells.screen_w + resource_fix_coordinate(WORD(o.ob_width & 0xFF00), 1));
  else
    o.ob_width = WORD(resource_fix_coordinate(o.ob_width, cells.char_w));
  o.ob_height = WORD(resource_fix_coordinate(o.ob_height, cells.char_h));
}

namespace {

// The version word (rsh_vrsn) of every resource file seen: 0, or 1 with
// the extended parts; anything above 7 is no resource file's header.
constexpr unsigned kLastVersion = 7;

std::string byte_count(size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Reads header word number k in either byte order, so the same checks can test a header both ways:
// the bytes 00 24 are 0x0024 big-endian and 0x2400 little-endian. It checks no bounds; the callers
// make sure a whole header is there.
class HeaderWords {
 public:
  HeaderWords(const uint8_t* data, bool big_endian) : data_(data), big_(big_endian) {}
  size_t operator()(size_t k) const {
    const size_t first = data_[2 * k], second = data_[2 * k + 1];
    return big_ ? (first << 8) | second : first | (second << 8);
  }

 private:
  const uint8_t* data_;
  bool big_;
};

// Why the header's version or size word is no resource file's, or "".
std::string start_problem(const HeaderWords& word) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04zX", word(kRshVersion));
  // The version is tested before the size, so its message wins when both are wrong.
  if (word(kRshVersion) > kLastVersion)
    return std::string("its first word (") + text + ") is no resource file's version (0 to " +
           std::to_string(kLastVersion) + ")";
  if (word(kRshRssize) < kResourceHeaderSize)
    return "the size its header gives (" + byte_count(word(kRshRssize)) +
           ") is less than the header's " + std::to_string(kResourceHeaderSize);
  return "";
}

// Why a table of the header lies outside the size it gives, or "";
// `entries` counts the entries of all tables.
std::string table_problem(const HeaderWords& word, size_t& entries) {
  struct Table {
    int offset_word, count_word;
    size_t entry;
    const char* what;
  };
  static constexpr Table kTables[] = {
      {kRshObject, kRshNobs, kObjectSize, "objects"},
      {kRshTedinfo, kRshNted, kTedinfoSize, "TEDINFOs"},
      {kRshIconblk, kRshNib, kIconblkSize, "ICONBLKs"},
      {kRshBitblk, kRshNbb, kBitblkSize, "BITBLKs"},
      {kRshFrstr, kRshNstring, kTableEntrySize, "free-string table entries"},
      {kRshFrimg, kRshNimages, kTableEntrySize, "free-image table entries"},
      {kRshTrindex, kRshNtree, kTableEntrySize, "tree index entries"},
  };
  const size_t rssize = word(kRshRssize);
  entries = 0;
  for (const Table& t : kTables) {
    const size_t count = word(t.count_word), offset = word(t.offset_word);
    // An empty table's offset means nothing, so it is not held against the file.
    if (count == 0) continue;
    // Stricter than the Parser's check_array, which lets a table overlap the header.
    if (offset < kResourceHeaderSize || offset + count * t.entry > rssize)
      return std::string("its header puts ") + std::to_string(count) + " " + t.what +
             " at offset " + hex(uint32_t(offset)) + ", outside the " + byte_count(rssize) +
             " it gives";
    entries += count;
  }
  return "";
}

// Needs at least one table entry: a header whose counts are all zero passes the table checks
// without anything having been tested.
bool identify_in(const uint8_t* data, size_t size, bool big_endian) {
  if (!data || size < kResourceHeaderSize) return false;
  const HeaderWords word(data, big_endian);
  size_t entries = 0;
  // A file cut short is still a resource file (a damaged one): the tables
  // are checked against the size the header gives, not the file's.
  return start_problem(word).empty() && table_problem(word, entries).empty() && entries > 0;
}

// What a file that fails as a PC resource file is instead.
std::string not_resource(const uint8_t* data, size_t size, const std::string& problem) {
  // Runs only after the little-endian reading failed, and replaces that problem with a clearer
  // message if the header makes sense with its bytes swapped.
  if (identify_in(data, size, true))
    return "a resource file with big-endian words (from a 68000 machine); only PC resource files, "
           "whose words are little-endian, are read";
  return "not a resource file: " + problem;
}

}  // namespace

bool resource_identify(const uint8_t* data, size_t size) { return identify_in(data, size, false); }

// Sorts failures into three kinds: not a resource file, truncated, and damaged, the last with the
// Parser's own message. The size tests come first, so `data` is not read when there is no whole
// header. `error` may be null.
bool resource_parse(const uint8_t* data, size_t size, const ResourceCells& cells,
                    LoadedResource& out, std::string* error) {
  out = LoadedResource{};
  std::string message;
  if (size == 0) {
    message = "not a resource file: the file is empty";
  } else if (size < kResourceHeaderSize) {
    message = "not a resource file: " + byte_count(size) + " long, less than a resource header's " +
              std::to_string(kResourceHeaderSize);
  } else {
    const HeaderWords word(data, false);
    const size_t rssize = word(kRshRssize);
    std::string problem = start_problem(word);
    // Only a header whose tables lie inside the size it gives is a resource
    // file cut short; any other is some other file.
    size_t entries = 0;
    // Done only for a file shorter than its header says. In a file of full length, a table out of
    // bounds is left to the Parser, which reports it as damage.
    if (problem.empty() && rssize > size) problem = table_problem(word, entries);
    if (!problem.empty())
      message = not_resource(data, size, problem);
    else if (rssize > size)
      message = "truncated: the header gives " + byte_count(rssize) + ", the file has " +
                std::to_string(size);
    else if (Parser(data, rssize, cells, out).run(message))
      return true;
  }
  // Drops whatever the Parser had built before it failed, so the caller does not see half-filled
  // structures.
  out = LoadedResource{};
  if (error) *error = message;
  return false;
}

// If the file cannot be opened or read, `out` keeps its earlier contents; once the bytes are in,
// resource_parse resets it. An empty file gets that function's message.
bool resource_read_file(const std::string& host_path, const ResourceCells& cells,
                        LoadedResource& out, std::string* error) {
  std::ifstream in(host_path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the file";
    return false;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = "cannot read the file";
    return false;
  }
  return resource_parse(data.data(), data.size(), cells, out, error);
}

std::string object_type_name(int type) {
  // A null name marks a type without a G_ name, which is then shown by its number.
  if (const char* name = object_type_g_name(type)) return name;
  return "type " + std::to_string(type);
}

