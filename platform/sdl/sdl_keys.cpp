// Key mapping: letters, digits and function keys by range, the rest by a small table.
#include "platform/sdl/sdl_keys.h"

#include "platform/platform_event.h"

namespace tovik {
namespace {

// Translates between SDL key symbols and the program's key codes in both directions. Letters,
// digits and F1 to F12 are converted by offset arithmetic on contiguous ranges; other keys go
// through one pair table that both functions search linearly.
struct KeyPair {
  SDL_Keycode sdl;
  int32_t code;
};

// Order matters for the reverse lookup, which stops at the first pair holding a code: kKeyReturn
// leads to SDLK_RETURN, not the keypad Enter, and kKeyShift to the left Shift.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, kKeyBack}, {SDLK_TAB, kKeyTab},         {SDLK_RETURN, kKeyReturn},
    {SDLK_KP_ENTER, kKeyReturn}, {SDLK_LSHIFT, kKeyShift},   {SDLK_RSHIFT, kKeyShift},
    {SDLK_LCTRL, kKeyControl},  {SDLK_RCTRL, kKeyControl},   {SDLK_LALT, kKeyAlt},
    {SDLK_RALT, kKeyAlt},       {SDLK_PAUSE, kKeyPause},     {SDLK_ESCAPE, kKeyEscape},
    {SDLK_SPACE, kKeySpace},    {SDLK_PAGEUP, kKeyPageUp},   {SDLK_PAGEDOWN, kKeyPageDown},
    {SDLK_END, kKeyEnd},        {SDLK_HOME, kKeyHome},       {SDLK_LEFT, kKeyLeft},
    {SDLK_UP, kKeyUp},          {SDLK_RIGHT, kKeyRight},     {SDLK_DOWN, kKeyDown},
    {SDLK_INSERT, kKeyInsert},  {SDLK_DELETE, kKeyDelete},
};

}  // namespace

int32_t KeyCodeFromSdl(SDL_Keycode key) {
  // SDL's letter symbols are lower case, the program's codes upper case: SDLK_c is SDLK_a + 2 and
  // gives 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return kKeyF1 + (key - SDLK_F1);
  for (const KeyPair& k : kKeys)
    if (k.sdl == key) return k.code;
  return 0;
}

SDL_Scancode ScancodeFromKeyCode(int32_t code) {
  if (code >= 'A' && code <= 'Z') return SDL_GetScancodeFromKey(SDLK_a + (code - 'A'));
  if (code >= '0' && code <= '9') return SDL_GetScancodeFromKey(SDLK_0 + (code - '0'));
  if (code >= kKeyF1 && code <= kKeyF12) return SDL_GetScancodeFromKey(SDLK_F1 + (code - kKeyF1));
  for (const KeyPair& k : kKeys)
    if (k.code == code) return SDL_GetScancodeFromKey(k.sdl);
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace tovik
