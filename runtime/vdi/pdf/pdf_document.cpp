// The PDF stream: cairo's PDF surface, the page and the file, written
// through the DOS services (host path mapping and their failure seam).
#include "runtime/vdi/pdf/pdf_document.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cstring>

#include "dos/dos.h"
#include "dos/output_file.h"

namespace gemrt {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;
constexpr double kPointsPerMm = 72.0 / 25.4;

cairo_status_t write_to_document(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<PdfDocument*>(closure)->write(data, length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void pdf_fix_metadata(cairo_surface_t* surface) {
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "gemkit");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
}

PdfDocument::~PdfDocument() {
  if (!closed_) {
    std::string ignored;
    close(ignored);
  }
}

void PdfDocument::set_name(std::string name) {
  if (started_ || file_.has_output() || placement_.context) return;  // the host program's output stays
  file_.set_name(std::move(name));
}

void PdfDocument::set_output(OutputFile* file) {
  if (started_) return;
  file_.set_output(file);
}

void PdfDocument::set_placement(const PdfPlacement& at) {
  if (started_) return;
  placement_ = at;
}

void PdfDocument::start() {
  if (started_) return;
  started_ = true;
  // The device's page fitted into the physical page where its size is
  // known (so that it keeps its proportions), else at its units' size.
  const double unit_w_mm = unit_w_um_ / 1000.0, unit_h_mm = unit_h_um_ / 1000.0;
  double page_w_mm = units_w_ * unit_w_mm, page_h_mm = units_h_ * unit_h_mm;
  double scale_x = kPointsPerMm * unit_w_mm, scale_y = kPointsPerMm * unit_h_mm;
  double left = 0, top = 0;
  if (placement_.context) {
    const double s = std::min(placement_.width / (units_w_ * unit_w_mm), placement_.height / (units_h_ * unit_h_mm));
    scale_x = s * unit_w_mm;
    scale_y = s * unit_h_mm;
    left = placement_.x + (placement_.width - units_w_ * scale_x) / 2;
    top = placement_.y + (placement_.height - units_h_ * scale_y) / 2;
    cr_ = placement_.context;
    cairo_save(cr_);
  } else {
    if (page_w_ > 0 && page_h_ > 0) {
      const double s = std::min(page_w_ / 10.0 / page_w_mm, page_h_ / 10.0 / page_h_mm);
      page_w_mm *= s;
      page_h_mm *= s;
      scale_x *= s;
      scale_y *= s;
    }
    file_.create();
    file_.bytes.reserve(kBufferBytes + 4096);
    surface_ = cairo_pdf_surface_create_for_stream(write_to_document, this, page_w_mm * kPointsPerMm,
                                                   page_h_mm * kPointsPerMm);
    pdf_fix_metadata(surface_);
    cr_ = cairo_create(surface_);
  }
  cairo_translate(cr_, left, top);
  if (placement_.context) {
    // Nothing of the picture outside its rectangle.
    cairo_rectangle(cr_, 0, 0, units_w_ * scale_x, units_h_ * scale_y);
    cairo_clip(cr_);
  }
  cairo_scale(cr_, scale_x, scale_y);
  cairo_translate(cr_, 0.5, 0.5);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

cairo_t* PdfDocument::context() {
  start();
  return cr_;
}

void PdfDocument::write(const unsigned char* data, unsigned int length) {
  file_.bytes.append(reinterpret_cast<const char*>(data), length);
  if (file_.bytes.size() >= kBufferBytes) file_.flush();
}

bool PdfDocument::close(std::string& error) {
  if (closed_) return true;
  start();
  closed_ = true;
  if (placement_.context) {
    cairo_restore(cr_);
    cr_ = nullptr;
    return true;
  }
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
    file_.fail(cairo_status_to_string(cairo_surface_status(surface_)));
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  return file_.close("PDF", error);
}

}  // namespace gemrt
