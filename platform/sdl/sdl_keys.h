// Mapping SDL key symbols onto the program's key codes and back.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tovik {

// Our KeyCode for an SDL key, or 0 for keys the program has no code for.
int32_t KeyCodeFromSdl(SDL_Keycode key);
// The SDL scancode for one of our key codes, SDL_SCANCODE_UNKNOWN when there is none.
SDL_Scancode ScancodeFromKeyCode(int32_t key);

}  // namespace tovik
