// How each object type, state and colour word is drawn.
#include <algorithm>
#include <cstdint>
#include <string>

#include "format/rsc/extended_look.h"
#include "format/rsc/rsc_layout.h"
#include "runtime/aes/aes_state.h"
#include "runtime/aes/form_alert.h"
#include "runtime/aes/later_glyphs.h"
#include "runtime/aes/objc.h"
#include "runtime/aes/objc_look.h"
#include "vdi.h"

namespace gemrt::aes {
namespace {

enum WriteMode { kReplace = 1, kTransparent = 2, kXor = 3 };

struct Colours {
  int border, text, pattern, fill;
  bool replace_text;
};

Colours split_colour_word(int word) {
  return Colours{(word >> 12) & 15, (word >> 8) & 15, (word >> 4) & 7, word & 15,
                 (word & 0x80) != 0};
}

void bar(WORD h, int x0, int y0, int x1, int y1) {
  if (x1 < x0 || y1 < y0) return;
  WORD pxy[4] = {WORD(x0), WORD(y0), WORD(x1), WORD(y1)};
  vr_recfl(h, pxy);
}

void solid(WORD h, int colour, int mode) {
  vswr_mode(h, WORD(mode));
  vsf_interior(h, 1);
  vsf_color(h, WORD(colour));
}

// `thickness` nested one-pixel rectangles in `colour`, inward from r when
// positive, outward from just outside r when negative.
void frame(WORD h, const GRECT& r, int thickness, int colour) {
  if (thickness == 0) return;
  GRECT outer = thickness > 0 ? r : rect_grow(r, -thickness);
  int a = thickness > 0 ? thickness : -thickness;
  int x0 = outer.g_x, y0 = outer.g_y, x1 = outer.g_x + outer.g_w - 1, y1 = outer.g_y + outer.g_h - 1;
  solid(h, colour, kReplace);
  if (2 * a >= outer.g_w || 2 * a >= outer.g_h) {  // all border
    bar(h, x0, y0, x1, y1);
    return;
  }
  bar(h, x0, y0, x1, y0 + a - 1);
  bar(h, x0, y1 - a + 1, x1, y1);
  bar(h, x0, y0 + a, x0 + a - 1, y1 - a);
  bar(h, x1 - a + 1, y0 + a, x1, y1 - a);
}

// The fill of the box types: hollow is white in replace mode, 1..6 the VDI
// grey patterns, 7 solid.
void fill(WORD h, const GRECT& r, int pattern, int colour) {
  if (r.g_w <= 0 || r.g_h <= 0) return;
  vswr_mode(h, kReplace);
  if (pattern == 0) {
    vsf_interior(h, 1);
    vsf_color(h, 0);
  } else if (pattern == 7) {
    vsf_interior(h, 1);
    vsf_color(h, WORD(colour));
  } else {
    vsf_interior(h, 2);
    vsf_style(h, WORD(pattern));
    vsf_color(h, WORD(colour));
  }
  bar(h, r.g_x, r.g_y, r.g_x + r.g_w - 1, r.g_y + r.g_h - 1);
}

// A monochrome bitmap of host words (bit 15 leftmost) blitted with its 1 bits
// in `colour` and its 0 bits left alone.
void blit(WORD h, WORD* bits, int words_wide, int rows, int sx, int sy, int w, int hgt, int x,
          int y, int colour) {
  if (!bits || words_wide <= 0 || rows <= 0 || w <= 0 || hgt <= 0) return;
  MFDB source{bits, WORD(words_wide * 16), WORD(rows), WORD(words_wide), 0, 1, 0, 0, 0};
  MFDB screen{};
  WORD pxy[8] = {WORD(sx), WORD(sy), WORD(sx + w - 1), WORD(sy + hgt - 1),
                 WORD(x),  WORD(y),  WORD(x + w - 1),  WORD(y + hgt - 1)};
  WORD colours[2] = {WORD(colour), 0};
  vrt_cpyfm(h, kTransparent, pxy, &source, &screen, colours);
}

struct Font {
  int cell_w, cell_h;  // the cells text is laid out in
  int advance;         // how far the workstation's font moves a character
  bool later = false;  // codes 1, 2 and 7 in the later desktop's pictures
};

// `later` for the trees drawn in the later desktop's look: its pictures for
// a few codes (later_glyphs.h) take the place of the system font's.
Font select_font(WORD h, bool small, bool later = false) {
  const Metrics& m = metrics();
  WORD cw, ch, cellw, cellh;
  // The system font in the cells of the screen (8x16, 8x14 or 8x8, asked for
  // by its character height). The small font is GEM's 6x6 one; the height
  // asked for picks it where the workstation has it, else its smallest size,
  // which is then set at 6-pixel steps.
  int height = small ? 4 : m.char_h >= 16 ? 13 : m.char_h >= 14 ? 11 : 6;
  vst_font(h, 1);
  vst_height(h, WORD(height), &cw, &ch, &cellw, &cellh);
  vst_effects(h, 0);
  vst_rotation(h, 0);
  WORD hout, vout;
  vst_alignment(h, 0, 5, &hout, &vout);  // x left, y the top of the cell
  if (small) return Font{m.small_w, m.small_h, cellw > 0 ? cellw : m.small_w};
  return Font{m.char_w, m.char_h, cellw > 0 ? cellw : m.char_w, later};
}

// The later picture of `g` in the cell at (x, y), its set pixels in `colour`.
void later_glyph_at(WORD h, const Font& f, const LaterGlyph& g, int x, int y, int colour) {
  WORD bits[16] = {};
  for (int r = 0; r < f.cell_h; ++r) {
    const char* row = f.cell_h == 8 ? g.rows8[r] : g.rows16[f.cell_h == 14 ? r + 1 : r];
    for (int c = 0; c < 8; ++c)
      if (row[c] == '#') bits[r] = WORD(bits[r] | (0x8000 >> c));
  }
  blit(h, bits, 1, f.cell_h, 0, 0, 8, f.cell_h, x, y, colour);
}

// The string in the font's cells from (x, y), the top of the cell.
void font_text(WORD h, const Font& f, int x, int y, const std::string& s, int colour, bool replace) {
  vswr_mode(h, replace ? kReplace : kTransparent);
  vst_color(h, WORD(colour));
  if (f.advance == f.cell_w) {
    v_gtext(h, WORD(x), WORD(y), s.c_str());
    return;
  }
  if (replace) {  // the background of the whole run, as one text would have it
    vsf_interior(h, 1);
    vsf_color(h, 0);
    bar(h, x, y, x + int(s.size()) * f.cell_w - 1, y + f.cell_h - 1);
    vswr_mode(h, kTransparent);
  }
  char one[2] = {0, 0};
  for (size_t i = 0; i < s.size(); ++i) {
    one[0] = s[i];
    v_gtext(h, WORD(x + int(i) * f.cell_w), WORD(y), one);
  }
}

void text(WORD h, const Font& f, int x, int y, const std::string& s, int colour, bool replace) {
  if (s.empty()) return;
  if (!f.later || f.cell_w != 8 || (f.cell_h != 16 && f.cell_h != 14 && f.cell_h != 8)) {
    font_text(h, f, x, y, s, colour, replace);
    return;
  }
  // The later pictures are drawn over a space in their cell, which in
  // replace mode gives the cell its background as the character would.
  std::string spaced = s;
  for (char& c : spaced)
    if (later_glyph(static_cast<unsigned char>(c))) c = ' ';
  font_text(h, f, x, y, spaced, colour, replace);
  for (size_t i = 0; i < s.size(); ++i)
    if (const LaterGlyph* g = later_glyph(static_cast<unsigned char>(s[i])))
      later_glyph_at(h, f, *g, x + int(i) * f.cell_w, y, colour);
}

GRECT inner_rect(const GRECT& r, int thickness) {
  return thickness > 0 ? rect_grow(r, -thickness) : r;
}

// A TEDINFO's text in its font and justification, centred vertically in r,
// cut to the whole characters that fit; nothing when r is lower than a
// character.
void tedinfo_text(WORD h, const OBJECT* tree, int object, const GRECT& r, const TEDINFO* ted,
                  const std::string& s, int colour, bool replace, bool later) {
  Font f = select_font(h, ted->te_font == SMALL, later);
  if (r.g_h < f.cell_h || r.g_w <= 0) return;
  size_t fit = size_t(r.g_w / f.cell_w);
  std::string shown = s.substr(std::min(s.size(), field_shown_from(tree, object, fit)), fit);
  int width = int(shown.size()) * f.cell_w;
  int x = r.g_x;
  if (ted->te_just == TE_RIGHT) x = r.g_x + r.g_w - width;
  else if (ted->te_just == TE_CNTR) x = r.g_x + (r.g_w - width + 1) / 2;
  int y = r.g_y + (r.g_h - f.cell_h + 1) / 2;
  text(h, f, x, y, shown, colour, replace);
}

void draw_icon(WORD h, const OBJECT& o, const ICONBLK* ib, int x, int y) {
  int fg = icon_foreground(UWORD(ib->ib_char)), bg = icon_background(UWORD(ib->ib_char));
  if (o.ob_state & SELECTED) std::swap(fg, bg);
  int words = (ib->ib_wicon + 15) / 16;
  int ix = x + ib->ib_xicon, iy = y + ib->ib_yicon;
  blit(h, ib->ib_pmask, words, ib->ib_hicon, 0, 0, ib->ib_wicon, ib->ib_hicon, ix, iy, bg);
  std::string label = ib->ib_ptext ? ib->ib_ptext : "";
  GRECT tr{WORD(x + ib->ib_xtext), WORD(y + ib->ib_ytext), ib->ib_wtext, ib->ib_htext};
  if (!label.empty()) {
    solid(h, bg, kReplace);
    bar(h, tr.g_x, tr.g_y, tr.g_x + tr.g_w - 1, tr.g_y + tr.g_h - 1);
  }
  blit(h, ib->ib_pdata, words, ib->ib_hicon, 0, 0, ib->ib_wicon, ib->ib_hicon, ix, iy, fg);
  Font f = select_font(h, true);
  char c = icon_character(UWORD(ib->ib_char));
  if (c) text(h, f, ix + ib->ib_xchar, iy + ib->ib_ychar, std::string(1, c), fg, false);
  if (!label.empty()) {
    int width = int(label.size()) * f.cell_w;
    text(h, f, tr.g_x + (tr.g_w - width) / 2, tr.g_y + (tr.g_h - f.cell_h) / 2, label, fg, false);
  }
}

// The check mark: the system font's character 8, black, at the top left of
// r, two pixels in.
void check_mark(WORD h, const GRECT& r) {
  Font f = select_font(h, false);
  text(h, f, r.g_x + 2, r.g_y, std::string(1, '\x08'), 1, false);
}

// The later desktop's look (see format/rsc/extended_look.h).
constexpr int kWhite = 0, kBlack = 1, kRed = 2, kGreen = 3, kLightGrey = 8, kDarkGrey = 9, kLightRed = 10,
              kLightGreen = 11, kLightCyan = 13;  // 13 is olive on this screen

// A text with its hot-key marker: the first "_" before a character is not
// shown, and that character is underlined.
struct HotKey {
  std::string shown;
  int index = -1;  // of the underlined character in `shown`
};

HotKey hot_key(const std::string& s) {
  HotKey k;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '_' && k.index < 0 && i + 1 < s.size()) {
      k.index = int(k.shown.size());
      continue;
    }
    k.shown += s[i];
  }
  return k;
}

