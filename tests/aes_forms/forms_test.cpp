// Scripted form_do sessions on a small dialog held in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/aes/form_alert.h"
#include "tests/support/aes_session.h"

namespace {

// These are indexes into the tree and also the numbers used by the scripts and the trace: "object
// 9" is kOk and "object 10" is kCancel. Inserting an entry shifts the numbers in every script
// below.
enum {
  kRoot, kName, kDate, kGroup, kRadioA, kRadioB, kRadioC, kToggle, kTouch, kOk, kCancel, kCount
};

constexpr int kX = 100, kY = 100;  // the dialog's place on screen

// The dialog: two fields, a radio group of three, a toggle button, a
// touch-exit text, OK (default) and Cancel.
struct Dialog {
  // The tree and the TEDINFOs hold raw pointers to the members below, so a copied Dialog would
  // still draw and edit the original's text.
  OBJECT tree[kCount]{};
  // Only typed characters are stored, not the template's literals: eight plus a NUL for the name,
  // six plus a NUL for the date.
  char name[9] = "", date[7] = "";
  char name_tmpl[15] = "Name: ________", date_tmpl[9] = "__/__/__";
  char any[2] = "X", digits[2] = "9";
  char touch_text[6] = "Touch", empty[1] = "";
  TEDINFO name_ted{}, date_ted{}, touch_ted{};
  char a[2] = "A", b[2] = "B", c[2] = "C", toggle[7] = "Toggle", ok[3] = "OK", cancel[7] = "Cancel";

  static void set(OBJECT& o, int next, int head, int tail, int type, int flags, void* spec, int x,
                  int y, int w, int h) {
    // The casts are needed because brace initialisation does not allow an int variable to be
    // narrowed to a WORD.
    o = OBJECT{WORD(next), WORD(head), WORD(tail), UWORD(type), UWORD(flags), NORMAL, spec,
               WORD(x), WORD(y), WORD(w), WORD(h)};
  }

  Dialog() {
    // The last two values are the text and template lengths, both counting the NUL: 8 + 1 = 9, and
    // "Name: " with eight places is 6 + 8 + 1 = 15.
    name_ted = TEDINFO{name, name_tmpl, any, IBM, 0, TE_LEFT, 0x1180, 0, 0, 9, 15};
    date_ted = TEDINFO{date, date_tmpl, digits, IBM, 0, TE_LEFT, 0x1180, 0, 0, 7, 9};
    touch_ted = TEDINFO{touch_text, empty, empty, IBM, 0, TE_CNTR, 0x1180, 0, 1, 6, 1};
    // For a box the spec is a packed number and not an address, so it is carried in the pointer's
    // bits and must not be dereferenced.
    void* box = reinterpret_cast<void*>(intptr_t((2L << 16) | 0x1100));
    void* ibox = reinterpret_cast<void*>(intptr_t(0));
    set(tree[kRoot], NIL, kName, kCancel, G_BOX, 0, box, kX, kY, 400, 200);
    set(tree[kName], kDate, NIL, NIL, G_FTEXT, EDITABLE, &name_ted, 16, 16, 14 * 8, 16);
    set(tree[kDate], kGroup, NIL, NIL, G_FTEXT, EDITABLE, &date_ted, 16, 40, 8 * 8, 16);
    set(tree[kGroup], kToggle, kRadioA, kRadioC, G_IBOX, 0, ibox, 16, 64, 300, 20);
    set(tree[kRadioA], kRadioB, NIL, NIL, G_BUTTON, SELECTABLE | RBUTTON, a, 0, 0, 64, 16);
    set(tree[kRadioB], kRadioC, NIL, NIL, G_BUTTON, SELECTABLE | RBUTTON, b, 80, 0, 64, 16);
    set(tree[kRadioC], kGroup, NIL, NIL, G_BUTTON, SELECTABLE | RBUTTON, c, 160, 0, 64, 16);
    set(tree[kToggle], kTouch, NIL, NIL, G_BUTTON, SELECTABLE, toggle, 16, 96, 80, 16);
    set(tree[kTouch], kOk, NIL, NIL, G_BOXTEXT, TOUCHEXIT, &touch_ted, 16, 128, 80, 16);
    set(tree[kOk], kCancel, NIL, NIL, G_BUTTON, SELECTABLE | EXIT | DEFAULT, ok, 200, 160, 64, 16);
    set(tree[kCancel], kRoot, NIL, NIL, G_BUTTON, SELECTABLE | EXIT | LASTOB, cancel, 300, 160, 64,
        16);
    // A starts out selected so that the tests can see it lose the selection to another radio
    // button, or keep it when that one is disabled.
    tree[kRadioA].ob_state = SELECTED;
  }

