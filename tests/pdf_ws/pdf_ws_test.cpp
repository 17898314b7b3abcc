// The PDF workstation through the published bindings: what its open call
// reports, and every primitive family drawn into a PDF and read back with
// poppler: rendered by pdftoppm (ink where the shape is, none where it is
// not) and its text found by pdftotext. Also the page size, the file-name
// escape, text no face holds, and a write that fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "runtime/vdi/output.h"
#include "runtime/vdi/pdf/pdf_writer.h"
#include "tests/pdf_ws/pdf_read.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"
#include "tests/support/vdi_call.h"
#include "vdi.h"

namespace {

using gemkit_test::pdf_info;
using gemkit_test::pdf_text;

constexpr int kW = 640, kH = 480;

class PdfWorkstation : public ::testing::Test {
 protected:
  void SetUp() override {
    dos_clear_injections();
    ASSERT_EQ(chdir(gemkit_test::scratch_dir().c_str()), 0);
    std::remove("GEMFILE.PDF");
  }
  // Opens a printer (device 21 to 30) with a page of w x h units of `um`
  // micrometres (work_in words 11 to 14), or the default page when w is 0.
  WORD open(int w = kW, int h = kH, int um = 372, int device = 21) {
    std::vector<int> work_in = {device, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    if (w) work_in.insert(work_in.end(), {w, h, um, um});
    VdiCall c = vdi_call(0, 1, {}, work_in);
    std::copy(c.intout, c.intout + 45, work_out);
    std::copy(c.ptsout, c.ptsout + 12, work_out + 45);
    return c.contrl[6];
  }
  // Draws with `draw` on a fresh workstation and renders the page at one
  // pixel per device unit, without smoothing.
  template <typename Draw>
  RgbImage drawing(Draw draw) {
    WORD h = open();
    EXPECT_NE(h, 0);
    v_clrwk(h);
    draw(h);
    v_clswk(h);
    EXPECT_TRUE(gemrt::vdi_output_error().empty()) << gemrt::vdi_output_error();
    RgbImage image;
    std::string error;
    const std::string png = gemkit_test::scratch_path("page.png");
    EXPECT_TRUE(gemkit_test::render_pdf("GEMFILE.PDF", kW, kH, png, error, false)) << error;
    EXPECT_TRUE(read_png(png, image, error)) << error;
    return image;
  }
  WORD work_out[57] = {};
};

bool ink(const RgbImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
  const uint32_t c = image.at(x, y);
  return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) < 3 * 128;
}

// Ink within a pixel of (x, y): the shapes are true curves, rendered by
// another rasteriser than the screen's.
bool ink_near(const RgbImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (ink(image, x + dx, y + dy)) return true;
  return false;
}

// The share of inked pixels in a rectangle.
double ink_share(const RgbImage& image, int x0, int y0, int x1, int y1) {
  int inked = 0, all = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) inked += ink(image, x, y), ++all;
  return all ? double(inked) / all : 0;
}

TEST_F(PdfWorkstation, OpenReportsAPrintersFacts) {
  for (int device : {21, 25, 30}) {
    SCOPED_TRACE(device);
    WORD h = open(1200, 900, 212, device);
    ASSERT_NE(h, 0);
    EXPECT_EQ(work_out[0], 1199);
    EXPECT_EQ(work_out[1], 899);
    EXPECT_EQ(work_out[3], 212);
    EXPECT_EQ(work_out[4], 212);
    EXPECT_EQ(work_out[13], 16);
    EXPECT_EQ(work_out[40], 0);  // no input devices
    EXPECT_EQ(work_out[44], 0);  // output only
    WORD extended[57];
    vq_extnd(h, 1, extended);
    EXPECT_EQ(extended[0], 0);  // not a screen
    EXPECT_EQ(extended[7], 0);  // no contour fill: the file cannot be read back
    v_clswk(h);
  }
  // Without a size: an A4 page at 300 units to the inch.
  WORD h = open(0);
  EXPECT_EQ(work_out[0], 2479);
  EXPECT_EQ(work_out[1], 3507);
  EXPECT_EQ(work_out[3], 85);
  v_pline(h, 2, std::vector<WORD>{10, 10, 100, 100}.data());
  v_clswk(h);
  EXPECT_EQ(pdf_info("GEMFILE.PDF", "Page size"), "595.2 x 841.92 pts (A4)");
}

