// ToolButtonGroup: forwards to its children and keeps one of them pressed.
#include "ui/tool_button_group.h"

namespace tovik {

// Names the base SetPosition, so children already added stay where they are; the group's own
// SetPosition is what moves them.
void ToolButtonGroup::Init(int32_t number, int32_t x, int32_t y) {
  number_ = number;
  state_ = kNormal;
  images_created_ = true;
  ToolButton::SetPosition(x, y);
}

void ToolButtonGroup::AddChild(std::unique_ptr<ToolButton> button) {
  children_.push_back(std::move(button));
  // Runs after each add, so a later child never ends up as the starting choice. The first button
  // must not be null.
  children_[0]->SetState(kPressed);
}

ToolButton* ToolButtonGroup::GetChild(int i) const {
  return i >= 0 && i < ChildCount() ? children_[static_cast<size_t>(i)].get() : nullptr;
}

void ToolButtonGroup::SetPosition(int32_t x, int32_t y) {
  ToolButton::SetPosition(x, y);
  // With y = 100 the children land at 100, 116 and 132.
  for (int i = 0; i < ChildCount(); ++i) children_[static_cast<size_t>(i)]->SetPosition(x, y + kSpacing * i);
}

void ToolButtonGroup::UpdateRect() {
  // A group without children keeps this zero-size rectangle at its position.
  rect_ = Rect{x_, y_, x_, y_};
  for (auto& c : children_) {
    c->UpdateRect();
    rect_ = IsEmpty(rect_) ? c->GetRect() : Union(rect_, c->GetRect());
  }
  position_changed_ = false;
}

void ToolButtonGroup::Draw(Surface& surface, RectList& repaint) {
  for (auto& c : children_) c->Draw(surface, repaint);
}

int ToolButtonGroup::OnMouseMove(int32_t x, int32_t y) {
  for (auto& c : children_) c->OnMouseMove(x, y);
  return 0;
}

int ToolButtonGroup::OnMouseDown(int32_t x, int32_t y) {
  for (auto& c : children_) {
    // The child's handler finishes before its siblings are reset, so an action it runs still sees
    // their old states.
    if (!c->OnMouseDown(x, y)) continue;
    // Needs children whose SetState always applies, as SmallToolButton's does; a plain ToolButton
    // would stay pressed.
    for (auto& other : children_)
      if (other != c) other->SetState(kNormal);
    return 1;
  }
  return 0;
}

int ToolButtonGroup::OnMouseUp(int32_t x, int32_t y) {
  for (auto& c : children_) c->OnMouseUp(x, y);
  return 0;
}

void ToolButtonGroup::SetBandOffset(uint8_t offset) {
  for (auto& c : children_) c->SetBandOffset(offset);
}

}  // namespace tovik
