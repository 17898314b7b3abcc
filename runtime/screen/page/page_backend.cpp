// The browser page as the window: every present puts the whole framebuffer,
// in the palette's colours, on the page's canvas. The page keeps its own
// keys and pointer: a program that waits for input once the picture is
// shown is given the Escape key, as a user who has seen it closes the
// window (a program's run cannot outlast the page's call).
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/screen/backend.h"
#include "runtime/screen/input.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/window.h"

namespace gemrt {
namespace {

// The page's script takes the pixels (R, G, B, A bytes, rows top first).
EM_JS(void, page_show_frame, (const uint8_t* rgba, int width, int height), {
  Module["showFrame"](HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

// The window's title names the canvas for the page's readers.
EM_JS(void, page_set_title, (const char* title), {
  Module["setTitle"](UTF8ToString(title));
});

class PageBackend final : public Backend {
 public:
  explicit PageBackend(Screen& screen) : screen_(screen) {}

  void present() override {
    const int w = screen_.width(), h = screen_.height();
    rgba_.resize(static_cast<size_t>(w) * h * 4);
    const uint8_t* pixel = screen_.pixels();
    uint8_t* out = rgba_.data();
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i, out += 4) {
      const Rgb& colour = screen_.palette[pixel[i]];
      out[0] = colour.r;
      out[1] = colour.g;
      out[2] = colour.b;
      out[3] = 255;
    }
    page_show_frame(rgba_.data(), w, h);
  }

  void pump_events(int) override {
    InputEvent escape;
    escape.kind = InputEvent::Key;
    escape.key = 0x011B;
    input_backend_event(escape);
  }

  void set_title(const std::string& title) override { page_set_title(title.c_str()); }

  bool capture(std::vector<uint32_t>& pixels, int& width, int& height) override {
    width = screen_.width();
    height = screen_.height();
    pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
      const Rgb& c = screen_.palette[screen_.pixels()[i]];
      pixels[i] = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }
    return true;
  }

 private:
  Screen& screen_;
  std::vector<uint8_t> rgba_;
};

}  // namespace

bool window_display_available() { return true; }

std::unique_ptr<Backend> window_open(Screen& screen, const std::string& title, std::string*) {
  auto backend = std::make_unique<PageBackend>(screen);
  backend->set_title(title);
  return backend;
}

}  // namespace gemrt