TEST_F(PdfWorkstation, PageIsTheDeviceOrTheHeadersPageInMillimetres) {
  struct Case {
    int page_w, page_h;  // tenths of a millimetre, 0 for none
    const char* size;    // as pdfinfo says it
  };
  // 640 x 480 units of 372 um: 238.08 x 178.56 mm.
  const Case cases[] = {{0, 0, "674.872 x 506.154 pts"},
                        {2000, 1600, "566.929 x 425.197 pts"},  // 200 x 150 mm: proportions kept
                        {2540, 1905, "720 x 540 pts"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    WORD h = open();
    if (c.page_w) vm_pagesize(h, static_cast<WORD>(c.page_w), static_cast<WORD>(c.page_h));
    v_clrwk(h);
    v_clswk(h);
    EXPECT_EQ(pdf_info("GEMFILE.PDF", "Page size"), c.size);
    EXPECT_EQ(pdf_info("GEMFILE.PDF", "Pages"), "1");
  }
}

TEST_F(PdfWorkstation, EveryPrimitiveFamilyDrawsWhereTheScreenDoes) {
  struct Point {
    int x, y;
  };
  struct Case {
    const char* what;
    void (*draw)(WORD);
    std::vector<Point> inked, clear;
  };
  static WORD line[4] = {100, 100, 300, 100};
  static WORD area[6] = {100, 200, 300, 200, 200, 400};
  static WORD box[4] = {100, 100, 300, 300};
  static WORD marks[4] = {200, 200, 400, 300};
  const Case cases[] = {
      {"polyline", [](WORD h) { v_pline(h, 2, line); }, {{100, 100}, {200, 100}, {300, 100}}, {{200, 103}, {303, 100}}},
      {"dashed line (8 on, 8 off)",
       [](WORD h) {
         vsl_type(h, 5);
         v_pline(h, 2, line);
       },
       {{103, 100}, {119, 100}},
       {{111, 100}, {127, 100}}},
      {"wide line",
       [](WORD h) {
         vsl_width(h, 9);
         v_pline(h, 2, line);
       },
       {{200, 96}, {200, 104}},
       {{200, 108}}},
      {"arrow end",
       [](WORD h) {
         vsl_ends(h, 0, 1);
         v_pline(h, 2, line);
       },
       {{295, 98}, {295, 102}},
       {{200, 98}}},
      {"markers (plus)",
       [](WORD h) {
         vsm_type(h, 2);
         v_pmarker(h, 2, marks);
       },
       {{200, 200}, {203, 200}, {200, 203}, {400, 300}},
       {{203, 203}, {300, 250}}},
      {"solid fill area",
       [](WORD h) {
         vsf_interior(h, 1);
         v_fillarea(h, 3, area);
       },
       {{200, 250}, {200, 350}},
       {{120, 350}, {280, 350}}},
      {"bar with its perimeter",
       [](WORD h) {
         vsf_interior(h, 0);
         v_bar(h, box);
       }, {{100, 200}, {300, 200}, {200, 100}}, {{200, 200}}},
      {"rectangle",
       [](WORD h) {
         vsf_interior(h, 1);
         vr_recfl(h, box);
       },
       {{100, 100}, {300, 300}, {200, 200}},
       {{302, 200}}},
      {"circle (true curve)",
       [](WORD h) {
         vsf_interior(h, 0);
         v_circle(h, 320, 240, 100);
       },
       {{420, 240}, {320, 140}, {391, 169}},
       {{320, 240}, {400, 160}}},
      {"filled ellipse",
       [](WORD h) {
         vsf_interior(h, 1);
         v_ellipse(h, 320, 240, 150, 50);
       },
       {{320, 240}, {460, 240}},
       {{320, 300}, {475, 240}}},
      {"small disc (the screen's diamond)",
       [](WORD h) {
         vsf_interior(h, 1);
         vsf_perimeter(h, 0);
         v_circle(h, 320, 240, 5);
       },
       // Clear: pixels a disc of radius 5 reaches into, which lie wholly
       // outside the diamond (not touching it at a corner, as the pixels
       // along its edges do).
       {{320, 240}, {324, 240}, {320, 236}},
       {{324, 237}, {316, 243}}},
      {"arc", [](WORD h) { v_arc(h, 320, 240, 100, 0, 900); }, {{420, 240}, {320, 140}, {391, 169}}, {{220, 240}, {320, 340}}},
      {"pie",
       [](WORD h) {
         vsf_interior(h, 1);
         v_pieslice(h, 320, 240, 100, 0, 900);
       },
       {{350, 210}},
       {{290, 270}, {350, 270}}},
      {"rounded box (corners cut)",
       [](WORD h) {
         vsf_interior(h, 0);
         v_rbox(h, box);
       }, {{200, 100}, {100, 200}}, {{100, 100}, {200, 200}}},
      {"text",
       [](WORD h) {
         WORD cw, ch, cellw, cellh;
         vst_height(h, 26, &cw, &ch, &cellw, &cellh);
         v_gtext(h, 100, 200, "MMMM");
       },
       {},
       {{100, 230}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RgbImage page = drawing(c.draw);
    ASSERT_EQ(page.width, kW);
    for (const Point& p : c.inked) EXPECT_TRUE(ink_near(page, p.x, p.y)) << p.x << "," << p.y;
    for (const Point& p : c.clear) EXPECT_FALSE(ink(page, p.x, p.y)) << p.x << "," << p.y;
  }
}

TEST_F(PdfWorkstation, PatternsAndHatchesAreTheScreensBitmapsTiled) {
  struct Case {
    int interior, style;
    double low, high;  // the share of ink in the filled square
  };
  const Case cases[] = {{1, 1, 0.99, 1.0},   {2, 4, 0.45, 0.55},  // solid; the 50% grey
                        {2, 1, 0.0, 0.15},   {3, 1, 0.05, 0.3},   // the lightest grey, a hatch
                        {0, 1, 0.0, 0.0}};                        // hollow: colour 0
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.interior) + "/" + std::to_string(c.style));
    const RgbImage page = drawing([&](WORD h) {
      vsf_interior(h, static_cast<WORD>(c.interior));
      vsf_style(h, static_cast<WORD>(c.style));
      vsf_perimeter(h, 0);
      WORD box[4] = {100, 100, 299, 299};
      v_bar(h, box);
    });
    const double share = ink_share(page, 110, 110, 289, 289);
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
  }
}

