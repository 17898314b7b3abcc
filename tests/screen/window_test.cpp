// The SDL2 window under a real X display (Xvfb in the test run): the
// framebuffer shown at a whole scale, GEM's pointer drawn over it and not
// into it, keyboard and mouse events as GEM codes, and closing the window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "runtime/runtime.h"
#include "runtime/screen/backend.h"
#include "runtime/screen/input.h"
#include "runtime/screen/screen.h"

using namespace gemrt;

namespace {

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test suite runs under Xvfb)";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RuntimeConfig config;
    config.display = RuntimeConfig::Display::Window;
    config.width = 320;
    config.height = 200;
    std::string error;
    ASSERT_TRUE(runtime_open(config, &error)) << error;
    ASSERT_FALSE(runtime_headless());
    ASSERT_NE(runtime_backend(), nullptr);
  }
  void TearDown() override { runtime_close(); }

  // Captures the window; `scale` is how many window pixels one screen pixel takes.
  void capture() {
    ASSERT_TRUE(runtime_backend()->capture(shown_, width_, height_)) << SDL_GetError();
    scale_ = width_ / screen().width();
    ASSERT_GE(scale_, 1);
    ASSERT_EQ(width_, scale_ * screen().width()) << "a whole scale";
    ASSERT_EQ(height_, scale_ * screen().height());
  }
  // What the window shows at screen pixel (x, y), as 0xRRGGBB.
  uint32_t shown(int x, int y) const {
    return shown_[static_cast<size_t>(y * scale_) * width_ + x * scale_] & 0xFFFFFF;
  }

  std::vector<uint32_t> shown_;
  int width_ = 0, height_ = 0, scale_ = 1;
};

void push_key(SDL_Scancode code, Uint16 mods, const char* text) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = code;
  event.key.keysym.mod = mods;
  SDL_PushEvent(&event);
  if (text) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
    SDL_PushEvent(&typed);
  }
}

}  // namespace

TEST_F(Window, ShowsTheFramebufferAndDrawsThePointerOverIt) {
  Screen& s = screen();
  s.clear(s.pixel_for_index(2));  // red
  for (int x = 0; x < 20; ++x) s.at(x, 150) = s.pixel_for_index(4);
  s.touch_all();
  InputEvent move;
  move.kind = InputEvent::MouseMove;
  move.x = 100;
  move.y = 50;
  input_push(move);
  capture();
  EXPECT_EQ(shown(5, 150), 0x0000FFu);
  EXPECT_EQ(shown(200, 100), 0xFF0000u);
  // The arrow: its outline (mask) in white at the hot spot, its body black.
  EXPECT_EQ(shown(100, 50), 0xFFFFFFu);
  EXPECT_EQ(shown(101, 51), 0x000000u);
  EXPECT_EQ(s.at(101, 51), s.pixel_for_index(2)) << "the pointer is never drawn into the framebuffer";

  s.hide_mouse();
  capture();
  EXPECT_EQ(shown(101, 51), 0xFF0000u);
  s.show_mouse();
  capture();
  EXPECT_EQ(shown(101, 51), 0x000000u);
}

TEST_F(Window, KeysAndButtonsArriveAsGemEvents) {
  capture();
  push_key(SDL_SCANCODE_A, KMOD_NONE, "a");
  push_key(SDL_SCANCODE_A, KMOD_LSHIFT, "A");
  push_key(SDL_SCANCODE_ESCAPE, KMOD_NONE, nullptr);
  push_key(SDL_SCANCODE_C, KMOD_LCTRL, nullptr);
  push_key(SDL_SCANCODE_UP, KMOD_RSHIFT, nullptr);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  // SDL maps window positions to screen pixels only for events of its window.
  for (Uint32 id = 1; id < 16 && press.button.windowID == 0; ++id) {
    if (SDL_GetWindowFromID(id)) press.button.windowID = id;
  }
  press.button.x = 40 * scale_;
  press.button.y = 30 * scale_;
  SDL_PushEvent(&press);

  struct {
    uint16_t key;
    int shift;
  } keys[] = {{0x1E61, 0}, {0x1E41, 2}, {0x011B, 0}, {0x2E03, 4}, {0x4800, 1}};
  for (auto k : keys) {
    InputEvent e = input_wait();
    ASSERT_EQ(e.kind, InputEvent::Key);
    EXPECT_EQ(e.key, k.key);
    EXPECT_EQ(e.shift, k.shift);
  }
  InputEvent e = input_wait();
  while (e.kind == InputEvent::MouseMove) e = input_wait();
  ASSERT_EQ(e.kind, InputEvent::ButtonDown);
  EXPECT_EQ(e.x, 40);
  EXPECT_EQ(e.y, 30);
  EXPECT_EQ(e.buttons, 1);
  EXPECT_EQ(input_mouse().buttons, 1);
}

TEST_F(Window, ClosingTheWindowEndsTheProgramWithStatusZero) {
  EXPECT_EXIT(
      {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        input_wait();
      },
      ::testing::ExitedWithCode(0), "window closed");
}
