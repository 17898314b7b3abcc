// The program under test: shows its arguments, draws one red pixel, then
// prints every key it gets until Esc. Its result (7) must not become the
// process status.
#include <cstdio>

#include "runtime/screen/input.h"
#include "runtime/screen/screen.h"
#include "startup.h"

extern "C" WORD gem_main(void) {
  std::printf("args %d", gem_argc());
  for (int i = 1; i < gem_argc(); ++i) std::printf(" %s", gem_argv()[i]);
  std::printf("\n");
  std::fflush(stdout);
  gemrt::Screen& screen = gemrt::screen();
  screen.at(1, 2) = screen.pixel_for_index(2);
  screen.touch(1, 2, 1, 1);
  for (;;) {
    gemrt::InputEvent event = gemrt::input_wait();
    if (event.kind != gemrt::InputEvent::Key) continue;
    std::printf("key %04X\n", event.key);
    std::fflush(stdout);
    if (event.key == 0x011B) return 7;
  }
}