  // A start of 0 leaves the choice of the first field to form_do, which takes the first one that
  // can be edited.
  WORD run(WORD start = 0) {
    objc_draw(tree, ROOT, MAX_DEPTH, 0, 0, 640, 480);
    return form_do(tree, start);
  }
  bool selected(int i) const { return tree[i].ob_state & SELECTED; }
  // Centre of an object on screen, as script words "X Y".
  std::string at(int i) const {
    WORD x, y;
    // The offset adds up the parents' positions. The toggle button is at 100 + 16, 100 + 96, and
    // half its size of 80 by 16 gives "156 204".
    objc_offset(const_cast<OBJECT*>(tree), WORD(i), &x, &y);
    return std::to_string(x + tree[i].ob_width / 2) + " " + std::to_string(y + tree[i].ob_height / 2);
  }
};

TEST(FormDo, TypingFillsTheFieldsAndReturnChoosesTheDefault) {
  aes_test::Session session("type hello\nkey tab\ntype 9/30/55\nkey return\n", "typing");
  ASSERT_TRUE(session.ok()) << session.error();
  Dialog d;
  EXPECT_EQ(d.run(), kOk);
  EXPECT_STREQ(d.name, "hello");
  EXPECT_STREQ(d.date, "9 3055");
  EXPECT_TRUE(d.selected(kOk));
}

TEST(FormDo, EditingKeysAndMovingBetweenFields) {
  // The cursor starts after "abcdef". Two lefts, backspace and delete take out d and e, and home
  // puts the X in front: "Xabcf". Esc clears the 12 in the date, up returns to the end of the name
  // for the Z, and the last keys end on the date for the 7.
  aes_test::Session session(
      "key left left backspace delete home\ntype X\n"
      "key tab\ntype 12\nkey esc\nkey up\ntype Z\nkey shift-tab down\ntype 7\nkey return\n",
      "keys");
  ASSERT_TRUE(session.ok()) << session.error();
  Dialog d;
  std::strcpy(d.name, "abcdef");
  EXPECT_EQ(d.run(kName), kOk);
  EXPECT_STREQ(d.name, "XabcfZ");
  EXPECT_STREQ(d.date, "7");
}

TEST(FormDo, RadioButtonsKeepOneOfTheGroupAndTogglesFlip) {
  Dialog d;
  // Choosing B (5) must clear A, and choosing C (6) must clear B. The toggle (7) is outside the
  // group, so it keeps its state when C is chosen. Cancel (10) ends the form.
  aes_test::Session session("object 5\nobject 7\nobject 6\nobject 10\n", "radio");
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(d.run(), kCancel);
  EXPECT_FALSE(d.selected(kRadioA));
  EXPECT_FALSE(d.selected(kRadioB));
  EXPECT_TRUE(d.selected(kRadioC));
  EXPECT_TRUE(d.selected(kToggle));
  EXPECT_TRUE(d.selected(kCancel));
}

TEST(FormDo, TouchExitReturnsAtThePressAndMarksADoubleClick) {
  // The dialog has to exist before the session because the script text is built from its
  // coordinates.
  Dialog d;
  aes_test::Session session("object 8\nclick " + d.at(kTouch) + " double\nobject 8 double\n",
                            "touch");
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(d.run(), kTouch);
  // The high bit marks the double click. Without the cast to UWORD the result would be a negative
  // WORD and never equal the positive value expected.
  EXPECT_EQ(UWORD(form_do(d.tree, 0)), 0x8000 | kTouch);
  EXPECT_EQ(UWORD(form_do(d.tree, 0)), 0x8000 | kTouch);
}

TEST(FormDo, APressFollowsThePointerAndCountsOnlyWhereItIsReleased) {
  Dialog d;
  // A press counts only if the button is released on the same object. The toggle is tried twice,
  // and just the second try may flip it: if both counted, it would end up unselected.
  std::string script = "press " + d.at(kToggle) + "\nmove 5 5\nrelease 5 5\n" +  // no toggle
                       "press " + d.at(kOk) + "\nmove 5 5\nrelease 5 5\n" +      // no exit
                       "click 5 5\n" +                                            // outside
                       "press " + d.at(kToggle) + "\nrelease " + d.at(kToggle) + "\n" +
                       "object 10\n";
  aes_test::Session session(script, "tracking");
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(d.run(), kCancel);
  EXPECT_TRUE(d.selected(kToggle));
  EXPECT_FALSE(d.selected(kOk));
}

TEST(FormDo, ClickingAFieldMovesTheCursorThere) {
  Dialog d;
  // The form starts in the name field, so the 1 reaches the date only if the click on object 2
  // moved the cursor there.
  aes_test::Session session("object 2\ntype 1\nobject 1\ntype q\nkey return\n", "fieldclick");
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(d.run(), kOk);
  EXPECT_STREQ(d.date, "1");
  EXPECT_STREQ(d.name, "q");
}

TEST(FormDo, DisabledAndHiddenObjectsCannotBeChosen) {
  Dialog d;
  d.tree[kRadioB].ob_state |= DISABLED;
  d.tree[kName].ob_flags |= HIDETREE;
  // The click on the disabled B must be ignored, which leaves A selected.
  aes_test::Session session("object 5\ntype 4\nkey return\n", "disabled");
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(d.run(), kOk);
  EXPECT_TRUE(d.selected(kRadioA));
  EXPECT_STREQ(d.name, "");
  EXPECT_STREQ(d.date, "4");  // the first field that can be edited
}

TEST(FormDo, TheTraceShowsTheFormAndHowItEnded) {
  Dialog d;
  aes_test::Session session("object 9\n", "formtrace");
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(d.run(), kOk);
  std::string trace = session.trace();
  // The trace lists each object as its number and text, and a field appears with its template.
  EXPECT_NE(trace.find("form_do 1:\"Name: ________\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("9:\"OK\" 10:\"Cancel\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("form_do exit 9\n"), std::string::npos) << trace;
}

TEST(FormDo, TheTraceShowsADialogPutUpAndTakenDown) {
  Dialog d;
  aes_test::Session session("key return\n", "dialtrace");
  ASSERT_TRUE(session.ok()) << session.error();
  // The first rectangle is left at zeros, and the trace line shows the second one, the dialog's
  // place.
  form_dial(FMD_START, 0, 0, 0, 0, kX, kY, 400, 200);
  EXPECT_EQ(d.run(), kOk);
  form_dial(FMD_FINISH, 0, 0, 0, 0, kX, kY, 400, 200);
  std::string trace = session.trace();
  size_t start = trace.find("form_dial start 100 100 400 200\n");
  size_t run = trace.find("form_do ");
  size_t finish = trace.find("form_dial finish 100 100 400 200\n");
  // npos is the largest size_t, so a missing finish line would still pass the last comparison.
  // That is why it has its own check.
  EXPECT_NE(start, std::string::npos) << trace;
  EXPECT_LT(start, run);
  EXPECT_NE(finish, std::string::npos) << trace;
  EXPECT_LT(run, finish);
}

TEST(FormDo, TheCursorIsDrawnInTheActiveFieldAndRemovedAtTheEnd) {
  Dialog d;
  std::vector<uint8_t> during;
  // The command must be registered before the script reaches "look". That happens while form_do
  // waits for input, the only time the cursor is on screen.
  aes_test::on_script_command("look", [&] { during = aes_test::screen_pixels(); });
  aes_test::Session session("look\nkey return\n", "cursor");
  ASSERT_TRUE(session.ok()) << session.error();
  objc_draw(d.tree, ROOT, MAX_DEPTH, 0, 0, 640, 480);
  // Taken after the dialog is drawn but before form_do starts, so at the cursor's place the two
  // pictures differ only by the cursor.
  std::vector<uint8_t> before = aes_test::screen_pixels();
  EXPECT_EQ(form_do(d.tree, kName), kOk);
  // The cursor of the empty name field stands before its first position:
  // the template's seventh character, 6 cells into the field.
  int x = kX + 16 + 6 * 8, y = kY + 16;
  int w = gemrt::screen().width();
  ASSERT_FALSE(during.empty());
  // The pixels are stored row by row. The cursor is taller than the 16-pixel cell: it is checked
  // in the middle and also 3 pixels above the top, where no text is drawn.
  EXPECT_EQ(during[size_t(y + 8) * w + x], aes_test::pen(1));
  EXPECT_EQ(during[size_t(y - 3) * w + x], aes_test::pen(1));
  EXPECT_EQ(before[size_t(y - 3) * w + x], aes_test::pen(0));
  EXPECT_EQ(aes_test::pixel(x, y - 3), aes_test::pen(0));
}

}  // namespace

namespace {

TEST(FormDo, EditsAFieldOfARealResource) {
  // FDTEST.RSC's dialog: fields 6.. of 26 characters that start full of
  // underscores, OK (28) the default.
  aes_test::Session session("key esc\ntype hello\nkey tab esc\ntype 42\nkey return\n", "real_rsc");
  ASSERT_TRUE(session.ok()) << session.error();
  ASSERT_NE(rsrc_load(GEMKIT_SAMPLES_DIR "/resources/FDTEST.RSC"), 0);
  OBJECT* tree = nullptr;
  ASSERT_NE(rsrc_gaddr(R_TREE, 0, &tree), 0);
  WORD x, y, w, h;
  // form_center also moves the tree's root to the centred place, so it has to come before drawing.
  // Its rectangle then serves as the clip.
  form_center(tree, &x, &y, &w, &h);
  objc_draw(tree, ROOT, MAX_DEPTH, x, y, w, h);
  EXPECT_EQ(form_do(tree, 0), 28);
  // These texts belong to the loaded resource, so they must be read before rsrc_free.
  EXPECT_STREQ(static_cast<TEDINFO*>(tree[6].ob_spec)->te_ptext, "hello");
  EXPECT_STREQ(static_cast<TEDINFO*>(tree[7].ob_spec)->te_ptext, "42");
  rsrc_free();
}

}  // namespace

namespace {

TEST(FormDo, ASecondPressElsewhereIsNoDoubleClick) {
  Dialog d;
  // The script is empty because the events are pushed straight into the input queue, where no
  // script timing separates them.
  aes_test::Session session("", "notdouble");
  ASSERT_TRUE(session.ok()) << session.error();
  // A press on the touch-exit text and, at the same moment, one on OK.
  auto push = [](gemrt::InputEvent::Kind kind, int object, const Dialog& dialog) {
    WORD x, y;
    objc_offset(const_cast<OBJECT*>(dialog.tree), WORD(object), &x, &y);
    gemrt::InputEvent e;
    e.kind = kind;
    e.x = x + 4;
    e.y = y + 4;
    e.buttons = kind == gemrt::InputEvent::ButtonDown ? 1 : 0;
    gemrt::input_push(e);
  };
  push(gemrt::InputEvent::ButtonDown, kTouch, d);
  push(gemrt::InputEvent::ButtonUp, kTouch, d);
  push(gemrt::InputEvent::ButtonDown, kOk, d);
  push(gemrt::InputEvent::ButtonUp, kOk, d);
  // The touch-exit returns at the press, leaving the later events in the queue for the next
  // form_do.
  EXPECT_EQ(d.run(), kTouch);           // no double-click bit
  EXPECT_EQ(form_do(d.tree, 0), kOk);   // the second press still counts
}

}  // namespace

// A program at work with its dialog still shown (a translation with a stop
// button) polls the mouse: the script holds the button down on an object
// of that dialog, and lets it go when the program waits again.
TEST(FormDo, ObjectPressAndReleaseReachTheDialogAProgramKeepsShownWhileItWorks) {
  Dialog d;
  // Line by line: "object 9" ends the form, "polls 2" holds the press back until the second mouse
  // poll, the release waits for evnt_button, and the last line is kept for the exit test.
  aes_test::Session session("object 9\npolls 2\nobject 10 press\nobject 10 release\nobject 10\n",
                            "working");
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(d.run(), kOk);
  WORD x, y, buttons, keys;
  graf_mkstate(&x, &y, &buttons, &keys);
  EXPECT_EQ(buttons, 0);
  graf_mkstate(&x, &y, &buttons, &keys);
  EXPECT_EQ(buttons, 1) << "held down at the second poll";
  // The polled position must lie on Cancel, which shows that the script still finds the dialog
  // after form_do has returned.
  EXPECT_EQ(objc_find(d.tree, ROOT, MAX_DEPTH, x, y), kCancel);
  WORD mx, my, button, state;
  // The button is still down, so this returns at once. The next call waits for it to come up, and
  // that wait lets the script go on to its release.
  evnt_button(1, 1, 1, &mx, &my, &button, &state);
  EXPECT_EQ(button, 1);
  evnt_button(1, 1, 0, &mx, &my, &button, &state);
  EXPECT_EQ(button, 0);
  // Taken down, the dialog is no longer one the script can name.
  form_dial(FMD_FINISH, 0, 0, 0, 0, kX, kY, 400, 200);
  EXPECT_EXIT(evnt_keybd(), ::testing::ExitedWithCode(1),
              "working.script:5: object: no form on screen");
}
