/* VDI bindings: output calls. */
#include "parameter_block.h"

/* Draws lines, markers, filled shapes, text and curves. Calls that only pass points go through
   points_call, which uses the caller's array in place; arcs and ellipses have helpers of their
   own, and the rest fill the block directly. Opcode 11 is shared by several shapes, told apart by
   the second number. */
static void points_call(WORD opcode, WORD sub, WORD handle, WORD count, WORD pxyarray[]) {
  VDI_CALL call;
  vdi_call_begin(&call, opcode, count, 0, sub, handle);
  /* The array must hold 2 * count words. Without one the point count drops to 0, so the call does
     not claim points it lacks. */
  if (pxyarray) call.ptsin = pxyarray;
  else call.contrl[1] = 0;
  vdi_call_run(&call);
}

void v_pline(WORD handle, WORD count, WORD pxyarray[]) { points_call(6, 0, handle, count, pxyarray); }
void v_pmarker(WORD handle, WORD count, WORD pxyarray[]) { points_call(7, 0, handle, count, pxyarray); }
void v_fillarea(WORD handle, WORD count, WORD pxyarray[]) { points_call(9, 0, handle, count, pxyarray); }
/* A rectangle is two corner points, so pxyarray holds four words here and in the three calls
   below. */
void vr_recfl(WORD handle, WORD pxyarray[]) { points_call(114, 0, handle, 2, pxyarray); }
void v_bar(WORD handle, WORD pxyarray[]) { points_call(11, 1, handle, 2, pxyarray); }
void v_rbox(WORD handle, WORD xyarray[]) { points_call(11, 8, handle, 2, xyarray); }
void v_rfbox(WORD handle, WORD xyarray[]) { points_call(11, 9, handle, 2, xyarray); }

void v_gtext(WORD handle, WORD x, WORD y, const char *string) {
  VDI_CALL call;
  vdi_call_begin(&call, 8, 1, 0, 0, handle);
  call.ptsin[0] = x;
  call.ptsin[1] = y;
  /* The single point is the text position; the characters start at intin[0], as no other integers
     are sent. */
  vdi_call_text(&call, 0, string);
  vdi_call_run(&call);
}

void v_justified(WORD handle, WORD x, WORD y, const char *string, WORD length, WORD word_space,
                 WORD char_space) {
  VDI_CALL call;
  vdi_call_begin(&call, 11, 2, 2, 10, handle);
  call.ptsin[0] = x;
  call.ptsin[1] = y;
  /* The wanted length travels as the x of a second point, which is why the call announces two
     points. */
  call.ptsin[2] = length;
  call.ptsin[3] = 0;
  call.intin[0] = word_space;
  call.intin[1] = char_space;
  /* The two spacing words occupy intin[0] and intin[1], so the text starts at 2. */
  vdi_call_text(&call, 2, string);
  vdi_call_run(&call);
}

void v_contourfill(WORD handle, WORD x, WORD y, WORD index) {
  VDI_CALL call;
  vdi_call_begin(&call, 103, 1, 1, 0, handle);
  call.ptsin[0] = x;
  call.ptsin[1] = y;
  call.intin[0] = index;
  vdi_call_run(&call);
}

static void arc_call(WORD sub, WORD handle, WORD x, WORD y, WORD radius, WORD begang, WORD endang) {
  VDI_CALL call;
  vdi_call_begin(&call, 11, 4, 2, sub, handle);
  call.ptsin[0] = x;
  call.ptsin[1] = y;
  /* The radius is the x of the fourth point: three points of two words precede it, giving index 6. */
  call.ptsin[6] = radius;
  call.intin[0] = begang;
  call.intin[1] = endang;
  vdi_call_run(&call);
}

void v_arc(WORD handle, WORD x, WORD y, WORD radius, WORD begang, WORD endang) {
  arc_call(2, handle, x, y, radius, begang, endang);
}

void v_pieslice(WORD handle, WORD x, WORD y, WORD radius, WORD begang, WORD endang) {
  arc_call(3, handle, x, y, radius, begang, endang);
}

void v_circle(WORD handle, WORD x, WORD y, WORD radius) {
  VDI_CALL call;
  vdi_call_begin(&call, 11, 3, 0, 4, handle);
  call.ptsin[0] = x;
  call.ptsin[1] = y;
  /* With three points instead of an arc's four, the radius moves to the x of the third, index 4. */
  call.ptsin[4] = radius;
  vdi_call_run(&call);
}

/* Both radii share the second point. The integers argument is the announced intin count: 2 when
   angles matter, 0 for the full ellipse, whose zero angles are stored but not counted. */
static void ellipse_call(WORD sub, WORD integers, WORD handle, WORD x, WORD y, WORD xradius,
                         WORD yradius, WORD begang, WORD endang) {
  VDI_CALL call;
  vdi_call_begin(&call, 11, 2, integers, sub, handle);
  call.ptsin[0] = x;
  call.ptsin[1] = y;
  call.ptsin[2] = xradius;
  call.ptsin[3] = yradius;
  call.intin[0] = begang;
  call.intin[1] = endang;
  vdi_call_run(&call);
}

void v_ellipse(WORD handle, WORD x, WORD y, WORD xradius, WORD yradius) {
  ellipse_call(5, 0, handle, x, y, xradius, yradius, 0, 0);
}

void v_ellarc(WORD handle, WORD x, WORD y, WORD xradius, WORD yradius, WORD begang, WORD endang) {
  ellipse_call(6, 2, handle, x, y, xradius, yradius, begang, endang);
}

void v_ellpie(WORD handle, WORD x, WORD y, WORD xradius, WORD yradius, WORD begang, WORD endang) {
  ellipse_call(7, 2, handle, x, y, xradius, yradius, begang, endang);
}
