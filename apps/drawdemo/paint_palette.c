/* paint_palette: paints drawdemo's picture, an easel with a painted canvas
 * and an artist's palette with brushes, through the metafile workstation.
 *
 *   paint_palette OUTPUT.GEM
 *
 * The picture is made the way a GEM drawing program makes one: after a
 * fresh page, the eighteen attribute calls that set every default, two
 * items of its own, then two sets of thirteen items (the easel, then the
 * palette). Each item is bracketed by "start draw-area primitive" (80) and
 * "end draw-area primitive" (81) and holds its attribute calls and one or
 * two output calls; each set is closed by a group item (10) naming the 13
 * items before it. Filled shapes drawn without an outline are followed by
 * "set no line style" (49).
 *
 * Coordinates are raster coordinates of a 1280 x 960 page, y growing
 * downwards; the header gets the page size and the coordinate window from
 * vm_pagesize and vm_coords, and its extents from what is drawn (the wall
 * covers the whole page). */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "gemtypes.h"
#include "startup.h"
#include "vdi.h"

enum {
  kMetafileDevice = 31,
  kPageW = 1280,
  kPageH = 960,
  kFloorY = 760,
  /* Items of this program's own (application item codes from 101 up). */
  kItemPainter = 101, /* the painter's version and the page it painted */
  kItemColours = 102  /* how many colour indices the picture uses */
};

/* The item codes the drawing program reserves. */
enum { kGroup = 10, kNoLineStyle = 49, kStartItem = 80, kEndItem = 81 };

/* VDI colour indices. */
enum {
  kWhite = 0,
  kBlack = 1,
  kRed = 2,
  kGreen = 3,
  kBlue = 4,
  kCyan = 5,
  kYellow = 6,
  kMagenta = 7,
  kLightGrey = 8,
  kDarkRed = 10,
  kDarkGreen = 11,
  kDarkBlue = 12,
  kDarkYellow = 13
};

/* Fill interiors. */
enum { kHollow = 0, kSolid = 1, kPattern = 2, kHatch = 3 };

static WORD handle;
static WORD items_in_set;

static void item(WORD code) {
  WORD intin[1];
  intin[0] = code;
  v_write_meta(handle, 1, intin, 0, NULL);
}

static void start_item(void) { item(kStartItem); }

static void end_item(void) {
  item(kEndItem);
  ++items_in_set;
}

static void end_set(void) {
  WORD intin[2];
  intin[0] = kGroup;
  intin[1] = items_in_set;
  v_write_meta(handle, 2, intin, 0, NULL);
  items_in_set = 0;
}

static void fill_style(WORD interior, WORD style, WORD colour) {
  vsf_interior(handle, interior);
  vsf_style(handle, style);
  vsf_color(handle, colour);
}

static void line_style(WORD width, WORD colour) {
  vsl_width(handle, width);
  vsl_color(handle, colour);
}

/* A filled area and then its outline, the same points once more. */
static void outlined(WORD interior, WORD style, WORD colour, WORD width, WORD count, WORD xy[]) {
  start_item();
  fill_style(interior, style, colour);
  v_fillarea(handle, count, xy);
  line_style(width, kBlack);
  v_pline(handle, count, xy);
  end_item();
}

/* A filled area without outline. */
static void plain_area(WORD colour, WORD count, WORD xy[]) {
  start_item();
  fill_style(kSolid, 1, colour);
  v_fillarea(handle, count, xy);
  item(kNoLineStyle);
  end_item();
}

static void plain_ellipse(WORD colour, WORD x, WORD y, WORD rx, WORD ry) {
  start_item();
  fill_style(kSolid, 1, colour);
  v_ellipse(handle, x, y, rx, ry);
  item(kNoLineStyle);
  end_item();
}

static void stroke(WORD width, WORD colour, WORD ends, WORD x1, WORD y1, WORD x2, WORD y2) {
  WORD xy[4];
  xy[0] = x1;
  xy[1] = y1;
  xy[2] = x2;
  xy[3] = y2;
  start_item();
  line_style(width, colour);
  vsl_ends(handle, ends, ends);
  v_pline(handle, 2, xy);
  end_item();
}