TEST_F(PdfWorkstation, ClippingAndWritingModes) {
  // Clipped to the left half: nothing on the right.
  RgbImage clipped = drawing([](WORD h) {
    WORD clip[4] = {0, 0, 319, 479};
    vs_clip(h, 1, clip);
    vsf_interior(h, 1);
    WORD all[4] = {100, 100, 500, 300};
    v_bar(h, all);
  });
  EXPECT_TRUE(ink(clipped, 300, 200));
  EXPECT_FALSE(ink(clipped, 340, 200));

  // XOR over black gives white, over white black.
  RgbImage xored = drawing([](WORD h) {
    vsf_interior(h, 1);
    WORD first[4] = {100, 100, 300, 300};
    v_bar(h, first);
    vswr_mode(h, 3);
    WORD second[4] = {200, 200, 400, 400};
    v_bar(h, second);
  });
  EXPECT_TRUE(ink(xored, 150, 150));
  EXPECT_FALSE(ink(xored, 250, 250));
  EXPECT_TRUE(ink(xored, 350, 350));

  // Transparent: a pattern's 0 bits leave what is below; replace paints
  // them in colour 0.
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    RgbImage page = drawing([&](WORD h) {
      vsf_interior(h, 1);
      WORD below[4] = {100, 100, 300, 300};
      v_bar(h, below);
      vswr_mode(h, static_cast<WORD>(mode));
      vsf_interior(h, 2);
      vsf_style(h, 4);
      v_bar(h, below);
    });
    const double share = ink_share(page, 110, 110, 289, 289);
    if (mode == 1) {
      EXPECT_NEAR(share, 0.5, 0.05);
    } else {
      EXPECT_GT(share, 0.99);
    }
  }
}

