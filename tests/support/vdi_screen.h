// The VDI through its published bindings on a headless 640x480 screen: one
// virtual workstation per test, opened on the runtime that the first test
// opens, with pixel reads and calls that have no binding.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/dispatch.h"
#include "vdi.h"

namespace vdi_test {

constexpr int kWhite = 0, kBlack = 1, kRed = 2, kBlue = 4, kLightCyan = 13;

class Vdi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (gemrt::screen_ready()) return;
    gemrt::RuntimeConfig config;
    config.display = gemrt::RuntimeConfig::Display::Headless;
    std::string error;
    ASSERT_TRUE(gemrt::runtime_open(config, &error)) << error;
  }

  void SetUp() override {
    WORD work_in[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    handle = gemrt::vdi_physical_handle();
    v_opnvwk(work_in, &handle, work_out);
    ASSERT_GT(handle, 0);
    v_clrwk(handle);
  }
  void TearDown() override { v_clsvwk(handle); }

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
      s += c == kBlack ? '#' : c == kWhite ? '.' : "0123456789ABCDEF"[c & 15];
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

  // A call without a binding: returns contrl, intout and ptsout.
  struct Raw {
    WORD contrl[12] = {}, intout[64] = {}, ptsout[16] = {};
  };
  Raw raw(int opcode, std::vector<WORD> intin = {}, std::vector<WORD> ptsin = {}) {
    Raw r;
    r.contrl[0] = static_cast<WORD>(opcode);
    r.contrl[1] = static_cast<WORD>(ptsin.size() / 2);
    r.contrl[3] = static_cast<WORD>(intin.size());
    r.contrl[6] = handle;
    intin.resize(16);
    ptsin.resize(16);
    gemrt::vdi_dispatch({r.contrl, intin.data(), ptsin.data(), r.intout, r.ptsout});
    return r;
  }

  WORD handle = 0;
  WORD work_out[57] = {};
};

}  // namespace vdi_test
