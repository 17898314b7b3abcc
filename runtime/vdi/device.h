// The VDI's output devices. Each kind of output (the screen, metafiles, SVG
// files...) is one row of the device table (devices.cpp): the range of
// device ids v_opnwk opens it with, what it is, and the hooks the dispatcher
// and the shared call families reach it through. A workstation holds its
// row and the state the device keeps for it; nothing outside a device's
// folder tells the devices apart in any other way.
//
// The shared families keep the attributes and answer the inquiries the same
// on every device; the output calls (and the few inquiries whose answer is
// the device's own: the colour table, reading a pixel) go to the row's
// calls. A call the row leaves null draws nothing on that device.
#pragma once
#include <span>
#include <string>

#include "dos/word.h"

class OutputFile;

namespace gemrt {

struct Workstation;
struct VdiParams;

using DeviceCall = void (*)(Workstation& ws, const VdiParams& pb);

// work_out[44], the kind of workstation.
enum class DeviceKind : WORD { kOutputOnly = 0, kInputOutput = 2, kMetafile = 4 };

// What the open calls and the inquiries report about a device, and what
// the shared families ask of it.
struct DeviceFacts {
  int colours = 16;                  // 0: as many as the screen shows
  bool has_inputs = true;            // the keyboard, the mouse and the others
  bool reads_back = true;            // what is drawn can be read again (contour fill, pixels)
  bool on_screen = true;             // draws on the screen (its size, the alpha cells)
  bool ideal_coordinates = false;    // normalised coordinates pass unchanged
  DeviceKind kind = DeviceKind::kInputOutput;
};

// The calls a device answers itself. The dispatcher routes each opcode
// either to a shared family or to one of these.
struct DeviceCalls {
  DeviceCall clear = nullptr;             // v_clrwk
  DeviceCall polyline = nullptr;          // v_pline
  DeviceCall polymarker = nullptr;        // v_pmarker
  DeviceCall text = nullptr;              // v_gtext
  DeviceCall fill_area = nullptr;         // v_fillarea
  DeviceCall gdp = nullptr;               // the generalised drawing primitives, justified text too
  DeviceCall fill_rectangle = nullptr;    // vr_recfl
  DeviceCall contour_fill = nullptr;      // v_contourfill
  DeviceCall bit_image = nullptr;         // v_bit_image (escape 23)
  DeviceCall copy_opaque = nullptr;       // vro_cpyfm
  DeviceCall copy_transparent = nullptr;  // vrt_cpyfm
  DeviceCall get_pixel = nullptr;         // v_get_pixel; without it: pixel 0, index 0
  DeviceCall set_colour = nullptr;        // vs_color
  DeviceCall query_colour = nullptr;      // vq_color; without it: index -1, no colour table
  DeviceCall write_item = nullptr;        // v_write_meta (escape 99): items for the file
};

// What a device keeps for one of its workstations, behind the workstation.
struct DeviceState {
  virtual ~DeviceState() = default;
};

struct Device {
  const char* name;
  int first_id, last_id;  // the device ids of v_opnwk
  DeviceFacts facts;
  // Sets the workstation's geometry (max_x, max_y, pixel sizes) and its
  // state from the open call; false when the device cannot open. The
  // shared defaults and work_in choices are set after it.
  bool (*open)(Workstation& ws, const VdiParams& pb);
  // Finishes the output at v_clswk; the message when it could not be
  // written (it names the file), empty when it was. Null: nothing to finish.
  std::string (*close)(Workstation& ws) = nullptr;
  // Sees every call but the close before it is answered: the metafile
  // records it, the screen's workstations follow the screen's size.
  DeviceCall each_call = nullptr;
  // Sends the workstation's file into an output file of the host program,
  // which commits it after v_clswk when vdi_output_error() is empty. Null
  // for a device that writes no file.
  void (*output)(Workstation& ws, OutputFile* file) = nullptr;
  // The file-name escape. `ws` is the workstation it was made on, or null
  // when that device writes no file: the name is then offered to every
  // device for its next open.
  void (*file_name)(Workstation* ws, const std::string& name) = nullptr;
  DeviceCalls calls;
};

// The row of a device id, or nullptr when no device has it.
const Device* device_for_id(int id);
// Every row, for the escapes that reach every device.
std::span<const Device* const> devices();
// The screen's row: virtual workstations and the physical one open on it.
extern const Device kScreenDevice;

}  // namespace gemrt
