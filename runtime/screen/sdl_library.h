// SDL2, loaded when a window is first wanted: a headless run (a script
// with a snapshot, mfplay writing a file) never maps it nor the fifty
// libraries behind it. The window backend calls SDL through this table.
#pragma once
#include <SDL.h>

#include <string>

namespace gemrt {

#define GEMRT_SDL_FUNCTIONS(X) \
  X(SDL_CreateRenderer) \
  X(SDL_CreateTexture) \
  X(SDL_CreateWindow) \
  X(SDL_DestroyRenderer) \
  X(SDL_DestroyTexture) \
  X(SDL_DestroyWindow) \
  X(SDL_GetCurrentVideoDriver) \
  X(SDL_GetDisplayUsableBounds) \
  X(SDL_GetError) \
  X(SDL_GetModState) \
  X(SDL_GetRendererOutputSize) \
  X(SDL_GetTicks64) \
  X(SDL_GetWindowDisplayMode) \
  X(SDL_InitSubSystem) \
  X(SDL_PollEvent) \
  X(SDL_QuitSubSystem) \
  X(SDL_RenderClear) \
  X(SDL_RenderCopy) \
  X(SDL_RenderPresent) \
  X(SDL_RenderReadPixels) \
  X(SDL_RenderSetIntegerScale) \
  X(SDL_RenderSetLogicalSize) \
  X(SDL_SetHint) \
  X(SDL_SetHintWithPriority) \
  X(SDL_SetRenderDrawColor) \
  X(SDL_SetTextureBlendMode) \
  X(SDL_SetWindowTitle) \
  X(SDL_ShowCursor) \
  X(SDL_StartTextInput) \
  X(SDL_StopTextInput) \
  X(SDL_UpdateTexture) \
  X(SDL_WaitEventTimeout) \
  X(SDL_WasInit)

struct SdlLibrary {
#define GEMRT_SDL_POINTER(name) decltype(&::name) name;
  GEMRT_SDL_FUNCTIONS(GEMRT_SDL_POINTER)
#undef GEMRT_SDL_POINTER
};

// Loads SDL2 once (later calls give the same answer); false with the
// loader's message when the library or one of its functions is missing.
bool sdl_load(std::string* error);
// The functions, valid after sdl_load succeeded.
const SdlLibrary& sdl();

}  // namespace gemrt
