// cairo, which draws the PDF workstation's pages and mfbatch's catalogue,
// opened at the first PDF: a run that writes none maps neither cairo nor
// the X, pixman and compression libraries behind it.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include "runtime/screen/loaded_library.h"
#include "runtime/vdi/loaded_libraries.h"

namespace gemrt {

namespace {

// Gives access to cairo through a library object opened on demand instead of a dependency resolved
// at program start. This accessor owns the one LoadedLibrary; cairo_load and the GEMRT_FORWARD
// entries below all go through it. Each entry names the accessor, then a function's return type,
// name, parameters and the arguments to pass on, so the argument list must follow the parameters
// in number and order. The types come from cairo's own headers, and an entry has to agree with the
// declaration there. Code that starts using another cairo function needs an entry for it here.
LoadedLibrary& cairo() {
  // A local static is built on the first call, once even when threads race for it, so nothing
  // happens during program start and no other file's static initialisation has to come first. The
  // file name carries the library's ABI number: it must belong to the same ABI as the headers this
  // is compiled with, because the forwarded signatures and structures are taken from those. The
  // second name is the one messages to the user show.
  static LoadedLibrary library("libcairo.so.2", "cairo");
  // Callers get a reference to the shared object, never a copy, so all entries work on the same
  // loaded library.
  return library;
}

}  // namespace

// Lets a caller find out whether cairo can be had before it makes a first drawing call. The
// forwarded functions have cairo's own signatures and so offer no way to report a library that is
// absent; asking here gives false and a message in `error`, with which the caller can fail in its
// own words or go on without.
bool cairo_load(std::string* error) { return cairo().load(error); }

}  // namespace gemrt

using gemrt::cairo;

// Every function of the library the tree calls.
GEMRT_FORWARD(cairo, void, cairo_arc, (cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2),
    (cr, xc, yc, radius, angle1, angle2))
GEMRT_FORWARD(cairo, void, cairo_arc_negative, (cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2),
    (cr, xc, yc, radius, angle1, angle2))
GEMRT_FORWARD(cairo, void, cairo_clip, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_close_path, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, cairo_t*, cairo_create, (cairo_surface_t* target), (target))
GEMRT_FORWARD(cairo, void, cairo_destroy, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_fill, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_fill_preserve, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, cairo_font_face_t*, cairo_ft_font_face_create_for_pattern, (FcPattern* pattern), (pattern))
GEMRT_FORWARD(cairo, FT_Face, cairo_ft_scaled_font_lock_face, (cairo_scaled_font_t* scaled_font), (scaled_font))
GEMRT_FORWARD(cairo, void, cairo_ft_scaled_font_unlock_face, (cairo_scaled_font_t* scaled_font), (scaled_font))
GEMRT_FORWARD(cairo, cairo_scaled_font_t*, cairo_get_scaled_font, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, cairo_pattern_t*, cairo_get_source, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_glyph_path, (cairo_t* cr, const cairo_glyph_t* glyphs, int num_glyphs),
    (cr, glyphs, num_glyphs))
GEMRT_FORWARD(cairo, cairo_surface_t*, cairo_image_surface_create, (cairo_format_t format, int width, int height),
    (format, width, height))
GEMRT_FORWARD(cairo, unsigned char*, cairo_image_surface_get_data, (cairo_surface_t* surface), (surface))
GEMRT_FORWARD(cairo, int, cairo_image_surface_get_height, (cairo_surface_t* surface), (surface))
GEMRT_FORWARD(cairo, int, cairo_image_surface_get_stride, (cairo_surface_t* surface), (surface))
GEMRT_FORWARD(cairo, int, cairo_image_surface_get_width, (cairo_surface_t* surface), (surface))
GEMRT_FORWARD(cairo, void, cairo_line_to, (cairo_t* cr, double x, double y), (cr, x, y))
GEMRT_FORWARD(cairo, void, cairo_matrix_init,
    (cairo_matrix_t* matrix, double xx, double yx, double xy, double yy, double x0, double y0),
    (matrix, xx, yx, xy, yy, x0, y0))
GEMRT_FORWARD(cairo, void, cairo_matrix_init_scale, (cairo_matrix_t* matrix, double sx, double sy), (matrix, sx, sy))
GEMRT_FORWARD(cairo, void, cairo_matrix_init_translate, (cairo_matrix_t* matrix, double tx, double ty),
    (matrix, tx, ty))
GEMRT_FORWARD(cairo, void, cairo_move_to, (cairo_t* cr, double x, double y), (cr, x, y))
GEMRT_FORWARD(cairo, void, cairo_new_path, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_new_sub_path, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_paint, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, cairo_pattern_t*, cairo_pattern_create_for_surface, (cairo_surface_t* surface), (surface))
GEMRT_FORWARD(cairo, void, cairo_pattern_destroy, (cairo_pattern_t* pattern), (pattern))
GEMRT_FORWARD(cairo, void, cairo_pattern_set_extend, (cairo_pattern_t* pattern, cairo_extend_t extend),
    (pattern, extend))
GEMRT_FORWARD(cairo, void, cairo_pattern_set_filter, (cairo_pattern_t* pattern, cairo_filter_t filter),
    (pattern, filter))
GEMRT_FORWARD(cairo, void, cairo_pattern_set_matrix, (cairo_pattern_t* pattern, const cairo_matrix_t* matrix),
    (pattern, matrix))
