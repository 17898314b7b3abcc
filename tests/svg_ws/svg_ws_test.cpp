// The SVG workstation through the published bindings: what its open call
// reports, and for each primitive, style, pattern, end style, writing mode
// and alignment the element and attributes it writes, read back with an
// XML parser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/image_files.h"
#include "runtime/vdi/output.h"
#include "runtime/vdi/text.h"
#include "tests/support/test_files.h"
#include "tests/support/vdi_call.h"
#include "tests/svg_ws/svg_xml.h"
#include "vdi.h"

namespace {

using gemkit_test::read_file;
using gemkit_test::read_svg;
using gemkit_test::SvgElement;
using gemkit_test::SvgFile;
using gemkit_test::url_id;

class SvgWorkstation : public ::testing::Test {
 protected:
  void SetUp() override {
    dos_clear_injections();
    ASSERT_EQ(chdir(gemkit_test::scratch_dir().c_str()), 0);
    std::remove("GEMFILE.SVG");
  }
  // Opens device 61 with a page of w x h units of `um` micrometres
  // (work_in words 11 to 14), or the default page when w is 0.
  WORD open(int w = 100, int h = 80, int um = 250, WORD coordinates = 2) {
    std::vector<int> work_in = {61, 1, 1, 1, 1, 1, 1, 1, 1, 1, coordinates};
    if (w) work_in.insert(work_in.end(), {w, h, um, pixel_height_um ? pixel_height_um : um});
    VdiCall c = vdi_call(0, 1, {}, work_in);
    std::copy(c.intout, c.intout + 45, work_out);
    std::copy(c.ptsout, c.ptsout + 12, work_out + 45);
    return c.contrl[6];
  }
  // Draws with `draw` on a fresh workstation and reads the file back.
  template <typename Draw>
  SvgFile drawing(Draw draw) {
    WORD h = open();
    EXPECT_NE(h, 0);
    draw(h);
    v_clswk(h);
    SvgFile file = read_svg("GEMFILE.SVG");
    EXPECT_TRUE(file.well_formed) << file.error;
    return file;
  }
  // The only drawn element of a drawing.
  template <typename Draw>
  SvgElement only(Draw draw) {
    SvgFile file = drawing(draw);
    auto drawn = file.drawn();
    EXPECT_EQ(drawn.size(), 1u);
    return drawn.empty() ? SvgElement{} : *drawn[0];
  }
  WORD work_out[57] = {};
  int pixel_height_um = 0;  // 0: pixels as high as wide
};

WORD line[4] = {10, 20, 60, 20};

TEST_F(SvgWorkstation, OpenReportsThePageLikeAPrinter) {
  WORD h = open(1200, 900, 212);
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

  // Without a size: an A4 page at 300 units to the inch.
  h = open(0);
  EXPECT_EQ(work_out[0], 2479);
  EXPECT_EQ(work_out[1], 3507);
  EXPECT_EQ(work_out[3], 85);
  v_clswk(h);
}

TEST_F(SvgWorkstation, DocumentHasViewBoxInDeviceUnitsAndPageInMillimetres) {
  SvgFile plain = drawing([](WORD) {});
  const SvgElement& root = plain.elements.at(0);
  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.get("version"), "1.1");
  EXPECT_EQ(root.get("viewBox"), "-0.5 -0.5 100 80");
  EXPECT_EQ(root.get("width"), "100");
  EXPECT_EQ(root.get("height"), "80");

  // The page of 100 x 80 units fitted to the physical page, proportions kept.
  struct Case {
    int page_w, page_h;
    const char *width, *height;
  };
  const Case cases[] = {{2000, 1600, "200mm", "160mm"}, {1600, 2000, "160mm", "128mm"}, {2540, 1905, "238.13mm", "190.5mm"}};
  for (const Case& c : cases) {
    SvgFile paged = drawing([&](WORD h) { vm_pagesize(h, static_cast<WORD>(c.page_w), static_cast<WORD>(c.page_h)); });
    EXPECT_EQ(paged.elements.at(0).get("width"), c.width);
    EXPECT_EQ(paged.elements.at(0).get("height"), c.height);
  }
}

