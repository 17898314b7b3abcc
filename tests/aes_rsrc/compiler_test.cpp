// The resource compiler: its output loads back with what the source says,
// bad sources are refused with the line, and the translator's dialog has the
// objects the program relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aes.h"
#include "format/rsc/rsrc_file.h"
#include "format/rsc/rsc_source.h"
#include "format/rsc/rsc_writer.h"

namespace {

// Compiles resource source text in memory and checks what comes out, from the bytes of the header
// up to the loaded objects. The helper below runs parse, write and load in that order and stops at
// the first stage that fails, with that stage's message in error. Loaded objects are reached
// through pointers into the LoadedResource, so it must outlive the checks that follow them. Tests
// of refusals and of the generated C header call the parser and writer directly, and the last test
// reads a resource that the build must already have produced.
bool compile(const std::string& text, LoadedResource& loaded, std::vector<uint8_t>& bytes,
             std::string& error) {
  rsc::Source source;
  if (!rsc::parse_source(text, "test.rsd", source, error)) return false;
  if (!rsc::write_resource(source, bytes, error)) return false;
  return resource_parse(bytes.data(), bytes.size(), {}, loaded, &error);
}

const char kSmall[] = R"(
# a dialog with one of everything that matters
tree FIRST
box ROOT size 30,10 thickness 2 colour 0x1234 state OUTLINED|SHADOWED {
  string at 1,1 text "Hello"
  ibox GROUP at 2-3,3+4 size 20,2 {
    button ONE at 0,0 size 8,1 flags SELECTABLE|RBUTTON state SELECTED text "One"
    button TWO at 10,0 size 8,1 flags SELECTABLE|RBUTTON text "Two"
  }
  fboxtext FIELD at 1,6 size 20,1 flags EDITABLE text "AB" template "Name: ________"
      valid "F" font small just right thickness -1 pattern 2 fill-colour 3 transparent
  boxchar at 24,1 size 2,1 char 'X' text-colour 2
  image PICTURE at 24,3 size 2,2 bitmap 16,2 { 8001 FFFF } image-colour 4
  icon at 26,3 size 4,4 bitmap 16,2 { 0180 03C0 } mask { FFFF FFFF } text "Disk"
      colours 1,0 icon-at 8,0 label-at 0,20,32,8 char 'C' char-at 2,3
  text at 1,8 size 10,1 text "" buffer 13
}
tree SECOND
ibox size 80,1+3
free-string ALERT "[1][Hi][OK]"
free-image NOTE colour 2 16,1 { AAAA }
)";

