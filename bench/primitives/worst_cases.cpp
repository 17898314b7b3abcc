// The worst single calls a small metafile can make, each timed on a
// headless 640x480 screen next to a plain call measured in the same run:
// huge outline texts with every effect, huge justified widths, the widest
// lines, the largest radii, polygons and polylines of the most points over
// the whole coordinate range. Every one should stay under 0.1 s.
//   worst_cases [WxH]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/vdi/dispatch.h"
#include "tests/support/vdi_call.h"

namespace {

// The workstation that vdi() addresses; it stays 0 until main has opened one, so nothing may draw
// before that.
WORD handle = 0;

// `sub` picks the shape under opcode 11 (bar 1, ellipse 5, justified text 10); the other opcodes
// leave it 0.
void vdi(int opcode, const std::vector<int>& pts, const std::vector<int>& ints, int sub = 0) {
  vdi_call(handle, opcode, pts, ints, sub);
}

// The VDI takes text as one integer per character, hence ints and no string.
std::vector<int> chars(int count, char ch) { return std::vector<int>(static_cast<size_t>(count), ch); }

// Text attributes: font, height, effects, rotation.
void text_style(int font, int height, int effects, int angle) {
  vdi(21, {}, {font});
  // The height travels as the y of a point whose x stays 0.
  vdi(12, {0, height}, {});
  vdi(106, {}, {effects});
  // Tenths of a degree: 900 is a quarter turn.
  vdi(13, {}, {angle});
}

// Runs before each case's setup, so that a line width, text style or marker height set for one
// case does not leak into the next timing.
void defaults() {
  text_style(1, 13, 0, 0);
  vdi(16, {1, 0}, {});       // line width 1
  vdi(19, {0, 6}, {});       // marker height
  vdi(23, {}, {2});          // fill: pattern
  vdi(24, {}, {4});
  vdi(129, {}, {0});         // clipping off
}

// A polygon of `n` points round the whole coordinate range: a star whose
// edges cross the screen many times.
std::vector<int> star(int n) {
  std::vector<int> pts;
  for (int i = 0; i < n; ++i) {
    // Even points lie on the corners of the coordinate range, odd ones near the middle of a
    // 640x480 screen. Points 0, 2, 4 and 6 give (-32768,-32768), (32767,-32768), (-32768,32767)
    // and (32767,32767), then the corners repeat; point 1 is (323,237).
    const bool outer = i % 2 == 0;
    const int x = outer ? (i % 4 == 0 ? -32768 : 32767) : 320 + (i % 7) * 3;
    const int y = outer ? (i % 8 < 4 ? -32768 : 32767) : 240 - (i % 5) * 3;
    pts.push_back(x);
    pts.push_back(y);
  }
  return pts;
}

// `setup` may be empty when the defaults are enough; `draw` is called unchecked and must be set.
struct Case {
  const char* name;
  std::function<void()> setup, draw;
};

double seconds_of(const Case& c, int repeats) {
  defaults();
  if (c.setup) c.setup();
  // The clock starts after the defaults and the setup, so only drawing counts; the result is the
  // mean per call.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) c.draw();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(end - start).count() / repeats;
}

}  // namespace