TEST_F(SvgWorkstation, PrimitivesAreVectorElementsWithTrueCurves) {
  struct Case {
    const char* what;
    void (*draw)(WORD);
    const char* element;
    const char* geometry;  // an attribute and its value, or "d" and a part of the path
    const char* value;
  };
  static WORD area[6] = {10, 10, 50, 10, 30, 40};
  static WORD box[4] = {10, 10, 40, 30};
  static WORD markers[4] = {20, 20, 40, 40};
  const Case cases[] = {
      {"polyline", [](WORD h) { v_pline(h, 2, line); }, "path", "d", "M10 20l50 0"},
      {"fill area", [](WORD h) { v_fillarea(h, 3, area); }, "path", "d", "M10 10l40 0 -20 30z"},
      {"rectangle", [](WORD h) { vr_recfl(h, box); }, "rect", "width", "31"},
      {"bar", [](WORD h) { v_bar(h, box); }, "path", "d", "M10 10H40V30H10z"},
      // Larger curves midway between the corners and chords of the screen's
      // polygon: a circle of radius 20 is an octagon, whose chords' middles
      // lie 20 cos(22.5 degrees) = 18.48 from the centre.
      {"circle", [](WORD h) { v_circle(h, 50, 40, 20); }, "ellipse", "rx", "19.24"},
      {"ellipse", [](WORD h) { v_ellipse(h, 50, 40, 30, 10); }, "ellipse", "ry", "9.62"},
      // Up to a radius of 5 the screen's diamond, its corners as the raster's.
      {"small circle", [](WORD h) { v_circle(h, 50, 40, 5); }, "path", "d", "M55 40L50 35L45 40L50 45z"},
      {"small ellipse", [](WORD h) { v_ellipse(h, 50, 40, 5, 4); }, "path", "d", "M55 40L50 36L45 40L50 44z"},
      {"small pie", [](WORD h) { v_pieslice(h, 50, 40, 4, 0, 900); }, "path", "d", "M50 40L54 40L54 38L53 37L52 36L50 36z"},
      {"ellipse of radius 6", [](WORD h) { v_ellipse(h, 50, 40, 6, 4); }, "ellipse", "rx", "5.77"},
      // An arc has as many chords over its span as a whole ellipse: shorter
      // chords, less far inside.
      {"arc", [](WORD h) { v_arc(h, 50, 40, 20, 0, 900); }, "path", "d", "M69.95 40A19.95 19.95 0 0 0 50 20.05"},
      {"pie", [](WORD h) { v_pieslice(h, 50, 40, 20, 0, 900); }, "path", "d",
       "M50 40L69.95 40A19.95 19.95 0 0 0 50 20.05z"},
      {"elliptical arc", [](WORD h) { v_ellarc(h, 50, 40, 30, 10, 1800, 3600); }, "path", "d",
       "M20.29 40A29.71 9.9 0 0 0 79.71 40"},
      {"elliptical pie", [](WORD h) { v_ellpie(h, 50, 40, 30, 10, 900, 1800); }, "path", "d",
       "M50 40L50 30.02A29.93 9.98 0 0 0 20.07 40z"},
      {"rounded box", [](WORD h) { v_rbox(h, box); }, "path", "d", "0 0 1"},
      {"filled rounded box", [](WORD h) { v_rfbox(h, box); }, "path", "d", "0 0 1"},
      {"text", [](WORD h) { v_gtext(h, 10, 30, "GEM"); }, "text", "@text", "GEM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SvgFile file = drawing([&](WORD h) { vswr_mode(h, 2); c.draw(h); });
    auto drawn = file.drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->name, c.element);
    if (std::string(c.geometry) == "d")
      EXPECT_NE(drawn[0]->get("d").find(c.value), std::string::npos) << drawn[0]->get("d");
    else if (std::string(c.geometry) == "@text")
      EXPECT_EQ(drawn[0]->text, c.value);
    else
      EXPECT_EQ(drawn[0]->get(c.geometry), c.value);
  }

  // Markers: the five strokes of a cross... in one path for all of them.
  SvgElement plus = only([&](WORD h) {
    vsm_type(h, 2);
    v_pmarker(h, 2, markers);
  });
  EXPECT_EQ(plus.get("d"), "M20 17l0 6M16 20l8 0M40 37l0 6M36 40l8 0");
  SvgFile dots = drawing([&](WORD h) {
    vsm_type(h, 1);
    v_pmarker(h, 2, markers);
  });
  ASSERT_EQ(dots.drawn().size(), 2u);
  EXPECT_EQ(dots.drawn()[0]->name, "rect");
  EXPECT_EQ(dots.drawn()[0]->get("width"), "1");
}

