// The VDI's graphics through the published bindings, on a headless screen:
// pixels of small cases worked out by hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/font.h"
#include "runtime/vdi/calls.h"
#include "runtime/vdi/dispatch.h"
#include "tests/support/test_files.h"
#include "vdi.h"

namespace {

constexpr int kWhite = 0, kBlack = 1, kRed = 2, kBlue = 4, kLightCyan = 13;

class Vdi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (gemrt::screen_ready()) return;
    gemrt::RuntimeConfig config;
    config.display = gemrt::RuntimeConfig::Display::Headless;
    std::string error;
    ASSERT_TRUE(gemrt::runtime_open(config, &error)) << error;
  }

  void SetUp() override {
    WORD work_in[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    handle = gemrt::vdi_physical_handle();
    v_opnvwk(work_in, &handle, work_out);
    ASSERT_GT(handle, 0);
    v_clrwk(handle);
  }
  void TearDown() override { v_clsvwk(handle); }

  int at(int x, int y) {
    WORD pel = -1, index = -1;
    v_get_pixel(handle, static_cast<WORD>(x), static_cast<WORD>(y), &pel, &index);
    return index;
  }
  // One row of pixels as text: '#' black, '.' white, else the index in hex.
  std::string row(int x0, int x1, int y) {
    std::string s;
    for (int x = x0; x <= x1; ++x) {
      int c = at(x, y);
      s += c == kBlack ? '#' : c == kWhite ? '.' : "0123456789ABCDEF"[c & 15];
    }
    return s;
  }
  void solid(int colour) {
    vsf_interior(handle, 1);
    vsf_color(handle, static_cast<WORD>(colour));
  }
  void box(int x0, int y0, int x1, int y1) {
    WORD pxy[4] = {static_cast<WORD>(x0), static_cast<WORD>(y0), static_cast<WORD>(x1),
                   static_cast<WORD>(y1)};
    vr_recfl(handle, pxy);
  }
  int count(int colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += at(x, y) == colour;
    return n;
  }

  // A call without a binding: returns contrl, intout and ptsout.
  struct Raw {
    WORD contrl[12] = {}, intout[64] = {}, ptsout[16] = {};
  };
  Raw raw(int opcode, std::vector<WORD> intin = {}, std::vector<WORD> ptsin = {}) {
    Raw r;
    r.contrl[0] = static_cast<WORD>(opcode);
    r.contrl[1] = static_cast<WORD>(ptsin.size() / 2);
    r.contrl[3] = static_cast<WORD>(intin.size());
    r.contrl[6] = handle;
    intin.resize(16);
    ptsin.resize(16);
    gemrt::vdi_dispatch({r.contrl, intin.data(), ptsin.data(), r.intout, r.ptsout});
    return r;
  }

  WORD handle = 0;
  WORD work_out[57] = {};
};

// Every word the open call reports for the 640x480 16-colour screen. The
// pixel size (3, 4), the faces (10), the palette (39) and the continuous
// character heights (5) are this screen's own; the rest is GEM's table.
TEST_F(Vdi, OpenTableWordByWord) {
  constexpr int kOwn = 99999;  // this screen's own value, not checked here
  const int expected[57] = {
      639, 479, 0, kOwn, kOwn, 0, 7, 0, 6, 8, kOwn, 24, 12, 16, 10,   // 0-14
      1, 2, 3, 4, 5, 6, 7, 8, 9, 10,                          // 15-24 GDPs
      3, 0, 3, 3, 3, 0, 3, 0, 3, 2,                           // 25-34 their attributes
      1, 1, 1, 0, 0, 2, 1, 1, 1, 2,                           // 35-44
      5, 4, 7, 13, 1, 0, 40, 0, 15, 11, 120, 88};             // 45-56
  for (int i = 0; i < 57; ++i) {
    if (expected[i] != kOwn) {
      EXPECT_EQ(work_out[i], expected[i]) << "word " << i;
    }
  }
  // The faces are those vst_font can select: the system face and the
  // outline faces found on this machine.
  EXPECT_EQ(work_out[10], gemrt::text_face_count());
  WORD again[57];
  vq_extnd(handle, 0, again);
  for (int i = 0; i < 57; ++i) EXPECT_EQ(again[i], work_out[i]) << "word " << i;

  // The extended inquiry, clipping off then on.
  // Background colours (1), speed (6) and mouse buttons (16) are this
  // screen's own.
  const int extended[20] = {4, kOwn, 0x1F, 0, 4, 0, kOwn, 1, 1, 4, 2, 1, 0, 0, -1, -1, kOwn, 0, 0, 0};
  WORD ext[57];
  vq_extnd(handle, 1, ext);
  for (int i = 0; i < 20; ++i) {
    if (extended[i] != kOwn) {
      EXPECT_EQ(ext[i], extended[i]) << "word " << i;
    }
  }
  for (int i = 20; i < 45; ++i) EXPECT_EQ(ext[i], 0) << "word " << i;
  WORD clip[4] = {30, 20, 10, 40};
  vs_clip(handle, 1, clip);
  vq_extnd(handle, 1, ext);
  EXPECT_EQ(ext[19], 1);
  EXPECT_EQ(ext[45], 10);
  EXPECT_EQ(ext[46], 20);
  EXPECT_EQ(ext[47], 30);
  EXPECT_EQ(ext[48], 40);
  for (int i = 49; i < 57; ++i) EXPECT_EQ(ext[i], 0) << "word " << i;
  vs_clip(handle, 0, clip);

  // The counts the VDI writes back.
  Raw r = raw(102, {1});
  EXPECT_EQ(r.contrl[2], 6);
  EXPECT_EQ(r.contrl[4], 45);
}

