// Playing a picture into a workstation that writes a file (SVG or PDF):
// the page is the canvas, in pixels of the screen's size, so that the
// picture is fitted exactly as on the screen; the header's page size, when
// it has one, gives the file its size in millimetres.
#include <string>

#include "cli/mfplay/play.h"
#include "dos/output_file.h"
#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/loaded_libraries.h"
#include "runtime/vdi/output.h"
#include "runtime/vdi/pdf/pdf_ws.h"
#include "runtime/vdi/svg/svg_ws.h"
#include "vdi.h"

namespace mfplay {

namespace {

// The screen is 238 mm wide whatever its resolution (runtime.md): a canvas
// pixel has the size a screen pixel of that width has.
constexpr int kScreenWidthUm = 238080;

// The device that writes a format; null for one this build has not (a
// build without the PDF workstation's libraries has none).
const gemrt::Device* device_of(FileFormat format) {
  if (format == FileFormat::Svg) return &gemrt::kSvgDevice;
#ifndef GEMKIT_NO_PDF
  if (format == FileFormat::Pdf) return &gemrt::kPdfDevice;
#endif
  return nullptr;
}

}  // namespace

bool play_picture_to_device(Picture& picture, const PlayOptions& options, FileFormat format, int width, int height,
                            const std::function<void(WORD handle)>& direct, PlayCounts& counts, std::string& error) {
  const gemrt::Device* device = device_of(format);
  if (!device) {
    error = std::string("this build writes no ") + file_format(format).description;
    return false;
  }
#ifndef GEMKIT_NO_PDF
  // The one device whose library is opened at its first use.
  if (device == &gemrt::kPdfDevice && !gemrt::harfbuzz_subset_load(&error)) return false;
#endif
  const WORD pixel_um = static_cast<WORD>(kScreenWidthUm / width);
  // GEM's eleven words, then the page in device units and the unit's size.
  WORD contrl[gemrt::kContrlWords] = {1, 0, 0, 15, 0, 0, 0};
  WORD work_in[15] = {static_cast<WORD>(device->first_id), 1, 1, 1, 1, 1, 1, 1, 1, 1, 2,
                      static_cast<WORD>(width), static_cast<WORD>(height), pixel_um, pixel_um};
  WORD out[57] = {};
  gemrt::vdi_dispatch({contrl, work_in, nullptr, out, out + 45});
  const WORD handle = contrl[6];
  if (handle == 0) {
    error = std::string("no workstation could be opened for the ") + file_format(format).description;
    return false;
  }
  direct(handle);
  if (picture.page_w() > 0 && picture.page_h() > 0)
    vm_pagesize(handle, static_cast<WORD>(picture.page_w()), static_cast<WORD>(picture.page_h()));
  v_clrwk(handle);
  const bool read = play_records(picture, handle, out, options, counts);
  v_clswk(handle);
  if (!read) {
    error = "read error";
    return false;
  }
  error = gemrt::vdi_output_error();
  return error.empty();
}

bool play_picture_to_file(Picture& picture, const PlayOptions& options, FileFormat format, int width, int height,
                          OutputFile& output, PlayCounts& counts, std::string& error) {
  return play_picture_to_device(
      picture, options, format, width, height,
      [&](WORD handle) { gemrt::vdi_set_output(handle, &output); },
      counts, error);
}

}  // namespace mfplay
