// TagLabel: the text drawn into a 128 x 128 picture and mapped onto the tag's face.
#include "dog/tag_label.h"

#include "graphics/camera.h"

namespace tovik {

TagLabel::TagLabel() { Resize(kTextureSize, kTextureSize); }

void TagLabel::SetText(const std::string& text) {
  text_ = text;
  Redraw();
}

void TagLabel::SetTextColour(uint8_t index) {
  text_colour_ = index;
  Redraw();
}

void TagLabel::SetQuad(float, float hy, float hz) {
  local_corners_[0] = {0.0f, -hy, hz};
  local_corners_[1] = {0.0f, -hy, -hz};
  local_corners_[2] = {0.0f, hy, -hz};
  local_corners_[3] = {0.0f, hy, hz};
}

void TagLabel::Redraw() {
  if (!HasPixels()) Resize(kTextureSize, kTextureSize);
  Fill(0);  // texel 0 is transparent: the tag's own colour shows around the letters
  if (text_.empty()) return;
  SetFaceName("Arial");
  SetFont(120);
  DrawTextCentered(text_, kTextureSize / 2, kTextureSize / 2, text_colour_);
}

int32_t TagLabel::Project(const Camera& camera, const Placement& placement) {
  visible_ = false;
  bounds_ = Rect{};
  // The letters face the tag's local +x; from behind there is nothing to read.
  if (placement.WorldToLocal(camera.Position()).x <= 0.0f) return 0;
  for (int k = 0; k < 4; ++k) Corners()[k] = placement.LocalToWorld(local_corners_[k]);
  if (ProjectQuad(camera) != 0) return 0;
  GetQuadBounds(&bounds_);
  // Bounds from the quad are inclusive of their right and bottom pixel.
  bounds_.right += 1;
  bounds_.bottom += 1;
  visible_ = true;
  return 0;
}

void TagLabel::Draw(Surface& surface, const Rect& clip) {
  if (visible_) DrawTextured(surface, &clip);
}

}  // namespace tovik