// The text at (x, y) with its hot-key letter underlined on the bottom row of
// its cell: in red, or in the text's colour when the object is disabled
// (m_desktop_menu_File: the greyed Open, Show contents, Info/Rename and
// Format have their underline greyed black like their letters).
void hot_key_text(WORD h, const Font& f, int x, int y, const HotKey& k, int colour, bool disabled) {
  text(h, f, x, y, k.shown, colour, false);
  if (k.index < 0) return;
  solid(h, disabled ? colour : kRed, kReplace);
  const int left = x + k.index * f.cell_w;
  bar(h, left, y + f.cell_h - 1, left + f.cell_w - 1, y + f.cell_h - 1);
}

// A raised (or, `pressed`, sunken) 3D box as the later desktop draws it
// (the buttons and dialogs of d1, d8, the scroll arrows of d8 and b2): a
// one-pixel edge in `border` without its four corner pixels, where what lies
// beneath shows; `bevel` rings inside it, each white along its top and left
// and dark grey along its bottom and right up to the pixel before the far
// corner, the bottom right corner pixel white; one pixel more at each inner
// corner, white at the top left and dark grey at the other three; and a
// light grey face.
void raised(WORD h, const GRECT& r, int bevel, int border, bool pressed) {
  const int x0 = r.g_x, y0 = r.g_y, x1 = r.g_x + r.g_w - 1, y1 = r.g_y + r.g_h - 1;
  if (x1 < x0 || y1 < y0) return;
  if (x1 - x0 < 2 || y1 - y0 < 2) {  // no room for a face
    solid(h, border, kReplace);
    bar(h, x0, y0, x1, y1);
    return;
  }
  solid(h, kLightGrey, kReplace);
  bar(h, x0 + 1, y0 + 1, x1 - 1, y1 - 1);
  const int light = pressed ? kDarkGrey : kWhite, dark = pressed ? kWhite : kDarkGrey;
  auto dot = [&](int x, int y, int colour) {
    solid(h, colour, kReplace);
    bar(h, x, y, x, y);
  };
  int i = 1;
  for (; i <= bevel && x0 + i < x1 - i && y0 + i < y1 - i; ++i) {
    solid(h, light, kReplace);
    bar(h, x0 + i, y0 + i, x1 - i - 1, y0 + i);
    bar(h, x0 + i, y0 + i, x0 + i, y1 - i - 1);
    solid(h, dark, kReplace);
    bar(h, x0 + i, y1 - i, x1 - i - 1, y1 - i);
    bar(h, x1 - i, y0 + i, x1 - i, y1 - i - 1);
    dot(x1 - i, y1 - i, light);
  }
  if (x0 + i < x1 - i && y0 + i < y1 - i) {
    dot(x0 + i, y0 + i, light);
    dot(x1 - i, y0 + i, dark);
    dot(x0 + i, y1 - i, dark);
    dot(x1 - i, y1 - i, dark);
  }
  solid(h, border, kReplace);
  bar(h, x0 + 1, y0, x1 - 1, y0);
  bar(h, x0 + 1, y1, x1 - 1, y1);
  bar(h, x0, y0 + 1, x0, y1 - 1);
  bar(h, x1, y0 + 1, x1, y1 - 1);
}