int main(int argc, char** argv) {
  gemrt::RuntimeConfig config;
  config.display = gemrt::RuntimeConfig::Display::Headless;
  // Both numbers must parse: "800x600" converts 2, while "800" converts 1 and ends with the usage
  // text.
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &config.width, &config.height) != 2) {
    std::fprintf(stderr, "usage: worst_cases [WxH]\n");
    return 2;
  }
  std::string error;
  if (!gemrt::runtime_open(config, &error)) {
    std::fprintf(stderr, "worst_cases: %s\n", error.c_str());
    return 1;
  }
  {
    // Every attribute index 1, then 2: raster coordinates.
    const VdiCall c =
        vdi_call(gemrt::vdi_physical_handle(), 100, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
    // The VDI hands back the opened workstation's handle in contrl[6]; every later call needs it.
    handle = c.contrl[6];
  }
  // Must stay a compile-time constant: the lambdas below use it without capturing it.
  const int all_effects = 0x1F;
  // The baseline must stay first: the loop knows it by its position, and the other cases' ratios
  // are divided by its time.
  const std::vector<Case> cases = {
      {"baseline: 10 characters, system font", nullptr, [] { vdi(8, {100, 100}, chars(10, 'A')); }},
      {"50 characters, outline face, largest, all effects", [] { text_style(2, 32767, all_effects, 0); },
       [] { vdi(8, {0, 200}, chars(50, 'W')); }},
      {"the same turned a quarter", [] { text_style(2, 32767, all_effects, 900); },
       [] { vdi(8, {300, 470}, chars(50, 'W')); }},
      {"the same, upside down, across the screen", [] { text_style(2, 32767, all_effects, 1800); },
       [] { vdi(8, {3000, 300}, chars(50, 'W')); }},
      {"127 characters, outline face, largest, bold", [] { text_style(2, 32767, 1, 0); },
       [] { vdi(8, {-4000, 300}, chars(127, 'M')); }},
      {"justified to 32767 pixels, all effects", [] { text_style(2, 32767, all_effects, 0); },
       [] {
         // The two leading 1s switch on word and character spacing. Every third character is a
         // space, so 60 characters give 20 spaces and 40 W, spread from x -16000 to 16767.
         std::vector<int> ints = {1, 1};
         for (int i = 0; i < 60; ++i) ints.push_back(i % 3 ? 'W' : ' ');
         vdi(11, {-16000, 300, 32767, 0}, ints, 10);
       }},
      {"justified, system font, all effects", [] { text_style(1, 32767, all_effects, 0); },
       [] {
         std::vector<int> ints = {1, 1};
         for (int i = 0; i < 120; ++i) ints.push_back(i % 3 ? 'W' : ' ');
         vdi(11, {-16000, 300, 32767, 0}, ints, 10);
       }},
      {"widest polyline, 128 points over the whole range", [] { vdi(16, {32767, 0}, {}); },
       [] { vdi(6, star(128), {}); }},
      {"filled polygon, 128 points over the whole range", nullptr, [] { vdi(9, star(128), {}); }},
      {"filled circle, radius 32767", nullptr, [] { vdi(11, {320, 240, 0, 0, 32767, 0}, {}, 4); }},
      {"filled ellipse, radii 32767", nullptr, [] { vdi(11, {320, 240, 32767, 32767}, {}, 5); }},
      {"arc, radius 32767, wide line", [] { vdi(16, {32767, 0}, {}); },
       [] { vdi(11, {320, 240, 0, 0, 0, 0, 32767, 0}, {0, 3599}, 2); }},
      {"pie, radius 32767", nullptr, [] { vdi(11, {320, 240, 0, 0, 0, 0, 32767, 0}, {10, 3590}, 3); }},
      {"elliptical pie, radii 32767", nullptr, [] { vdi(11, {320, 240, 32767, 32767}, {10, 3590}, 7); }},
      {"filled rounded box over the whole range", nullptr,
       [] { vdi(11, {-32768, -32768, 32767, 32767}, {}, 9); }},
      {"rounded box outline, wide line", [] { vdi(16, {32767, 0}, {}); },
       [] { vdi(11, {-32768, -32768, 32767, 32767}, {}, 8); }},
      {"bar over the whole range", nullptr, [] { vdi(11, {-32768, -32768, 32767, 32767}, {}, 1); }},
      {"128 markers of the largest height", [] { vdi(19, {0, 32767}, {}); vdi(18, {}, {6}); },
       [] { vdi(7, star(128), {}); }},
      {"contour fill of the whole screen", nullptr, [] { vdi(103, {320, 240}, {-1}); }},
  };
  std::printf("%-52s %10s %8s\n", "case", "seconds", "ratio");
  double baseline = 0;
  bool all_fast = true;
  for (const Case& c : cases) {
    // One baseline call is too short to time well, so 200 are averaged; the heavy cases run once.
    const double s = seconds_of(c, &c == &cases[0] ? 200 : 1);
    // A clock too coarse to see the baseline gives 0, and 1e-9 then keeps the division defined.
    // With a baseline of 0.0001 s, a case of 0.05 s prints ratio 500.
    if (&c == &cases[0]) baseline = s > 0 ? s : 1e-9;
    const bool fast = s < 0.1;
    all_fast = all_fast && fast;
    std::printf("%-52s %10.4f %8.0f%s\n", c.name, s, s / baseline, fast ? "" : "  over 0.1 s");
  }
  gemrt::runtime_close();
  std::printf("%s\n", all_fast ? "every case under 0.1 s" : "SOME CASES TAKE 0.1 s OR MORE");
  // One slow case is enough for status 1, so a script can test the result.
  return all_fast ? 0 : 1;
}
