// The VDI's control calls through the published bindings, on a headless
// screen: what the open calls report, the defaults, attribute inquiries,
// clipping, coordinates, colours, the mouse form, and the call words of
// every binding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/font.h"
#include "tests/support/test_files.h"
#include "tests/support/vdi_screen.h"
#include "vdi.h"

namespace {

using namespace vdi_test;

// Every word the open call reports for the 640x480 16-colour screen. The
// pixel size (3, 4), the faces (10), the palette (39) and the continuous
// character heights (5) are this screen's own; the rest is GEM's table.
TEST_F(VdiScreen, OpenTableWordByWord) {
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
  VdiCall r = call(102, {}, {1});
  EXPECT_EQ(r.contrl[2], 6);
  EXPECT_EQ(r.contrl[4], 45);
}

// What open leaves set: GEM's defaults, with work_in's choices checked
// (an unknown choice gets the default, an unknown colour black).
TEST_F(VdiScreen, DefaultsAfterOpen) {
  VdiCall l = call(35), m = call(36), f = call(37);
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
  l = call(35);
  m = call(36);
  f = call(37);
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

TEST_F(VdiScreen, OpenReportsTheScreen) {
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

TEST_F(VdiScreen, AttributeCallsReturnWhatWasSelected) {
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

TEST_F(VdiScreen, ClippingKeepsDrawingInsideTheRectangle) {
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

TEST_F(VdiScreen, NormalisedCoordinatesPutTheOriginBottomLeft) {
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

TEST_F(VdiScreen, ColoursSetAndInquired) {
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

TEST_F(VdiScreen, MouseFormAndVisibility) {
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
TEST_F(VdiScreen, SnapshotOfATestPicture) {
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