TEST_F(SvgWorkstation, LineStylesAreDashesInPixelLengths) {
  struct Case {
    int type;
    int user;
    const char* dasharray;  // "" for solid
    const char* offset;
  };
  // Each dash a pixel shorter and each gap a pixel longer: the square caps
  // add half a pixel at both ends.
  const Case cases[] = {
      {1, 0, "", ""},          {2, 0, "11 5", ""},         {3, 0, "2 6 2 6", ""},
      {4, 0, "6 4 2 4", ""},   {5, 0, "7 9", ""},          {6, 0, "3 4 1 3 1 4", ""},
      {7, 0x0F0F, "3 5 3 5", "12"}, {7, 0x8001, "1 15", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SvgElement e = only([&](WORD h) {
      vswr_mode(h, 2);
      vsl_type(h, static_cast<WORD>(c.type));
      if (c.type == 7) vsl_udsty(h, static_cast<WORD>(c.user));
      v_pline(h, 2, line);
    });
    EXPECT_EQ(e.get("stroke-dasharray"), c.dasharray);
    EXPECT_EQ(e.get("stroke-dashoffset"), c.offset);
    EXPECT_EQ(e.get("stroke-linecap"), "square");
    EXPECT_EQ(e.get("fill"), "none");
  }
  // Wide lines are solid, as GEM draws them.
  SvgElement wide = only([&](WORD h) {
    vswr_mode(h, 2);
    vsl_type(h, 2);
    vsl_width(h, 5);
    v_pline(h, 2, line);
  });
  EXPECT_EQ(wide.get("stroke-dasharray"), "");
  EXPECT_EQ(wide.get("stroke-width"), "7");
}

TEST_F(SvgWorkstation, EndStyles) {
  // A width-5 line takes the screen's pen, 3 pixels to either side across
  // and 2 up and down: a stroke 7 wide under a y-scale of 5 / 7, its path
  // in the pen's space (y 20 is 28 there). Squared ends are butt ends half a
  // pixel past the end points, as the screen's end pixels reach; round ends
  // round caps; an arrow a filled triangle with the line cut back to its
  // base.
  SvgElement squared = only([](WORD h) {
    vsl_width(h, 5);
    v_pline(h, 2, line);
  });
  EXPECT_EQ(squared.get("stroke-linecap"), "butt");
  EXPECT_EQ(squared.get("stroke-width"), "7");
  EXPECT_EQ(squared.get("transform"), "scale(1 0.714286)");
  EXPECT_EQ(squared.get("d"), "M9.5 28L60.5 28");
  SvgElement round = only([](WORD h) {
    vsl_width(h, 5);
    vsl_ends(h, 2, 2);
    v_pline(h, 2, line);
  });
  EXPECT_EQ(round.get("stroke-linecap"), "round");
  EXPECT_EQ(round.get("d"), "M10 28l50 0");

  // A round end on one side only: a disc of the pen, as wide as the stroke
  // across and as high as it is down.
  SvgFile one_round = drawing([](WORD h) {
    vsl_width(h, 5);
    vsl_ends(h, 0, 2);
    v_pline(h, 2, line);
  });
  ASSERT_EQ(one_round.drawn().size(), 2u);
  EXPECT_EQ(one_round.drawn()[1]->name, "ellipse");
  EXPECT_EQ(one_round.drawn()[1]->get("cx"), "60");
  EXPECT_EQ(one_round.drawn()[1]->get("cy"), "20");
  EXPECT_EQ(one_round.drawn()[1]->get("rx"), "3.5");
  EXPECT_EQ(one_round.drawn()[1]->get("ry"), "2.5");

  SvgFile arrow = drawing([](WORD h) {
    vsl_width(h, 5);
    vsl_ends(h, 1, 0);
    v_pline(h, 2, line);
  });
  ASSERT_EQ(arrow.drawn().size(), 2u);
  // The arrow is 3 * 5 - 1 = 14 long: the line starts at its base.
  EXPECT_EQ(arrow.drawn()[0]->get("d"), "M23.5 28L60.5 28");
  EXPECT_EQ(arrow.drawn()[1]->get("d"), "M10 20L24 27L24 13z");
  EXPECT_EQ(arrow.drawn()[1]->get("fill"), "#000000");

  // One-pixel lines keep device units and the document's square caps.
  SvgElement thin = only([](WORD h) { v_pline(h, 2, line); });
  EXPECT_EQ(thin.get("transform"), "");
  EXPECT_EQ(thin.get("d"), "M10 20l50 0");
}

// The screen's pen for width 5 reaches 3 pixels to either side across and
// 5 · pixel width / pixel height / 2 up and down (whole pixels): on pixels
// twice as high as wide 1, on pixels twice as wide as high 5.
TEST_F(SvgWorkstation, WidePenFollowsThePixelShape) {
  struct Case {
    int pixel_height_um;
    const char* transform;
    const char* d;
  };
  const Case cases[] = {
      {250, "scale(1 0.714286)", "M9.5 28L60.5 28"},
      {500, "scale(1 0.428571)", "M9.5 46.67L60.5 46.67"},
      {125, "scale(1 1.571429)", "M9.5 12.73L60.5 12.73"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixel_height_um);
    pixel_height_um = c.pixel_height_um;
    SvgElement e = only([](WORD h) {
      vsl_width(h, 5);
      v_pline(h, 2, line);
    });
    EXPECT_EQ(e.get("stroke-width"), "7");
    EXPECT_EQ(e.get("transform"), c.transform);
    EXPECT_EQ(e.get("d"), c.d);
  }
}

TEST_F(SvgWorkstation, InteriorsArePatternsOfTheRasterBitmaps) {
  struct Case {
    int interior, style;
    int tile_w, tile_h;  // 0: a plain colour
    const char* fill;
  };
  const Case cases[] = {
      {0, 1, 0, 0, "#FFFFFF"},  // hollow paints colour 0 in replace mode
      {1, 1, 0, 0, "#FF0000"},
      {2, 4, 2, 2, ""},         // 50 % grey: a checkerboard
      {2, 8, 0, 0, "#FF0000"},  // the solid grey level
      {2, 9, 8, 8, ""},         // bricks
      {3, 1, 8, 8, ""},         // narrow diagonal hatch
      {3, 4, 8, 1, ""},         // vertical lines every 8 pixels
      {3, 12, 16, 16, ""},      // the 16-pixel grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.interior) + "/" + std::to_string(c.style));
    SvgFile file = drawing([&](WORD h) {
      vsf_color(h, 2);
      vsf_interior(h, static_cast<WORD>(c.interior));
      vsf_style(h, static_cast<WORD>(c.style));
      vsf_perimeter(h, 0);
      WORD box[4] = {0, 0, 20, 20};
      v_bar(h, box);
      v_bar(h, box);  // the same pattern again: defined once
    });
    auto drawn = file.drawn();
    ASSERT_EQ(drawn.size(), 2u);
    if (c.tile_w == 0) {
      EXPECT_EQ(drawn[0]->get("fill"), c.fill);
      continue;
    }
    const std::string id = url_id(drawn[0]->get("fill"));
    ASSERT_FALSE(id.empty()) << drawn[0]->get("fill");
    EXPECT_EQ(file.all("pattern").size(), 1u);
    const SvgElement* pattern = file.definition(id);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->get("patternUnits"), "userSpaceOnUse");
    EXPECT_EQ(pattern->get("x"), "-0.5");  // anchored at the device origin, as the raster VDI's
    EXPECT_EQ(pattern->get("width"), std::to_string(c.tile_w));
    EXPECT_EQ(pattern->get("height"), std::to_string(c.tile_h));
    // Replace mode: the pattern's 1 bits in the colour, its 0 bits in colour 0.
    auto paths = file.definition_children(id);
    ASSERT_EQ(paths.size(), 2u);
    std::set<std::string> colours = {paths[0]->get("fill"), paths[1]->get("fill")};
    EXPECT_EQ(colours, (std::set<std::string>{"#FF0000", "#FFFFFF"}));
  }

  // A user pattern of one plane: its own bits.
  SvgFile user = drawing([](WORD h) {
    WORD rows[16];
    for (int i = 0; i < 16; ++i) rows[i] = static_cast<WORD>(i % 2 ? 0xFF00 : 0x00FF);
    vsf_udpat(h, rows, 1);
    vsf_interior(h, 4);
    vswr_mode(h, 2);
    WORD box[4] = {0, 0, 20, 20};
    vr_recfl(h, box);
  });
  const std::string id = url_id(user.drawn().at(0)->get("fill"));
  ASSERT_NE(user.definition(id), nullptr);
  EXPECT_EQ(user.definition(id)->get("width"), "16");
  EXPECT_EQ(user.definition(id)->get("height"), "2");
  auto paths = user.definition_children(id);
  ASSERT_EQ(paths.size(), 1u);  // transparent: the 1 bits only
  EXPECT_EQ(paths[0]->get("d"), "M8 0h8v1h-8zM0 1h8v1h-8z");
}