// What open leaves set: GEM's defaults, with work_in's choices checked
// (an unknown choice gets the default, an unknown colour black).
TEST_F(Vdi, DefaultsAfterOpen) {
  Raw l = raw(35), m = raw(36), f = raw(37);
  const int line[5] = {1, 1, 1, 0, 0};  // type, colour, mode, begin and end squared
  for (int i = 0; i < 5; ++i) EXPECT_EQ(l.intout[i], line[i]) << "line word " << i;
  EXPECT_EQ(l.ptsout[0], 1);
  EXPECT_EQ(l.contrl[2], 1);
  EXPECT_EQ(l.contrl[4], 5);
  EXPECT_EQ(m.ptsout[0], 15);  // nominal marker size
  EXPECT_EQ(m.ptsout[1], 11);
  EXPECT_EQ(m.contrl[2], 1);
  EXPECT_EQ(m.contrl[4], 3);
  EXPECT_EQ(f.intout[3], 1);  // replace mode
  EXPECT_EQ(f.intout[4], 1);  // perimeter on
  EXPECT_EQ(f.contrl[4], 5);

  v_clsvwk(handle);
  WORD work_in[11] = {1, 9, 77, 0, 16, 1, 3, 5, 30, -1, 2};
  v_opnvwk(work_in, &handle, work_out);
  ASSERT_GT(handle, 0);
  l = raw(35);
  m = raw(36);
  f = raw(37);
  EXPECT_EQ(l.intout[0], 1);   // line type 9: solid
  EXPECT_EQ(l.intout[1], 1);   // colour 77: black
  EXPECT_EQ(m.intout[0], 3);   // marker 0: asterisk
  EXPECT_EQ(m.intout[1], 1);   // colour 16 is not on a 16-colour screen
  EXPECT_EQ(f.intout[0], 0);   // interior 5: hollow
  EXPECT_EQ(f.intout[1], 1);
  EXPECT_EQ(f.intout[2], 1);   // style 30: 1
  WORD attrib[10];
  vqt_attributes(handle, attrib);
  EXPECT_EQ(attrib[1], 3);     // text colour as asked
  EXPECT_EQ(attrib[2], 0);
  EXPECT_EQ(attrib[3], 0);
  EXPECT_EQ(attrib[4], 0);
  EXPECT_EQ(attrib[5], 1);
  // The user fill pattern starts solid.
  vsf_interior(handle, 4);
  vsf_color(handle, kBlack);
  box(0, 0, 15, 15);
  EXPECT_EQ(count(kBlack, 0, 0, 15, 15), 256);
}

