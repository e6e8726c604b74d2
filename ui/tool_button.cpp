// ToolButton: pictures by state, the press and release rules, and the plain face.
#include "ui/tool_button.h"

#include <string>

#include "graphics/surface.h"
#include "platform/error_log.h"
#include "sound/sound_server.h"
#include "ui/detail/classic_look.h"
#include "ui/window_hooks.h"

namespace tovik {
namespace {

// Loads a button's pictures, draws the one for its state or a numbered plain face, and turns a
// press and release into the action. Setup stores the position and then calls UpdateRect, the step
// that refreshes the rectangle Draw and Contains use. A press sets kPressed, moving off clears it,
// and a release inside runs the action. SetState leaves a pressed button alone, so state updates
// from outside do not break a click under way. SmallToolButton runs its action on the press
// instead.
std::unique_ptr<BandBitmap> LoadPicture(const char* name) {
  if (!name) return nullptr;
  auto image = std::make_unique<BandBitmap>();
  if (image->Load(name) != 0 || image->ResizeToDib() != 0) {
    LogError("interface picture %s missing: its tool bar button shows a plain face", name);
    return nullptr;
  }
  return image;
}

}  // namespace

ToolButton::~ToolButton() = default;

// Returns 1 when any of the four pictures is absent, a null name included.
int ToolButton::Setup(int32_t number, int32_t x, int32_t y, const char* normal,
                      const char* finished, const char* pressed, const char* disabled,
                      Action action, const char* sound) {
  number_ = number;
  label_number_ = number;
  action_ = std::move(action);
  sound_ = sound ? sound : "";
  // The order must follow the state values, because Draw and Picture use the state as an index.
  const char* names[4] = {normal, finished, pressed, disabled};
  int failed = 0;
  for (int i = 0; i < 4; ++i) {
    images_[static_cast<size_t>(i)] = LoadPicture(names[i]);
    failed |= images_[static_cast<size_t>(i)] == nullptr;
  }
  // The normal picture alone sets the size; without it the width and height keep their earlier
  // values.
  if (const BandBitmap* n = images_[0].get()) {
    width_ = n->Width();
    height_ = n->Height();
  }
  images_created_ = true;
  SetPosition(x, y);
  UpdateRect();
  return failed;
}

// The rectangle stays at the old place until UpdateRect runs.
void ToolButton::SetPosition(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
  position_changed_ = true;
}

void ToolButton::UpdateRect() {
  rect_ = Rect{x_, y_, x_ + width_, y_ + height_};
  position_changed_ = false;
  needs_redraw_ = true;
}

const BandBitmap* ToolButton::Picture(int state) const {
  return state >= 0 && state < 4 ? images_[static_cast<size_t>(state)].get() : nullptr;
}

void ToolButton::Draw(Surface& surface, RectList& repaint) {
  // A state outside 0 to 3 has no picture and gets the plain face.
  BandBitmap* image = state_ >= 0 && state_ < 4 ? images_[static_cast<size_t>(state_)].get() : nullptr;
  for (int i = 0; i < repaint.Count(); ++i) {
    const Rect clip = repaint.Item(i);
    if (IsEmpty(Intersect(clip, rect_))) continue;
    if (image)
      image->CopyTo(surface, rect_.left, rect_.top, &clip);
    else
      DrawPlainFace(surface, clip);
  }
  // Added once the loop is over, so the list does not grow under it; whatever draws later from the
  // same list sees this area too.
  repaint.Add(rect_);
  needs_redraw_ = false;
}

void ToolButton::DrawPlainFace(Surface& surface, const Rect& clip) const {
  using namespace ui;
  FillBox(surface, rect_, kSilver, clip);
  DrawBevel(surface, rect_, state_ == kPressed ? Bevel::kPressed : Bevel::kRaised, clip);
  const std::string label = std::to_string(label_number_);
  // The label moves one pixel right and down while pressed, to go in with the bevel.
  const int d = state_ == kPressed ? 1 : 0;
  const int x = rect_.left + (rect_.Width() - TextWidth(label)) / 2 + d;
  const int y = rect_.top + (rect_.Height() - kLineHeight) / 2 + d;
  if (state_ == kDisabled)
    DrawGreyedText(surface, label, x, y, clip);
  else
    DrawText(surface, label, x, y, state_ == kFinished ? kNavy : kBlack, clip);
}

bool ToolButton::Contains(int32_t x, int32_t y) const {
  // The right and bottom edges are left out, so buttons side by side never both claim a point: 48
  // pixels from x = 96 take 96 to 143.
  return x >= rect_.left && x < rect_.right && y >= rect_.top && y < rect_.bottom;
}

// Dragging off a pressed button lets it go without a click.
int ToolButton::OnMouseMove(int32_t x, int32_t y) {
  if (state_ == kDisabled || Contains(x, y)) return 0;
  state_ = kNormal;
  needs_redraw_ = true;
  return 0;
}

int ToolButton::OnMouseDown(int32_t x, int32_t y) {
  if (state_ == kDisabled || !Contains(x, y)) return 0;
  state_ = kPressed;
  needs_redraw_ = true;
  ui::InvalidateWholeWindow();
  // Speak's own sound is the dog's answer, so the button's click gives way to it.
  if (!sound_.empty()) SoundServer::Get().PlayWAV(sound_.c_str(), number_ == 2 ? 2 : 3);
  return 1;
}

int ToolButton::OnMouseUp(int32_t x, int32_t y) {
  if (state_ != kPressed) return 0;
  // Cleared before the action runs, because SetState would refuse any change while the button is
  // still pressed.
  state_ = kNormal;
  needs_redraw_ = true;
  if (!Contains(x, y)) return 0;
  RunAction();
  return 1;
}

void ToolButton::SetState(int32_t state) {
  // Skipping an equal state also avoids a needless redraw.
  if (state_ == kPressed || state_ == state) return;
  state_ = state;
  needs_redraw_ = true;
}

void ToolButton::SetBandOffset(uint8_t offset) {
  for (auto& image : images_)
    if (image) image->SetBandOffset(offset), image->Flush();
}

ColorEntry ToolButton::GetColor(int index) const {
  return images_[0] ? images_[0]->GetColor(index) : ColorEntry{};
}

void ToolButton::RunAction() const {
  // Calling an empty std::function throws, so a button without an action must be tested for.
  if (action_) action_();
}

int SmallToolButton::Setup(int32_t number, int32_t x, int32_t y, const char* normal,
                           const char* finished, const char* pressed, const char* disabled,
                           Action action, const char* sound) {
  // Set ahead of the base Setup, which replaces it with the picture's height when the normal
  // picture loads.
  height_ = kHeight;
  const int failed = ToolButton::Setup(number, x, y, normal, finished, pressed, disabled, std::move(action), sound);
  // Must follow the base Setup, which sets the label to the plain number: button 0 is labelled 1.
  label_number_ = number + 1;  // the age level it chooses
  return failed;
}

int SmallToolButton::OnMouseDown(int32_t x, int32_t y) {
  if (state_ == kDisabled || !Contains(x, y)) return 0;
  state_ = kPressed;
  needs_redraw_ = true;
  // The action runs at once, without waiting for the release, and no sound is played here.
  RunAction();
  return 1;
}

}  // namespace tovik