TEST_F(SvgWorkstation, WritingModes) {
  // A solid box, a hollow box and a solid line, in red: what each mode
  // draws of them (a shape that paints nothing is left out).
  struct Case {
    int mode;
    std::vector<std::string> painted;  // fill or stroke of each element drawn
    const char* style;
  };
  const Case cases[] = {
      {1, {"fill #FF0000", "fill #FFFFFF", "stroke #FF0000"}, ""},
      {2, {"fill #FF0000", "stroke #FF0000"}, ""},
      {3, {"fill #FFFFFF", "stroke #FFFFFF"}, "mix-blend-mode:difference"},
      {4, {"fill #FF0000"}, ""},  // the hollow box's 0 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SvgFile file = drawing([&](WORD h) {
      vswr_mode(h, static_cast<WORD>(c.mode));
      vsf_color(h, 2);
      vsl_color(h, 2);
      vsf_perimeter(h, 0);
      WORD box[4] = {0, 0, 20, 20};
      vsf_interior(h, 1);
      vr_recfl(h, box);
      vsf_interior(h, 0);
      vr_recfl(h, box);
      v_pline(h, 2, line);
    });
    std::vector<std::string> painted;
    for (const SvgElement* e : file.drawn()) {
      painted.push_back(e->name == "path" ? "stroke " + e->get("stroke") : "fill " + e->get("fill"));
      EXPECT_EQ(e->get("style"), c.style);
    }
    EXPECT_EQ(painted, c.painted);
  }
  // Replace mode paints the gaps of a dashed line in colour 0 under it.
  SvgFile dashed = drawing([](WORD h) {
    vsl_type(h, 3);
    v_pline(h, 2, line);
  });
  ASSERT_EQ(dashed.drawn().size(), 2u);
  EXPECT_EQ(dashed.drawn()[0]->get("stroke"), "#FFFFFF");
  EXPECT_EQ(dashed.drawn()[0]->get("stroke-dasharray"), "");
  EXPECT_EQ(dashed.drawn()[1]->get("stroke-dasharray"), "2 6 2 6");
}

