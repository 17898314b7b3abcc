// The SDL2 window backend.
#include "runtime/screen/window.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/screen/keys.h"
#include "runtime/screen/sdl_library.h"

namespace gemrt {

namespace {

// PC scan codes (as the BIOS reports them) of the keys SDL knows by position.
struct ScanPair {
  SDL_Scancode sdl;
  int pc;
};

constexpr ScanPair kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},       {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},            {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},            {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},            {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},            {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},            {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},       {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},          {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},            {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},            {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},            {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},            {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},            {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_KP_ENTER, 0x1C},     {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},            {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},            {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},            {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},            {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},        {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},            {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},            {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},            {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},        {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},        {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_SPACE, 0x39},        {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},           {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},           {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},           {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},           {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},          {SDL_SCANCODE_HOME, 0x47},
    {SDL_SCANCODE_KP_7, 0x47},         {SDL_SCANCODE_UP, 0x48},
    {SDL_SCANCODE_KP_8, 0x48},         {SDL_SCANCODE_PAGEUP, 0x49},
    {SDL_SCANCODE_KP_9, 0x49},         {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_LEFT, 0x4B},         {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},         {SDL_SCANCODE_RIGHT, 0x4D},
    {SDL_SCANCODE_KP_6, 0x4D},         {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_END, 0x4F},          {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_DOWN, 0x50},         {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_PAGEDOWN, 0x51},     {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_INSERT, 0x52},       {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_DELETE, 0x53},       {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_F11, 0x85},          {SDL_SCANCODE_F12, 0x86},
};

int pc_scan_code(SDL_Scancode code) {
  for (const ScanPair& pair : kScanCodes) {
    if (pair.sdl == code) return pair.pc;
  }
  return 0;
}

int gem_shift_state(Uint16 mods) {
  int shift = 0;
  if (mods & KMOD_RSHIFT) shift |= kShiftRight;
  if (mods & KMOD_LSHIFT) shift |= kShiftLeft;
  if (mods & KMOD_CTRL) shift |= kShiftCtrl;
  if (mods & KMOD_ALT) shift |= kShiftAlt;
  return shift;
}

int gem_buttons(Uint32 sdl_state) {
  int buttons = 0;
  if (sdl_state & SDL_BUTTON_LMASK) buttons |= 1;
  if (sdl_state & SDL_BUTTON_RMASK) buttons |= 2;
  return buttons;
}

// Keys whose character comes with SDL's text event (so that the user's own
// keyboard layout gives the character), as opposed to keys GEM reports by
// scan code or as control characters.
bool types_text(int pc_scan, int shift) {
  if (shift & (kShiftCtrl | kShiftAlt)) return false;
  if (pc_scan == 0x01 || pc_scan == 0x0E || pc_scan == 0x0F || pc_scan == 0x1C) return false;
  if (pc_scan >= 0x02 && pc_scan <= 0x39) return true;
  // The keypad's grey minus and plus type their character whatever Num Lock.
  if (pc_scan == 0x4A || pc_scan == 0x4E) return true;
  // Keypad digits type text when Num Lock is on.
  if (pc_scan >= 0x47 && pc_scan <= 0x53) return (sdl().SDL_GetModState() & KMOD_NUM) != 0;
  return false;
}

// SDL and the libraries below it (Xlib, libwayland) write what they find
// wrong with the display straight to the error stream ("Authorization
// required", "XDG_RUNTIME_DIR is invalid or not set"), while looking for one
// to use; the program says in one line of its own what it could not open.
// Holds the error stream shut for its lifetime.
class QuietErrorStream {
 public:
  QuietErrorStream() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  ~QuietErrorStream() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  QuietErrorStream(const QuietErrorStream&) = delete;
  QuietErrorStream& operator=(const QuietErrorStream&) = delete;

 private:
  int saved_ = -1;
};

