// PanelButton: a bitmap button on a panel, or a flat coloured rectangle (a caption strip).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/band_bitmap.h"
#include "graphics/rect.h"
#include "graphics/rect_list.h"

namespace tovik {

class Surface;

class PanelButton {
 public:
  enum State : int32_t { kNormal = 0, kAlternative = 1, kPressed = 2 };
  using Action = std::function<void()>;

  virtual ~PanelButton();

  // Pictures by state (normal, alternative, pressed, a fourth kept but not drawn); a name may
  // be null. 1 when a named picture could not be loaded (logged).
  virtual int Setup(int32_t number, int32_t x, int32_t y, const char* normal,
                    const char* alternative, const char* pressed, const char* fourth,
                    Action action);
  // A flat rectangle of width x height pixels in colour rgb (red in the low byte).
  virtual int SetupFlat(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height,
                        uint32_t rgb, Action action);
  virtual void SetAction(Action action) { action_ = std::move(action); }
  virtual void SetColorOffset(int32_t value) { color_offset_ = value; }
  virtual void SetPosition(int32_t x, int32_t y);
  virtual void Reset();
  virtual void UpdateRect();
  virtual void Draw(Surface& surface, RectList& repaint);
  virtual int OnMouseMove(int32_t, int32_t) { return 0; }
  // Answers 1 when the press was inside (edges included).
  virtual int OnMouseDown(int32_t x, int32_t y);
  virtual int OnMouseUp(int32_t x, int32_t y);
  virtual void SetBandOffset(uint8_t offset);
  virtual ColorEntry GetColor(int index) const;

  void SetActOnPress(bool on) { act_on_press_ = on; }
  void SetState(int32_t state) { state_ = state; }
  int32_t GetState() const { return state_; }
  int32_t GetNumber() const { return number_; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  const Rect& GetRect() const { return rect_; }
  bool IsFlat() const { return flat_; }

 private:
  bool Inside(int32_t x, int32_t y) const;

  std::array<std::unique_ptr<BandBitmap>, 4> images_;
  bool flat_ = false;
  int32_t state_ = kNormal;
  int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  int32_t number_ = 0;
  Rect rect_{};
  uint32_t rgb_ = 0;
  int32_t color_offset_ = 0;
  bool act_on_press_ = false;
  Action action_;
};

}  // namespace tovik