TEST_F(SvgWorkstation, ClippingIsAClipPath) {
  SvgFile file = drawing([](WORD h) {
    WORD rect[4] = {40, 30, 10, 5};
    vs_clip(h, 1, rect);
    v_pline(h, 2, line);
    v_pline(h, 2, line);
    vs_clip(h, 0, rect);
    v_pline(h, 2, line);
  });
  auto drawn = file.drawn();
  ASSERT_EQ(drawn.size(), 3u);
  const std::string id = url_id(drawn[0]->get("clip-path"));
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(url_id(drawn[1]->get("clip-path")), id);
  EXPECT_EQ(drawn[2]->get("clip-path"), "");
  auto rect = file.definition_children(id);
  ASSERT_EQ(rect.size(), 1u);
  EXPECT_EQ(rect[0]->get("x"), "9.5");
  EXPECT_EQ(rect[0]->get("y"), "4.5");
  EXPECT_EQ(rect[0]->get("width"), "31");
  EXPECT_EQ(rect[0]->get("height"), "26");
}

TEST_F(SvgWorkstation, RunsOfTheSameAttributesShareOneGroup) {
  SvgFile file = drawing([](WORD h) {
    v_pline(h, 2, line);
    v_pline(h, 2, line);
    vsl_color(h, 2);
    v_pline(h, 2, line);
  });
  auto groups = file.all("g");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->get("stroke"), "#000000");
  EXPECT_EQ(groups[1]->get("stroke"), "#FF0000");
  EXPECT_EQ(file.all("path").size(), 3u);
}

