// A headless 640x480 screen with one virtual workstation, and VDI calls made
// through the dispatcher with the parameter arrays as the bindings fill them.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/dispatch.h"

struct VdiCall {
  WORD contrl[gemrt::kContrlWords] = {};
  WORD intin[256] = {};
  WORD ptsin[256] = {};
  WORD intout[256] = {};
  WORD ptsout[256] = {};
};

class VdiScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    gemrt::RuntimeConfig config;
    config.display = gemrt::RuntimeConfig::Display::Headless;
    config.width = width_;
    config.height = height_;
    std::string error;
    ASSERT_TRUE(gemrt::runtime_open(config, &error)) << error;
    VdiCall c;
    c.contrl[0] = 100;
    c.contrl[3] = 11;
    c.contrl[6] = gemrt::vdi_physical_handle();
    for (int i = 0; i < 10; ++i) c.intin[i] = 1;
    c.intin[10] = 2;
    run(c);
    handle_ = c.contrl[6];
    ASSERT_GT(handle_, 0);
    pixel_width_um_ = c.intout[3];
    pixel_height_um_ = c.intout[4];
    clear();
  }
  void TearDown() override {
    VdiCall c;
    c.contrl[0] = 101;
    c.contrl[6] = handle_;
    run(c);
    gemrt::runtime_close();
  }

  static void run(VdiCall& c) {
    gemrt::VdiParams pb{c.contrl, c.intin, c.ptsin, c.intout, c.ptsout};
    gemrt::vdi_dispatch(pb);
  }
  // One call: opcode (and sub-opcode), point words, integer words.
  VdiCall call(int opcode, const std::vector<int>& pts, const std::vector<int>& ints, int sub = 0) {
    VdiCall c;
    c.contrl[0] = static_cast<WORD>(opcode);
    c.contrl[1] = static_cast<WORD>(pts.size() / 2);
    c.contrl[3] = static_cast<WORD>(ints.size());
    c.contrl[5] = static_cast<WORD>(sub);
    c.contrl[6] = handle_;
    int i = 0;
    for (int v : pts) c.ptsin[i++] = static_cast<WORD>(v);
    i = 0;
    for (int v : ints) c.intin[i++] = static_cast<WORD>(v);
    run(c);
    return c;
  }
  static std::vector<int> chars(const std::string& s) {
    std::vector<int> v;
    for (unsigned char ch : s) v.push_back(ch);
    return v;
  }
  VdiCall text(int x, int y, const std::string& s) {
    VdiCall c;
    c.contrl[0] = 8;
    c.contrl[1] = 1;
    c.contrl[3] = static_cast<WORD>(s.size());
    c.contrl[6] = handle_;
    c.ptsin[0] = static_cast<WORD>(x);
    c.ptsin[1] = static_cast<WORD>(y);
    for (size_t i = 0; i < s.size(); ++i) c.intin[i] = static_cast<unsigned char>(s[i]);
    run(c);
    return c;
  }
  void clear() {
    VdiCall c;
    c.contrl[0] = 3;
    c.contrl[6] = handle_;
    run(c);
  }

  uint8_t pixel(int x, int y) const { return gemrt::screen().pixels()[y * gemrt::screen().width() + x]; }
  // The smallest box holding every pixel other than the background (0);
  // false when there is none.
  bool ink_box(int& x0, int& y0, int& x1, int& y1, uint8_t background = 0) const {
    const gemrt::Screen& s = gemrt::screen();
    x0 = y0 = 1 << 30;
    x1 = y1 = -1;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x)
        if (s.pixels()[y * s.width() + x] != background) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    return x1 >= 0;
  }
  // For each case {effects, x0, y0, x1, y1}: "AB" drawn at (100, 100) with
  // those effects fills exactly that box.
  struct EffectBox {
    int effects;
    int x0, y0, x1, y1;
  };
  template <size_t N>
  void expect_effect_boxes(const EffectBox (&cases)[N]) {
    for (const EffectBox& c : cases) {
      clear();
      call(106, {}, {c.effects});
      text(100, 100, "AB");
      int x0, y0, x1, y1;
      ASSERT_TRUE(ink_box(x0, y0, x1, y1)) << "effects " << c.effects;
      EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(c.x0, c.y0, c.x1, c.y1))
          << "effects " << c.effects;
    }
  }
  int ink_count(uint8_t background = 0) const {
    const gemrt::Screen& s = gemrt::screen();
    int n = 0;
    for (int i = 0; i < s.width() * s.height(); ++i) n += s.pixels()[i] != background;
    return n;
  }
  // Writes the screen into the build folder; false when it could not.
  bool snapshot(const std::string& name) const {
    std::string error;
    return gemrt::screen().write_png(std::string(GEMKIT_BINARY_DIR) + "/" + name, &error);
  }

  // Fills the whole screen with one pixel value.
  void fill_screen(uint8_t value) {
    gemrt::Screen& s = gemrt::screen();
    std::fill(s.pixels(), s.pixels() + s.width() * s.height(), value);
  }
  std::vector<uint8_t> screen_copy() const {
    const gemrt::Screen& s = gemrt::screen();
    return std::vector<uint8_t>(s.pixels(), s.pixels() + s.width() * s.height());
  }

  int width_ = 640, height_ = 480;
  WORD handle_ = 0;
  int pixel_width_um_ = 0, pixel_height_um_ = 0;
};
