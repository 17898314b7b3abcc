// The SVG stream: header, groups, definitions and the file, written through
// the DOS services (host path mapping and their failure seam).
#include "runtime/vdi/svg/svg_document.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "dos/dos.h"
#include "dos/output_file.h"
#include "format/text/decimal.h"

namespace gemrt {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;

}  // namespace

namespace {

void svg_decimal(std::string& out, double v, int decimals) {
  char text[kFixedMaxChars];
  if (char* end = write_fixed(v, decimals, text)) {
    out.append(text, end);
    return;
  }
  // Beyond any page, or not a number: the C library's spelling.
  char spelled[400];
  std::snprintf(spelled, sizeof spelled, "%.*f", decimals, v);
  std::string s = spelled;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  out += s;
}

}  // namespace

void svg_fine_number(std::string& out, double v) { svg_decimal(out, v, 6); }

// Coordinates, sizes and dash lengths: hundredths of a unit.
void svg_number(std::string& out, double v) { svg_decimal(out, v, 2); }

SvgDocument::~SvgDocument() {
  if (!closed_) {
    std::string ignored;
    close(ignored);
  }
}

void SvgDocument::set_name(std::string name) {
  if (started_ || file_.has_output()) return;  // the host program's output file stays
  file_.set_name(std::move(name));
}

void SvgDocument::set_output(OutputFile* file) {
  if (started_) return;
  file_.set_output(file);
}

void SvgDocument::start() {
  if (started_) return;
  started_ = true;
  file_.create();
  file_.bytes.reserve(kBufferBytes + 4096);
  file_.bytes += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  file_.bytes +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "version=\"1.1\" xml:space=\"preserve\"";
  // What most elements share, said once: one-pixel lines end square and
  // join round, areas fill by the even-odd rule (as the raster VDI fills).
  file_.bytes += " stroke-linecap=\"square\" stroke-linejoin=\"round\" fill-rule=\"evenodd\"";
  // The page in millimetres where its size is known, else one user unit per
  // CSS pixel; the viewBox puts device unit x at the centre of pixel x.
  file_.bytes += " width=\"";
  if (page_w_ > 0 && page_h_ > 0) {
    // The device's page scaled to fit the physical page, so that its
    // proportions stay (a viewBox of other proportions would be shown
    // letterboxed).
    const double tenths_per_unit = std::min(double(page_w_) / units_w_, double(page_h_) / units_h_);
    svg_number(file_.bytes, units_w_ * tenths_per_unit / 10.0);
    file_.bytes += "mm\" height=\"";
    svg_number(file_.bytes, units_h_ * tenths_per_unit / 10.0);
    file_.bytes += "mm\"";
  } else {
    svg_number(file_.bytes, units_w_);
    file_.bytes += "\" height=\"";
    svg_number(file_.bytes, units_h_);
    file_.bytes += "\"";
  }
  file_.bytes += " viewBox=\"-0.5 -0.5 ";
  svg_number(file_.bytes, units_w_);
  file_.bytes += ' ';
  svg_number(file_.bytes, units_h_);
  file_.bytes += "\">\n";
}

void SvgDocument::group(const std::string& attributes) {
  start();
  if (in_group_ && attributes == group_) return;
  if (in_group_) file_.bytes += "</g>\n";
  in_group_ = !attributes.empty();
  group_ = attributes;
  if (in_group_) {
    file_.bytes += "<g";
    file_.bytes += attributes;
    file_.bytes += ">\n";
  }
}

void SvgDocument::done() {
  if (file_.bytes.size() >= kBufferBytes) flush();
}

void SvgDocument::flush() { file_.flush(); }

bool SvgDocument::close(std::string& error) {
  if (closed_) return true;
  start();
  group("");
  file_.bytes += "</svg>\n";
  closed_ = true;
  return file_.close("SVG", error);
}

}  // namespace gemrt
