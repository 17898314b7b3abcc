// The one screen of the process: an indexed framebuffer and its palette.
//
// Pixels hold hardware pixel values (0..colours-1), not VDI colour indices:
// the VDI maps its colour indices onto pixel values the way GEM's 16-colour
// drivers do (index 0 white is pixel 0, index 1 black is pixel 15, ...), so
// that XOR on all planes turns white into black. The palette is indexed by
// pixel value.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class OutputFile;

namespace gemrt {

struct Rgb {
  uint8_t r, g, b;
};

// A mouse pointer form: hot spot, colours (VDI indices: background is the
// mask colour, foreground the data colour), 16 mask and 16 data rows, top
// row first, most significant bit leftmost.
struct MouseForm {
  int hot_x = 0, hot_y = 0;
  int planes = 1;
  int foreground = 1, background = 0;
  uint16_t mask[16] = {};
  uint16_t data[16] = {};
};

class Screen {
 public:
  Screen(int width, int height, int colours);

  int width() const { return width_; }
  int height() const { return height_; }
  int colours() const { return colours_; }
  int planes() const;  // log2 of colours
  uint8_t* pixels() { return pixels_.data(); }
  const uint8_t* pixels() const { return pixels_.data(); }
  uint8_t& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  uint8_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // The pixel value that shows VDI colour index `index` (for the mouse
  // pointer and everyone who draws by index); out-of-range indices give 1.
  uint8_t pixel_for_index(int index) const;
  // Fills the whole framebuffer with one pixel value and touches it.
  void clear(uint8_t pixel = 0);

  Rgb palette[256];

  // Marks an area as changed since the last present (for the window backend).
  void touch(int x, int y, int w, int h);
  void touch_all() { touch(0, 0, width_, height_); }

  // The mouse pointer, drawn by the backend over the framebuffer (never into
  // it, so snapshots show the picture alone).
  void set_mouse_form(const MouseForm& form);
  const MouseForm& mouse_form() const { return mouse_form_; }
  // GEM's hide/show counting: hide adds one, show removes one (show with
  // reset forces visible). The pointer is visible when the count is 0.
  void hide_mouse();
  void show_mouse(bool reset = false);
  bool mouse_visible() const { return hide_count_ == 0; }

  // Writes the framebuffer as a palette PNG through the shared output rule
  // (dos/output_file.h): a temporary renamed over `path` when complete.
  // False with a message naming the file on failure; the target is then
  // as it was.
  bool write_png(const std::string& path, std::string* error) const;
  // The same into an output opened beforehand (so that a refused target is
  // known before the drawing); commits it.
  bool write_png(OutputFile& file, std::string* error) const;
  // Only the part `w` by `h` at `x`, `y` (within the screen), as the same.
  bool write_png(OutputFile& file, std::string* error, int x, int y, int w, int h) const;

  // Dirty rectangle since the last present; cleared by take_dirty.
  bool take_dirty(int& x, int& y, int& w, int& h);

 private:
  int width_, height_, colours_;
  std::vector<uint8_t> pixels_;
  MouseForm mouse_form_;
  int hide_count_ = 0;
  int dirty_x0_ = 0, dirty_y0_ = 0, dirty_x1_ = -1, dirty_y1_ = -1;
};

// The screen of the running runtime (valid between runtime_open and
// runtime_close). Asked for before the runtime is open, it creates a default
// 640x480 16-colour screen so drawing code can be used on its own.
Screen& screen();
bool screen_ready();
// Replaces the process's screen (runtime_open does this) or drops it.
void screen_create(int width, int height, int colours);
void screen_destroy();

// The standard GEM 16-colour palette (by pixel value), and the mapping from
// VDI colour index to pixel value for 16 colours.
extern const Rgb kStandardPalette16[16];
extern const uint8_t kIndexToPixel16[16];

}  // namespace gemrt
