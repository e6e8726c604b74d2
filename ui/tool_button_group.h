// ToolButtonGroup: the age selector, three small buttons stacked 16 pixels apart.
#pragma once

#include <memory>
#include <vector>

#include "ui/tool_button.h"

namespace tovik {

class ToolButtonGroup : public ToolButton {
 public:
  static constexpr int kSpacing = 16;  // pixels from one child to the next

  void Init(int32_t number, int32_t x, int32_t y);
  // After adding, child 0 is pressed.
  void AddChild(std::unique_ptr<ToolButton> button);
  ToolButton* GetChild(int i) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }

  void SetPosition(int32_t x, int32_t y) override;
  void UpdateRect() override;
  void Draw(Surface& surface, RectList& repaint) override;
  int OnMouseMove(int32_t x, int32_t y) override;
  // The first child that takes the press keeps it; the others return to normal.
  int OnMouseDown(int32_t x, int32_t y) override;
  int OnMouseUp(int32_t x, int32_t y) override;
  void SetBandOffset(uint8_t offset) override;

 private:
  std::vector<std::unique_ptr<ToolButton>> children_;
};

}  // namespace tovik
