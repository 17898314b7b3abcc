// Wide lines alone on a canvas of 640 x 480 units (drawn at one unit a
// pixel), for the checks that the vector workstations stroke them with the
// screen's pen: mkmeta descriptions of the records after the header.
//
// The screen's pen is (w + 1) / 2 pixels to either side across and w / 2
// up and down, with a disc of that pen at every joint and the ends squared
// off through the end pixels. A line along the pixel grid (`on_grid`) is
// then as many pixels wide as a stroke of that pen covers. A slanted one
// is not held to its ink: the screen rounds the corners of each segment's
// quadrilateral to whole pixels, so that a width-9 line drawn at every
// 10 degrees covers from 8 % less to 10 % more than the pen's stroke.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "format/metafile/description.h"
#include "tests/support/test_files.h"
#include "tests/svg_ws/picture_compare.h"

namespace gemkit_test {

struct WideLineCase {
  const char* what;
  bool on_grid;
  const char* records;
};

inline constexpr WideLineCase kWideLineCases[] = {
    {"vertical, width 5", true, "vsl_width pts 5 0\nv_pline pts 320 100 320 380"},
    {"horizontal, width 9", true, "vsl_width pts 9 0\nv_pline pts 100 240 540 240"},
    {"box, width 7", true, "vsl_width pts 7 0\nv_pline pts 150 120 490 120 490 360 150 360 150 120"},
    {"stairs, width 9", true, "vsl_width pts 9 0\nv_pline pts 100 400 100 300 250 300 250 180 400 180 400 80 540 80"},
    {"rounded box, width 9", true, "vsl_width pts 9 0\nv_rbox pts 150 120 490 360"},
    {"slanted, width 11", false, "vsl_width pts 11 0\nv_pline pts 100 400 540 80"},
    {"zigzag, width 9", false, "vsl_width pts 9 0\nv_pline pts 100 400 200 100 300 400 400 100 500 400"},
    {"closed triangle, width 7", false, "vsl_width pts 7 0\nv_pline pts 200 350 320 120 440 350 200 350"},
    {"round ends, width 15", false, "vsl_width pts 15 0\nvsl_ends ints 2 2\nv_pline pts 150 150 450 330"},
    {"one round end, width 9", false, "vsl_width pts 9 0\nvsl_ends ints 0 2\nv_pline pts 150 300 320 120 490 300"},
    {"arrow, width 7", false, "vsl_width pts 7 0\nvsl_ends ints 1 0\nv_pline pts 120 380 320 120 520 380"},
    {"ring, width 7, radius 36", false, "vsl_width pts 7 0\nv_arc pts 320 240 0 0 0 0 36 0 ints 0 3600"},
    {"ring, width 13, radius 120", false, "vsl_width pts 13 0\nv_arc pts 320 240 0 0 0 0 120 0 ints 0 3600"},
    {"open arc, width 9", false, "vsl_width pts 9 0\nv_ellarc pts 320 240 150 90 ints 300 2400"},
};

// The case's metafile, written to the scratch folder as `name`.GEM.
inline std::string wide_line_metafile(const WideLineCase& c, const std::string& name) {
  return write_file(scratch_path(name + ".GEM"),
                    build_metafile("header min_x=0 min_y=0 max_x=639 max_y=479\n" + std::string(c.records) + "\nend\n"));
}

// Prints the case's figures and holds them: at most 0.5 % of the screen's
// ink differs beyond the forgiven pixel and, along the pixel grid, the
// other drawing's ink is within 1 % of the screen's.
inline void expect_screens_pen(const WideLineCase& c, const BwPicture& screen, const BwPicture& drawn,
                               const char* renderer) {
  const Difference d = compare_bw(screen, drawn, {});
  const long drawn_ink = black_pixels(drawn);
  const double ink_change = d.ink ? double(std::labs(drawn_ink - d.ink)) / double(d.ink) : 1;
  std::printf("%-28s ink %6ld screen, %6ld %s (%5.2f %%); beyond the forgiven pixel %5.2f %%\n", c.what, d.ink,
              drawn_ink, renderer, 100 * ink_change, 100 * d.ink_share());
  EXPECT_GT(d.ink, 1000);
  EXPECT_LE(d.ink_share(), 0.005) << d.graphics_different << " of " << d.ink << " pixels";
  if (c.on_grid) {
    EXPECT_LE(ink_change, 0.01) << d.ink << " black pixels on the screen, " << drawn_ink << " in the " << renderer;
  }
}

}  // namespace gemkit_test
