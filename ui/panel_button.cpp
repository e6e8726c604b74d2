// PanelButton: pictures or a flat fill, and the press-then-release click.
#include "ui/panel_button.h"

#include "graphics/surface.h"
#include "platform/error_log.h"
#include "ui/detail/classic_look.h"
#include "ui/window_hooks.h"

namespace tovik {

// Draws one button from pictures or as a flat rectangle, and turns mouse presses into calls of the
// stored action. Setup or SetupFlat comes first, because each fixes the size from which UpdateRect
// derives rect_; drawing and hit testing both read rect_. The mouse handlers and Draw meet in
// state_, which selects the picture.
PanelButton::~PanelButton() = default;

// A null name is skipped without counting as a failure, and one failed picture does not stop the
// rest from loading.
int PanelButton::Setup(int32_t number, int32_t x, int32_t y, const char* normal,
                       const char* alternative, const char* pressed, const char* fourth,
                       Action action) {
  number_ = number;
  action_ = std::move(action);
  flat_ = false;
  const char* names[4] = {normal, alternative, pressed, fourth};
  int failed = 0;
  for (size_t i = 0; i < 4; ++i) {
    // Clearing the slot first keeps a second Setup from leaving an old picture behind a null or
    // failed name.
    images_[i].reset();
    if (!names[i]) continue;
    auto image = std::make_unique<BandBitmap>();
    if (image->Load(names[i]) != 0 || image->ResizeToDib() != 0) {
      LogError("interface picture %s missing: the panel button draws its normal picture or nothing", names[i]);
      failed = 1;
      continue;
    }
    images_[i] = std::move(image);
  }
  width_ = images_[0] ? images_[0]->Width() : 0;
  height_ = images_[0] ? images_[0]->Height() : 0;
  // The size must be set before this call, since the rectangle is computed from it.
  SetPosition(x, y);
  return failed;
}

int PanelButton::SetupFlat(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height,
                           uint32_t rgb, Action action) {
  number_ = number;
  action_ = std::move(action);
  flat_ = true;
  rgb_ = rgb;
  width_ = width;
  height_ = height;
  SetPosition(x, y);
  return 0;
}

void PanelButton::SetPosition(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
  UpdateRect();
}

void PanelButton::Reset() { state_ = kNormal; }

void PanelButton::UpdateRect() { rect_ = Rect{x_, y_, x_ + width_, y_ + height_}; }

// A picture missing for a state falls back to the normal one.
void PanelButton::Draw(Surface& surface, RectList& repaint) {
  BandBitmap* image = state_ >= 0 && state_ < 3 ? images_[static_cast<size_t>(state_)].get() : nullptr;
  if (!image) image = images_[0].get();
  const uint8_t flat_index = static_cast<uint8_t>(surface.FindNearestColor(rgb_));
  for (int i = 0; i < repaint.Count(); ++i) {
    const Rect clip = repaint.Item(i);
    if (flat_)
      ui::FillBox(surface, rect_, flat_index, clip);
    else if (image)
      image->CopyTo(surface, rect_.left, rect_.top, &clip);
  }
  // Added after the loop, so the list does not grow while it is being walked.
  if (!flat_) repaint.Add(rect_);
}

bool PanelButton::Inside(int32_t x, int32_t y) const {
  return x >= rect_.left && x <= rect_.right && y >= rect_.top && y <= rect_.bottom;
}

int PanelButton::OnMouseDown(int32_t x, int32_t y) {
  if (!Inside(x, y)) return 0;
  if (act_on_press_ && action_) action_();
  ui::InvalidateWholeWindow();
  state_ = kPressed;
  return 1;
}

// Letting go outside the button cancels the click.
int PanelButton::OnMouseUp(int32_t x, int32_t y) {
  // With act_on_press_ set the action has already run, so the release does nothing and leaves the
  // state alone.
  if (act_on_press_ || state_ != kPressed) return 0;
  state_ = kNormal;
  if (!Inside(x, y)) {
    ui::InvalidateWholeWindow();
    return 0;
  }
  // The state is already normal here, so a state set by the action survives.
  if (action_) action_();
  return 1;
}

void PanelButton::SetBandOffset(uint8_t offset) {
  for (auto& image : images_)
    if (image) image->SetBandOffset(offset), image->Flush();
}

ColorEntry PanelButton::GetColor(int index) const {
  // A flat button has one colour, at index 0: rgb 0x0000FF gives 255, 0, 0.
  if (flat_) return index == 0 ? ColorEntry{static_cast<uint8_t>(rgb_), static_cast<uint8_t>(rgb_ >> 8), static_cast<uint8_t>(rgb_ >> 16), 0} : ColorEntry{};
  return images_[0] ? images_[0]->GetColor(index) : ColorEntry{};
}

}  // namespace tovik