// A small picture: one string per row, '#' black, 'o' green, '+' light
// green, 'd' dark grey, 'w' white, anything else left alone.
void picture(WORD h, int x, int y, const char* const* rows, int count) {
  for (int r = 0; r < count; ++r)
    for (int c = 0; rows[r][c]; ++c) {
      const char p = rows[r][c];
      const int colour = p == '#'   ? kBlack
                         : p == 'o' ? kGreen
                         : p == '+' ? kLightGreen
                         : p == 'd' ? kDarkGrey
                         : p == 'w' ? kWhite
                                    : -1;
      if (colour < 0) continue;
      solid(h, colour, kReplace);
      bar(h, x + c, y + r, x + c, y + r);
    }
}

// The round radio button of 10 x 10 pixels, as the later desktop draws it.
void radio_ring(WORD h, int x, int y, bool selected) {
  static const char* const kOff[] = {"   ####   ", " ###  ### ", " #      # ", "##      ##", "#        #",
                                     "#        #", "##      ##", " #      # ", " ###  ### ", "   ####   "};
  static const char* const kOn[] = {"   ####   ", " ##oooo## ", " #o++++o# ", "#o++++++o#", "#o++++++o#",
                                    "#o++++++o#", "#o++++++o#", " #o++++o# ", " ##oooo## ", "   ####   "};
  picture(h, x, y, selected ? kOn : kOff, 10);
}

