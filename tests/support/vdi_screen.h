// The VDI on a headless screen (640x480 unless a test asks for another size)
// with one virtual workstation, called both ways the tests need: through the
// published bindings on `handle`, and through the dispatcher with the
// parameter arrays as the bindings fill them (for calls without a binding
// and for the words a binding does not show). Beside them, the screen's
// pixels read back.
//
// Every test gets a runtime of its own, opened in SetUp and closed in
// TearDown (as an AES test has a Session of its own): ctest runs each test
// in a process of its own anyway, and an opening costs about a tenth of a
// millisecond, so a runtime kept for a whole suite would save nothing worth
// the state (attributes, palette, workstations, input) one test could leave
// to the next when the binary runs whole.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/dispatch.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/vdi_call.h"
#include "vdi.h"

namespace vdi_test {

// The colour indices the tests name.
constexpr int kWhite = 0, kBlack = 1, kRed = 2, kBlue = 4, kLightCyan = 13;

}  // namespace vdi_test

class VdiScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gemkit_test::open_headless(config_));
    WORD work_in[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    handle = gemrt::vdi_physical_handle();
    v_opnvwk(work_in, &handle, work_out);
    ASSERT_GT(handle, 0);
    pixel_width_um_ = work_out[3];
    pixel_height_um_ = work_out[4];
    v_clrwk(handle);
  }
  void TearDown() override {
    v_clsvwk(handle);
    gemrt::runtime_close();
  }

  // The screen's size.
  int screen_width() const { return config_.width; }
  int screen_height() const { return config_.height; }

  // --- Calls through the dispatcher.
  static void run(VdiCall& c) { vdi_run(c); }
  VdiCall call(int opcode, const std::vector<int>& pts = {}, const std::vector<int>& ints = {},
               int sub = 0) {
    return vdi_call(handle, opcode, pts, ints, sub);
  }
  static std::vector<int> chars(const std::string& s) {
    std::vector<int> v;
    for (unsigned char ch : s) v.push_back(ch);
    return v;
  }
  VdiCall text(int x, int y, const std::string& s) { return call(8, {x, y}, chars(s)); }
  void clear() { call(3); }

  // --- Through the bindings: colour indices, filled boxes.
  int at(int x, int y) {
    WORD pel = -1, index = -1;
    v_get_pixel(handle, static_cast<WORD>(x), static_cast<WORD>(y), &pel, &index);
    return index;
  }
  // One row of pixels as text: '#' black, '.' white, else the index in hex.
  std::string row(int x0, int x1, int y) {
    std::string s;
    for (int x = x0; x <= x1; ++x) {
      int c = at(x, y);
      s += c == vdi_test::kBlack ? '#' : c == vdi_test::kWhite ? '.' : "0123456789ABCDEF"[c & 15];
    }
    return s;
  }
  void solid(int colour) {
    vsf_interior(handle, 1);
    vsf_color(handle, static_cast<WORD>(colour));
  }
  void box(int x0, int y0, int x1, int y1) {
    WORD pxy[4] = {static_cast<WORD>(x0), static_cast<WORD>(y0), static_cast<WORD>(x1),
                   static_cast<WORD>(y1)};
    vr_recfl(handle, pxy);
  }
  int count(int colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += at(x, y) == colour;
    return n;
  }

  // --- The screen's pixel values (hardware values, not colour indices).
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

  // What SetUp opens the runtime with: a derived fixture's constructor may
  // change the size or add settings.
  gemrt::RuntimeConfig config_;
  WORD handle = 0;
  WORD work_out[57] = {};
  int pixel_width_um_ = 0, pixel_height_um_ = 0;
};