TEST_F(SvgWorkstation, TextCoversTheBoxTheRasterVdiMeasures) {
  // Horizontal alignment moves the text by the measured width, vertical
  // alignment by the face's reference lines; the characters fill it.
  struct Case {
    int h_align, v_align;
    double dx;      // of the text's x from the point, in widths
    bool baseline;  // y at the point
  };
  const Case cases[] = {{0, 0, 0, true}, {1, 0, -0.5, true}, {2, 0, -1, true}, {0, 5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h_align) + "/" + std::to_string(c.v_align));
    WORD extent[8] = {};
    SvgFile file = drawing([&](WORD h) {
      vswr_mode(h, 2);
      WORD hout, vout;
      vst_alignment(h, static_cast<WORD>(c.h_align), static_cast<WORD>(c.v_align), &hout, &vout);
      vqt_extent(h, "Text", extent);
      v_gtext(h, 50, 40, "Text");
    });
    auto texts = file.all("text");
    ASSERT_EQ(texts.size(), 1u);
    const double width = extent[2] - extent[0];
    // Each character at its cell: the system font's 8 pixels apart, the
    // last one ending on the measured width.
    auto spans = file.all("tspan");
    ASSERT_EQ(spans.size(), 4u);
    const double x0 = std::atof(texts[0]->get("x").c_str());
    EXPECT_NEAR(x0, 50 - 0.5 + c.dx * width, 0.51);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(std::atof(spans[i]->get("x").c_str()), x0 + 8.0 * i) << i;
    EXPECT_EQ(width, 32);
    const double y = std::atof(texts[0]->get("y").c_str());
    if (c.baseline)
      EXPECT_EQ(y, 40.5);  // the lower edge of the baseline row
    else
      EXPECT_GT(y, 45);
    EXPECT_NE(texts[0]->get("font-family").find("monospace"), std::string::npos);
  }

  // Replace mode paints the cells' box behind the letters; effects and a
  // turn are attributes.
  SvgFile styled = drawing([](WORD h) {
    vst_effects(h, 1 | 4 | 8);
    vst_rotation(h, 900);
    v_gtext(h, 50, 40, "A<&>");
  });
  auto drawn = styled.drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0]->name, "rect");
  EXPECT_EQ(drawn[0]->get("fill"), "#FFFFFF");
  EXPECT_EQ(drawn[1]->text, "A<&>");
  EXPECT_EQ(drawn[1]->get("font-weight"), "bold");
  EXPECT_EQ(drawn[1]->get("text-decoration"), "underline");
  // The skew shears the letters half a pixel a row about the baseline row
  // (y 40, the text's baseline edge at 40.5), as the screen shifts its rows,
  // inside the turn; no italic face stands in for it.
  EXPECT_EQ(drawn[1]->get("font-style"), "");
  EXPECT_EQ(drawn[1]->get("transform"), "rotate(-90 50 40) matrix(1 0 -0.5 1 20 0)");
}

