// PlatformEvent: the window, input and timer events both backends deliver, in our own values.
#pragma once

#include <array>
#include <cstdint>

namespace tovik {

enum class EventType : uint8_t {
  kNone,
  kMouseDown,    // left button pressed at (x, y), client pixels (the menu bar strip: y < 0)
  kMouseUp,      // left button released at (x, y)
  kMouseMove,    // pointer moved to (x, y); outside the window only while captured
  kDoubleClick,  // second left press within the double-click time (only when asked for)
  kContextMenu,  // right button released; (x, y) in screen pixels
  kKeyDown,      // key with our key code (Win32 virtual-key numbering), repeat count, flags
  kKeyUp,
  kActivate,     // the main window became the active window
  kDeactivate,
  kClose,        // the user asked to close the main window
  kResize,       // the client area is now width x height pixels
  kPaint,        // part of the window must be shown again (exposed)
  kTimer,        // window timer `timer_id` is due
  kRaise,        // another start of the program asked us to come to the front
  kQuit,         // the loop should end with `exit_code`
  kTextInput,    // typed text, UTF-8 in `text` (while text input is on)
  kTextEditing,  // an input method's unfinished composition in `text`, caret at `text_cursor`
};

// Mouse key flags, as the mouse operations receive them.
enum MouseKeys : uint32_t {
  kMouseLeft = 0x01,
  kMouseRight = 0x02,
  kMouseShift = 0x04,
  kMouseControl = 0x08,
  kMouseMiddle = 0x10,
};

// Key flags of key events (the upper half of the Win32 key data shifted right 15 bits):
// bit 14 Alt was down, bit 15 the key was already down; a release is negative.
enum KeyFlags : int32_t {
  kKeyFlagAlt = 1 << 14,
  kKeyFlagWasDown = 1 << 15,
  kKeyFlagReleased = static_cast<int32_t>(0xFFFF0000u),
};

// Key codes the program uses (Win32 virtual-key numbering). Letters are 'A'..'Z' (0x41..0x5A),
// digits '0'..'9' (0x30..0x39).
enum KeyCode : int32_t {
  kKeyBack = 0x08,
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyShift = 0x10,
  kKeyControl = 0x11,
  kKeyAlt = 0x12,  // VK_MENU
  kKeyPause = 0x13,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyPageUp = 0x21,
  kKeyPageDown = 0x22,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyInsert = 0x2D,
  kKeyDelete = 0x2E,
  kKeyF1 = 0x70,  // F1..F12 are 0x70..0x7B
  kKeyF3 = 0x72,
  kKeyF4 = 0x73,
  kKeyF5 = 0x74,
  kKeyF10 = 0x79,
  kKeyF12 = 0x7B,
};

struct PlatformEvent {
  EventType type = EventType::kNone;
  int32_t x = 0;          // pixels: client for mouse events, screen for kContextMenu
  int32_t y = 0;
  uint32_t keys = 0;      // MouseKeys held during a mouse event
  int32_t key = 0;        // KeyCode of a key event
  int32_t repeat = 0;     // repeat count of a key event (1 for one press)
  int32_t flags = 0;      // KeyFlags of a key event
  int32_t width = 0;      // new client size of kResize, pixels
  int32_t height = 0;
  int32_t timer_id = 0;   // kTimer
  int32_t exit_code = 0;  // kQuit
  std::array<char, 32> text{};  // kTextInput, kTextEditing: UTF-8, NUL-terminated
  int32_t text_cursor = 0;      // kTextEditing: caret within the composition, characters
};

}  // namespace tovik