// Objects are numbered in source order, parents before their children, so the dialog gives ROOT 0,
// the string 1, GROUP 2, its buttons 3 and 4, FIELD 5, the boxchar 6, PICTURE 7, the icon 8 and
// the text 9. The indices below rest on that order; a line inserted in kSmall shifts them.
TEST(ResourceCompiler, OutputLoadsBackWithWhatTheSourceSays) {
  LoadedResource r;
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(compile(kSmall, r, bytes, error)) << error;
  ASSERT_EQ(r.trees.size(), 2u);
  EXPECT_EQ(r.tree_sizes, (std::vector<int>{10, 1}));
  // The header's size word is the file size; strings start after the header.
  EXPECT_EQ(bytes[34] | (bytes[35] << 8), int(bytes.size()));
  // The word at 12 is the offset of the strings. The header has 18 words, so 36 is the first byte
  // after it.
  EXPECT_EQ(bytes[12] | (bytes[13] << 8), 36);

  const OBJECT* t = r.trees[0];
  EXPECT_EQ(t[0].ob_type, G_BOX);
  EXPECT_EQ(t[0].ob_state, OUTLINED | SHADOWED);
  // A box keeps its thickness in bits 16 to 23 and its colour word in the low 16 bits, so
  // thickness 2 and colour 0x1234 give 0x00021234.
  EXPECT_EQ(OB_SPEC_VALUE(&t[0]), 0x00021234);
  EXPECT_EQ(t[0].ob_width, 240);
  EXPECT_EQ(t[0].ob_height, 160);
  // Links: root's children 1, 2, 5, 6, 7, 8, 9; the group holds 3 and 4.
  EXPECT_EQ(t[0].ob_head, 1);
  EXPECT_EQ(t[0].ob_tail, 9);
  EXPECT_EQ(t[1].ob_next, 2);
  EXPECT_EQ(t[2].ob_head, 3);
  EXPECT_EQ(t[2].ob_tail, 4);
  EXPECT_EQ(t[3].ob_next, 4);
  // The last child's next link leads back to its parent, which is how a tree walk finds its way
  // up: TWO points at GROUP (2), and object 9 points at the root.
  EXPECT_EQ(t[4].ob_next, 2);
  EXPECT_EQ(t[2].ob_next, 5);
  EXPECT_EQ(t[8].ob_next, 9);
  EXPECT_EQ(t[9].ob_next, 0);
  EXPECT_EQ(t[0].ob_next, -1);
  EXPECT_EQ(t[1].ob_head, -1);
  // Cells plus signed pixels.
  EXPECT_EQ(t[2].ob_x, 2 * 8 - 3);
  EXPECT_EQ(t[2].ob_y, 3 * 16 + 4);
  EXPECT_STREQ(static_cast<const char*>(t[1].ob_spec), "Hello");
  EXPECT_EQ(t[3].ob_state, SELECTED);
  EXPECT_EQ(t[3].ob_flags, SELECTABLE | RBUTTON);
  EXPECT_STREQ(static_cast<const char*>(t[4].ob_spec), "Two");

  const TEDINFO* ted = static_cast<const TEDINFO*>(t[5].ob_spec);
  EXPECT_EQ(t[5].ob_type, G_FBOXTEXT);
  EXPECT_STREQ(ted->te_ptext, "AB");
  EXPECT_STREQ(ted->te_ptmplt, "Name: ________");
  EXPECT_STREQ(ted->te_pvalid, "F");
  EXPECT_EQ(ted->te_font, SMALL);
  EXPECT_EQ(ted->te_just, TE_RIGHT);
  EXPECT_EQ(ted->te_thickness, -1);
  // Pattern 2 goes to bits 4 to 6 (0x20), fill colour 3 to the low four bits, and transparent
  // clears bit 7, while the border and text colours in the high byte stay 0x11.
  EXPECT_EQ(UWORD(ted->te_color), 0x1123);  // default 0x1180, pattern 2, fill 3, no replace
  EXPECT_EQ(ted->te_txtlen, 9);              // room for the 8 positions
  // Both lengths count the closing null: the template is 6 + 8 characters and one more. The text
  // length follows the template's blanks, not the two letters of "AB", so that the user can fill
  // the whole field.
  EXPECT_EQ(ted->te_tmplen, 15);

  EXPECT_EQ(OB_SPEC_VALUE(&t[6]), int32_t(0x58011200));  // 'X', thickness 1, text colour 2

  const BITBLK* bb = static_cast<const BITBLK*>(t[7].ob_spec);
  // Bitmap width is given in pixels in the source but held in bytes here: 16 / 8 = 2.
  EXPECT_EQ(bb->bi_wb, 2);
  EXPECT_EQ(bb->bi_hl, 2);
  EXPECT_EQ(bb->bi_color, 4);
  EXPECT_EQ(UWORD(bb->bi_pdata[0]), 0x8001);
  EXPECT_EQ(UWORD(bb->bi_pdata[1]), 0xFFFF);

}

TEST(ResourceCompiler, IconsTextsAndFreeItemsRoundTrip) {
  LoadedResource r;
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(compile(kSmall, r, bytes, error)) << error;
  const OBJECT* t = r.trees[0];
  ASSERT_EQ(t[8].ob_type, G_ICON);
  ASSERT_EQ(t[9].ob_type, G_TEXT);
  const ICONBLK* ib = static_cast<const ICONBLK*>(t[8].ob_spec);
  EXPECT_STREQ(ib->ib_ptext, "Disk");
  // The two icon colours sit in the top two half-bytes and the character in the low byte: colours
  // 1,0 with 'C' (0x43) give 0x1043.
  EXPECT_EQ(UWORD(ib->ib_char), 0x1000 | 'C');
  EXPECT_EQ(ib->ib_xicon, 8);
  EXPECT_EQ(ib->ib_ytext, 20);
  EXPECT_EQ(ib->ib_wtext, 32);
  EXPECT_EQ(ib->ib_xchar, 2);
  EXPECT_EQ(ib->ib_wicon, 16);
  EXPECT_EQ(ib->ib_hicon, 2);
  EXPECT_EQ(UWORD(ib->ib_pdata[1]), 0x03C0);
  EXPECT_EQ(UWORD(ib->ib_pmask[0]), 0xFFFF);

  const TEDINFO* buffer = static_cast<const TEDINFO*>(t[9].ob_spec);
  // The buffer size replaces the length of the text itself, which would be 1 for an empty string.
  EXPECT_EQ(buffer->te_txtlen, 13);
  EXPECT_STREQ(buffer->te_ptext, "");
  // The buffer is really that long inside the file.
  EXPECT_LE(size_t(buffer->te_ptext - r.bytes.data()) + 13, size_t(r.header.rssize));

  // Width 80 cells is the screen width; 3 pixels on the height.
  EXPECT_EQ(r.trees[1][0].ob_width, 640);
  // One cell of 16 pixels plus the 3 extra pixels.
  EXPECT_EQ(r.trees[1][0].ob_height, 19);
  EXPECT_TRUE(r.trees[1][0].ob_flags & LASTOB);

  ASSERT_EQ(r.free_strings.size(), 1u);
  EXPECT_STREQ(r.free_strings[0], "[1][Hi][OK]");
  ASSERT_EQ(r.free_images.size(), 1u);
  EXPECT_EQ(r.free_images[0]->bi_color, 2);
  EXPECT_EQ(UWORD(r.free_images[0]->bi_pdata[0]), 0xAAAA);
}

