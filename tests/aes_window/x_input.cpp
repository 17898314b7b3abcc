/*
 * Finds a program's window by its title, works out where its framebuffer sits on the root window,
 * then sends it pointer and key events through XTest and reads pixels back. ok() has to succeed
 * before anything else, as the other methods use the connection unchecked, and find_window()
 * before any input. The origin and scale it measures serve every move and pixel read; only
 * resize() measures again, so the window must otherwise stay where it is.
 */
#include "tests/aes_window/x_input.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace aes_window {

namespace {

// The UTF-8 title comes first, read up to 256 32-bit units (1024 bytes); a window without that
// property falls back to the older WM_NAME, and one with neither gives an empty string.
std::string window_title(Display* display, Window window) {
  Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, net_name, 0, 256, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

// The viewable window titled `title` among `parent`'s descendants (a window
// manager puts a frame around the program's window).
Window search(Display* display, Window parent, const std::string& title, int depth) {
  Window root, up, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    // An unmapped window is passed over with its whole subtree, since nothing inside it can be
    // visible.
    if (attributes.map_state != IsViewable) continue;
    if (window_title(display, children[i]) == title) found = children[i];
    else if (depth > 0) found = search(display, children[i], title, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

// A window can go away between the listing of the windows and the look at
// one of them (another program's window closing): Xlib's default handler
// would end the test process there, leaving its program running. The call
// that failed just gives nothing.
int ignore_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

XInput::XInput() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) return;
  // Xlib keeps one error handler for the whole process, so this holds for other connections too
  // and outlasts this object.
  XSetErrorHandler(ignore_error);
  int event, error, major, minor;
  xtest_ = XTestQueryExtension(display_, &event, &error, &major, &minor);
}

XInput::~XInput() {
  if (display_) XCloseDisplay(display_);
}

std::string XInput::title() const { return window_ ? window_title(display_, window_) : ""; }

bool XInput::titled(const std::string& title, int timeout_ms) {
  // Counts the sleeps and not the clock, so the real wait runs somewhat over; a timeout of 0 still
  // looks once.
  for (int waited = 0; waited <= timeout_ms; waited += 20) {
    if (this->title() == title) return true;
    pause(20);
  }
  return false;
}

// `why` is written only on failure, and must not be null then.
bool XInput::ok(std::string* why) const {
  if (!display_) *why = "cannot open the X display";
  else if (!xtest_) *why = "the X server has no XTest extension";
  return display_ && xtest_;
}

bool XInput::find_window(const std::string& title, int screen_w, int screen_h, int timeout_ms) {
  screen_w_ = screen_w;
  screen_h_ = screen_h;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    // Depth 2 searches three levels: the root's children, their children and one level below.
    window_ = search(display_, DefaultRootWindow(display_), title, 2);
    // A window still smaller than the screen fails measure() and is looked up afresh on the next
    // round.
    if (window_ && measure()) {
      XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
      XSync(display_, False);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The window shows the framebuffer at the largest whole scale that fits,
// centred.
bool XInput::measure() {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window_, &attributes) || attributes.width < screen_w_ ||
      attributes.height < screen_h_)
    return false;
  // With a 560x440 screen, a 1120x880 window gives scale 2; one of 610x470 gives 1, with margins
  // of 25 and 15 pixels before the origin.
  scale_ = std::max(1, std::min(attributes.width / screen_w_, attributes.height / screen_h_));
  Window child;
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &origin_x_,
                        &origin_y_, &child);
  origin_x_ += (attributes.width - screen_w_ * scale_) / 2;
  origin_y_ += (attributes.height - screen_h_ * scale_) / 2;
  return true;
}

bool XInput::resize(int width, int height, int timeout_ms) {
  XResizeWindow(display_, window_, unsigned(width), unsigned(height));
  XSync(display_, False);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // A window manager may apply the size later, or choose another; only the exact size ends the
  // wait with success.
  while (std::chrono::steady_clock::now() < deadline) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window_, &attributes) && attributes.width == width &&
        attributes.height == height)
      return measure();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Other programs' windows may open over this one: it comes to the front
// and takes the keyboard before each action.
void XInput::to_front() {
  // These requests are queued ahead of the caller's input on the same connection, and the caller's
  // XSync sends them out.
  XRaiseWindow(display_, window_);
  XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
}

void XInput::move(int x, int y) {
  to_front();
  // Half a scale step aims at the middle of the enlarged pixel: at scale 2, x = 5 lands 11 pixels
  // right of the origin.
  XTestFakeMotionEvent(display_, DefaultScreen(display_), origin_x_ + x * scale_ + scale_ / 2,
                       origin_y_ + y * scale_ + scale_ / 2, CurrentTime);
  XSync(display_, False);
}

void XInput::button(bool down) {
  XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void XInput::click(int x, int y) {
  move(x, y);
  pause(30);
  button(true);
  pause(30);
  button(false);
}

// The second press follows the first by about 60 ms, with no move between them.
void XInput::double_click(int x, int y) {
  click(x, y);
  pause(30);
  button(true);
  pause(30);
  button(false);
}

void XInput::keycode(unsigned code, bool down) {
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void XInput::key(const char* keysym_name, bool shift) {
  if (shift) key_with("Shift_L", keysym_name);
  else key_with(nullptr, keysym_name);
}

void XInput::key_with(const char* modifier, const char* keysym_name) {
  unsigned code = XKeysymToKeycode(display_, XStringToKeysym(keysym_name));
  unsigned held = modifier ? XKeysymToKeycode(display_, XStringToKeysym(modifier)) : 0;
  // An unknown key name, or a key the layout lacks, sends nothing at all, not even the modifier.
  if (!code) return;
  to_front();
  if (held) keycode(held, true);
  keycode(code, true);
  keycode(code, false);
  if (held) keycode(held, false);
  pause(20);
}

void XInput::type(const std::string& text) {
  unsigned shift_code = XKeysymToKeycode(display_, XK_Shift_L);
  to_front();
  for (char ch : text) {
    KeySym sym = static_cast<unsigned char>(ch);  // Latin-1 keysyms are the characters
    unsigned code = XKeysymToKeycode(display_, sym);
    if (!code) continue;
    // Shift is needed when the key's unshifted symbol is another one: on a US layout "*" shares
    // its key with "8", so it is typed with Shift.
    bool shift = XkbKeycodeToKeysym(display_, KeyCode(code), 0, 0) != sym;
    if (shift) keycode(shift_code, true);
    keycode(code, true);
    keycode(code, false);
    if (shift) keycode(shift_code, false);
    pause(20);
  }
}

unsigned long XInput::shown(int x, int y) {
  // Reading from the root window gives what is really on screen there, including another window
  // lying on top.
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), origin_x_ + x * scale_,
                            origin_y_ + y * scale_, 1, 1, AllPlanes, ZPixmap);
  // No masked 24-bit colour can equal this value, so shows() takes a failed read as a mismatch and
  // tries again.
  if (!image) return ~0ul;
  unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

bool XInput::shows(int x, int y, unsigned long rgb, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (shown(x, y) != rgb) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pause(20);
  }
  return true;
}

void XInput::pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace aes_window
