// ToolButton: one bitmap button of the training tool bar, with four pictures by state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "graphics/band_bitmap.h"
#include "graphics/rect.h"
#include "graphics/rect_list.h"

namespace tovik {

class Surface;

class ToolButton {
 public:
  enum State : int32_t { kNormal = 0, kFinished = 1, kPressed = 2, kDisabled = 3 };
  using Action = std::function<void()>;

  // The size a button keeps when its pictures are missing, pixels.
  static constexpr int kWidth = 48;
  static constexpr int kHeight = 48;

  virtual ~ToolButton();

  // Loads the four pictures (normal, finished, pressed, disabled) and places the button.
  // 1 when a picture could not be loaded (logged); the button then draws a plain face there.
  virtual int Setup(int32_t number, int32_t x, int32_t y, const char* normal, const char* finished,
                    const char* pressed, const char* disabled, Action action, const char* sound);
  virtual void SetAction(Action action) { action_ = std::move(action); }
  virtual void SetPosition(int32_t x, int32_t y);
  virtual void UpdateRect();
  // Draws the picture of the state inside the repaint rectangles and adds its rectangle.
  virtual void Draw(Surface& surface, RectList& repaint);
  virtual void MarkPositionChanged() { position_changed_ = true; }
  // Pointer handling; each answers 1 when the button took the event.
  virtual int OnMouseMove(int32_t x, int32_t y);
  virtual int OnMouseDown(int32_t x, int32_t y);
  virtual int OnMouseUp(int32_t x, int32_t y);
  // A pressed button keeps its state.
  virtual void SetState(int32_t state);
  virtual void SetBandOffset(uint8_t offset);
  // Colour `index` of the normal picture.
  virtual ColorEntry GetColor(int index) const;

  int32_t GetState() const { return state_; }
  int32_t GetNumber() const { return number_; }
  const Rect& GetRect() const { return rect_; }
  bool Contains(int32_t x, int32_t y) const;
  const BandBitmap* Picture(int state) const;

 protected:
  // The face drawn where a picture is missing: a classic button with the button's number.
  void DrawPlainFace(Surface& surface, const Rect& clip) const;
  void RunAction() const;

  std::array<std::unique_ptr<BandBitmap>, 4> images_;
  int32_t state_ = kNormal;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t number_ = 0;
  int32_t label_number_ = 0;  // shown on the plain face
  Rect rect_{};
  int width_ = kWidth;  // the normal picture's size, or the plain size
  int height_ = kHeight;
  bool position_changed_ = true;
  bool images_created_ = false;
  bool needs_redraw_ = true;
  Action action_;
  std::string sound_;
};

// The age selector's buttons: a press runs the action at once, moves and releases do
// nothing, and a new state always applies.
class SmallToolButton : public ToolButton {
 public:
  static constexpr int kHeight = 16;
  int Setup(int32_t number, int32_t x, int32_t y, const char* normal, const char* finished,
            const char* pressed, const char* disabled, Action action, const char* sound) override;
  int OnMouseMove(int32_t, int32_t) override { return 0; }
  int OnMouseDown(int32_t x, int32_t y) override;
  int OnMouseUp(int32_t, int32_t) override { return 0; }
  void SetState(int32_t state) override { state_ = state; needs_redraw_ = true; }
};

}  // namespace tovik