TEST_F(PdfWorkstation, BitImagesAreImagesInTheirRectangle) {
  const std::string duck = std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/DUCK.IMG";
  const std::string bytes = gemkit_test::read_file(duck);
  ASSERT_FALSE(bytes.empty()) << duck;
  gemkit_test::write_file("DUCK.IMG", bytes);
  const RgbImage page = drawing([](WORD h) {
    WORD at[4] = {100, 100, 400, 400};
    v_bit_image(h, "DUCK.IMG", 1, 0, 0, 0, 0, at);
  });
  const double inside = ink_share(page, 100, 100, 400, 400);
  EXPECT_GT(inside, 0.01);
  EXPECT_EQ(ink_share(page, 410, 0, 639, 479), 0.0);
  EXPECT_EQ(ink_share(page, 0, 0, 90, 479), 0.0);

  // Over black, by writing mode: replace paints the 0 bits white and XOR
  // turns the black under the 1 bits white; transparent leaves the 0 bits
  // out and reverse transparent the 1 bits, so the black shows through.
  const struct {
    int mode;
    bool all_black;
  } modes[] = {{1, false}, {2, true}, {3, false}, {4, true}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    const RgbImage over = drawing([&](WORD h) {
      vsf_interior(h, 1);
      vsf_color(h, 1);
      v_bar(h, std::vector<WORD>{100, 100, 400, 400}.data());
      vswr_mode(h, static_cast<WORD>(m.mode));
      WORD at[4] = {100, 100, 400, 400};
      v_bit_image(h, "DUCK.IMG", 1, 0, 0, 0, 0, at);
    });
    if (m.all_black)
      EXPECT_GT(ink_share(over, 101, 101, 399, 399), 0.99);
    else
      EXPECT_LT(ink_share(over, 101, 101, 399, 399), 0.9);
  }
}

TEST_F(PdfWorkstation, TextIsTextAReaderFinds) {
  WORD h = open();
  v_gtext(h, 50, 50, "Hello GEM");
  vst_rotation(h, 900);
  v_gtext(h, 300, 400, "turned");
  vst_rotation(h, 0);
  v_justified(h, 50, 300, "spread over the line", 200, 1, 0);
  vst_effects(h, 8 | 1);  // underlined, bold
  v_gtext(h, 50, 400, "Caf\x82 \x9c""5");  // CP437: e acute, pound sign
  v_clswk(h);
  const std::string text = pdf_text("GEMFILE.PDF");
  EXPECT_NE(text.find("Hello GEM"), std::string::npos) << text;
  EXPECT_NE(text.find("turned"), std::string::npos) << text;
  EXPECT_NE(text.find("spread over the line"), std::string::npos) << text;
  EXPECT_NE(text.find("Caf\xC3\xA9 \xC2\xA3" "5"), std::string::npos) << text;
  const gemkit_test::RunResult fonts = gemkit_test::run_program("/usr/bin/pdffonts", {"GEMFILE.PDF"});
  EXPECT_NE(fonts.out.find("DejaVuSansMono"), std::string::npos) << fonts.out;
  EXPECT_NE(fonts.out.find(" yes "), std::string::npos) << fonts.out;  // embedded
}

