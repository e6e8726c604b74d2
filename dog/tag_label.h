// TagLabel: the flat label of the dog's tag, a small picture of its text placed in 3-D.
#pragma once

#include <cstdint>
#include <string>

#include "math/placement.h"
#include "graphics/textured_quad.h"

namespace tovik {

class Camera;

class TagLabel : public TexturedQuad {
 public:
  TagLabel();

  // Replaces the text and redraws the picture.
  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  // Palette index of the letters.
  void SetTextColour(uint8_t index);
  uint8_t TextColour() const { return text_colour_; }
  // The quad in the part's own y-z plane: half-sizes hy and hz.
  void SetQuad(float hx, float hy, float hz);
  // Through the part's placement to the screen; the label is not shown from behind.
  int32_t Project(const Camera& camera, const Placement& placement);
  void Draw(Surface& surface, const Rect& clip);
  bool Visible() const { return visible_; }
  Rect Bounds() const { return bounds_; }

 private:
  void Redraw();

  std::string text_;
  uint8_t text_colour_ = 255;
  Vec3 local_corners_[4]{};
  bool visible_ = false;
  Rect bounds_{};
};

}  // namespace tovik