TEST_F(Vdi, OpenReportsTheScreen) {
  EXPECT_EQ(work_out[0], 639);
  EXPECT_EQ(work_out[1], 479);
  EXPECT_EQ(work_out[3], work_out[4]);  // square pixels
  EXPECT_GT(work_out[3], 0);
  EXPECT_EQ(work_out[13], 16);
  EXPECT_EQ(work_out[45 + 6], 40);  // widest line
  WORD ext[57] = {};
  vq_extnd(handle, 1, ext);
  EXPECT_EQ(ext[4], 4);  // planes
  EXPECT_EQ(ext[9], 4);  // writing modes
  vq_extnd(handle, 0, ext);
  EXPECT_EQ(ext[0], 639);
  // A closed handle answers nothing and draws nothing.
  WORD closed = handle;
  v_clsvwk(closed);
  WORD pel = 7, index = 7;
  v_get_pixel(closed, 0, 0, &pel, &index);
  EXPECT_EQ(pel, 0);
  WORD work_in[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  v_opnvwk(work_in, &handle, work_out);
}

TEST_F(Vdi, AttributeCallsReturnWhatWasSelected) {
  EXPECT_EQ(vsl_width(handle, 4), 3);
  EXPECT_EQ(vsl_width(handle, 0), 1);
  EXPECT_EQ(vsl_width(handle, 100), 39);
  EXPECT_EQ(vsl_type(handle, 9), 1);
  EXPECT_EQ(vswr_mode(handle, 0), 1);
  EXPECT_EQ(vsm_type(handle, 0), 3);
  EXPECT_EQ(vsm_height(handle, 22), 22);
  EXPECT_EQ(vsf_interior(handle, 7), 0);
  vsf_interior(handle, 3);
  EXPECT_EQ(vsf_style(handle, 13), 1);  // only 12 hatches
  EXPECT_EQ(vsf_style(handle, 12), 12);
  vsf_interior(handle, 2);
  EXPECT_EQ(vsf_style(handle, 24), 24);
  EXPECT_EQ(vsf_style(handle, 25), 1);
  EXPECT_EQ(vsf_style(handle, 0), 1);
  // Colour indices the screen does not have select black.
  for (WORD (*call)(WORD, WORD) : {vsl_color, vsm_color, vsf_color, vst_color}) {
    EXPECT_EQ(call(handle, 15), 15);
    EXPECT_EQ(call(handle, 16), 1);
    EXPECT_EQ(call(handle, -1), 1);
  }
  EXPECT_EQ(vsm_height(handle, 1), 11);    // the smallest marker
  EXPECT_EQ(vsm_height(handle, 200), 88);  // the largest
  EXPECT_EQ(vswr_mode(handle, 5), 1);
  EXPECT_EQ(vsf_perimeter(handle, 7), 1);
  EXPECT_EQ(vsf_perimeter(handle, 0), 0);
}

// Every pattern and hatch, word by word, on a 16x16 box at the origin
// (patterns are anchored to the screen, so row y uses pattern row y).
TEST_F(Vdi, EveryPatternAndHatchBitmap) {
  struct Case {
    int interior, style;
    std::vector<uint16_t> rows;  // repeated down the 16 rows
  } cases[] = {
      {2, 1, {0x0000, 0x4444, 0x0000, 0x1111}},
      {2, 2, {0x0000, 0x5555, 0x0000, 0x5555}},
      {2, 3, {0x8888, 0x5555, 0x2222, 0x5555}},
      {2, 4, {0xAAAA, 0x5555, 0xAAAA, 0x5555}},
      {2, 5, {0xAAAA, 0xDDDD, 0xAAAA, 0x7777}},
      {2, 6, {0xAAAA, 0xFFFF, 0xAAAA, 0xFFFF}},
      {2, 7, {0xEEEE, 0xFFFF, 0xBBBB, 0xFFFF}},
      {2, 8, {0xFFFF}},
      {2, 9, {0xFFFF, 0x8080, 0x8080, 0x8080, 0xFFFF, 0x0808, 0x0808, 0x0808}},
      {2, 10, {0x2020, 0x4040, 0x8080, 0x4141, 0x2222, 0x1414, 0x0808, 0x1010}},
      {2, 11, {0x0000, 0x0000, 0x1010, 0x2828, 0x0000, 0x0000, 0x0101, 0x8282}},
      {2, 12, {0x0202, 0x0202, 0xAAAA, 0x5050, 0x2020, 0x2020, 0xAAAA, 0x0505}},
      {2, 13, {0x4040, 0x8080, 0x0000, 0x0808, 0x0404, 0x0202, 0x0000, 0x2020}},
      {2, 14, {0x6606, 0xC6C6, 0xD8D8, 0x1818, 0x8181, 0x8DB1, 0x0C33, 0x6000}},
      {2, 15, {0x0000, 0x0000, 0x0400, 0x0000, 0x0010, 0x0000, 0x8000, 0x0000}},
      {2, 16, {0xF8F8, 0x6C6C, 0xC6C6, 0x8F8F, 0x1F1F, 0x3636, 0x6363, 0xF1F1}},
      {2, 17, {0xAAAA, 0x0000, 0x8888, 0x1414, 0x2222, 0x4141, 0x8888, 0x0000}},
      {2, 18, {0x0808, 0x0000, 0xAAAA, 0x0000, 0x0808, 0x0000, 0x8888, 0x0000}},
      {2, 19, {0x7777, 0x9898, 0xF8F8, 0xF8F8, 0x7777, 0x8989, 0x8F8F, 0x8F8F}},
      {2, 20, {0x8080, 0x8080, 0x4141, 0x3E3E, 0x0808, 0x0808, 0x1414, 0xE3E3}},
      {2, 21, {0x8181, 0x4242, 0x2424, 0x1818, 0x0606, 0x0101, 0x8080, 0x8080}},
      {2, 22, {0xF0F0, 0xF0F0, 0xF0F0, 0xF0F0, 0x0F0F, 0x0F0F, 0x0F0F, 0x0F0F}},
      {2, 23, {0x0808, 0x1C1C, 0x3E3E, 0x7F7F, 0xFFFF, 0x7F7F, 0x3E3E, 0x1C1C}},
      {2, 24, {0x1111, 0x2222, 0x4444, 0xFFFF, 0x8888, 0x4444, 0x2222, 0xFFFF}},
      {3, 1, {0x0101, 0x0202, 0x0404, 0x0808, 0x1010, 0x2020, 0x4040, 0x8080}},
      {3, 2, {0x6060, 0xC0C0, 0x8181, 0x0303, 0x0606, 0x0C0C, 0x1818, 0x3030}},
      {3, 3, {0x4242, 0x8181, 0x8181, 0x4242, 0x2424, 0x1818, 0x1818, 0x2424}},
      {3, 4, {0x8080}},
      {3, 5, {0xFFFF, 0, 0, 0, 0, 0, 0, 0}},
      {3, 6, {0xFFFF, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080}},
      {3, 7, {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200,
              0x0400, 0x0800, 0x1000, 0x2000, 0x4000, 0x8000}},
      {3, 8, {0x8003, 0x0007, 0x000E, 0x001C, 0x0038, 0x0070, 0x00E0, 0x01C0, 0x0380, 0x0700,
              0x0E00, 0x1C00, 0x3800, 0x7000, 0xE000, 0xC001}},
      {3, 9, {0x8001, 0x4002, 0x2004, 0x1008, 0x0810, 0x0420, 0x0240, 0x0180, 0x0180, 0x0240,
              0x0420, 0x0810, 0x1008, 0x2004, 0x4002, 0x8001}},
      {3, 10, {0x8000}},
      {3, 11, {0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // A 16-pixel grid (m_drawplus_menu_Pattern), not hatch 6's 8 pixels.
      {3, 12, {0xFFFF, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000,
               0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000}},
      {1, 1, {0xFFFF}},
      {0, 1, {0x0000}},
  };
  vsf_color(handle, kBlack);
  vsf_perimeter(handle, 0);
  for (const Case& c : cases) {
    vsf_interior(handle, static_cast<WORD>(c.interior));
    vsf_style(handle, static_cast<WORD>(c.style));
    box(0, 0, 15, 15);
    for (int y = 0; y < 16; ++y) {
      uint16_t got = 0;
      for (int x = 0; x < 16; ++x)
        if (at(x, y) == kBlack) got |= static_cast<uint16_t>(0x8000 >> x);
      EXPECT_EQ(got, c.rows[y % c.rows.size()])
          << "interior " << c.interior << " style " << c.style << " row " << y;
    }
  }
}

// Each line style on a black ground: replace mode paints the gaps white.
TEST_F(Vdi, LineStylesInReplaceMode) {
  struct Case {
    int style;
    const char* pixels;  // 32 pixels from the first point
  } cases[] = {
      {1, "################################"},
      {2, "############....############...."},
      {3, "###.....###.....###.....###....."},
      {4, "#######...###...#######...###..."},
      {5, "########........########........"},
      {6, "####...##..##...####...##..##..."},
      {7, "#.#.#.#..#.#.#.##.#.#.#..#.#.#.#"},
  };
  solid(kBlack);
  box(0, 0, 63, 20);
  vsl_udsty(handle, static_cast<WORD>(0xAA55));
  vsl_color(handle, kBlack);
  for (const Case& c : cases) {
    vsl_type(handle, static_cast<WORD>(c.style));
    WORD pxy[4] = {3, 5, 40, 5};
    v_pline(handle, 2, pxy);
    EXPECT_EQ(row(3, 34, 5), c.pixels) << "style " << c.style;
  }
}

// The style pattern runs on across the vertices of one polyline.
TEST_F(Vdi, LineStyleCarriesOverVertices) {
  vsl_type(handle, 5);
  WORD pxy[6] = {0, 5, 5, 5, 20, 5};
  v_pline(handle, 3, pxy);
  // Bits 15..10 for the first segment; the second starts on the shared
  // vertex with bit 9 and goes on.
  EXPECT_EQ(row(0, 20, 5), "#######........######");
}

TEST_F(Vdi, LineEnds) {
  vsl_color(handle, kBlack);
  // Width 1 with an arrow at the end: tip on the end point, 8 pixels long,
  // 8 wide at its base.
  vsl_ends(handle, 0, 1);
  WORD line[4] = {2, 20, 40, 20};
  v_pline(handle, 2, line);
  EXPECT_EQ(at(40, 20), kBlack);
  EXPECT_EQ(at(32, 16), kBlack);
  EXPECT_EQ(at(32, 24), kBlack);
  EXPECT_EQ(at(32, 25), kWhite);
  EXPECT_EQ(at(31, 16), kWhite);
  EXPECT_EQ(at(36, 18), kBlack);
  EXPECT_EQ(at(36, 17), kWhite);
  EXPECT_EQ(at(2, 19), kWhite);  // the start has no arrow

  // Width 5: squared ends stop at the end points, round ends add a disc.
  vsl_width(handle, 5);
  vsl_ends(handle, 0, 0);
  WORD square[4] = {10, 50, 20, 50};
  v_pline(handle, 2, square);
  EXPECT_EQ(row(7, 23, 50), "...###########...");
  EXPECT_EQ(row(7, 23, 52), "...###########...");
  EXPECT_EQ(row(7, 23, 53), ".................");
  vsl_ends(handle, 2, 2);
  WORD round[4] = {10, 70, 20, 70};
  v_pline(handle, 2, round);
  // The pen is 7 across (width + 2) and 5 down.
  EXPECT_EQ(row(7, 23, 70), "#################");
  EXPECT_EQ(row(7, 23, 72), "...###########...");
}

// GEM's wide-line pen is (width + 1) / 2 pixels to each side across and
// width / 2 up and down through the pixel aspect: on g_CHARTS_ORGCHRT1_actual
// (square pixels) the lines of width 3, 5 and 11 draw vertical strokes 5, 7
// and 13 pixels wide and horizontal ones 3, 5 and 11 high.
TEST_F(Vdi, WideLinesHaveGemsPen) {
  vsl_color(handle, kBlack);
  const int cases[][3] = {{3, 5, 3}, {5, 7, 5}, {11, 13, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    v_clrwk(handle);
    vsl_width(handle, static_cast<WORD>(c[0]));
    WORD corner[6] = {100, 200, 100, 100, 300, 100};
    v_pline(handle, 3, corner);
    int across = 0, down = 0;
    for (int x = 80; x < 120; ++x) across += at(x, 150) == kBlack;
    for (int y = 80; y < 120; ++y) down += at(200, y) == kBlack;
    EXPECT_EQ(across, c[1]);
    EXPECT_EQ(down, c[2]);
  }
}

TEST(WideLinePen, HeightFollowsThePixelAspect) {
  // Pixels 169 by 372 micrometres (640x200 on a 4:3 screen): width 11 is
  // 6 each side across and 11 * 169 / 372 = 4 rows, 2 each side, down.
  gemrt::Workstation ws;
  ws.pixel_width_um = 169;
  ws.pixel_height_um = 372;
  ws.line_width = 11;
  const gemrt::LineStyle tall = gemrt::line_style_of(ws);
  EXPECT_EQ(tall.pen_x, 6);
  EXPECT_EQ(tall.pen_y, 2);
  ws.pixel_width_um = ws.pixel_height_um = 278;
  const gemrt::LineStyle square = gemrt::line_style_of(ws);
  EXPECT_EQ(square.pen_x, 6);
  EXPECT_EQ(square.pen_y, 5);
}

// Each shape at scale 1 and 2: its pixels and its extent.
TEST_F(Vdi, EveryMarkerShape) {
  struct Case {
    int type, pixels, width, height;
  } cases[] = {
      {1, 1, 1, 1},     // dot
      {2, 15, 9, 7},    // plus: 7 + 9 sharing the centre
      {3, 19, 7, 7},    // asterisk: three strokes of 7 through the centre
      {4, 28, 9, 7},    // square outline
      {5, 17, 9, 7},    // diagonal cross: two strokes of 9
      {6, 16, 9, 7},    // diamond: four edges of 5 sharing corners
  };
  vsm_color(handle, kBlack);
  WORD centre[2] = {40, 40};
  for (const Case& c : cases) {
    for (int scale : {1, 2}) {
      v_clrwk(handle);
      EXPECT_EQ(vsm_type(handle, static_cast<WORD>(c.type)), c.type);
      EXPECT_EQ(vsm_height(handle, static_cast<WORD>(11 * scale)), 11 * scale);
      v_pmarker(handle, 1, centre);
      int x0 = 99, x1 = -1, y0 = 99, y1 = -1;
      for (int y = 20; y <= 60; ++y)
        for (int x = 20; x <= 60; ++x)
          if (at(x, y) == kBlack) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      int s = c.type == 1 ? 1 : scale;  // dots are never scaled
      EXPECT_EQ(x1 - x0 + 1, s * (c.width - 1) + 1) << "type " << c.type << " scale " << scale;
      EXPECT_EQ(y1 - y0 + 1, s * (c.height - 1) + 1) << "type " << c.type << " scale " << scale;
      EXPECT_EQ((x0 + x1) / 2, 40);
      EXPECT_EQ((y0 + y1) / 2, 40);
      if (scale == 1) {
        EXPECT_EQ(count(kBlack, 20, 20, 60, 60), c.pixels) << "type " << c.type;
      }
    }
  }
}

TEST_F(Vdi, MarkersAreScaledPolylines) {
  vsm_color(handle, kBlack);
  vsm_type(handle, 2);  // plus, 9 by 7 at height 11
  WORD centre[2] = {20, 20};
  v_pmarker(handle, 1, centre);
  EXPECT_EQ(row(14, 26, 20), "..#########..");
  EXPECT_EQ(at(20, 17), kBlack);
  EXPECT_EQ(at(20, 23), kBlack);
  EXPECT_EQ(at(20, 24), kWhite);
  EXPECT_EQ(count(kBlack, 10, 10, 30, 30), 9 + 6);
  v_clrwk(handle);
  vsm_height(handle, 22);  // scale 2
  v_pmarker(handle, 1, centre);
  EXPECT_EQ(at(12, 20), kBlack);
  EXPECT_EQ(at(11, 20), kWhite);
  EXPECT_EQ(at(20, 14), kBlack);
}

TEST_F(Vdi, PatternAndHatchFillsAreAnchoredToTheScreen) {
  vsf_color(handle, kBlack);
  vsf_interior(handle, 2);
  vsf_style(handle, 4);  // 50 %: AAAA / 5555
  box(3, 1, 10, 2);
  EXPECT_EQ(row(0, 11, 1), "...#.#.#.#..");  // row 1 of the pattern: 5555
  EXPECT_EQ(row(0, 11, 2), "....#.#.#.#.");  // row 2: AAAA
  vsf_interior(handle, 3);
  vsf_style(handle, 5);  // a horizontal line every 8 rows
  box(0, 20, 3, 40);
  for (int y = 20; y <= 40; ++y) EXPECT_EQ(at(1, y), y % 8 == 0 ? kBlack : kWhite) << y;
  // The user pattern.
  WORD pattern[16];
  for (int i = 0; i < 16; ++i) pattern[i] = static_cast<WORD>(i == 0 ? 0xF000 : 0);
  vsf_udpat(handle, pattern, 1);
  vsf_interior(handle, 4);
  box(32, 48, 63, 48);
  EXPECT_EQ(row(32, 63, 48), "####............####............");
  // Four planes give pixel values: planes 0 and 1 set is pixel 3, which
  // the 16-colour pens give to yellow (index 6).
  WORD planes[64] = {};
  planes[0] = static_cast<WORD>(0x8000);
  planes[16] = static_cast<WORD>(0x8000);
  planes[32 + 1] = static_cast<WORD>(0xFFFF);  // plane 2, row 1
  vsf_udpat(handle, planes, 4);
  box(0, 48, 17, 49);
  EXPECT_EQ(row(0, 17, 48), "6...............6.");
  EXPECT_EQ(row(0, 2, 49), "444");  // pixel 4 is blue
}

TEST_F(Vdi, ClippingKeepsDrawingInsideTheRectangle) {
  WORD clip[4] = {20, 10, 10, 20};  // corners in any order
  vs_clip(handle, 1, clip);
  solid(kBlack);
  box(0, 0, 40, 40);
  EXPECT_EQ(count(kBlack, 0, 0, 40, 40), 11 * 11);
  EXPECT_EQ(at(10, 10), kBlack);
  EXPECT_EQ(at(20, 20), kBlack);
  EXPECT_EQ(at(9, 15), kWhite);
  EXPECT_EQ(at(21, 15), kWhite);
  WORD line[4] = {0, 15, 40, 15};
  vsl_color(handle, kRed);
  v_pline(handle, 2, line);
  EXPECT_EQ(count(kRed, 0, 15, 40, 15), 11);
  vs_clip(handle, 0, clip);
  v_pline(handle, 2, line);
  EXPECT_EQ(count(kRed, 0, 15, 40, 15), 41);
}

// One pattern bit set and one clear, over a red ground, with a blue fill.
TEST_F(Vdi, WritingModes) {
  struct Case {
    int mode;
    int on_set_bit, on_clear_bit;
  } cases[] = {
      {1, kBlue, kWhite},
      {2, kBlue, kRed},
      {3, kLightCyan, kRed},  // XOR inverts every plane: red becomes light cyan
      {4, kRed, kBlue},
  };
  for (const Case& c : cases) {
    vswr_mode(handle, 1);
    solid(kRed);
    box(0, 0, 15, 3);
    vswr_mode(handle, static_cast<WORD>(c.mode));
    vsf_interior(handle, 2);
    vsf_style(handle, 4);
    vsf_color(handle, kBlue);
    box(0, 0, 15, 3);
    EXPECT_EQ(at(0, 0), c.on_set_bit) << "mode " << c.mode;  // row 0 is AAAA: bit 15 set
    EXPECT_EQ(at(1, 0), c.on_clear_bit) << "mode " << c.mode;
  }
}

TEST_F(Vdi, XorTwiceRestores) {
  solid(kBlack);
  box(10, 10, 30, 30);
  vswr_mode(handle, 3);
  box(20, 20, 40, 40);
  EXPECT_EQ(at(25, 25), kWhite);
  EXPECT_EQ(at(35, 35), kBlack);
  EXPECT_EQ(at(15, 15), kBlack);
  box(20, 20, 40, 40);
  EXPECT_EQ(count(kBlack, 0, 0, 50, 50), 21 * 21);
  // A polyline in XOR mode inverts its shared vertices once.
  v_clrwk(handle);
  WORD pxy[6] = {0, 60, 10, 60, 10, 70};
  v_pline(handle, 3, pxy);
  EXPECT_EQ(at(10, 60), kBlack);
  EXPECT_EQ(count(kBlack, 0, 55, 20, 75), 21);
}

TEST_F(Vdi, ArcsRunCounterClockwiseFromThreeOclock) {
  vsl_color(handle, kBlack);
  v_arc(handle, 100, 100, 20, 0, 900);  // first quadrant: right and up
  EXPECT_EQ(at(120, 100), kBlack);
  EXPECT_EQ(at(100, 80), kBlack);
  EXPECT_EQ(at(114, 86), kBlack);  // 45 degrees: 100 + 14.1, 100 - 14.1
  EXPECT_EQ(at(80, 100), kWhite);
  EXPECT_EQ(at(100, 120), kWhite);
  // From 270 to 90 degrees the arc passes 0 (3 o'clock), not 180.
  v_ellarc(handle, 200, 100, 30, 10, 2700, 900);
  EXPECT_EQ(at(200, 110), kBlack);
  EXPECT_EQ(at(230, 100), kBlack);
  EXPECT_EQ(at(200, 90), kBlack);
  EXPECT_EQ(at(170, 100), kWhite);
  // A pie slice closes through the centre and is filled.
  solid(kBlack);
  v_pieslice(handle, 300, 100, 20, 0, 900);
  EXPECT_EQ(at(305, 95), kBlack);
  EXPECT_EQ(at(295, 105), kWhite);
  EXPECT_EQ(at(300, 100), kBlack);
}

TEST_F(Vdi, CirclesAndEllipsesReachTheirRadii) {
  solid(kBlack);
  v_circle(handle, 50, 50, 10);
  EXPECT_EQ(row(38, 62, 50), "..#####################..");
  EXPECT_EQ(at(50, 40), kBlack);
  EXPECT_EQ(at(50, 60), kBlack);
  EXPECT_EQ(at(50, 39), kWhite);
  EXPECT_EQ(at(50, 61), kWhite);
  EXPECT_EQ(at(43, 43), kBlack);   // inside, near 135 degrees
  EXPECT_EQ(at(41, 41), kWhite);   // outside the corner
  v_ellipse(handle, 150, 50, 30, 5);
  EXPECT_EQ(at(120, 50), kBlack);
  EXPECT_EQ(at(180, 50), kBlack);
  EXPECT_EQ(at(150, 45), kBlack);
  EXPECT_EQ(at(150, 44), kWhite);
  EXPECT_EQ(at(121, 46), kWhite);
}

TEST_F(Vdi, RoundedBoxCorners) {
  // The corner radius is 9 pixels on a 640-pixel screen: a whole ellipse of
  // that radius has 8 segments, so each corner is two, through 45 degrees.
  vsl_color(handle, kBlack);
  WORD xy[4] = {100, 100, 200, 160};
  v_rbox(handle, xy);
  EXPECT_EQ(at(100, 100), kWhite);
  EXPECT_EQ(at(109, 100), kBlack);  // the top edge starts where the corner ends
  EXPECT_EQ(at(107, 100), kWhite);
  EXPECT_EQ(at(106, 101), kWhite);  // no 22.5-degree point
  EXPECT_EQ(at(100, 109), kBlack);
  EXPECT_EQ(at(103, 103), kBlack);  // 45 degrees: 109 - 6.4
  EXPECT_EQ(at(150, 100), kBlack);
  EXPECT_EQ(at(200, 130), kBlack);
  EXPECT_EQ(at(191, 160), kBlack);
  EXPECT_EQ(at(200, 160), kWhite);
  EXPECT_EQ(at(150, 130), kWhite);  // not filled
  solid(kRed);
  v_rfbox(handle, xy);
  EXPECT_EQ(at(150, 130), kRed);
  EXPECT_EQ(at(101, 101), kWhite);
  EXPECT_EQ(at(109, 100), kRed);  // the perimeter is in the fill colour
}

// GEM gives a curve a quarter of its larger radius in segments, at least 8:
// a circle of radius 6 is an octagon (the drawing program's circles of that
// size on g_CHARTS_GANTT1_actual are), one of radius 2 a diamond.
TEST_F(Vdi, SmallCurvesArePolygons) {
  vsf_interior(handle, 0);
  vsf_color(handle, kBlack);
  v_circle(handle, 100, 100, 6);
  // The vertices at 0, 45, 90 ... degrees: (6, 0), (4, 4), (0, 6) ...
  for (const auto& v : std::vector<std::pair<int, int>>{{6, 0}, {4, 4}, {0, 6}, {-4, 4}, {-6, 0}, {-4, -4}, {0, -6}, {4, -4}})
    EXPECT_EQ(at(100 + v.first, 100 + v.second), kBlack) << v.first << "," << v.second;
  // A 32-sided circle would pass (6, 2), the 22.5-degree point; the edge from
  // (6, 0) to (4, 4) runs inside it.
  EXPECT_EQ(at(106, 102), kWhite);
  EXPECT_EQ(at(106, 98), kWhite);
  EXPECT_EQ(at(105, 102), kBlack);
  v_clrwk(handle);
  v_ellipse(handle, 50, 50, 2, 2);
  for (int y = -3; y <= 3; ++y)
    for (int x = -3; x <= 3; ++x)
      EXPECT_EQ(at(50 + x, 50 + y), std::abs(x) + std::abs(y) == 2 ? kBlack : kWhite) << x << "," << y;
}

TEST_F(Vdi, FilledAreasUseTheEvenOddRule) {
  solid(kBlack);
  vsf_perimeter(handle, 0);
  // Two overlapping squares in one outline: the overlap is a hole.
  WORD pxy[] = {0, 0, 20, 0, 20, 20, 10, 20, 10, 10, 30, 10, 30, 30, 0, 30, 0, 0};
  v_fillarea(handle, 9, pxy);
  EXPECT_EQ(at(5, 5), kBlack);
  EXPECT_EQ(at(25, 25), kBlack);
  EXPECT_EQ(at(5, 25), kBlack);
  EXPECT_EQ(at(15, 15), kWhite);
  EXPECT_EQ(at(25, 5), kWhite);
  // A triangle keeps both edge pixels of every scan line and its last line.
  v_clrwk(handle);
  WORD tri[6] = {100, 100, 110, 110, 90, 110};
  v_fillarea(handle, 3, tri);
  EXPECT_EQ(row(89, 111, 110), ".#####################.");
  // A polygon without area shows only through its perimeter: a dot.
  v_clrwk(handle);
  WORD dot[6] = {50, 50, 50, 50, 50, 50};
  WORD flat[6] = {60, 60, 70, 60, 80, 60};
  v_fillarea(handle, 3, dot);
  v_fillarea(handle, 3, flat);
  EXPECT_EQ(count(kBlack, 40, 40, 90, 70), 0);
  vsf_perimeter(handle, 1);
  v_fillarea(handle, 3, dot);
  EXPECT_EQ(count(kBlack, 40, 40, 90, 70), 1);
  EXPECT_EQ(at(50, 50), kBlack);
}

TEST_F(Vdi, ContourFillStopsAtTheBorder) {
  vsl_color(handle, kRed);
  WORD outline[10] = {10, 10, 30, 10, 30, 30, 10, 30, 10, 10};
  v_pline(handle, 5, outline);
  solid(kBlue);
  v_contourfill(handle, 20, 20, kRed);
  EXPECT_EQ(count(kBlue, 11, 11, 29, 29), 19 * 19);
  EXPECT_EQ(at(5, 5), kWhite);
  EXPECT_EQ(at(10, 20), kRed);
  // With a negative index the fill takes the seed's colour as the area.
  v_contourfill(handle, 5, 5, -1);
  EXPECT_EQ(at(0, 0), kBlue);
  EXPECT_EQ(at(639, 479), kBlue);
  EXPECT_EQ(at(10, 20), kRed);
}

TEST_F(Vdi, NormalisedCoordinatesPutTheOriginBottomLeft) {
  WORD work_in[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
  WORD ndc = gemrt::vdi_physical_handle(), out[57];
  v_opnvwk(work_in, &ndc, out);
  WORD line[4] = {0, 0, 32767, 0};
  v_pline(ndc, 2, line);
  EXPECT_EQ(count(kBlack, 0, 479, 639, 479), 640);
  WORD top[4] = {16384, 32767, 16384, 32767};
  v_pline(ndc, 2, top);
  EXPECT_EQ(at(320, 0), kBlack);
  // Marker sizes go both ways through the mapping: 1505 units are 22 rows
  // (scale 2), and the 30 by 22 pixels it selects are 1538 by 1505 units.
  EXPECT_EQ(vsm_height(ndc, 1505), 1505);
  // A width of 205 units is 4 pixels, drawn 3 wide: 154 units.
  EXPECT_EQ(vsl_width(ndc, 205), 154);
  WORD centre[2] = {16384, 16384};  // pixel (320, 239)
  v_clrwk(ndc);
  vsm_type(ndc, 2);
  v_pmarker(ndc, 1, centre);
  EXPECT_EQ(row(311, 329, 239), ".#################.");
  v_clsvwk(ndc);
}

TEST_F(Vdi, ColoursSetAndInquired) {
  WORD rgb[3] = {500, 250, 1200};
  vs_color(handle, kRed, rgb);
  WORD back[3];
  EXPECT_EQ(vq_color(handle, kRed, 0, back), kRed);
  EXPECT_EQ(back[0], 500);
  EXPECT_EQ(back[1], 250);
  EXPECT_EQ(back[2], 1000);  // clamped
  EXPECT_EQ(vq_color(handle, kRed, 1, back), kRed);
  EXPECT_EQ(back[0], 502);  // 128 of 255
  EXPECT_EQ(back[1], 251);  // 64 of 255
  EXPECT_EQ(vq_color(handle, 16, 0, back), -1);
  WORD red[3] = {1000, 0, 0};
  vs_color(handle, kRed, red);
}

// Logic operation op gives, for source bit s and destination bit d, bit
// 3 - (2s + d) of op.
TEST_F(Vdi, CopyRasterLogicOperations) {
  uint16_t src_words[1] = {0xC000};  // s: 1 1 0 0
  for (int op = 0; op < 16; ++op) {
    uint16_t dst_words[1] = {0xA000};  // d: 1 0 1 0
    MFDB src = {src_words, 4, 1, 1, 0, 1, 0, 0, 0};
    MFDB dst = {dst_words, 4, 1, 1, 0, 1, 0, 0, 0};
    WORD pxy[8] = {0, 0, 3, 0, 0, 0, 3, 0};
    vro_cpyfm(handle, static_cast<WORD>(op), pxy, &src, &dst);
    uint16_t expected = 0;
    const int s[4] = {1, 1, 0, 0}, d[4] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
      if ((op >> (3 - (2 * s[i] + d[i]))) & 1) expected |= static_cast<uint16_t>(0x8000 >> i);
    EXPECT_EQ(dst_words[0], expected) << "op " << op;
  }
}

TEST_F(Vdi, CopyRasterSavesAndRestoresTheScreen) {
  solid(kRed);
  box(12, 8, 40, 20);
  solid(kBlack);
  box(20, 10, 21, 30);
  constexpr int w = 40, h = 30, wdwidth = 3, planes = 4;
  std::vector<uint16_t> saved(static_cast<size_t>(wdwidth) * h * planes);
  MFDB screen_form = {nullptr, 0, 0, 0, 0, 0, 0, 0, 0};
  MFDB memory = {saved.data(), w, h, wdwidth, 0, planes, 0, 0, 0};
  WORD save[8] = {10, 5, 10 + w - 1, 5 + h - 1, 0, 0, w - 1, h - 1};
  vro_cpyfm(handle, 3, save, &screen_form, &memory);
  std::vector<int> before;
  for (int y = 5; y < 5 + h; ++y)
    for (int x = 10; x < 10 + w; ++x) before.push_back(at(x, y));
  v_clrwk(handle);
  WORD restore[8] = {0, 0, w - 1, h - 1, 10, 5, 10 + w - 1, 5 + h - 1};
  vro_cpyfm(handle, 3, restore, &memory, &screen_form);
  std::vector<int> after;
  for (int y = 5; y < 5 + h; ++y)
    for (int x = 10; x < 10 + w; ++x) after.push_back(at(x, y));
  EXPECT_EQ(before, after);
  EXPECT_EQ(at(12, 8), kRed);
  EXPECT_EQ(at(20, 25), kBlack);
  // A one-plane form drawn in two colours.
  uint16_t bits[1] = {0x8000};
  MFDB mono = {bits, 2, 1, 1, 0, 1, 0, 0, 0};
  WORD pxy[8] = {0, 0, 1, 0, 100, 100, 101, 100};
  WORD colours[2] = {kBlue, kRed};
  vrt_cpyfm(handle, 1, pxy, &mono, &screen_form, colours);
  EXPECT_EQ(row(100, 101, 100), "42");
}

TEST_F(Vdi, MouseFormAndVisibility) {
  gemrt::Screen& s = gemrt::screen();
  v_show_c(handle, 0);
  EXPECT_TRUE(s.mouse_visible());
  v_hide_c(handle);
  v_hide_c(handle);
  v_show_c(handle, 1);
  EXPECT_FALSE(s.mouse_visible());
  v_show_c(handle, 1);
  EXPECT_TRUE(s.mouse_visible());
  WORD form[37] = {3, 4, 1, 0, 1};
  form[5] = static_cast<WORD>(0xFFFF);
  vsc_form(handle, form);
  EXPECT_EQ(s.mouse_form().hot_x, 3);
  EXPECT_EQ(s.mouse_form().hot_y, 4);
  EXPECT_EQ(s.mouse_form().mask[0], 0xFFFF);
}

// A test picture of every primitive, written as PNG for a look.
TEST_F(Vdi, SnapshotOfATestPicture) {
  vsl_color(handle, kBlack);
  for (int style = 1; style <= 6; ++style) {
    vsl_type(handle, static_cast<WORD>(style));
    WORD pxy[4] = {10, static_cast<WORD>(10 + 8 * style), 200, static_cast<WORD>(10 + 8 * style)};
    v_pline(handle, 2, pxy);
  }
  vsl_type(handle, 1);
  const WORD widths[3] = {1, 5, 11};
  for (int i = 0; i < 3; ++i) {
    vsl_width(handle, widths[i]);
    vsl_ends(handle, static_cast<WORD>(i), 1);
    vsl_color(handle, static_cast<WORD>(2 + i));
    WORD pxy[6] = {20, static_cast<WORD>(90 + 30 * i), 120, static_cast<WORD>(110 + 30 * i), 200,
                   static_cast<WORD>(90 + 30 * i)};
    v_pline(handle, 3, pxy);
  }
  vsl_width(handle, 1);
  vsl_ends(handle, 0, 0);
  for (int type = 1; type <= 6; ++type) {
    vsm_type(handle, static_cast<WORD>(type));
    vsm_height(handle, static_cast<WORD>(11 * type));
    WORD p[2] = {static_cast<WORD>(240 + 50 * type), 40};
    v_pmarker(handle, 1, p);
  }
  for (int i = 0; i < 24; ++i) {
    vsf_interior(handle, 2);
    vsf_style(handle, static_cast<WORD>(i + 1));
    vsf_color(handle, kBlack);
    WORD bar[4] = {static_cast<WORD>(10 + 26 * i), 200, static_cast<WORD>(32 + 26 * i), 240};
    v_bar(handle, bar);
  }
  for (int i = 0; i < 12; ++i) {
    vsf_interior(handle, 3);
    vsf_style(handle, static_cast<WORD>(i + 1));
    vsf_color(handle, static_cast<WORD>(2 + i % 6));
    WORD bar[4] = {static_cast<WORD>(10 + 52 * i), 250, static_cast<WORD>(58 + 52 * i), 290};
    v_bar(handle, bar);
  }
  solid(kRed);
  v_pieslice(handle, 60, 360, 50, 300, 1500);
  vsf_interior(handle, 2);
  vsf_style(handle, 9);
  vsf_color(handle, kBlue);
  v_circle(handle, 180, 360, 50);
  vsf_interior(handle, 3);
  vsf_style(handle, 3);
  vsf_color(handle, 3);
  v_ellipse(handle, 320, 360, 80, 40);
  v_ellpie(handle, 470, 360, 60, 40, 900, 0);
  vsl_width(handle, 3);
  vsl_color(handle, 7);
  v_ellarc(handle, 470, 360, 70, 50, 0, 900);
  v_arc(handle, 60, 360, 60, 1800, 2700);
  WORD rbox[4] = {540, 310, 630, 400};
  v_rbox(handle, rbox);
  solid(6);
  WORD rfbox[4] = {560, 330, 610, 380};
  v_rfbox(handle, rfbox);
  WORD star[10] = {100, 420, 130, 475, 70, 440, 130, 440, 70, 475};
  solid(kBlack);
  v_fillarea(handle, 5, star);
  vswr_mode(handle, 3);
  WORD x[4] = {50, 410, 250, 470};
  v_bar(handle, x);
  vswr_mode(handle, 1);
  // Kept in the build folder, to be looked at.
  std::string path = std::string(GEMKIT_BINARY_DIR) + "/vdi_picture.png", error;
  ASSERT_TRUE(gemrt::screen().write_png(path, &error)) << error;
  EXPECT_GT(gemkit_test::read_file(path).size(), 1000u);
}

}  // namespace

// Device escapes published for generated code beside the drawing transforms.
extern "C" {
void v_exit_cur(WORD handle);
void v_enter_cur(WORD handle);
void v_form_adv(WORD handle);
void v_output_window(WORD handle, WORD xyarray[]);
void v_clear_disp_list(WORD handle);
}

namespace {

// The call words each binding passes, as a metafile workstation records
// them: opcode, vertex count, integer count, sub-opcode.
TEST(VdiBindings, PassTheCallCountsOfTheGuide) {
  ASSERT_EQ(chdir(gemkit_test::scratch_dir().c_str()), 0);
  std::remove("COUNTS.GEM");
  WORD work_in[11] = {31, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  WORD work_out[57] = {}, h = 0;
  v_opnwk(work_in, &h, work_out);
  ASSERT_GT(h, 0);
  vm_filename(h, "COUNTS.GEM");
  EXPECT_EQ(work_out[44], 4);  // a metafile
  WORD ext[57];
  vq_extnd(h, 1, ext);
  EXPECT_EQ(ext[0], 0);  // not a screen
  WORD p[8] = {1, 2, 3, 4, 5, 6, 7, 8}, pattern[16] = {}, rgb[3] = {1, 2, 3}, w;
  struct Case {
    int opcode, vertices, integers, sub;
  } expected[] = {
      {6, 3, 0, 0},    {7, 2, 0, 0},    {8, 1, 2, 0},    {9, 4, 0, 0},    {11, 2, 0, 1},
      {11, 4, 2, 2},   {11, 4, 2, 3},   {11, 3, 0, 4},   {11, 2, 0, 5},   {11, 2, 2, 6},
      {11, 2, 2, 7},   {11, 2, 0, 8},   {11, 2, 0, 9},   {11, 2, 5, 10},  {114, 2, 0, 0},
      {12, 1, 0, 0},   {13, 0, 1, 0},   {14, 0, 4, 0},   {15, 0, 1, 0},   {16, 1, 0, 0},
      {17, 0, 1, 0},   {18, 0, 1, 0},   {19, 1, 0, 0},   {20, 0, 1, 0},   {21, 0, 1, 0},
      {22, 0, 1, 0},   {23, 0, 1, 0},   {24, 0, 1, 0},   {25, 0, 1, 0},   {32, 0, 1, 0},
      {39, 0, 2, 0},   {104, 0, 1, 0},  {106, 0, 1, 0},  {107, 0, 1, 0},  {108, 0, 2, 0},
      {112, 0, 16, 0}, {113, 0, 1, 0},  {129, 2, 1, 0},  {3, 0, 0, 0},    {4, 0, 0, 0},
      {5, 0, 0, 2},    {5, 0, 0, 3},    {5, 0, 0, 20},   {5, 2, 0, 21},   {5, 0, 0, 22},
      {5, 2, 7, 23},
  };
  v_pline(h, 3, p);
  v_pmarker(h, 2, p);
  v_gtext(h, 1, 2, "Hi");
  v_fillarea(h, 4, p);
  v_bar(h, p);
  v_arc(h, 1, 2, 3, 0, 900);
  v_pieslice(h, 1, 2, 3, 0, 900);
  v_circle(h, 1, 2, 3);
  v_ellipse(h, 1, 2, 3, 4);
  v_ellarc(h, 1, 2, 3, 4, 0, 900);
  v_ellpie(h, 1, 2, 3, 4, 0, 900);
  v_rbox(h, p);
  v_rfbox(h, p);
  v_justified(h, 1, 2, "abc", 50, 1, 1);
  vr_recfl(h, p);
  vst_height(h, 13, &w, &w, &w, &w);
  vst_rotation(h, 900);
  vs_color(h, 2, rgb);
  vsl_type(h, 2);
  vsl_width(h, 3);
  vsl_color(h, 2);
  vsm_type(h, 2);
  vsm_height(h, 22);
  vsm_color(h, 2);
  vst_font(h, 1);
  vst_color(h, 2);
  vsf_interior(h, 2);
  vsf_style(h, 2);
  vsf_color(h, 2);
  vswr_mode(h, 2);
  vst_alignment(h, 1, 1, &w, &w);
  vsf_perimeter(h, 0);
  vst_effects(h, 1);
  vst_point(h, 10, &w, &w, &w, &w);
  vsl_ends(h, 1, 1);
  vsf_udpat(h, pattern, 1);
  vsl_udsty(h, 0x5555);
  vs_clip(h, 1, p);
  v_clrwk(h);
  v_updwk(h);
  v_exit_cur(h);
  v_enter_cur(h);
  v_form_adv(h);
  v_output_window(h, p);
  v_clear_disp_list(h);
  v_bit_image(h, "AB", 1, 0, 0, 0, 0, p);
  v_clswk(h);

  std::string bytes = gemkit_test::read_file("COUNTS.GEM");
  std::vector<int> words;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    words.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                         (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  ASSERT_GT(words.size(), 2u);
  size_t at = static_cast<size_t>(words[1]);
  for (const Case& c : expected) {
    ASSERT_LT(at + 3, words.size()) << "opcode " << c.opcode << " sub " << c.sub;
    EXPECT_EQ(words[at], c.opcode);
    EXPECT_EQ(words[at + 1], c.vertices) << "opcode " << c.opcode << " sub " << c.sub;
    EXPECT_EQ(words[at + 2], c.integers) << "opcode " << c.opcode << " sub " << c.sub;
    EXPECT_EQ(words[at + 3], c.sub) << "opcode " << c.opcode;
    at += 4 + 2 * static_cast<size_t>(std::max(0, words[at + 1])) +
          static_cast<size_t>(std::max(0, words[at + 2]));
  }
  ASSERT_LT(at, words.size());
  EXPECT_EQ(words[at], -1);  // the end mark follows
}

}  // namespace
