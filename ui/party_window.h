// PartyWindow: the area in the middle of the window where the birthday animation plays.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/flic_surface.h"
#include "graphics/palette.h"
#include "graphics/rect.h"

namespace tovik {

class Surface;
class RectList;

// The animation waits eight ticks, shows one frame a tick and keeps its last frame twelve
// ticks (about a second) before the party is over. Its colours go into the program palette
// from kFirstColour on: the entries below hold the interface band (the party's tiled
// backdrop) and the system colours, so an animation made for the party leaves them alone.
class PartyWindow {
 public:
  static constexpr int32_t kWidth = 514;   // pixels
  static constexpr int32_t kHeight = 343;
  static constexpr int32_t kTimerId = 2;
  static constexpr uint32_t kTickMs = 83;
  static constexpr int32_t kWaitTicks = 8;
  static constexpr int32_t kHoldTicks = 12;
  static constexpr int32_t kFirstColour = 64;
  static constexpr int32_t kLastColour = 245;

  // Loads the animation and centres the area in the client size. 1 when it cannot be read.
  int Open(const char* file, int32_t client_width, int32_t client_height);
  void Centre(int32_t client_width, int32_t client_height);
  // One timer tick: 0 while the party goes on, 1 once it is over.
  int Tick();
  // The next frame at once (the OK command's shortcut).
  void StepFrame();
  // Whether the picture or its colours changed since the last Take.
  bool TakePictureChanged();
  bool TakeColoursChanged();
  // The animation's colours into the program palette's entries kFirstColour..kLastColour.
  void FillColours(PaletteEntries& entries) const;
  // Copies the current frame into the frame surface where the repaint list asks.
  void Draw(Surface& surface, const RectList& repaint) const;

  const Rect& Area() const { return area_; }
  int32_t Hold() const { return hold_; }
  int32_t Frame() const { return animation_ ? animation_->CurrentFrame() : -1; }
  int32_t FrameCount() const { return animation_ ? animation_->FrameCount() : 0; }
  bool AtEnd() const { return animation_ && animation_->AtEnd(); }

 private:
  void NextFrame();

  std::unique_ptr<FlicSurface> animation_;
  Rect area_{};
  int32_t hold_ = kWaitTicks;
  bool picture_changed_ = false;
  bool colours_changed_ = false;
  PaletteEntries colours_{};
};

}  // namespace tovik