// Every character of a justified line has the x the raster layout gives
// it, so that renderers which ignore textLength or apply it otherwise set
// the line where the PNG has it: with word spacing the words keep their
// 16 pixels and the space takes the rest; with character spacing too the
// 40 pixels over go 10 to each of the four gaps.
TEST_F(SvgWorkstation, JustifiedTextPlacesEachCharacterWhereTheScreenDoes) {
  const struct {
    WORD char_spacing;
    std::vector<std::string> x;  // of A, B, C and D
  } cases[] = {
      {0, {"9.5", "17.5", "73.5", "81.5"}},
      {1, {"9.5", "27.5", "63.5", "81.5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.char_spacing);
    SvgFile file = drawing([&](WORD h) {
      vswr_mode(h, 2);
      v_justified(h, 10, 40, "AB CD", 80, 1, c.char_spacing);
    });
    auto spans = file.all("tspan");
    ASSERT_EQ(spans.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(spans[i]->text, std::string(1, "ABCD"[i]));
      EXPECT_EQ(spans[i]->get("x"), c.x[i]);
      EXPECT_EQ(spans[i]->get("textLength"), "");
    }
    EXPECT_EQ(file.all("text").at(0)->text, "AB CD");
  }
}

// A justified line with text effects ends where the length asked ends, as
// on the screen: the spacing counts what bold adds to every advance. Each
// case's last word starts its own width (vqt_extent, effects included)
// before the end, and the box behind the line is as long as the line.
// Counting the plain advances instead set a bold 24-point line's last
// letter 8 pixels too far right.
TEST_F(SvgWorkstation, JustifiedTextWithEffectsEndsAtItsLength) {
  const struct {
    const char* what;
    WORD effects, char_spacing;
    const char* last;  // the last word, or letter, as the spacing moves it
  } cases[] = {
      {"plain, word spacing", 0, 0, "CD"},           {"plain, letter spacing", 0, 1, "D"},
      {"bold, word spacing", 1, 0, "CD"},            {"bold, letter spacing", 1, 1, "D"},
      {"bold underlined, letter spacing", 9, 1, "D"}, {"light, letter spacing", 2, 1, "D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WORD h = open(640, 480);
    ASSERT_NE(h, 0);
    vst_font(h, 2);
    vst_point(h, 24, nullptr, nullptr, nullptr, nullptr);
    vst_effects(h, c.effects);
    WORD extent[8];
    vqt_extent(h, c.last, extent);
    v_justified(h, 10, 60, "AB CD", 200, 1, c.char_spacing);
    v_clswk(h);
    SvgFile file = read_svg("GEMFILE.SVG");
    ASSERT_TRUE(file.well_formed) << file.error;
    auto spans = file.all("tspan");
    ASSERT_EQ(spans.size(), 4u);
    const size_t last = std::string(c.last) == "CD" ? 2 : 3;
    EXPECT_DOUBLE_EQ(std::atof(spans[last]->get("x").c_str()), 9.5 + 200 - (extent[2] - extent[0]));
    auto boxes = file.all("rect");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->get("width"), "200");
  }
}

TEST_F(SvgWorkstation, BitImagesArePngData) {
  const std::string samples = std::string(GEMKIT_SAMPLES_DIR) + "/metafiles";
  gemrt::vdi_set_image_folder(samples.c_str());
  SvgElement image = only([](WORD h) {
    WORD corners[4] = {0, 0, 99, 79};
    v_bit_image(h, "DUCK.IMG", 1, 0, 0, 1, 1, corners);
  });
  gemrt::vdi_set_image_folder("");
  EXPECT_EQ(image.name, "image");
  EXPECT_EQ(image.get("href").rfind("data:image/png;base64,iVBORw0KGgo", 0), 0u);
  EXPECT_EQ(image.get("image-rendering"), "optimizeSpeed");
  EXPECT_FALSE(url_id(image.get("clip-path")).empty());
}

TEST_F(SvgWorkstation, OutputIsTheSameEveryTime) {
  auto picture = [](WORD h) {
    vsf_interior(h, 2);
    vsf_style(h, 5);
    v_circle(h, 50, 40, 30);
    v_gtext(h, 10, 30, "GEM");
  };
  drawing(picture);
  const std::string first = read_file("GEMFILE.SVG");
  drawing(picture);
  EXPECT_EQ(read_file("GEMFILE.SVG"), first);
}

TEST_F(SvgWorkstation, FileNameEscapeNamesTheFileBeforeTheFirstOutput) {
  WORD h = open();
  vm_filename(h, "PICTURE.GEM");  // another extension becomes SVG
  v_pline(h, 2, line);
  vm_filename(h, "LATE.SVG");  // too late: the file is being written
  v_clswk(h);
  EXPECT_TRUE(read_svg("PICTURE.SVG").well_formed);
  EXPECT_EQ(read_file("LATE.SVG"), "");
  EXPECT_TRUE(gemrt::vdi_output_error().empty());
}

TEST_F(SvgWorkstation, FailedWriteKeepsNoFileAndSaysWhy) {
  for (bool error : {true, false}) {
    SCOPED_TRACE(error ? "write error" : "disk full");
    WORD h = open();
    if (error)
      dos_inject_failure(DosService::Write, kDosWriteProtect);
    else
      dos_inject_short_write(10);
    v_pline(h, 2, line);
    v_clswk(h);
    dos_clear_injections();
    EXPECT_EQ(access("GEMFILE.SVG", F_OK), -1);
    EXPECT_NE(gemrt::vdi_output_error().find("GEMFILE.SVG: the SVG file could not be written"), std::string::npos);
  }
}

}  // namespace
