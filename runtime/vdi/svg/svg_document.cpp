// The SVG stream: header, groups, definitions and the file, written through
// the DOS services (host path mapping and their failure seam).
#include "runtime/vdi/svg/svg_document.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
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

void svg_fine_number(std::string& out, double v) {
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 6);
  char* end = r.ptr;
  if (std::find(text, end, '.') != end) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  out.append(text, end);
}

void svg_number(std::string& out, double v) {
  const double hundredths = std::round(v * 100.0);
  // Coordinates, sizes and dash lengths: a whole number of hundredths well
  // inside 32 bits, written digit by digit. Anything else (beyond any page,
  // not a number) keeps the C library's spelling.
  if (std::fabs(hundredths) < 2e9) {
    const int64_t k = static_cast<int64_t>(hundredths);
    const int32_t whole = static_cast<int32_t>((k < 0 ? -k : k) / 100);
    const int fraction = static_cast<int>((k < 0 ? -k : k) % 100);
    char text[kDecimalMaxChars + 4];
    char* p = text;
    if (k < 0) *p++ = '-';
    p = write_decimal(whole, p);
    if (fraction != 0) {
      *p++ = '.';
      *p++ = static_cast<char>('0' + fraction / 10);
      if (fraction % 10 != 0) *p++ = static_cast<char>('0' + fraction % 10);
    }
    out.append(text, p);
    return;
  }
  const double r = hundredths / 100.0;
  if (r == std::floor(r) && std::fabs(r) < 1e15) {
    out += std::to_string(static_cast<long long>(r));
    return;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", r);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  out += s;
}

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
