#include "apps/gravolin/busy_mouse.h"

#include "aes.h"

namespace {

// Hot spot 0,0; one plane; the mask in colour 0 (white), the data in
// colour 1 (black) over it; 16 mask rows, then 16 data rows, top row first.
WORD busy_form[37] = {
    0, 0, 1, 0, 1,
    // mask
    0x0FE0, 0x0FE0, 0x0FE0, 0x0FE0, 0x0FF0, 0x3FFE, 0x7FFF, 0x7FFF,
    0x7FFF, 0x3FFF, 0x3FFF, 0x7FFE, static_cast<WORD>(0xFFFC), static_cast<WORD>(0xFFFC),
    static_cast<WORD>(0xEFF0), 0x0000,
    // data
    0x0480, 0x0480, 0x0240, 0x0240, 0x0480, 0x07C0, 0x1A74, 0x224A,
    0x1012, 0x0FEC, 0x17D0, 0x2B88, 0x3830, static_cast<WORD>(0xC7C0), 0x0000, 0x0000,
};

}  // namespace

void show_busy() { graf_mouse(USER_DEF, busy_form); }

void show_arrow() { graf_mouse(ARROW, nullptr); }
