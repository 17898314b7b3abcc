// The translator's object helpers on a small tree held in memory: the
// selected button of a group, an object's area with a border outside it,
// bounded text copies, and the status text a translation redraws.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/gravolin/busy_mouse.h"
#include "apps/gravolin/dialog.h"
#include "apps/gravolin/output_files.h"
#include "gen/translation_options.h"
#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "tests/support/headless_runtime.h"

namespace {

// These are indices into Tree::t, so their order is the order of the array. kCount is its size,
// not an object.
enum { kRoot, kGroup, kInner, kA, kB, kText, kBox, kCount };

// The root holds the group, the text and the box; the group holds kInner, which holds the two
// buttons. The objects point at strings and a TEDINFO inside the same struct, so a copy would
// still point into the original. Each test builds its own.
struct Tree {
  OBJECT t[kCount]{};
  char text[6] = "abc";
  char a[2] = "A", b[2] = "B", empty[1] = "";
  // The 6 is te_txtlen and must match the size of `text`, because set_text is expected to stop at
  // that bound. The -2 is a border drawn outside the object.
  TEDINFO ted{text, empty, empty, IBM, 0, TE_LEFT, 0x1180, 0, -2, 6, 1};

  // The links are array indices, with NIL for no child. The last child's `next` names its parent,
  // which is how a walk finds its way back up.
  static void set(OBJECT& o, int next, int head, int tail, int type, void* spec, int x, int y,
                  int w, int h) {
    // The explicit casts are needed because braces refuse to narrow an int variable to a 16-bit
    // field.
    o = OBJECT{WORD(next), WORD(head), WORD(tail), UWORD(type), 0, NORMAL, spec,
               WORD(x), WORD(y), WORD(w), WORD(h)};
  }
  Tree() {
    // A box keeps a packed value in ob_spec instead of a pointer. Bits 16 to 23 are the signed
    // border thickness: 0xFD is 253, and 253 - 256 = -3.
    void* outside = reinterpret_cast<void*>(intptr_t((0xFDL << 16) | 0x1100));  // -3
    set(t[kRoot], NIL, kGroup, kBox, G_BOX, nullptr, 100, 50, 300, 200);
    set(t[kGroup], kText, kInner, kInner, G_IBOX, nullptr, 10, 10, 200, 40);
    set(t[kInner], kGroup, kA, kB, G_IBOX, nullptr, 0, 0, 200, 20);
    set(t[kA], kB, NIL, NIL, G_BUTTON, a, 0, 0, 50, 16);
    set(t[kB], kInner, NIL, NIL, G_BUTTON, b, 60, 0, 50, 16);
    set(t[kText], kBox, NIL, NIL, G_TEXT, &ted, 10, 100, 80, 16);
    set(t[kBox], kRoot, NIL, NIL, G_BOX, outside, 10, 150, 40, 20);
    // Marks the end of the array. It has to follow set(), which writes the whole object and would
    // clear the flag.
    t[kBox].ob_flags = LASTOB;
  }
};

TEST(GravolinDialog, SelectedChildWalksNestedGroupsDownToTheDepthGiven) {
  Tree tree;
  // No match gives -1, since 0 would be the root's own index.
  EXPECT_EQ(selected_child(tree.t, kGroup, SELECTED, MAX_DEPTH), -1);
  tree.t[kB].ob_state = SELECTED;
  EXPECT_EQ(selected_child(tree.t, kGroup, SELECTED, MAX_DEPTH), kB);
  EXPECT_EQ(selected_child(tree.t, kGroup, SELECTED, 1), -1) << "kB is two levels down";
  // The extra DISABLED bit shows that the state is matched by bits, not by equality.
  tree.t[kA].ob_state = SELECTED | DISABLED;
  EXPECT_EQ(selected_child(tree.t, kGroup, SELECTED, MAX_DEPTH), kA) << "the first in order";
  EXPECT_EQ(selected_child(tree.t, kRoot, DISABLED, MAX_DEPTH), kA);
  // The walk comes back to the root through the last child's ob_next.
  EXPECT_EQ(selected_child(tree.t, kRoot, CHECKED, MAX_DEPTH), -1);
}

TEST(GravolinDialog, ObjectAreaGrowsByABorderDrawnOutside) {
  Tree tree;
  // Positions add up along the parents and a negative thickness moves each edge outwards: x is 100
  // + 10 - 3 = 107, and the width is 40 + 2 * 3 = 46.
  const GRECT box = object_area(tree.t, kBox);  // thickness -3 in ob_spec
  EXPECT_EQ(box.g_x, 100 + 10 - 3);
  EXPECT_EQ(box.g_y, 50 + 150 - 3);
  EXPECT_EQ(box.g_w, 40 + 6);
  EXPECT_EQ(box.g_h, 20 + 6);
  const GRECT text = object_area(tree.t, kText);  // te_thickness -2
  EXPECT_EQ(text.g_x, 100 + 10 - 2);
  EXPECT_EQ(text.g_w, 80 + 4);
  tree.ted.te_thickness = 1;  // inside: the area is the object's own
  EXPECT_EQ(object_area(tree.t, kText).g_w, 80);
  // Four levels add up here, kRoot, kGroup, kInner and kB, to 170, with no border taken off.
  const GRECT button = object_area(tree.t, kB);
  EXPECT_EQ(button.g_x, 100 + 10 + 0 + 60);
}

TEST(GravolinDialog, TextCopiesStayInsideTheirBuffers) {
  Tree tree;  // te_txtlen 6: five characters and the NUL
  // set_text returns the characters stored without the NUL, here 5. get_text below counts the NUL,
  // so "draw_" gives 6 and the four-byte buffer gives 4.
  EXPECT_EQ(set_text(tree.t, kText, "draw_PICTURE"), 5);
  EXPECT_STREQ(tree.text, "draw_");
  char small[4];
  EXPECT_EQ(get_text(tree.t, kText, small, sizeof small), 4);
  EXPECT_STREQ(small, "dra");
  char room[16];
  EXPECT_EQ(get_text(tree.t, kText, room, sizeof room), 6);
  EXPECT_STREQ(room, "draw_");
  // A button has no TEDINFO, so nothing is copied and the label stays.
  EXPECT_EQ(set_text(tree.t, kA, "not a text object"), 0);
  EXPECT_STREQ(tree.a, "A");
}

TEST(GravolinDialog, StateBitsAreSetAndCleared) {
  Tree tree;
  set_state(tree.t, kA, SELECTED | DISABLED, true);
  EXPECT_EQ(test_state(tree.t, kA, SELECTED), SELECTED);
  set_state(tree.t, kA, SELECTED, false);
  // test_state returns the bits that are set among those asked for, not a plain yes or no.
  EXPECT_EQ(test_state(tree.t, kA, SELECTED | DISABLED), DISABLED);
}

TEST(GravolinOutput, TheOutputLiesBesideTheInputWithTheKindsExtension) {
  const struct {
    const char* input;
    OutputKind kind;
    const char* output;
  } cases[] = {
      {"C:\\PICS\\HOUSE.GEM", kOutputC, "C:\\PICS\\HOUSE.C"},
      {"C:\\PICS\\HOUSE.GEM", kOutputPascal, "C:\\PICS\\HOUSE.PAS"},
      {"C:\\PICS\\HOUSE.GEM", kOutputListing, "C:\\PICS\\HOUSE.TXT"},
      {"C:\\PICS\\HOUSE", kOutputC, "C:\\PICS\\HOUSE.C"},
      // Only the file's own name has an extension.
      {"C:\\V1.0\\HOUSE", kOutputC, "C:\\V1.0\\HOUSE.C"},
      {"A:TWO.DOTS.GEM", kOutputC, "A:TWO.DOTS.C"},
  };
  for (const auto& c : cases) {
    char out[kPathSize];
    // An ASSERT, because `out` is uninitialised and must not be compared if the call fails.
    ASSERT_TRUE(output_path_for(c.input, c.kind, out)) << c.input;
    EXPECT_STREQ(out, c.output);
  }
  // A path that the extension would take past the 128-byte buffer.
  std::string path = "C:\\" + std::string(122, 'P');
  // The path has 3 + 122 = 125 characters. ".PAS" would need 129 and a NUL; ".C" makes 127 and a
  // NUL, filling the 128 bytes exactly.
  char out[kPathSize];
  EXPECT_FALSE(output_path_for(path.c_str(), kOutputPascal, out));
  EXPECT_TRUE(output_path_for(path.c_str(), kOutputC, out));
  EXPECT_EQ(std::strlen(out), 127u);
}

TEST(GravolinBusyPointer, TheProgramsOwnFormWhileFilesAreWorkedOnAndTheArrowElse) {
  // The pointer form is read from the runtime's screen, so the runtime must be open before
  // show_busy and stay open until the last check.
  ASSERT_TRUE(gemkit_test::open_headless());
  show_busy();
  const gemrt::MouseForm& busy = gemrt::screen().mouse_form();
  EXPECT_EQ(busy.hot_x, 0);
  EXPECT_EQ(busy.hot_y, 0);
  EXPECT_EQ(busy.background, 0) << "the mask in white";
  EXPECT_EQ(busy.foreground, 1) << "the data in black";
  const uint16_t mask[16] = {0x0FE0, 0x0FE0, 0x0FE0, 0x0FE0, 0x0FF0, 0x3FFE, 0x7FFF, 0x7FFF,
                             0x7FFF, 0x3FFF, 0x3FFF, 0x7FFE, 0xFFFC, 0xFFFC, 0xEFF0, 0x0000};
  const uint16_t data[16] = {0x0480, 0x0480, 0x0240, 0x0240, 0x0480, 0x07C0, 0x1A74, 0x224A,
                             0x1012, 0x0FEC, 0x17D0, 0x2B88, 0x3830, 0xC7C0, 0x0000, 0x0000};
  for (int row = 0; row < 16; ++row) {
    EXPECT_EQ(busy.mask[row], mask[row]) << row;
    EXPECT_EQ(busy.data[row], data[row]) << row;
  }
  show_arrow();
  EXPECT_EQ(gemrt::screen().mouse_form().mask[0], 0xC000) << "GEM's arrow";
  gemrt::runtime_close();
}

}  // namespace