TEST_F(PdfWorkstation, TextNoFaceHoldsGetsTheReplacementGlyph) {
  // The serif face has no peseta sign (CP437 158): the page still shows a
  // glyph there, and the text still says what was written.
  WORD h = open();
  ASSERT_EQ(vst_font(h, 14), 14) << "the serif outline face is not installed";
  WORD cw, ch, cellw, cellh;
  vst_height(h, 40, &cw, &ch, &cellw, &cellh);
  v_gtext(h, 100, 200, "\x9E");
  v_clswk(h);
  EXPECT_EQ(pdf_info("GEMFILE.PDF", "Pages"), "1");
  EXPECT_NE(pdf_text("GEMFILE.PDF").find("\xE2\x82\xA7"), std::string::npos);
  RgbImage page;
  std::string error;
  const std::string png = gemkit_test::scratch_path("replacement.png");
  ASSERT_TRUE(gemkit_test::render_pdf("GEMFILE.PDF", kW, kH, png, error, false)) << error;
  ASSERT_TRUE(read_png(png, page, error)) << error;
  EXPECT_GT(ink_share(page, 95, 150, 140, 205), 0.02);
}

TEST_F(PdfWorkstation, FileNameEscapeNamesTheFileBeforeTheFirstOutput) {
  std::remove("PICTURE.PDF");
  WORD h = open();
  vm_filename(h, "PICTURE.GEM");  // another extension becomes PDF
  WORD line[4] = {10, 20, 60, 20};
  v_pline(h, 2, line);
  vm_filename(h, "LATE.PDF");  // too late: the file is being written
  v_clswk(h);
  EXPECT_EQ(pdf_info("PICTURE.PDF", "Pages"), "1");
  EXPECT_EQ(access("LATE.PDF", F_OK), -1);
}

TEST_F(PdfWorkstation, FailedWriteKeepsNoFileAndSaysWhy) {
  for (bool error : {true, false}) {
    SCOPED_TRACE(error ? "write error" : "disk full");
    WORD h = open();
    if (error)
      dos_inject_failure(DosService::Write, kDosWriteProtect);
    else
      dos_inject_short_write(10);
    WORD line[4] = {10, 20, 60, 20};
    v_pline(h, 2, line);
    v_clswk(h);
    dos_clear_injections();
    EXPECT_EQ(access("GEMFILE.PDF", F_OK), -1);
    EXPECT_NE(gemrt::vdi_output_error().find("GEMFILE.PDF: the PDF file could not be written"), std::string::npos);
  }
}

}  // namespace

// Each glyph stands at its character's pen, the x the raster layout gives
// it, to the end of a long line: the words of one letter each begin where
// the text before them, as the screen measures it, ends.
TEST_F(PdfWorkstation, EveryGlyphStandsAtItsPenToTheEndOfTheLine) {
  const struct {
    const char* what;
    int font, points;
  } cases[] = {{"system font", 1, 10}, {"outline face", 2, 24}};
  std::string line;
  for (int i = 0; i < 22; ++i) line += "W ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WORD h = open();
    vst_font(h, static_cast<WORD>(c.font));
    vst_point(h, static_cast<WORD>(c.points), nullptr, nullptr, nullptr, nullptr);
    std::vector<double> pens;
    for (size_t n = 0; n < line.size(); n += 2) {
      WORD extent[8];
      vqt_extent(h, line.substr(0, n).c_str(), extent);
      pens.push_back(10 + extent[2] - extent[0]);
    }
    v_gtext(h, 10, 100, line.c_str());
    v_clswk(h);
    std::vector<gemkit_test::Box> boxes;
    std::string error;
    ASSERT_TRUE(gemkit_test::pdf_word_boxes("GEMFILE.PDF", kW, kH, boxes, error)) << error;
    ASSERT_EQ(boxes.size(), pens.size());
    for (size_t i = 0; i < pens.size(); ++i) EXPECT_NEAR(boxes[i].x0, pens[i], 0.05) << i;
  }
}

// A justified line with text effects ends where the length asked ends, as
// on the screen: its last word starts the word's own width (vqt_extent,
// effects included) before the end. Counting the plain advances instead
// set a bold 24-point line's last word 8 pixels too far right.
TEST_F(PdfWorkstation, JustifiedTextWithEffectsEndsAtItsLength) {
  const struct {
    const char* what;
    WORD effects;
  } cases[] = {{"plain", 0}, {"bold", 1}, {"bold underlined", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WORD h = open();
    vst_font(h, 2);
    vst_point(h, 24, nullptr, nullptr, nullptr, nullptr);
    vst_effects(h, c.effects);
    WORD extent[8];
    vqt_extent(h, "CD", extent);
    v_justified(h, 10, 60, "AB CD", 200, 1, 0);
    v_clswk(h);
    std::vector<gemkit_test::Box> boxes;
    std::string error;
    ASSERT_TRUE(gemkit_test::pdf_word_boxes("GEMFILE.PDF", kW, kH, boxes, error)) << error;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[1].x0, 10 + 200 - (extent[2] - extent[0]), 0.05);
  }
}

