// The PDF page of a workstation: its size and the map from device units to
// it, the file, written through the DOS services (host path mapping and
// their failure seam).
#include "runtime/vdi/pdf/pdf_document.h"

#include <algorithm>

#include "dos/dos.h"
#include "dos/output_file.h"

namespace gemrt {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;
constexpr double kPointsPerMm = 72.0 / 25.4;

}  // namespace

PdfDocument::~PdfDocument() {
  if (!closed_) {
    std::string ignored;
    close(ignored);
  }
}

void PdfDocument::set_name(std::string name) {
  if (started_ || file_.has_output() || placement_.writer) return;  // the host program's output stays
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
  std::string clip;
  if (placement_.writer) {
    writer_ = placement_.writer;
    const double s = std::min(placement_.width / (units_w_ * unit_w_mm), placement_.height / (units_h_ * unit_h_mm));
    scale_x = s * unit_w_mm;
    scale_y = s * unit_h_mm;
    left = placement_.x + (placement_.width - units_w_ * scale_x) / 2;
    top = placement_.y + (placement_.height - units_h_ * scale_y) / 2;
    // Nothing of the picture outside its rectangle.
    pdf_numbers(clip, {left, writer_->page_height() - top - units_h_ * scale_y, units_w_ * scale_x, units_h_ * scale_y});
    clip += "re W n ";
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
    own_ = std::make_unique<PdfWriter>([this](const char* data, size_t size) {
      file_.bytes.append(data, size);
      if (file_.bytes.size() >= kBufferBytes) file_.flush();
      return true;
    });
    writer_ = own_.get();
    writer_->begin_page(page_w_mm * kPointsPerMm, page_h_mm * kPointsPerMm);
  }
  // Device unit x, y at the centre of the pixel, y down.
  base_ = {scale_x, 0, 0, -scale_y, left + scale_x / 2, writer_->page_height() - top - scale_y / 2};
  std::string& c = writer_->content();
  c += "q ";
  c += clip;
  pdf_numbers(c, {base_.a, base_.b, base_.c, base_.d, base_.e, base_.f}, kExact);
  c += "cm\n";
}

PdfWriter& PdfDocument::writer() {
  start();
  return *writer_;
}

bool PdfDocument::close(std::string& error) {
  if (closed_) return true;
  start();
  closed_ = true;
  writer_->content() += "Q\n";
  if (placement_.writer) return true;
  std::string problem;
  if (!own_->finish(problem) && !problem.empty()) file_.fail(problem);
  own_.reset();
  return file_.close("PDF", error);
}

}  // namespace gemrt
