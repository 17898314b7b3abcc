// Opening the workstation around a playback.
#include "cli/mfplay/play.h"

#include "runtime/vdi/dispatch.h"
#include "vdi.h"

namespace mfplay {

// The whole `options` goes to the like-generated way, which also needs `recorded_sizes`; the
// fitted way takes `whole_area` alone.
bool play_records(Picture& picture, WORD handle, WORD out[57], const PlayOptions& options, PlayCounts& counts) {
  return options.like_generated ? play_like_generated(picture, handle, out, options, counts)
                                : play_fitted(picture, handle, out, options.whole_area, counts);
}

bool play_picture(Picture& picture, const PlayOptions& options, PlayCounts& counts,
                  std::string& error) {
  // Opened as a GEM program opens its screen: device 1, every attribute
  // index 1, raster coordinates.
  WORD work_in[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  WORD out[57] = {};
  WORD handle = gemrt::vdi_physical_handle();
  if (handle == 0) {
    error = "the screen workstation could not be opened";
    return false;
  }
  // `handle` goes in as the physical workstation's and comes back as the virtual one's, or 0 on
  // failure, so the test below checks a new value. `out` receives the open result that the
  // playback works from.
  v_opnvwk(work_in, &handle, out);
  if (handle == 0) {
    error = "no virtual workstation could be opened on the screen";
    return false;
  }
  v_clrwk(handle);
  // The result is kept until the workstation is closed, so a read error does not leave it open.
  const bool read = play_records(picture, handle, out, options, counts);
  v_clsvwk(handle);
  if (!read) error = "read error";
  return read;
}

bool play_bytes(const uint8_t* data, size_t size, const PlayOptions& options, PlayCounts& counts,
                std::string& error) {
  // Static, so calls share one picture and must not overlap; opening sets up its reader and header
  // again.
  static Picture picture;  // a 4 KB block buffer
  if (!open_picture_bytes(data, size, picture, error)) return false;
  return play_picture(picture, options, counts, error);
}

}  // namespace mfplay
