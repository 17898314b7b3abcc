// The framebuffer, its palette, the dirty area and the mouse pointer state.
#include "runtime/screen/screen.h"

#include <algorithm>
#include <memory>

namespace gemrt {

// The 16 colours as PC GEM's VGA driver shows them, by pixel value (see
// kIndexToPixel16 for which VDI index lands on which pixel). The bright
// primaries are indices 2..7 and the "light" indices 10..15 come out as the
// half-intensity colours on the PC, as the drawing program's colour menu
// shows them.
const Rgb kStandardPalette16[16] = {
    {255, 255, 255},  // pixel 0: index 0 white
    {255, 0, 0},      // pixel 1: index 2 red
    {0, 255, 0},      // pixel 2: index 3 green
    {255, 255, 0},    // pixel 3: index 6 yellow
    {0, 0, 255},      // pixel 4: index 4 blue
    {255, 0, 255},    // pixel 5: index 7 magenta
    {0, 255, 255},    // pixel 6: index 5 cyan
    {170, 170, 170},  // pixel 7: index 8 light grey
    {85, 85, 85},     // pixel 8: index 9 dark grey
    {170, 0, 0},      // pixel 9: index 10 light red
    {0, 170, 0},      // pixel 10: index 11 light green
    {0, 170, 170},    // pixel 11: index 14 light yellow
    {0, 0, 170},      // pixel 12: index 12 light blue
    {170, 0, 170},    // pixel 13: index 15 light magenta
    {170, 170, 0},    // pixel 14: index 13 light cyan
    {0, 0, 0},        // pixel 15: index 1 black
};

// Index 0 is all-zero bits and index 1 all-one bits, so XOR on every plane
// turns white into black and back; the other pairs complement as GEM's do.
const uint8_t kIndexToPixel16[16] = {0, 15, 1, 2, 4, 6, 3, 5, 7, 8, 9, 10, 12, 14, 11, 13};

namespace {

// A 4-colour screen keeps white, black, red and green.
const uint8_t kIndexToPixel4[4] = {0, 3, 1, 2};

int valid_colours(int colours) {
  if (colours == 2 || colours == 4 || colours == 16) return colours;
  return 16;
}

// GEM's arrow, the pointer a program starts with.
MouseForm arrow_form() {
  MouseForm form;
  const uint16_t mask[16] = {0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00, 0xFF00, 0xFF80,
                             0xFFC0, 0xFFE0, 0xFE00, 0xEF00, 0xCF00, 0x8780, 0x0780, 0x0380};
  const uint16_t data[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                             0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};
  std::copy(mask, mask + 16, form.mask);
  std::copy(data, data + 16, form.data);
  return form;
}

std::unique_ptr<Screen> g_screen;

}  // namespace

Screen::Screen(int width, int height, int colours)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      colours_(valid_colours(colours)),
      pixels_(static_cast<size_t>(width_) * height_, 0),
      mouse_form_(arrow_form()) {
  for (auto& entry : palette) entry = {0, 0, 0};
  for (int index = 0; index < colours_; ++index) {
    palette[pixel_for_index(index)] = kStandardPalette16[kIndexToPixel16[index]];
  }
  touch_all();
}

int Screen::planes() const {
  int planes = 0;
  while ((1 << planes) < colours_) ++planes;
  return planes;
}

uint8_t Screen::pixel_for_index(int index) const {
  if (index < 0 || index >= colours_) index = 1;
  switch (colours_) {
    case 2: return static_cast<uint8_t>(index);
    case 4: return kIndexToPixel4[index];
    default: return kIndexToPixel16[index];
  }
}

void Screen::clear(uint8_t pixel) {
  std::fill(pixels_.begin(), pixels_.end(), pixel);
  touch_all();
}

void Screen::touch(int x, int y, int w, int h) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  // 64-bit so that huge sizes from callers cannot overflow.
  int64_t x1 = std::min<int64_t>(width_ - 1, static_cast<int64_t>(x) + w - 1);
  int64_t y1 = std::min<int64_t>(height_ - 1, static_cast<int64_t>(y) + h - 1);
  if (w <= 0 || h <= 0 || x0 > x1 || y0 > y1) return;
  if (dirty_x1_ < dirty_x0_) {
    dirty_x0_ = x0;
    dirty_y0_ = y0;
    dirty_x1_ = static_cast<int>(x1);
    dirty_y1_ = static_cast<int>(y1);
    return;
  }
  dirty_x0_ = std::min(dirty_x0_, x0);
  dirty_y0_ = std::min(dirty_y0_, y0);
  dirty_x1_ = std::max(dirty_x1_, static_cast<int>(x1));
  dirty_y1_ = std::max(dirty_y1_, static_cast<int>(y1));
}

bool Screen::take_dirty(int& x, int& y, int& w, int& h) {
  if (dirty_x1_ < dirty_x0_ || dirty_y1_ < dirty_y0_) return false;
  x = dirty_x0_;
  y = dirty_y0_;
  w = dirty_x1_ - dirty_x0_ + 1;
  h = dirty_y1_ - dirty_y0_ + 1;
  dirty_x0_ = dirty_y0_ = 0;
  dirty_x1_ = dirty_y1_ = -1;
  return true;
}

void Screen::set_mouse_form(const MouseForm& form) { mouse_form_ = form; }

void Screen::hide_mouse() { ++hide_count_; }

void Screen::show_mouse(bool reset) {
  if (reset) {
    hide_count_ = 0;
  } else if (hide_count_ > 0) {
    --hide_count_;
  }
}

Screen& screen() {
  if (!g_screen) g_screen = std::make_unique<Screen>(640, 480, 16);
  return *g_screen;
}

bool screen_ready() { return g_screen != nullptr; }

void screen_create(int width, int height, int colours) {
  g_screen = std::make_unique<Screen>(width, height, colours);
}

void screen_destroy() { g_screen.reset(); }

}  // namespace gemrt
