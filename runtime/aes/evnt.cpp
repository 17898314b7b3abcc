// The event library: waiting for a key, a mouse button state or a time.
#include "aes.h"
#include "runtime/aes/form_alert.h"
#include "runtime/screen/input.h"

using gemrt::InputEvent;

extern "C" WORD evnt_keybd(void) {
  gemrt::aes::register_script_commands();
  for (;;) {
    InputEvent e = gemrt::input_wait();
    if (e.kind == InputEvent::Key) return WORD(e.key);
  }
}

// Waits until the buttons in `mask` are in `state`, and counts how often
// that state is reached again within the double-click time, up to `clicks`.
// Gives the number of clicks.
extern "C" WORD evnt_button(WORD clicks, WORD mask, WORD state, WORD* mx, WORD* my, WORD* button,
                            WORD* kstate) {
  gemrt::aes::register_script_commands();
  auto matches = [&](int buttons) { return (buttons & mask) == (state & mask); };
  int count = 1;
  // The state reported is the one of the event that met the condition, not
  // of the events looked at afterwards for more clicks.
  gemrt::MouseState m = gemrt::input_mouse();
  if (!matches(m.buttons)) {
    for (;;) {
      InputEvent e = gemrt::input_wait();
      if (e.kind != InputEvent::Key && e.kind != InputEvent::Timer && matches(e.buttons)) {
        m = gemrt::MouseState{e.x, e.y, e.buttons, e.shift};
        break;
      }
    }
    uint64_t deadline = gemrt::input_clock_ms() + gemrt::aes::kDoubleClickMs;
    bool left = false;
    while (count < clicks) {
      uint64_t now = gemrt::input_clock_ms();
      InputEvent e;
      if (now >= deadline || !gemrt::input_wait_timeout(e, int(deadline - now))) break;
      if (gemrt::input_clock_ms() > deadline || e.kind == InputEvent::Key) {
        gemrt::input_unget(e);
        break;
      }
      if (!matches(e.buttons)) {
        left = true;
      } else if (left) {
        ++count;
        left = false;
      }
    }
  }
  if (mx) *mx = WORD(m.x);
  if (my) *my = WORD(m.y);
  if (button) *button = WORD(m.buttons);
  if (kstate) *kstate = WORD(m.shift);
  return WORD(count);
}

// Waits the given time: the low and high words of a millisecond count
// (virtual time when headless).
extern "C" WORD evnt_timer(WORD locount, WORD hicount) {
  uint32_t ms = (uint32_t(UWORD(hicount)) << 16) | UWORD(locount);
  gemrt::input_sleep(int(ms > 0x7FFFFFFFu ? 0x7FFFFFFFu : ms));
  return 1;
}