GEMRT_FORWARD(cairo, int, cairo_pdf_surface_add_outline, (cairo_surface_t* surface, int parent_id, const char* utf8, const char* link_attribs, cairo_pdf_outline_flags_t flags),
    (surface, parent_id, utf8, link_attribs, flags))
GEMRT_FORWARD(cairo, cairo_surface_t*, cairo_pdf_surface_create_for_stream, (cairo_write_func_t write_func, void* closure, double width_in_points, double height_in_points),
    (write_func, closure, width_in_points, height_in_points))
GEMRT_FORWARD(cairo, void, cairo_pdf_surface_set_metadata, (cairo_surface_t* surface, cairo_pdf_metadata_t metadata, const char* utf8),
    (surface, metadata, utf8))
GEMRT_FORWARD(cairo, cairo_surface_t*, cairo_recording_surface_create, (cairo_content_t content, const cairo_rectangle_t* extents),
    (content, extents))
GEMRT_FORWARD(cairo, void, cairo_rectangle, (cairo_t* cr, double x, double y, double width, double height),
    (cr, x, y, width, height))
GEMRT_FORWARD(cairo, void, cairo_restore, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_rotate, (cairo_t* cr, double angle), (cr, angle))
GEMRT_FORWARD(cairo, void, cairo_save, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_scale, (cairo_t* cr, double sx, double sy), (cr, sx, sy))
GEMRT_FORWARD(cairo, void, cairo_set_dash, (cairo_t* cr, const double* dashes, int num_dashes, double offset),
    (cr, dashes, num_dashes, offset))
GEMRT_FORWARD(cairo, void, cairo_set_fill_rule, (cairo_t* cr, cairo_fill_rule_t fill_rule), (cr, fill_rule))
GEMRT_FORWARD(cairo, void, cairo_set_font_face, (cairo_t* cr, cairo_font_face_t* font_face), (cr, font_face))
GEMRT_FORWARD(cairo, void, cairo_set_font_matrix, (cairo_t* cr, const cairo_matrix_t* matrix), (cr, matrix))
GEMRT_FORWARD(cairo, void, cairo_set_font_size, (cairo_t* cr, double size), (cr, size))
GEMRT_FORWARD(cairo, void, cairo_set_line_cap, (cairo_t* cr, cairo_line_cap_t line_cap), (cr, line_cap))
GEMRT_FORWARD(cairo, void, cairo_set_line_join, (cairo_t* cr, cairo_line_join_t line_join), (cr, line_join))
GEMRT_FORWARD(cairo, void, cairo_set_line_width, (cairo_t* cr, double width), (cr, width))
GEMRT_FORWARD(cairo, void, cairo_set_operator, (cairo_t* cr, cairo_operator_t op), (cr, op))
GEMRT_FORWARD(cairo, void, cairo_set_source, (cairo_t* cr, cairo_pattern_t* source), (cr, source))
GEMRT_FORWARD(cairo, void, cairo_set_source_rgb, (cairo_t* cr, double red, double green, double blue),
    (cr, red, green, blue))
GEMRT_FORWARD(cairo, void, cairo_set_source_rgba, (cairo_t* cr, double red, double green, double blue, double alpha),
    (cr, red, green, blue, alpha))
GEMRT_FORWARD(cairo, void, cairo_set_source_surface, (cairo_t* cr, cairo_surface_t* surface, double x, double y),
    (cr, surface, x, y))
GEMRT_FORWARD(cairo, void, cairo_show_page, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_show_text, (cairo_t* cr, const char* utf8), (cr, utf8))
GEMRT_FORWARD(cairo, void, cairo_show_text_glyphs, (cairo_t* cr, const char* utf8, int utf8_len, const cairo_glyph_t* glyphs, int num_glyphs, const cairo_text_cluster_t* clusters, int num_clusters, cairo_text_cluster_flags_t cluster_flags),
    (cr, utf8, utf8_len, glyphs, num_glyphs, clusters, num_clusters, cluster_flags))
GEMRT_FORWARD(cairo, const char*, cairo_status_to_string, (cairo_status_t status), (status))
GEMRT_FORWARD(cairo, void, cairo_stroke, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_stroke_preserve, (cairo_t* cr), (cr))
GEMRT_FORWARD(cairo, void, cairo_surface_destroy, (cairo_surface_t* surface), (surface))
GEMRT_FORWARD(cairo, void, cairo_surface_finish, (cairo_surface_t* surface), (surface))
GEMRT_FORWARD(cairo, void, cairo_surface_flush, (cairo_surface_t* surface), (surface))
GEMRT_FORWARD(cairo, void, cairo_surface_mark_dirty, (cairo_surface_t* surface), (surface))
GEMRT_FORWARD(cairo, cairo_status_t, cairo_surface_status, (cairo_surface_t* surface), (surface))
GEMRT_FORWARD(cairo, void, cairo_text_extents, (cairo_t* cr, const char* utf8, cairo_text_extents_t* extents),
    (cr, utf8, extents))
GEMRT_FORWARD(cairo, cairo_font_face_t*, cairo_toy_font_face_create, (const char* family, cairo_font_slant_t slant, cairo_font_weight_t weight),
    (family, slant, weight))
GEMRT_FORWARD(cairo, void, cairo_transform, (cairo_t* cr, const cairo_matrix_t* matrix), (cr, matrix))
GEMRT_FORWARD(cairo, void, cairo_translate, (cairo_t* cr, double tx, double ty), (cr, tx, ty))