// Starts SDL's video on a real display. Without SDL_VIDEODRIVER naming one,
// that takes an X or Wayland display: SDL would otherwise fall back to its
// off-screen driver, which shows nothing to anyone.
bool start_video(std::string* error) {
  bool driver_chosen = std::getenv("SDL_VIDEODRIVER") && *std::getenv("SDL_VIDEODRIVER");
  if (!driver_chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    if (error) *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  if (!sdl_load(error)) return false;
  if (sdl().SDL_WasInit(SDL_INIT_VIDEO)) return true;
  int failed;
  {
    QuietErrorStream quiet;
    failed = sdl().SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (failed != 0) {
    if (error) *error = std::string("no display: ") + sdl().SDL_GetError();
    return false;
  }
  const char* driver = sdl().SDL_GetCurrentVideoDriver();
  if (!driver_chosen && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "no display: SDL found only its off-screen driver";
    return false;
  }
  return true;
}

uint32_t rgba(const Rgb& colour) {
  return 0xFF000000u | (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
}

class WindowBackend : public Backend {
 public:
  explicit WindowBackend(Screen& screen) : screen_(screen) {}

  ~WindowBackend() override {
    if (pointer_) sdl().SDL_DestroyTexture(pointer_);
    if (texture_) sdl().SDL_DestroyTexture(texture_);
    if (renderer_) sdl().SDL_DestroyRenderer(renderer_);
    if (window_) sdl().SDL_DestroyWindow(window_);
    // SDL's video stays up for the rest of the process: shutting it down
    // unloads the X libraries it opened and loses track of what they hold.
    if (video_started_) sdl().SDL_StopTextInput();
  }

  bool open(const std::string& title, std::string* error) {
    if (!start_video(error)) return false;
    video_started_ = true;
    int scale = comfortable_scale();
    sdl().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A 16-colour screen needs no GPU; SDL's own renderer also keeps the
    // process free of the GL drivers' loading and unloading.
    sdl().SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    window_ = sdl().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               screen_.width() * scale, screen_.height() * scale,
                               SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = sdl().SDL_CreateRenderer(window_, -1, 0);
    if (renderer_) {
      sdl().SDL_RenderSetLogicalSize(renderer_, screen_.width(), screen_.height());
      fit_scale();
      texture_ = sdl().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, screen_.width(), screen_.height());
      pointer_ = sdl().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, 16, 16);
    }
    if (!texture_ || !pointer_) {
      if (error) *error = std::string("cannot open a window: ") + sdl().SDL_GetError();
      return false;
    }
    sdl().SDL_SetTextureBlendMode(pointer_, SDL_BLENDMODE_BLEND);
    SDL_DisplayMode mode;
    if (sdl().SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
      frame_interval_ms_ = std::max(1, 1000 / mode.refresh_rate);
    }
    sdl().SDL_ShowCursor(SDL_DISABLE);
    sdl().SDL_StartTextInput();
    std::memcpy(shown_palette_, screen_.palette, sizeof shown_palette_);
    screen_.touch_all();
    return true;
  }

  // What was drawn since the last present goes up as one piece (the dirty
  // area the screen gathered); a present that would show nothing new is
  // skipped, so that a program that waits or polls often costs nothing.
  void present() override { show(false); }

  void set_title(const std::string& title) override {
    if (window_) sdl().SDL_SetWindowTitle(window_, title.c_str());
  }

  bool capture(std::vector<uint32_t>& pixels, int& width, int& height) override {
    if (sdl().SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    render();
    // Read the whole output rather than the logical area.
    sdl().SDL_RenderSetLogicalSize(renderer_, 0, 0);
    bool read = sdl().SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                     width * 4) == 0;
    sdl().SDL_RenderSetLogicalSize(renderer_, screen_.width(), screen_.height());
    sdl().SDL_RenderPresent(renderer_);
    return read;
  }

  void pump_events(int timeout_ms) override {
    // A pointer that moved meanwhile is shown once a frame is due: never
    // more often than the display shows frames, however many moves come.
    if (pointer_pending_ && frame_due()) show(false);
    int wait = std::max(0, timeout_ms);
    if (pointer_pending_) wait = std::min(wait, frame_interval_ms_);
    SDL_Event event;
    if (!sdl().SDL_WaitEventTimeout(&event, wait)) {
      if (pointer_pending_ && frame_due()) show(false);
      return;
    }
    bool moved = false;
    do {
      moved |= handle(event);
    } while (sdl().SDL_PollEvent(&event));
    if (moved) {
      pointer_pending_ = true;
      if (frame_due()) show(false);
    }
  }

 private:
  bool frame_due() const {
    return sdl().SDL_GetTicks64() - last_show_ms_ >= static_cast<Uint64>(frame_interval_ms_);
  }

  // Shows the screen when anything changed since the last time (or always,
  // when the window system lost what the window showed).
  void show(bool force) {
    bool changed = force;
    if (std::memcmp(shown_palette_, screen_.palette, sizeof shown_palette_) != 0) changed = true;
    int x, y, w, h;
    if (screen_.take_dirty(x, y, w, h)) {
      upload(x, y, w, h);
      changed = true;
    }
    PointerShown pointer = current_pointer();
    if (!(pointer == shown_pointer_)) changed = true;
    pointer_pending_ = false;
    if (!changed) return;
    render();
    sdl().SDL_RenderPresent(renderer_);
    shown_pointer_ = pointer;
    last_show_ms_ = sdl().SDL_GetTicks64();
  }

  struct PointerShown {
    int x = -1, y = -1;
    bool visible = false;
    MouseForm form;
    bool operator==(const PointerShown& o) const {
      return x == o.x && y == o.y && visible == o.visible && form.hot_x == o.form.hot_x &&
             form.hot_y == o.form.hot_y && form.foreground == o.form.foreground &&
             form.background == o.form.background &&
             std::memcmp(form.mask, o.form.mask, sizeof form.mask) == 0 &&
             std::memcmp(form.data, o.form.data, sizeof form.data) == 0;
    }
  };

  PointerShown current_pointer() const {
    PointerShown p;
    input_pointer(p.x, p.y);
    p.visible = screen_.mouse_visible();
    p.form = screen_.mouse_form();
    return p;
  }

  void render() {
    if (std::memcmp(shown_palette_, screen_.palette, sizeof shown_palette_) != 0) {
      std::memcpy(shown_palette_, screen_.palette, sizeof shown_palette_);
      screen_.touch_all();
    }
    int x, y, w, h;
    if (screen_.take_dirty(x, y, w, h)) upload(x, y, w, h);
    sdl().SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl().SDL_RenderClear(renderer_);
    sdl().SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    if (screen_.mouse_visible()) draw_pointer();
  }

  // Whole-pixel scaling (black borders around) while the window has room
  // for it; a window smaller than the screen shows it shrunk.
  void fit_scale() {
    int w = 0, h = 0;
    sdl().SDL_GetRendererOutputSize(renderer_, &w, &h);
    bool room = w >= screen_.width() && h >= screen_.height();
    sdl().SDL_RenderSetIntegerScale(renderer_, room ? SDL_TRUE : SDL_FALSE);
  }

  int comfortable_scale() {
    SDL_Rect bounds;
    if (sdl().SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 1;
    int by_width = bounds.w * 9 / 10 / screen_.width();
    int by_height = bounds.h * 9 / 10 / screen_.height();
    return std::max(1, std::min(by_width, by_height));
  }

  void upload(int x, int y, int w, int h) {
    staging_.resize(static_cast<size_t>(w) * h);
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = rgba(screen_.palette[i]);
    for (int row = 0; row < h; ++row) {
      const uint8_t* source = screen_.pixels() + static_cast<size_t>(y + row) * screen_.width() + x;
      uint32_t* target = staging_.data() + static_cast<size_t>(row) * w;
      for (int col = 0; col < w; ++col) target[col] = colours[source[col]];
    }
    SDL_Rect rect{x, y, w, h};
    sdl().SDL_UpdateTexture(texture_, &rect, staging_.data(), w * 4);
  }

  void draw_pointer() {
    uint32_t pixels[256];
    mouse_form_pixels(screen_, screen_.mouse_form(), pixels);
    sdl().SDL_UpdateTexture(pointer_, nullptr, pixels, 16 * 4);
    int px, py;
    input_pointer(px, py);
    const MouseForm& form = screen_.mouse_form();
    SDL_Rect where{px - form.hot_x, py - form.hot_y, 16, 16};
    sdl().SDL_RenderCopy(renderer_, pointer_, nullptr, &where);
  }

  // Returns true when the pointer moved.
  bool handle(const SDL_Event& event) {
    InputEvent gem;
    switch (event.type) {
      case SDL_QUIT:
        window_closed();
        return false;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) window_closed();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fit_scale();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          show(true);
        }
        return false;
      case SDL_KEYDOWN: {
        int scan = pc_scan_code(event.key.keysym.scancode);
        Uint16 mods = event.key.keysym.mod;
        // AltGr types characters on many layouts: its text comes as text.
        if (mods & (KMOD_RALT | KMOD_MODE)) mods &= static_cast<Uint16>(~(KMOD_ALT | KMOD_CTRL));
        int shift = gem_shift_state(mods);
        pending_scan_ = 0;
        text_was_key_ = false;
        if (scan == 0) return false;
        if (types_text(scan, shift)) {
          pending_scan_ = scan;
          pending_shift_ = shift;
          return false;
        }
        // Reported as a key: text that SDL may also make of it (Alt-x, the
        // keypad) is not a second key.
        text_was_key_ = true;
        gem.kind = InputEvent::Key;
        gem.key = key_code_for_scan(scan, shift);
        gem.shift = shift;
        input_backend_event(gem);
        return false;
      }
      case SDL_TEXTINPUT:
        if (text_was_key_) {
          text_was_key_ = false;
          return false;
        }
        type_text(event.text.text);
        return false;
      case SDL_MOUSEMOTION:
        gem.kind = InputEvent::MouseMove;
        gem.x = event.motion.x;
        gem.y = event.motion.y;
        buttons_ = gem_buttons(event.motion.state);
        gem.buttons = buttons_;
        gem.shift = gem_shift_state(sdl().SDL_GetModState());
        input_backend_event(gem);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) {
          return false;
        }
        gem.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::ButtonDown : InputEvent::ButtonUp;
        gem.x = event.button.x;
        gem.y = event.button.y;
        {
          int bit = event.button.button == SDL_BUTTON_LEFT ? 1 : 2;
          buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
        }
        gem.buttons = buttons_;
        gem.shift = gem_shift_state(sdl().SDL_GetModState());
        input_backend_event(gem);
        return true;
      default:
        return false;
    }
  }

  // Characters the keyboard typed; GEM knows only ASCII here.
  void type_text(const char* utf8) {
    int shift = pending_scan_ ? pending_shift_ : gem_shift_state(sdl().SDL_GetModState());
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
      if (*p >= 0x80 || *p < 0x20) continue;
      int scan = pending_scan_;
      bool shifted = false;
      if (scan == 0 && !key_scan_for_char(*p, scan, shifted)) scan = 0;
      InputEvent gem;
      gem.kind = InputEvent::Key;
      gem.key = static_cast<uint16_t>((scan << 8) | *p);
      gem.shift = shift;
      input_backend_event(gem);
      pending_scan_ = 0;
    }
  }

  // Closing the window ends the program as if it had finished: the
  // snapshot is written and the process ends with status 0.
  [[noreturn]] void window_closed() {
    std::fflush(stdout);
    std::fprintf(stderr, "window closed: program ended\n");
    std::exit(runtime_close() ? 0 : 1);
  }

  Screen& screen_;
  bool video_started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* pointer_ = nullptr;
  std::vector<uint32_t> staging_;
  Rgb shown_palette_[256];
  int pending_scan_ = 0;
  int pending_shift_ = 0;
  bool text_was_key_ = false;  // the last key down was reported as a key
  int buttons_ = 0;
  PointerShown shown_pointer_;
  bool pointer_pending_ = false;  // the pointer moved and is not shown yet
  Uint64 last_show_ms_ = 0;
  int frame_interval_ms_ = 16;    // the display's refresh interval
};

}  // namespace

void mouse_form_pixels(const Screen& screen, const MouseForm& form, uint32_t out[256]) {
  uint32_t mask_colour = rgba(screen.palette[screen.pixel_for_index(form.background)]);
  uint32_t data_colour = rgba(screen.palette[screen.pixel_for_index(form.foreground)]);
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      uint16_t bit = static_cast<uint16_t>(0x8000u >> col);
      uint32_t pixel = 0;
      if (form.mask[row] & bit) pixel = mask_colour;
      if (form.data[row] & bit) pixel = data_colour;
      out[row * 16 + col] = pixel;
    }
  }
}

bool window_display_available() {
  std::string why;
  return start_video(&why);
}

std::unique_ptr<Backend> window_open(Screen& screen, const std::string& title,
                                     std::string* error) {
  auto backend = std::make_unique<WindowBackend>(screen);
  if (!backend->open(title, error)) return nullptr;
  return backend;
}

}  // namespace gemrt

// Under LeakSanitizer: the D-Bus library that SDL's video brings in keeps a
// buffer it never frees, which would fail every windowed run.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
// ... and says nothing about it, so that the error stream holds only the
// program's own messages.
extern "C" __attribute__((weak, used)) const char* __lsan_default_options() {
  return "print_suppressions=0";
}
