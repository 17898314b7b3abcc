// The device table: one row for each kind of output, defined in the
// device's own folder. A device id opens the first row whose range holds it.
#include "runtime/vdi/device.h"

#include "runtime/vdi/metafile/metafile_ws.h"
#include "runtime/vdi/pdf/pdf_ws.h"
#include "runtime/vdi/svg/svg_ws.h"

namespace gemrt {

namespace {

const Device* const kDevices[] = {
    &kScreenDevice,
    &kMetafileDevice,
    &kSvgDevice,
#ifndef GEMKIT_NO_PDF  // a build without HarfBuzz's subsetter has no PDF workstation
    &kPdfDevice,
#endif
};

}  // namespace

const Device* device_for_id(int id) {
  for (const Device* d : kDevices)
    if (id >= d->first_id && id <= d->last_id) return d;
  return nullptr;
}

std::span<const Device* const> devices() { return kDevices; }

}  // namespace gemrt
