// The PDF file of a PDF workstation, one page written as it is drawn: the
// file is created with the first thing drawn (so that the file-name and
// page-size escapes right after the open still count), and its bytes go out
// through a buffer of fixed size. A document can instead draw into a
// rectangle of a page that its program owns (a catalogue of pictures).
#pragma once
#include <memory>
#include <string>

#include "runtime/vdi/device_file.h"
#include "runtime/vdi/pdf/pdf_placement.h"
#include "runtime/vdi/pdf/pdf_writer.h"

class OutputFile;

namespace gemrt {

class PdfDocument {
 public:
  // `name` is the host or DOS path the file is created under.
  explicit PdfDocument(std::string name) : file_(std::move(name)) {}
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;
  ~PdfDocument();

  // Before the first drawing: the file name, the page (device units and the
  // unit's size in micrometres, which the open call reports rounded; the
  // physical size in tenths of a millimetre, 0 when unknown). A name goes through the DOS services
  // (their path mapping); an output file of the host program takes the
  // bytes instead, and the program commits it.
  void set_name(std::string name);
  void set_output(OutputFile* file);
  void set_placement(const PdfPlacement& at);
  void set_device(int units_w, int units_h, double unit_w_um, double unit_h_um) {
    units_w_ = units_w, units_h_ = units_h, unit_w_um_ = unit_w_um, unit_h_um_ = unit_h_um;
  }
  void set_page_size(int tenths_w, int tenths_h) { page_w_ = tenths_w, page_h_ = tenths_h; }
  bool started() const { return started_; }
  const std::string& name() const { return file_.name(); }

  // The writer to draw with; the document and its page are made on first
  // use. Its content is in device units (device unit x at the centre of
  // pixel x, y down) between drawings.
  PdfWriter& writer();
  // Device units to the page's points.
  const PdfMatrix& device_to_page() const { return base_; }

  // Ends the page, the document and the file. False with a message naming
  // the file when anything failed; the partial file is then removed (an
  // output file is left to its program, which commits or discards it).
  bool close(std::string& error);

 private:
  void start();

  DeviceFile file_;  // its bytes gather in file_.bytes
  int units_w_ = 1, units_h_ = 1, page_w_ = 0, page_h_ = 0;
  double unit_w_um_ = 85, unit_h_um_ = 85;
  bool started_ = false, closed_ = false;
  PdfPlacement placement_;
  std::unique_ptr<PdfWriter> own_;
  PdfWriter* writer_ = nullptr;
  PdfMatrix base_;
};

}  // namespace gemrt
