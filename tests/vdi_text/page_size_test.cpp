// The text sizes of a picture's page as the generated procedure and the
// viewer set them (x_stpoint), and vst_em, which draws a chosen size at the
// page's pixels: a size is kept in the page's whole units and back in whole
// points, the largest size of the face not above that is shown, drawn in
// proportion to the view.
#include <iterator>

#include "tests/support/vdi_screen.h"
#include "easel.h"  // last: its macros give calls their statement forms

namespace {

class PageSizes : public VdiScreen {
 protected:
  bool outline_faces() { return (vst_font)(handle, 2) == 2; }
  int cell_height() {
    WORD attrib[10];
    vqt_attributes(handle, attrib);
    return attrib[9];
  }
  // A page 190.5 mm high whose window is 12000 units (1600 units to the
  // inch, as the drawing program's pages), shown at `pixels` for `units`.
  static void show_page(WORD pixels, WORD units) {
    ASSERT_EQ(x_sxform(0, 0, units, units, 0, 0, pixels, pixels), 1);
    x_spage(1905, 6000, -6000);
  }
};

// Every size GEM's Swiss and Dutch screen fonts come in, asked on such a
// page: a size is kept as p * 1600 / 72 whole units and back in whole
// points (10 points are 222 units, 9 points; 36 are 800 units, 36 points),
// and the largest size of the face not above that is shown (the smallest
// below it). The size shown does not depend on the zoom and is drawn in
// proportion to it: at 9 pixels for 200 units (a pixel a point) and at
// half that. The VDI's part by both calls: vst_point takes each size as
// asked, a point less the size below; vst_height takes each size's top as
// that size, a pixel less the size below.
TEST_F(PageSizes, EachSizeShowsTheLargestFaceSizeNotAboveWhatItsPageKeeps) {
  if (!outline_faces()) GTEST_SKIP() << "no outline faces on this machine (fonts-liberation2)";
  const struct {
    int asked, shown;
  } table[] = {{8, 8},   {10, 8},  {12, 10}, {14, 12}, {18, 18},
               {24, 18}, {28, 24}, {36, 36}, {48, 36}, {72, 72}};
  const int sizes[] = {8, 10, 12, 14, 18, 24, 28, 36, 48, 72};
  for (int font : {2, 14}) {
    SCOPED_TRACE(font);
    ASSERT_EQ((vst_font)(handle, static_cast<WORD>(font)), font);
    for (const auto& c : table) {
      SCOPED_TRACE(c.asked);
      int cells[2];
      const WORD units[2] = {200, 400};
      for (int z = 0; z < 2; ++z) {
        show_page(9, units[z]);
        EXPECT_EQ(x_stpoint(handle, static_cast<WORD>(c.asked)), c.shown) << units[z];
        cells[z] = cell_height();
      }
      // A pixel a point: the em is the size shown, the cell a little more.
      EXPECT_GE(cells[0], c.shown);
      EXPECT_LE(cells[0], c.shown * 13 / 10 + 1);
      EXPECT_NEAR(cells[0], 2 * cells[1], 2);
    }
    int previous_top = 0;
    for (size_t i = 0; i < std::size(sizes); ++i) {
      const int k = sizes[i], below = i ? sizes[i - 1] : sizes[0];
      SCOPED_TRACE(k);
      VdiCall asked = call(107, {}, {k});
      EXPECT_EQ(asked.intout[0], k);
      const int top = asked.ptsout[1];
      EXPECT_GT(top, previous_top);
      EXPECT_EQ(call(107, {}, {k - 1}).intout[0], below);
      EXPECT_EQ(call(107, {}, {k + 1}).intout[0], k);
      EXPECT_EQ(call(12, {0, top}, {}).ptsout[1], top);
      if (i) {
        EXPECT_EQ(call(12, {0, top - 1}, {}).ptsout[1], previous_top);
      }
      previous_top = top;
    }
  }
}

// vst_em draws the size vst_point or vst_height chose at the em given, and
// keeps it across vst_font; the next size asked, or an em of 0, draws at
// the workstation's own pixels again; the system font keeps its sizes. On
// a page that the procedure does not know, x_stpoint sets the size as
// recorded.
TEST_F(PageSizes, AnEmDrawsTheChosenSizeUntilTheNextSize) {
  if (!outline_faces()) GTEST_SKIP() << "no outline faces on this machine (fonts-liberation2)";
  const int own = call(107, {}, {12}).ptsout[3];
  VdiCall em = call(300, {0, 40}, {});
  EXPECT_GE(em.ptsout[3], 40);
  EXPECT_LE(em.ptsout[3], 52);
  EXPECT_EQ(cell_height(), em.ptsout[3]);
  EXPECT_EQ(call(107, {}, {12}).ptsout[3], own);  // the next size asked
  call(300, {0, 40}, {});
  call(21, {}, {14});
  const int dutch = cell_height();
  EXPECT_GE(dutch, 40);
  EXPECT_EQ(call(21, {}, {2}).intout[0], 2);
  EXPECT_EQ(call(300, {0, 0}, {}).ptsout[3], own);
  // By height too.
  const int by_height = call(12, {0, 11}, {}).ptsout[3];
  EXPECT_GE(call(300, {0, 40}, {}).ptsout[3], 40);
  EXPECT_EQ(call(12, {0, 11}, {}).ptsout[3], by_height);
  // The system font.
  call(21, {}, {1});
  const int system = call(107, {}, {10}).ptsout[3];
  EXPECT_EQ(call(300, {0, 40}, {}).ptsout[3], system);
  // No page: the points as recorded.
  (vst_font)(handle, 2);
  x_spage(0, 6000, -6000);
  EXPECT_EQ(x_stpoint(handle, 14), 14);
  EXPECT_EQ(cell_height(), call(107, {}, {14}).ptsout[3]);
}

}  // namespace
