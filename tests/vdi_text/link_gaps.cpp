// Input is not part of these tests; until the screen library has its input
// side, a weak stand-in keeps the VDI library linkable here.
#include "runtime/screen/input.h"

namespace gemrt {
__attribute__((weak)) MouseState input_mouse() { return MouseState{}; }
}  // namespace gemrt
