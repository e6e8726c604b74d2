// Dogtag: the ball, then its label, projected and drawn together.
#include "dog/dogtag.h"

namespace tovik {

Dogtag::Dogtag() { label_.SetTextColour(kTextColour); }

int32_t Dogtag::SetColour(uint8_t first_index) {
  Massy::SetColour(first_index);
  // The text keeps its own entry, 245, whichever first index the ball takes.
  label_.SetTextColour(kTextColour);
  return 0;
}

uint32_t Dogtag::GetPaletteEntry(int32_t entry) const {
  return entry == 1 ? 0u : Massy::GetPaletteEntry(entry);
}

void Dogtag::SetRadii(float x, float y, float z) {
  label_.SetQuad(x, y / 1.3f, z / 1.3f);
  Massy::SetRadii(x, y, z);
}

int32_t Dogtag::Project(const Camera& camera) {
  Massy::Project(camera);
  label_.Project(camera, GetPlacement());
  // The label's visibility and bounds are read after its projection; an invisible label leaves the
  // ball's bounds unwidened.
  if (label_.Visible()) bounds_ = Union(bounds_, label_.Bounds());
  return 0;
}

int32_t Dogtag::Draw(Surface& surface, const Rect& clip) {
  Massy::Draw(surface, clip);
  // Drawn after the ball so the letters land on top; a hidden tag skips its label.
  if (!IsHidden()) label_.Draw(surface, clip);
  return 0;
}

}  // namespace tovik
