// Real input for a GEM program's window on an X display, through the XTest
// extension: the pointer moved to screen pixels of the program's framebuffer
// (as the window scales it), button presses and key strokes.
#pragma once
#include <X11/Xlib.h>

#include <string>

namespace aes_window {

class XInput {
 public:
  XInput();
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  // False (with a reason) when there is no display or no XTest.
  bool ok(std::string* why) const;

  // Waits up to `timeout_ms` for a mapped top-level window titled `title`,
  // showing a framebuffer of `screen_w` x `screen_h`, and gives it the focus.
  bool find_window(const std::string& title, int screen_w, int screen_h, int timeout_ms);
  // Resizes the window (as a user dragging its border) and waits until it
  // has the new size.
  bool resize(int width, int height, int timeout_ms);
  // The title the found window has now.
  std::string title() const;
  // Waits up to `timeout_ms` for the found window's title to become `title`.
  bool titled(const std::string& title, int timeout_ms);
  // Window pixels per framebuffer pixel.
  int scale() const { return scale_; }

  // The pointer to framebuffer pixel (x, y) and the left button.
  void move(int x, int y);
  void click(int x, int y);
  // The left button alone, where the pointer is.
  void press() { button(true); }
  void release() { button(false); }
  void double_click(int x, int y);
  // One key stroke; `shift` holds the left Shift key down around it.
  void key(const char* keysym_name, bool shift = false);
  // One key stroke with `modifier` (a keysym name such as "Alt_L") held.
  void key_with(const char* modifier, const char* keysym_name);
  // Types printable ASCII as a US keyboard does.
  void type(const std::string& text);
  // What the window shows at framebuffer pixel (x, y), as 0xRRGGBB.
  unsigned long shown(int x, int y);
  // Waits up to `timeout_ms` for the window to show `rgb` at framebuffer
  // pixel (x, y): the program draws when it has taken the input, which a
  // loaded machine may delay.
  bool shows(int x, int y, unsigned long rgb, int timeout_ms);
  // Lets the program take what was sent.
  void pause(int ms);

 private:
  void button(bool down);
  void keycode(unsigned code, bool down);
  bool measure();
  void to_front();

  Display* display_ = nullptr;
  bool xtest_ = false;
  Window window_ = 0;
  int origin_x_ = 0, origin_y_ = 0;  // framebuffer pixel 0,0 on the root window
  int screen_w_ = 0, screen_h_ = 0;
  int scale_ = 1;
};

}  // namespace aes_window
