// The SDL2 window backend: shows the framebuffer scaled up by a whole
// factor where the desktop allows, draws GEM's mouse pointer over it, and
// turns keyboard and mouse events into GEM's events.
#pragma once
#include <memory>
#include <string>

#include "runtime/screen/backend.h"
#include "runtime/screen/screen.h"

namespace gemrt {

// True when SDL can reach a display (its video subsystem starts).
bool window_display_available();

// Opens a window for the screen; null with a message when it cannot.
std::unique_ptr<Backend> window_open(Screen& screen, const std::string& title,
                                     std::string* error);

// The pointer as 16x16 RGBA pixels (alpha 0 where the screen shows
// through): mask bits in the mask colour, data bits in the data colour over
// them. Colours are VDI indices looked up in the screen's palette.
void mouse_form_pixels(const Screen& screen, const MouseForm& form, uint32_t out[256]);

}  // namespace gemrt