// The skew effect leans the plain face's letters half a pixel a row, as the
// screen shifts its rows, not by an italic face's own slant (about a fifth
// of a pixel a row).
TEST_F(PdfWorkstation, SkewLeansTheLettersAsTheScreenDoes) {
  const RgbImage page = drawing([](WORD h) {
    vswr_mode(h, 2);
    vst_font(h, 2);
    vst_point(h, 72, nullptr, nullptr, nullptr, nullptr);
    vst_effects(h, 4);
    v_gtext(h, 100, 300, "I");
  });
  // The left edge of the stem in each row of ink.
  std::vector<std::pair<int, int>> edges;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (ink(page, x, y)) {
        edges.push_back({y, x});
        break;
      }
  ASSERT_GT(edges.size(), 40u);
  const auto& top = edges[2];
  const auto& bottom = edges[edges.size() - 3];
  const double lean = double(top.second - bottom.second) / (bottom.first - top.first);
  EXPECT_NEAR(lean, 0.5, 0.05);
}

// A page of many shapes goes out while it is drawn, compressed in pieces
// beside the drawing: the pieces arrive in order (each cell shows the
// colour drawn last in it) and the file has the same bytes every time.
TEST_F(PdfWorkstation, APageOfManyShapesReadsBackAndIsTheSameEveryTime) {
  constexpr int kCells = 160 * 120, kShapes = 50000;
  auto colour_of = [](int i) { return (i * 7) % 16; };
  auto draw = [&](WORD h) {
    vsf_interior(h, 1);
    for (int i = 0; i < kShapes; ++i) {
      const int cell = i % kCells, x = cell % 160 * 4, y = cell / 160 * 4;
      vsf_color(h, static_cast<WORD>(colour_of(i)));
      vr_recfl(h, std::vector<WORD>{WORD(x), WORD(y), WORD(x + 3), WORD(y + 3)}.data());
    }
  };
  const RgbImage page = drawing(draw);
  const std::string first = gemkit_test::read_file("GEMFILE.PDF");
  EXPECT_GT(first.size(), 100000u);
  drawing(draw);
  EXPECT_TRUE(first == gemkit_test::read_file("GEMFILE.PDF")) << "the second file differs";
  for (int cell : {0, 1, 2, 17, 9000, kShapes % kCells, kShapes % kCells - 1, kCells - 1}) {
    SCOPED_TRACE(cell);
    int last = cell;
    while (last + kCells < kShapes) last += kCells;
    const uint32_t c = page.at(cell % 160 * 4 + 1, cell / 160 * 4 + 1) & 0xFFFFFF;
    EXPECT_EQ(c == 0xFFFFFF, colour_of(last) == 0) << std::hex << c;
  }
}

// Numbers in the content: whole numbers plainly, others to four decimals
// (maps onto the page to six), no trailing zeros, no "-0", and a value
// beyond any page held to the farthest that is written.
TEST(PdfNumber, AsTheContentWritesThem) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{12, 4, "12"},          {-7, 4, "-7"},           {-0.5, 4, "-0.5"},       {0.333333, 4, "0.3333"},
               {2.00004, 4, "2"},      {-0.00004, 4, "0"},      {639.5, 4, "639.5"},     {1.0544881889, 6, "1.054488"},
               {0.84375, 6, "0.84375"}, {1e12, 4, "2000000000"}, {-1e12, 4, "-2000000000"}};
  for (const auto& c : cases) {
    std::string out = "[";
    gemrt::pdf_number(out, c.value, c.decimals);
    EXPECT_EQ(out, std::string("[") + c.text) << c.value;
  }
}