static void arc(WORD width, WORD colour, WORD x, WORD y, WORD rx, WORD ry, WORD from, WORD to) {
  start_item();
  line_style(width, colour);
  v_ellarc(handle, x, y, rx, ry, from, to);
  end_item();
}

static void dot(WORD width, WORD colour, WORD x, WORD y) {
  WORD xy[2];
  xy[0] = x;
  xy[1] = y;
  start_item();
  line_style(width, colour);
  v_pline(handle, 1, xy);
  end_item();
}

/* A four-cornered area, closed for its outline. */
static WORD quad(WORD xy[10], WORD x0, WORD y0, WORD x1, WORD y1, WORD x2, WORD y2, WORD x3,
                 WORD y3) {
  xy[0] = x0, xy[1] = y0, xy[2] = x1, xy[3] = y1;
  xy[4] = x2, xy[5] = y2, xy[6] = x3, xy[7] = y3;
  xy[8] = x0, xy[9] = y0;
  return 5;
}

static WORD round_word(double v) { return (WORD)lround(v); }

static void defaults(void) {
  WORD scratch;
  vsl_type(handle, 1);
  vsl_width(handle, 1);
  vsl_color(handle, kBlack);
  vsl_ends(handle, 0, 0);
  vsm_type(handle, 1);
  vsm_height(handle, 8);
  vsm_color(handle, kBlack);
  vst_height(handle, 8, &scratch, &scratch, &scratch, &scratch);
  vst_rotation(handle, 0);
  vst_font(handle, 1);
  vst_color(handle, kBlack);
  vst_alignment(handle, 0, 0, &scratch, &scratch);
  vst_effects(handle, 0);
  vst_point(handle, 12, &scratch, &scratch, &scratch, &scratch);
  vsf_interior(handle, kSolid);
  vsf_style(handle, 1);
  vsf_color(handle, kBlack);
  vsf_perimeter(handle, TRUE);
}

static void own_items(void) {
  WORD painter[5], colours[3];
  painter[0] = kItemPainter;
  painter[1] = 1; /* version of this program */
  painter[2] = kPageW;
  painter[3] = kPageH;
  painter[4] = 2; /* sets of items */
  v_write_meta(handle, 5, painter, 0, NULL);
  colours[0] = kItemColours;
  colours[1] = 14; /* colour indices used */
  colours[2] = kDarkYellow + 1;
  v_write_meta(handle, 3, colours, 0, NULL);
}

/* The easel in front of a grey wall, holding a canvas with a landscape. */
static void easel(void) {
  WORD xy[42];
  WORD n, k;

  outlined(kPattern, 4, kLightGrey, 1, quad(xy, 0, 0, kPageW - 1, 0, kPageW - 1, kPageH - 1, 0,
                                                kPageH - 1),
           xy);
  outlined(kHatch, 3, kDarkYellow, 1,
           quad(xy, 0, kFloorY, kPageW - 1, kFloorY, kPageW - 1, kPageH - 1, 0, kPageH - 1), xy);
  stroke(11, kDarkRed, 2, 530, 40, 560, 860); /* the back leg */
  outlined(kSolid, 1, kDarkRed, 1, quad(xy, 318, 50, 346, 50, 236, 905, 204, 905), xy);
  outlined(kSolid, 1, kDarkRed, 1, quad(xy, 714, 50, 742, 50, 858, 905, 826, 905), xy);
  outlined(kSolid, 1, kDarkRed, 1, quad(xy, 250, 556, 810, 556, 810, 592, 250, 592), xy);
  outlined(kSolid, 1, kWhite, 3, quad(xy, 296, 126, 764, 126, 764, 556, 296, 556), xy);

  plain_area(kCyan, quad(xy, 312, 142, 748, 142, 748, 540, 312, 540), xy);
  /* Rolling hills: a wave across the canvas, closed along its foot. */
  n = 0;
  for (k = 0; k <= 18; ++k) {
    double x = 312 + (748 - 312) * k / 18.0;
    xy[n++] = round_word(x);
    xy[n++] = round_word(430 - 34 * sin(k * 3.14159265358979 / 6.0) - 12 * cos(k / 2.0));
  }
  xy[n++] = 748, xy[n++] = 540;
  xy[n++] = 312, xy[n++] = 540;
  plain_area(kDarkGreen, n / 2, xy);
  plain_ellipse(kYellow, 660, 226, 46, 46);
  arc(5, kRed, 470, 470, 130, 150, 0, 1800);   /* a rainbow over the hills */
  arc(5, kBlue, 470, 470, 112, 132, 0, 1800);
  dot(5, kBlack, 736, 528);                    /* the painter's mark */
  end_set();
}