// With INDIRECT set, ob_spec holds the address of a slot, and the slot holds the real value, so
// each check follows one pointer more than usual. Both kinds of value are covered: a box's packed
// number and a button's text pointer.
TEST(ResourceCompiler, IndirectObjectsPointAtTheirRealSpec) {
  LoadedResource r;
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(compile("tree T\nbox size 10,4 colour 0x1172 flags INDIRECT {\n"
                      "  button at 1,1 flags INDIRECT|EXIT text \"Go\"\n}\n",
                      r, bytes, error))
      << error;
  const OBJECT* t = r.trees[0];
  ASSERT_TRUE(t[0].ob_flags & INDIRECT);
  void* root_spec = *static_cast<void* const*>(t[0].ob_spec);
  // The slot is pointer-sized but a box's value has 32 bits, hence the narrowing. The source names
  // no thickness, and the box gets 1 in bits 16 to 23.
  EXPECT_EQ(int32_t(intptr_t(root_spec)), 0x00011172);
  const char* label = *static_cast<char* const*>(t[1].ob_spec);
  EXPECT_STREQ(label, "Go");
}

TEST(ResourceCompiler, BadSourcesAreRefusedWithTheirLine) {
  const struct {
    const char* source;
    const char* message;  // part of the error
  } cases[] = {
      {"", "no tree"},
      {"tree T\nbax", "test.rsd:2: unknown object type 'bax'"},
      {"tree T\nbox at 1", "test.rsd:2: ',' expected"},
      {"tree T\nbox at 256,0", "out of range"},
      {"tree T\nbox at 1+200,0", "out of range"},
      {"tree T\nbox flags SELECTABLE|WOBBLY", "unknown flag 'WOBBLY'"},
      {"tree T\nbox\n\n  state FUZZY", "test.rsd:4: unknown state"},
      {"tree T\nbox {\n string", "'}' expected"},
      {"tree T\nstring text \"open", "unterminated text"},
      {"tree T\nimage bitmap 16,2 { FFFF }", "needs 2 words"},
      {"tree T\nimage", "needs a bitmap"},
      {"tree T\nicon bitmap 16,1 { FFFF }", "needs a mask"},
      {"tree T\nbutton template \"__\"", "only text objects"},
      {"tree T\nbox NAME wobble 3", "unknown property 'wobble'"},
      {"tree T\nbox ; ", "unexpected character"},
      {"tree T\nboxchar char 'ab'", "one character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    rsc::Source source;
    std::string error;
    EXPECT_FALSE(rsc::parse_source(c.source, "test.rsd", source, error));
    // Only a part of the message is compared, so wording around it may change without breaking the
    // case.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(ResourceCompiler, TooLargeResourceIsRefused) {
  std::string text = "tree T\nbox {\n";
  std::string long_text(250, 'x');
  // Each text takes 250 characters and a null, so 300 of them need 75,300 bytes, more than the
  // header's 16-bit size word can give. The source is still valid, so the refusal must come from
  // the writer and not the parser.
  for (int i = 0; i < 300; ++i) text += "  string text \"" + long_text + "\"\n";
  text += "}\n";
  rsc::Source source;
  std::string error;
  ASSERT_TRUE(rsc::parse_source(text, "big.rsd", source, error)) << error;
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(rsc::write_resource(source, bytes, error));
  EXPECT_NE(error.find("65535"), std::string::npos);
  EXPECT_TRUE(bytes.empty());
}

TEST(ResourceCompiler, HeaderNamesTheIndices) {
  rsc::Source source;
  std::string error;
  ASSERT_TRUE(rsc::parse_source(kSmall, "test.rsd", source, error)) << error;
  // Names stand for different indices: a tree's place among the trees, an object's place within
  // its own tree, a free string's place among the free strings. The line ends in some searches
  // keep a value such as 2 from matching 20.
  std::string header = rsc::write_header(source, "TEST_H");
  EXPECT_NE(header.find("#define FIRST 0"), std::string::npos);
  EXPECT_NE(header.find("#define SECOND 1"), std::string::npos);
  EXPECT_NE(header.find("#define GROUP 2\n"), std::string::npos);
  EXPECT_NE(header.find("#define TWO 4\n"), std::string::npos);
  EXPECT_NE(header.find("#define FIELD 5\n"), std::string::npos);
  EXPECT_NE(header.find("#define PICTURE 7\n"), std::string::npos);
  EXPECT_NE(header.find("#define ALERT 0"), std::string::npos);
}

// The translator's dialog, as built into the build tree.
TEST(TranslatorDialog, HasTheObjectsTheProgramUses) {
  LoadedResource r;
  std::string error;
  std::string path = std::string(GEMKIT_BINARY_DIR) + "/apps/gravolin/GRAVOLIN.RSC";
  ASSERT_TRUE(resource_read_file(path, {}, r, &error)) << path << ": " << error;
  // The checks reach object 19, so a smaller tree must stop the test here before anything is read
  // past its end.
  ASSERT_GE(r.tree_sizes[0], 20);
  const OBJECT* t = r.trees[0];
  // Only the low byte of ob_type is the object's type, so the high byte is masked off.
  auto type = [&](int i) { return t[i].ob_type & 0xFF; };
  auto tedinfo = [&](int i) -> const TEDINFO* {
    int ty = type(i);
    bool text = ty == G_TEXT || ty == G_BOXTEXT || ty == G_FTEXT || ty == G_FBOXTEXT;
    return text ? static_cast<const TEDINFO*>(t[i].ob_spec) : nullptr;
  };
  auto children = [&](int p) {
    std::vector<int> out;
    // Follows the sibling links until one names the parent again; a parent with no children has
    // head -1 and gives an empty list.
    for (int c = t[p].ob_head; c >= 0 && c != p; c = t[c].ob_next) out.push_back(c);
    return out;
  };
  EXPECT_EQ(type(0), G_BOX);
  ASSERT_NE(tedinfo(1), nullptr);
  EXPECT_TRUE(t[1].ob_flags & (EXIT | TOUCHEXIT));
  EXPECT_GE(tedinfo(1)->te_txtlen, 64 + 1) << "host names of 64 characters";
  EXPECT_EQ(children(3), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(children(8), (std::vector<int>{9, 10, 11}));
  EXPECT_EQ(children(13), (std::vector<int>{14, 15}));
  // Comparing with both bits demands both; a plain truth test would pass with either one.
  for (int i : {4, 5, 6, 14, 15}) EXPECT_EQ(t[i].ob_flags & (RBUTTON | TOUCHEXIT), RBUTTON | TOUCHEXIT) << i;
  for (int i : {9, 10, 11}) EXPECT_TRUE(t[i].ob_flags & RBUTTON) << i;
  int selected_kinds = 0;
  for (int i : {4, 5, 6}) selected_kinds += (t[i].ob_state & SELECTED) ? 1 : 0;
  // Radio buttons clear each other only when one is clicked, so the file itself must start with
  // exactly one selected.
  EXPECT_EQ(selected_kinds, 1);
  ASSERT_NE(tedinfo(16), nullptr);
  EXPECT_TRUE(t[16].ob_flags & EDITABLE);
  EXPECT_GE(tedinfo(16)->te_txtlen, 5 + 64 + 1) << "draw_ and 64 characters";
  EXPECT_TRUE(t[17].ob_flags & EXIT);
  ASSERT_NE(tedinfo(18), nullptr);
  EXPECT_TRUE(t[18].ob_flags & HIDETREE);
  EXPECT_GE(tedinfo(18)->te_txtlen, int(std::strlen("v_clear_disp_list")) + 1);
  EXPECT_TRUE(t[19].ob_flags & EXIT);
}

}  // namespace
