// PartyWindow: waiting, one frame a tick, the held last frame, and the animation's colours.
#include "ui/party_window.h"

#include "graphics/rect_list.h"
#include "graphics/surface.h"

namespace tovik {

int PartyWindow::Open(const char* file, int32_t client_width, int32_t client_height) {
  auto animation = std::make_unique<FlicSurface>();
  if (animation->Load(file) != 0) return 1;
  // Frames are scaled to the area; the first one is decoded now so its colours are known.
  if (animation->Resize(kWidth, kHeight) != 0 || animation->NextFrame() != FlicSurface::kFrameDecoded) return 1;
  animation_ = std::move(animation);
  hold_ = kWaitTicks;
  Centre(client_width, client_height);
  colours_ = animation_->ColorTable();
  picture_changed_ = colours_changed_ = true;
  return 0;
}

void PartyWindow::Centre(int32_t client_width, int32_t client_height) {
  const int32_t x = (client_width - kWidth) / 2, y = (client_height - kHeight) / 2;
  area_ = Rect{x, y, x + kWidth, y + kHeight};
  picture_changed_ = true;
}

int PartyWindow::Tick() {
  if (!animation_) return 1;
  if (!animation_->AtEnd()) {
    // The first ticks only wait, with frame 1 on show.
    if (hold_ > 0) --hold_;
    else NextFrame();
    return 0;
  }
  return ++hold_ >= kHoldTicks ? 1 : 0;
}

void PartyWindow::StepFrame() {
  if (animation_) NextFrame();
}

void PartyWindow::NextFrame() {
  animation_->NextFrame();
  picture_changed_ = true;
  if (animation_->ColorTable() != colours_) {
    colours_ = animation_->ColorTable();
    colours_changed_ = true;
  }
}

bool PartyWindow::TakePictureChanged() {
  const bool changed = picture_changed_;
  picture_changed_ = false;
  return changed;
}

bool PartyWindow::TakeColoursChanged() {
  const bool changed = colours_changed_;
  colours_changed_ = false;
  return changed;
}

void PartyWindow::FillColours(PaletteEntries& entries) const {
  if (!animation_) return;
  for (int32_t i = kFirstColour; i <= kLastColour; ++i) entries[static_cast<size_t>(i)] = colours_[static_cast<size_t>(i)];
}

void PartyWindow::Draw(Surface& surface, const RectList& repaint) const {
  if (!animation_) return;
  for (int i = 0; i < repaint.Count(); ++i) {
    const Rect r = repaint.Item(i);
    animation_->CopyTo(surface, area_.left, area_.top, &r);
  }
}

}  // namespace tovik