// The check box: a 12 x 12 square, with a green tick when selected.
void check_box(WORD h, int x, int y, bool selected) {
  solid(h, kWhite, kReplace);
  bar(h, x + 1, y + 1, x + 10, y + 10);
  frame(h, GRECT{WORD(x), WORD(y), 12, 12}, 1, kBlack);
  if (!selected) return;
  static const char* const kTick[] = {"             ", "            o", "           oo", "     o    oo ",
                                      "    oo   oo  ", "    oo  oo   ", "    oo oo    ", "    oooo     ",
                                      "     oo      "};
  picture(h, x, y, kTick, 9);
}

// A string of dashes alone (spaces around them allowed).
bool is_separator(const char* s) {
  if (!s) return false;
  bool dash = false;
  for (; *s; ++s) {
    if (*s == '-') dash = true;
    else if (*s != ' ') return false;
  }
  return dash;
}

// Draws an object in the later look when that look changes it; false when
// the classic drawing stands (then hot keys are still taken care of).
bool draw_later(WORD h, OBJECT& o, int type, const GRECT& r, Colours& c, int thickness, UWORD& states) {
  const bool selected = (states & SELECTED) != 0;
  const bool disabled = (states & DISABLED) != 0;
  if (is_indicator(o) && (type == G_BUTTON || type == G_BOXCHAR)) {
    const bool radio = type == G_BUTTON && (o.ob_flags & RBUTTON);
    if (radio)
      radio_ring(h, r.g_x + 3, r.g_y + (r.g_h - 10) / 2, selected);
    else
      check_box(h, r.g_x + 2, r.g_y + (r.g_h - 10) / 2, selected);
    if (type == G_BUTTON) {
      if (const char* label = static_cast<const char*>(object_spec(&o))) {
        Font f = select_font(h, false, true);
        HotKey k = hot_key(label);
        const int width = int(k.shown.size()) * f.cell_w;
        hot_key_text(h, f, r.g_x + (r.g_w - width) / 2, r.g_y + (r.g_h - f.cell_h) / 2, k, kBlack, disabled);
      }
    }
    states &= UWORD(~SELECTED);  // shown by the ring or the tick
    return true;
  }
  if (type == G_BUTTON) {
    const bool is_default = (o.ob_flags & DEFAULT) != 0;
    // The raised button reaches a pixel past its rectangle at the sides and
    // two below (a default one a pixel more all round), as the desktop's
    // buttons do (d1: Cancel's edge on rows y and y + h + 1, OK's on y - 1
    // and y + h + 2).
    const GRECT face = is_default ? GRECT{WORD(r.g_x - 2), WORD(r.g_y - 1), WORD(r.g_w + 4), WORD(r.g_h + 4)}
                                  : GRECT{WORD(r.g_x - 1), r.g_y, WORD(r.g_w + 2), WORD(r.g_h + 2)};
    raised(h, face, is_default ? 2 : 1, kBlack, selected);
    if (is_default) {
      // A dotted frame two pixels wide, a pixel clear of the edge.
      vswr_mode(h, kTransparent);
      vsf_interior(h, 2);
      vsf_style(h, 4);
      vsf_color(h, kBlack);
      const GRECT d = rect_grow(face, 3);
      const int x0 = d.g_x, y0 = d.g_y, x1 = d.g_x + d.g_w - 1, y1 = d.g_y + d.g_h - 1;
      bar(h, x0, y0, x1, y0 + 1);
      bar(h, x0, y1 - 1, x1, y1);
      bar(h, x0, y0 + 2, x0 + 1, y1 - 2);
      bar(h, x1 - 1, y0 + 2, x1, y1 - 2);
    }
    if (const char* label = static_cast<const char*>(object_spec(&o))) {
      Font f = select_font(h, false, true);
      HotKey k = hot_key(label);
      const int width = int(k.shown.size()) * f.cell_w;
      hot_key_text(h, f, r.g_x + (r.g_w - width) / 2, r.g_y + (r.g_h - f.cell_h) / 2, k, kBlack, disabled);
    }
    if (is_default && r.g_w >= 40) {
      // The Return key's arrow, etched at the right end (d1, d2, d10).
      static const char* const kReturn[] = {"           ddddw", "      dw   d   w", "    dd w   d   w",
                                            "  dd   wdddd   w", "dd             w", "ww             w",
                                            "  ww   wwwwwwwww", "    ww w        ", "      ww        "};
      picture(h, r.g_x + r.g_w - 18, r.g_y + (r.g_h - 8) / 2, kReturn, 9);
    }
    states &= UWORD(~SELECTED);  // shown pressed
    return true;
  }
  if ((type == G_BOX || type == G_BOXCHAR) && is_3d_box(o)) {
    raised(h, r, std::max(1, thickness < 0 ? -thickness : thickness), c.border, selected);
    if (type == G_BOXCHAR) {
      char ch = box_spec_character(uint32_t(intptr_t(object_spec(&o))));
      Font f = select_font(h, false, true);
      if (ch)
        text(h, f, r.g_x + (r.g_w - f.cell_w + 1) / 2, r.g_y + (r.g_h - f.cell_h + 1) / 2, std::string(1, ch),
             c.text, false);
    }
    states &= UWORD(~SELECTED);
    return true;
  }
  if (type == G_BOX && (o.ob_flags & kFlag3DBackground)) {
    // A background (list boxes, slider tracks): d8 shows the list box
    // (fill colour 10) as a 50 % dither of olive on light grey and the
    // slider track (fill colour 9) as one of light grey on white, the set
    // pixels those of pattern 4 whatever the colour word's pattern; any
    // other fill colour, which no screen shows, is flat light grey.
    const GRECT face = inner_rect(r, thickness);
    if (c.fill == kLightRed) {
      fill(h, face, 7, kLightGrey);
      vswr_mode(h, kTransparent);
      vsf_interior(h, 2);
      vsf_style(h, 4);
      vsf_color(h, kLightCyan);
      bar(h, face.g_x, face.g_y, face.g_x + face.g_w - 1, face.g_y + face.g_h - 1);
    } else if (c.fill == kDarkGrey) {
      fill(h, face, 4, kLightGrey);
    } else {
      fill(h, face, 7, kLightGrey);
    }
    frame(h, r, thickness, c.border);
    return true;
  }
  if ((type == G_BOXTEXT || type == G_FBOXTEXT) && (o.ob_flags & kFlag3DBackground)) {
    // The title bar of a list (d8's "Paint", b2's "*.GEM"): solid light red
    // whatever the pattern of its colour word; its text and border as they are.
    c.pattern = 7;
    c.fill = kLightRed;
    return false;
  }
  if (type == G_STRING && disabled && is_separator(static_cast<const char*>(object_spec(&o)))) {
    // A disabled line of dashes, the separator of a menu: a black band along
    // the bottom quarter of the cell, greyed as disabled text is
    // (m_desktop_menu_File: rows 12 to 15 of the 16, across the whole item,
    // every other pixel black).
    Font f = select_font(h, false, true);
    const int top = r.g_y + (r.g_h - f.cell_h) / 2, rows = std::max(1, f.cell_h / 4);
    solid(h, kBlack, kReplace);
    bar(h, r.g_x, top + f.cell_h - rows, r.g_x + r.g_w - 1, top + f.cell_h - 1);
    return true;
  }
  if (type == G_STRING || type == G_TITLE) {
    if (const char* s = static_cast<const char*>(object_spec(&o))) {
      Font f = select_font(h, false, true);
      hot_key_text(h, f, r.g_x, r.g_y + (r.g_h - f.cell_h) / 2, hot_key(s), kBlack, disabled);
    }
    return true;
  }
  return false;
}

}  // namespace