/* The palette leaning against the easel, with dabs of paint and brushes. */
static void palette(void) {
  WORD xy[80];
  WORD n = 0, k;
  const double cx = 1010, cy = 640, rx = 230, ry = 150;

  /* A kidney: an ellipse pressed in on its left, where the thumb goes. */
  for (k = 0; k < 36; ++k) {
    double a = 2 * 3.14159265358979 * k / 36;
    double d = a - 3.14159265358979;
    double squeeze = 1 - 0.32 * exp(-(d * d) / 0.18);
    xy[n++] = round_word(cx + rx * squeeze * cos(a));
    xy[n++] = round_word(cy + ry * squeeze * sin(a));
  }
  xy[n++] = xy[0];
  xy[n++] = xy[1];
  outlined(kSolid, 1, kDarkYellow, 3, n / 2, xy);

  plain_ellipse(kLightGrey, 858, 650, 30, 22); /* the thumb hole */
  plain_ellipse(kRed, 960, 538, 34, 22);
  plain_ellipse(kBlue, 1060, 540, 34, 22);
  plain_ellipse(kGreen, 1150, 600, 32, 22);
  plain_ellipse(kMagenta, 1140, 700, 32, 22);
  /* A blob of yellow, squeezed from the tube. */
  n = 0;
  for (k = 0; k < 12; ++k) {
    double a = 2 * 3.14159265358979 * k / 12;
    double r = 26 + 6 * sin(3 * a);
    xy[n++] = round_word(1030 + r * 1.4 * cos(a));
    xy[n++] = round_word(735 + r * sin(a));
  }
  xy[n++] = xy[0];
  xy[n++] = xy[1];
  plain_area(kYellow, n / 2, xy);

  stroke(9, kDarkBlue, 2, 830, 470, 1110, 830); /* a long brush across the palette */
  outlined(kSolid, 1, kBlack, 1, quad(xy, 816, 452, 838, 436, 812, 404, 796, 416), xy);
  stroke(7, kRed, 2, 1190, 470, 1000, 860);     /* a short one */
  outlined(kSolid, 1, kDarkBlue, 1, quad(xy, 1186, 460, 1208, 470, 1222, 424, 1212, 420), xy);
  arc(5, kRed, 960, 650, 70, 40, 1900, 3400);   /* a stroke of red mixed on the wood */
  dot(7, kBlue, 1108, 842);                     /* a drop of blue on the floor */
  end_set();
}

WORD gem_main(void) {
  WORD work_in[11], work_out[57], k;
  char **argv = gem_argv();
  FILE *out;
  if (gem_argc() != 2) {
    fputs("usage: paint_palette OUTPUT.GEM\n", stderr);
    return 1;
  }
  remove(argv[1]); /* its own output of an earlier build */
  work_in[0] = kMetafileDevice;
  for (k = 1; k < 10; ++k) work_in[k] = 1;
  work_in[10] = 2;
  v_opnwk(work_in, &handle, work_out);
  if (handle <= 0) {
    fputs("paint_palette: the metafile workstation did not open\n", stderr);
    return 1;
  }
  vm_filename(handle, argv[1]);
  vm_pagesize(handle, 2400, 1800);
  vm_coords(handle, 0, kPageH - 1, kPageW - 1, 0);

  v_clrwk(handle); /* a fresh page; the translators pass over this first record */
  defaults();
  own_items();
  easel();
  palette();
  v_clswk(handle);
  /* The workstation deletes a file it could not write whole, and the
   * start-up ends every GEM program with status 0: a build needs to know. */
  if (!(out = fopen(argv[1], "rb"))) {
    fprintf(stderr, "paint_palette: %s was not written\n", argv[1]);
    exit(1);
  }
  fclose(out);
  return 0;
}
