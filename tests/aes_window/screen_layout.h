// Where the AES puts its boxes on a screen of 8 x 16 character cells (the
// system font on screens of 400 lines and more): what the real-window tests
// aim the pointer at.
#pragma once

namespace aes_window {

constexpr int kCharW = 8, kCharH = 16, kMenuH = 19;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int cx() const { return x + w / 2; }
  int cy() const { return y + h / 2; }
};

// A box of `cols` x `rows` character cells centred on the desktop below the
// menu bar, as form_center and the alerts place it.
inline Rect centred(int screen_w, int screen_h, int cols, int rows) {
  int w = cols * kCharW, h = rows * kCharH;
  return Rect{(screen_w - w) / 2, kMenuH + (screen_h - kMenuH - h) / 2, w, h};
}
// The cells of `box` from column `col`, row `row`.
inline Rect cells(const Rect& box, int col, int row, int cols, int rows) {
  return Rect{box.x + col * kCharW, box.y + row * kCharH, cols * kCharW, rows * kCharH};
}

// The item selector, 58 x 20 cells: its list box at column 1, row 6, with
// the close box in the list's title bar and the entries from a quarter row
// below it; Cancel and OK at the bottom right.
struct ItemSelector {
  Rect box, list, closer, cancel, ok;
  Rect entry(int row) const {
    Rect r = cells(list, 1, 1 + row, 22, 1);
    r.y += kCharH / 4;
    return r;
  }
};
inline ItemSelector item_selector(int screen_w, int screen_h) {
  ItemSelector s;
  s.box = centred(screen_w, screen_h, 58, 20);
  s.list = cells(s.box, 1, 6, 26, 11);
  s.closer = cells(s.list, 0, 0, 2, 1);
  s.cancel = cells(s.box, 36, 18, 9, 1);
  s.ok = cells(s.box, 47, 18, 9, 1);
  return s;
}

}  // namespace aes_window