void invert_object(OBJECT* tree, int object, int x, int y) {
  WORD h = vdi_handle();
  if (!h) return;
  const OBJECT& o = tree[object];
  GRECT r{WORD(x), WORD(y), o.ob_width, o.ob_height};
  GRECT in = inner_rect(r, object_thickness(&o));
  vsf_perimeter(h, 0);
  solid(h, 1, kXor);
  bar(h, in.g_x, in.g_y, in.g_x + in.g_w - 1, in.g_y + in.g_h - 1);
}

void draw_object(OBJECT* tree, int object, int x, int y, const GRECT& clip) {
  WORD h = vdi_handle();
  if (!h) return;
  OBJECT& o = tree[object];
  int type = o.ob_type & 0xFF;
  GRECT r{WORD(x), WORD(y), o.ob_width, o.ob_height};
  int thickness = object_thickness(&o);
  Colours c = split_colour_word(object_colour_word(&o));
  GRECT in = inner_rect(r, thickness);
  void* spec = object_spec(&o);
  UWORD states = o.ob_state;
  vsf_perimeter(h, 0);

  const bool later = look_extended(tree);
  if (later && draw_later(h, o, type, r, c, thickness, states)) {
    // Only the states the later look does not show itself remain.
    type = -1;
  }
  switch (type) {
    case -1:
      break;
    case G_BOX:
    case G_BOXCHAR:
      fill(h, in, c.pattern, c.fill);
      if (type == G_BOXCHAR) {
        char ch = box_spec_character(uint32_t(intptr_t(spec)));
        Font f = select_font(h, false, later);
        if (ch)
          text(h, f, in.g_x + (in.g_w - f.cell_w + 1) / 2, in.g_y + (in.g_h - f.cell_h + 1) / 2,
               std::string(1, ch), c.text, c.replace_text);
      }
      frame(h, r, thickness, c.border);
      break;
    case G_IBOX:
      frame(h, r, thickness, c.border);
      break;
    case G_TEXT:
    case G_FTEXT:
    case G_BOXTEXT:
    case G_FBOXTEXT: {
      const TEDINFO* ted = static_cast<const TEDINFO*>(spec);
      bool boxed = type == G_BOXTEXT || type == G_FBOXTEXT;
      if (boxed) fill(h, in, c.pattern, c.fill);
      if (ted) {
        std::string s = (type == G_FTEXT || type == G_FBOXTEXT)
                            ? formatted_text(ted)
                            : std::string(ted->te_ptext ? ted->te_ptext : "");
        // Centred in the whole object: a one-line box with a border inside
        // still shows its text.
        tedinfo_text(h, tree, object, r, ted, s, c.text, c.replace_text, later);
      }
      if (boxed) frame(h, r, thickness, c.border);
      break;
    }
    case G_IMAGE: {
      const BITBLK* bb = static_cast<const BITBLK*>(spec);
      if (bb) {
        int words = bb->bi_wb / 2;
        blit(h, bb->bi_pdata, words, bb->bi_hl, bb->bi_x, bb->bi_y, words * 16 - bb->bi_x,
             bb->bi_hl - bb->bi_y, x, y, bb->bi_color);
      }
      break;
    }
    case G_ICON:
      if (spec) draw_icon(h, o, static_cast<const ICONBLK*>(spec), x, y);
      states &= UWORD(~SELECTED);  // a selected icon swaps its colours instead
      break;
    case G_USERDEF: {
      const USERBLK* ub = static_cast<const USERBLK*>(spec);
      states = 0;
      if (ub && ub->ub_code) {
        PARMBLK parm{tree, WORD(object), WORD(o.ob_state), WORD(o.ob_state), WORD(x), WORD(y),
                     o.ob_width, o.ob_height, clip.g_x, clip.g_y, clip.g_w, clip.g_h, ub->ub_parm};
        states = UWORD(ub->ub_code(&parm));
        set_clip(&clip);  // the routine may have drawn with clipping of its own
      }
      break;
    }
    case G_BUTTON: {
      fill(h, r, 0, 0);
      frame(h, r, thickness, 1);
      const char* label = static_cast<const char*>(spec);
      if (label) {
        Font f = select_font(h, false, later);
        std::string s = label;
        int width = int(s.size()) * f.cell_w;
        text(h, f, r.g_x + (r.g_w - width) / 2, r.g_y + (r.g_h - f.cell_h) / 2, s, 1, false);
      }
      break;
    }
    case G_STRING:
    case G_TITLE: {
      const char* s = static_cast<const char*>(spec);
      if (s) {
        Font f = select_font(h, false, later);
        text(h, f, r.g_x, r.g_y + (r.g_h - f.cell_h) / 2, s, 1, false);
      }
      break;
    }
    default:
      return;  // unknown types draw nothing
  }

  // The states, in GEM's order.
  int a = thickness < 0 ? -thickness : thickness;
  GRECT outer = thickness < 0 ? rect_grow(r, a) : r;
  if (states & OUTLINED) {
    frame(h, rect_grow(r, 3), 1, 1);
    frame(h, rect_grow(r, 2), 2, 0);
  }
  if ((states & SHADOWED) && thickness != 0) {
    int border = type == G_BUTTON ? 1 : c.border;
    int left = outer.g_x, top = outer.g_y;
    int right = outer.g_x + outer.g_w - 1, bottom = outer.g_y + outer.g_h - 1;
    solid(h, border, kReplace);
    bar(h, left + a, bottom + 1, right, bottom + 2 * a);
    bar(h, right + 1, top + a, right + 2 * a, bottom + 2 * a);
  }
  if (states & CHECKED) check_mark(h, in);
  if (states & CROSSED) {
    vswr_mode(h, kTransparent);
    vsl_type(h, 1);
    vsl_width(h, 1);
    vsl_color(h, 0);
    int x0 = in.g_x, y0 = in.g_y, x1 = in.g_x + in.g_w - 1, y1 = in.g_y + in.g_h - 1;
    WORD down[4] = {WORD(x0), WORD(y0), WORD(x1), WORD(y1)};
    WORD up[4] = {WORD(x0), WORD(y1), WORD(x1), WORD(y0)};
    v_pline(h, 2, down);
    v_pline(h, 2, up);
  }
  if (states & DISABLED) {
    vswr_mode(h, kTransparent);
    vsf_interior(h, 2);
    vsf_style(h, 4);
    vsf_color(h, 0);
    bar(h, in.g_x, in.g_y, in.g_x + in.g_w - 1, in.g_y + in.g_h - 1);
  }
  if (states & SELECTED) invert_object(tree, object, x, y);
  vswr_mode(h, kReplace);
}

}  // namespace gemrt::aes
