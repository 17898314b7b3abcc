// The resource loader on the real sample files and on damaged ones, and the
// published resource calls. Expected values come from reading the files'
// bytes: header words, tree index entries, texts at their offsets.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aes.h"
#include "dos/dos.h"
#include "format/rsc/extended_look.h"
#include "format/rsc/rsrc_file.h"

namespace {

// Loads sample resources and altered copies of them, first through the loader's own functions and
// then through the published calls that programs use. Loader tests hold their result in a local
// LoadedResource, whereas the published calls work on one current resource that lasts between
// calls and is freed after each of their tests. Damage is made by overwriting single header or
// table words in a copy of a good file, so the fixed offsets used here depend on the exact sample
// files. The final test sorts the samples by which object bits they use.
std::string sample(const char* name) {
  return std::string(GEMKIT_SAMPLES_DIR) + "/resources/" + name;
}

// Binary mode keeps the bytes as they are on every platform. A path that cannot be opened gives an
// empty vector rather than an error, which is why callers that use fixed offsets check the size
// first.
std::vector<uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What one sample must give. The trees follow each other in the object array without gaps, so
// tree_sizes adds up to objects: for DEMO.RSC, 26 + 11 + 5 + 25 = 67.
struct SampleCase {
  const char* file;
  int objects, teds, bitblks, free_strings;
  std::vector<int> tree_sizes;  // from the tree index: (root offset - object offset) / 24
};

const SampleCase kSamples[] = {
    {"DEMO.RSC", 67, 1, 7, 2, {26, 11, 5, 25}},
    {"FDTEST.RSC", 29, 15, 0, 0, {29}},
    {"FREEMEM.RSC", 8, 7, 0, 0, {8}},
};

TEST(ResourceLoader, LoadsEverySampleWithItsTreesAndObjects) {
  for (const SampleCase& c : kSamples) {
    SCOPED_TRACE(c.file);
    LoadedResource r;
    std::string error;
    ASSERT_TRUE(resource_read_file(sample(c.file), {}, r, &error)) << error;
    // The object and free string counts are taken from the loaded tables, the TEDINFO and BITBLK
    // counts from the header words.
    EXPECT_EQ(int(r.objects.size()), c.objects);
    EXPECT_EQ(int(r.header.nted), c.teds);
    EXPECT_EQ(int(r.header.nbb), c.bitblks);
    EXPECT_EQ(int(r.free_strings.size()), c.free_strings);
    EXPECT_EQ(r.tree_sizes, c.tree_sizes);
    // The last object of every tree carries LASTOB, as in every GEM file.
    for (size_t t = 0; t < r.trees.size(); ++t)
      EXPECT_TRUE(r.trees[t][r.tree_sizes[t] - 1].ob_flags & LASTOB);
  }
}

TEST(ResourceLoader, FixesCharacterCoordinatesAndFollowsPointers) {
  LoadedResource r;
  std::string error;
  ASSERT_TRUE(resource_read_file(sample("FREEMEM.RSC"), {}, r, &error)) << error;
  // Root at 0x180: width 0x001D and height 0x0007 cells of 8x16.
  const OBJECT* tree = r.trees[0];
  EXPECT_EQ(tree[0].ob_type, G_BOX);
  EXPECT_EQ(tree[0].ob_width, 29 * 8);
  EXPECT_EQ(tree[0].ob_height, 7 * 16);
  EXPECT_EQ(OB_SPEC_VALUE(&tree[0]), 0x00011100);
  // Object 1 is a G_TEXT whose TEDINFO (0xBC) points at the text at 0x24.
  ASSERT_EQ(tree[1].ob_type, G_TEXT);
  const TEDINFO* ted = static_cast<const TEDINFO*>(tree[1].ob_spec);
  // The byte 0x81 is the DOS code page's u with umlaut; texts keep their DOS bytes and are not
  // converted. The escape ends at the g, which is not a hexadecimal digit.
  EXPECT_STREQ(ted->te_ptext, "Verf\x81gbarer Speicher");
  EXPECT_EQ(ted->te_font, SMALL);
  EXPECT_EQ(ted->te_just, TE_CNTR);
  EXPECT_EQ(UWORD(ted->te_color), 0x1180);
  EXPECT_EQ(ted->te_thickness, -1);
  EXPECT_EQ(tree[2].ob_y, 16);
  EXPECT_EQ(tree[0].ob_head, 1);
  EXPECT_EQ(tree[0].ob_tail, 7);
  // Object 7 is the last child, so its next link returns to the root.
  EXPECT_EQ(tree[7].ob_next, 0);
}

TEST(ResourceLoader, ReadsFreeStringsTemplatesAndImages) {
  LoadedResource r;
  std::string error;
  ASSERT_TRUE(resource_read_file(sample("DEMO.RSC"), {}, r, &error)) << error;
  EXPECT_STREQ(r.free_strings[0], "[2][You are about|to write over|an existing file.][Ok| Cancel ]");
  EXPECT_STREQ(r.free_strings[1],
               "[3][ GEM does not have| any windows left,| GEM Demo aborting.][ Sorry ]");
  // Tree 2 object 4: the file name field of the save dialog.
  const OBJECT& field = r.trees[2][4];
  ASSERT_EQ(field.ob_type, G_FTEXT);
  const TEDINFO* ted = static_cast<const TEDINFO*>(field.ob_spec);
  EXPECT_STREQ(ted->te_ptmplt, "________.DOO");
  // One validation character stands for each blank of the template: eight here for eight
  // underscores. The fixed ".DOO" has none.
  EXPECT_STREQ(ted->te_pvalid, "ANNNNNNN");
  // Tree 1 object 9: a 32x32 image, 4 bytes a row.
  const OBJECT& image = r.trees[1][9];
  ASSERT_EQ(image.ob_type, G_IMAGE);
  const BITBLK* bb = static_cast<const BITBLK*>(image.ob_spec);
  EXPECT_EQ(bb->bi_wb, 4);
  EXPECT_EQ(bb->bi_hl, 32);
  EXPECT_NE(bb->bi_pdata, nullptr);
}

TEST(ResourceLoader, WidthOfEightyCellsIsTheScreenWidth) {
  LoadedResource r;
  std::string error;
  // The third number is the screen width. 80 cells of 8 pixels would make 640, but that width
  // stands for the full screen, so the root gets 720.
  ASSERT_TRUE(resource_read_file(sample("DEMO.RSC"), {8, 16, 720}, r, &error)) << error;
  EXPECT_EQ(r.trees[0][0].ob_width, 720);  // the menu tree's root
}

// The low byte counts cells and the high byte adds pixels: 0xFF02 with 16-pixel cells is 32 - 1 =
// 31. The high byte 0x80 is the edge case and counts as +128, not -128, so 0x8001 with 8-pixel
// cells gives 8 + 128 = 136.
TEST(ResourceLoader, CoordinateHighByteIsSignedPixels) {
  const struct {
    WORD value;
    int cell, pixels;
  } cases[] = {
      {0x0F02, 16, 47}, {0x0601, 8, 14}, {WORD(0xFF02), 16, 31}, {WORD(0x8001), 8, 136},
      {0x0000, 16, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(resource_fix_coordinate(c.value, c.cell), c.pixels);
}

TEST(ResourceLoader, EveryTruncationOfASampleIsRefused) {
  std::vector<uint8_t> bytes = read_bytes(sample("DEMO.RSC"));
  ASSERT_EQ(bytes.size(), 2944u);
  // The header gives 0x0B7C bytes; the four after them are not part of it.
  const size_t rssize = 0x0B7C;
  // Runs from an empty input to one byte short of the size in the header, so cuts fall inside the
  // header and inside the tables alike. Each refusal must give a reason and leave no objects
  // behind.
  for (size_t size = 0; size < rssize; ++size) {
    LoadedResource r;
    std::string error;
    EXPECT_FALSE(resource_parse(bytes.data(), size, {}, r, &error)) << size;
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(r.objects.empty());
  }
}

// Stores a word low byte first, the order these files use; bits above 16 are dropped.
void put_word(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = uint8_t(v & 0xFF);
  b[at + 1] = uint8_t((v >> 8) & 0xFF);
}
unsigned get_word(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

TEST(ResourceLoader, DamagedOffsetsAndLinksAreRefused) {
  const std::vector<uint8_t> good = read_bytes(sample("FREEMEM.RSC"));
  ASSERT_EQ(good.size(), 0x244u);
  // FREEMEM.RSC has its tables back to back: 7 TEDINFOs of 28 bytes run from 0xBC to 0x180, 8
  // objects of 24 bytes from there to 0x240, and the one tree's index entry fills the last 4 bytes
  // up to 0x244.
  const size_t objects = 0x180, teds = 0xBC, trindex = 0x240;
  // The places are field offsets: header words 2 and 4 locate the objects and TEDINFOs, 20 and 22
  // count objects and trees, and 34 is the size. In an object, next is at 0, head at 2 and ob_spec
  // at 12, so objects + 24 + 12 is the spec of object 1. Pointers take 4 bytes, which puts the
  // high word of the template pointer at teds + 6.
  const struct {
    const char* what;
    size_t at;
    unsigned value;
  } cases[] = {
      {"object array past the end", 2, 0x0240},
      {"TEDINFO array past the end", 4, 0x0230},
      {"more objects than the file holds", 20, 0x0100},
      {"more trees than the index holds", 22, 2},
      {"size word below the header", 34, 10},
      {"tree index between two objects", trindex, objects + 5},
      {"tree index before the objects", trindex, objects - 24},
      {"child link outside the tree", objects + 2, 9},
      {"next link outside the tree", objects + 24, 0x7000},
      {"children that do not lead back", objects + 24 * 7, 1},
      {"TEDINFO pointer past the end", objects + 24 + 12, 0x0300},
      {"text pointer past the end", teds, 0x0250},
      {"template pointer high word", teds + 6, 0x0001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from the good bytes, so that one case's damage cannot cause the next one's
    // refusal.
    std::vector<uint8_t> bad = good;
    put_word(bad, c.at, c.value);
    LoadedResource r;
    std::string error;
    EXPECT_FALSE(resource_parse(bad.data(), bad.size(), {}, r, &error));
    EXPECT_FALSE(error.empty());
  }
  // The unchanged file loads, so each refusal above is the change's doing.
  LoadedResource r;
  EXPECT_TRUE(resource_parse(good.data(), good.size(), {}, r, nullptr));
  // Confirms that offset 20 really is the object count that a case above overwrites.
  EXPECT_EQ(get_word(good, 20), 8u);
}

// Each refusal says what the bytes are: some other file, a resource file
// this reader does not read, or a resource file that is damaged.
TEST(ResourceLoader, RefusalsTellOtherFilesFromDamagedResources) {
  const std::vector<uint8_t> good = read_bytes(sample("FREEMEM.RSC"));
  ASSERT_EQ(good.size(), 0x244u);
  // Copies the good file and sets the listed words, each given as offset and value. The at() calls
  // throw on an offset outside the file instead of writing past the vector.
  auto with_words = [&](std::initializer_list<std::pair<size_t, unsigned>> words) {
    std::vector<uint8_t> b = good;
    for (auto [at, value] : words) {
      b.at(at) = uint8_t(value & 0xFF);
      b.at(at + 1) = uint8_t(value >> 8);
    }
    return b;
  };
  std::vector<uint8_t> big_endian = good;  // the header as a 68000 writes it
  // Swaps the bytes of the 18 header words only; the tables after them stay low byte first, so the
  // header alone must give the byte order away.
  for (size_t at = 0; at < 36; at += 2) std::swap(big_endian[at], big_endian[at + 1]);
  // The text begins with "si", bytes 0x73 and 0x69, which read as a low-byte-first word give the
  // 0x6973 expected in the message.
  const std::string text = "sizeof(OBJECT) = 24\r\nsizeof(TEDINFO) = 28\r\n";
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"empty", {}, "not a resource file: the file is empty"},
      {"one byte", {0}, "not a resource file: 1 byte long, less than a resource header's 36"},
      {"a text", std::vector<uint8_t>(text.begin(), text.end()),
       "not a resource file: its first word (0x6973) is no resource file's version"},
      {"size word of one byte", with_words({{34, 1}}),
       "not a resource file: the size its header gives (1 byte) is less than the header's 36"},
      {"tables past a size larger than the file", with_words({{34, 0x0300}, {2, 0x7000}}),
       "not a resource file: its header puts 8 objects at offset 0x7000"},
      {"big-endian header", big_endian, "a resource file with big-endian words"},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 300),
       "truncated: the header gives 580 bytes, the file has 300"},
      {"tables past the size within the file", with_words({{2, 0x0240}}),
       "the objects (8 at offset 0x240) run past the end of the resource (580 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadedResource r;
    std::string error;
    EXPECT_FALSE(resource_parse(c.bytes.data(), c.bytes.size(), {}, r, &error));
    // One byte must be written in the singular. The search also hits numbers that end in 1, such
    // as 581 bytes, so sizes named in these messages must not end that way.
    EXPECT_EQ(error.find("1 bytes"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Identification and the loader's message must agree: bytes recognised as a resource may be
    // refused as damaged, but not as some other kind of file.
    EXPECT_FALSE(resource_identify(c.bytes.data(), c.bytes.size()) &&
                 error.find("not a resource file") != std::string::npos);
  }
}

TEST(ResourceLoader, TextBufferLengthNeverReachesPastTheFile) {
  std::vector<uint8_t> bytes = read_bytes(sample("FREEMEM.RSC"));
  // The last TEDINFO (0x164) has its text at 0x9C; claim 0x7FFF bytes for it.
  put_word(bytes, 0x164 + 24, 0x7FFF);
  LoadedResource r;
  ASSERT_TRUE(resource_parse(bytes.data(), bytes.size(), {}, r, nullptr));
  // The length is cut to what remains from the text to the end of the file: 0x244 - 0x9C = 424
  // bytes. Without that, a program that trusts the length as its edit buffer could write outside
  // the resource.
  EXPECT_EQ(r.tedinfos[6].te_txtlen, 0x244 - 0x9C);
  EXPECT_EQ(r.tedinfos[5].te_txtlen, 14);  // "DRDOS - V3.40" as the file gives it
}

TEST(ResourceLoader, BytesBeyondTheGivenSizeAreIgnored) {
  std::vector<uint8_t> bytes = read_bytes(sample("FREEMEM.RSC"));
  bytes.insert(bytes.end(), {1, 2, 3, 4});
  LoadedResource r;
  EXPECT_TRUE(resource_parse(bytes.data(), bytes.size(), {}, r, nullptr));
  // The loader keeps the 0x244 bytes named by the header plus one of its own; the four added here
  // are left out.
  EXPECT_EQ(r.bytes.size(), 0x244u + 1);
}

// The loaded resource outlives a test body, so it is released here, even when a failed ASSERT
// leaves the body early. It also runs after tests that have loaded nothing.
class ResourceCalls : public ::testing::Test {
 protected:
  void TearDown() override { rsrc_free(); }
};

TEST_F(ResourceCalls, LoadGivesTheAddressesOfEveryKind) {
  // The published call takes a DOS path, so the host path of the sample is converted first.
  std::string dos = host_path_to_dos(sample("DEMO.RSC"));
  ASSERT_EQ(rsrc_load(dos.c_str()), 1);
  OBJECT* tree = nullptr;
  ASSERT_EQ(rsrc_gaddr(R_TREE, 1, &tree), 1);
  EXPECT_STREQ(static_cast<const char*>(tree[1].ob_spec), "GEM Demo ");
  OBJECT* object = nullptr;
  // R_OBJECT counts through the whole object array and not within a tree: tree 0 has 26 objects,
  // so 26 + 1 is object 1 of tree 1.
  ASSERT_EQ(rsrc_gaddr(R_OBJECT, 26 + 1, &object), 1);  // tree 1 starts at object 26
  EXPECT_EQ(object, &tree[1]);
  char* text = nullptr;
  ASSERT_EQ(rsrc_gaddr(R_STRING, 1, &text), 1);
  EXPECT_EQ(std::strncmp(text, "[3][ GEM does not have", 22), 0);
  char** entry = nullptr;
  // R_STRING gives the text itself, but R_FRSTR gives the address of the table entry that points
  // to it, hence the extra dereference.
  ASSERT_EQ(rsrc_gaddr(R_FRSTR, 1, &entry), 1);
  EXPECT_EQ(*entry, text);
  TEDINFO* ted = nullptr;
  ASSERT_EQ(rsrc_gaddr(R_TEDINFO, 0, &ted), 1);
  char** ptmplt = nullptr;
  // Kinds that name a field give the field's own address inside the structure, so a program can
  // change the pointer in place.
  ASSERT_EQ(rsrc_gaddr(R_TEPTMPLT, 0, &ptmplt), 1);
  EXPECT_EQ(ptmplt, &ted->te_ptmplt);
  BITBLK* bb = nullptr;
  ASSERT_EQ(rsrc_gaddr(R_BITBLK, 6, &bb), 1);
  WORD** pdata = nullptr;
  ASSERT_EQ(rsrc_gaddr(R_BIPDATA, 6, &pdata), 1);
  EXPECT_EQ(pdata, &bb->bi_pdata);
  void** spec = nullptr;
  ASSERT_EQ(rsrc_gaddr(R_OBSPEC, 27, &spec), 1);
  EXPECT_EQ(spec, &tree[1].ob_spec);
  // Indices past each table give 0 and leave the address alone.
  void* untouched = &tree;
  // Each index is the first one past its table: 4 trees, 1 TEDINFO and 2 free strings. The sample
  // has no free images, so 0 is already too far, and 99 is no kind at all.
  EXPECT_EQ(rsrc_gaddr(R_TREE, 4, &untouched), 0);
  EXPECT_EQ(rsrc_gaddr(R_TEDINFO, 1, &untouched), 0);
  EXPECT_EQ(rsrc_gaddr(R_STRING, 2, &untouched), 0);
  EXPECT_EQ(rsrc_gaddr(R_IMAGEDATA, 0, &untouched), 0);
  EXPECT_EQ(rsrc_gaddr(99, 0, &untouched), 0);
  EXPECT_EQ(untouched, static_cast<void*>(&tree));
}

TEST_F(ResourceCalls, MissingOrDamagedFileGivesZero) {
  EXPECT_EQ(rsrc_load("NOSUCH.RSC"), 0);
  EXPECT_EQ(rsrc_load(""), 0);
  std::string damaged = ::testing::TempDir() + "/DAMAGED.RSC";
  {
    // Half of the file is written inside its own block, so the stream is flushed and closed before
    // the load reads it.
    std::vector<uint8_t> bytes = read_bytes(sample("FDTEST.RSC"));
    std::ofstream out(damaged, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size() / 2));
  }
  EXPECT_EQ(rsrc_load(host_path_to_dos(damaged).c_str()), 0);
  OBJECT* tree = nullptr;
  // After failed loads there is no current resource, so even tree 0 has no address.
  EXPECT_EQ(rsrc_gaddr(R_TREE, 0, &tree), 0);
}

TEST_F(ResourceCalls, ObfixConvertsOneObject) {
  OBJECT o{};
  o.ob_x = 0x0302;      // 2 cells + 3 pixels
  o.ob_y = 0x0001;
  o.ob_width = WORD(0xFE0A);  // 10 cells - 2 pixels
  o.ob_height = 0x0102;
  // Converts the four coordinates in place, x and width with 8-pixel cells, y and height with
  // 16-pixel cells: the height 0x0102 becomes 2 * 16 + 1 = 33.
  EXPECT_EQ(rsrc_obfix(&o, 0), 1);
  EXPECT_EQ(o.ob_x, 19);
  EXPECT_EQ(o.ob_y, 16);
  EXPECT_EQ(o.ob_width, 78);
  EXPECT_EQ(o.ob_height, 33);
}

// Only the later desktop's files use the extended object bits (flags
// 0x1000, 0x2000, states 0x40, 0x80); the classic files, FDTEST's other
// undefined flags (0x0200, 0x0400) included, keep the classic look.
TEST(ResourceLook, OnlyTheLaterDesktopsFilesUseItsBits) {
  const struct {
    const char* file;
    bool extended;
  } cases[] = {{"DESKTOP.RSC", true}, {"GEM.RSC", true}, {"DEMO.RSC", false}, {"FDTEST.RSC", false},
               {"FREEMEM.RSC", false}};
  for (const auto& c : cases) {
    LoadedResource r;
    std::string error;
    // A sample that cannot be loaded must stop the test, since an empty resource would say nothing
    // about the look.
    ASSERT_TRUE(resource_read_file(sample(c.file), ResourceCells{}, r, &error)) << c.file << error;
    EXPECT_EQ(uses_extended_look(r), c.extended) << c.file;
  }
}

}  // namespace
