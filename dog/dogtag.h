// Dogtag: the ball-shaped tag on the dog's collar that carries a label with its letter.
#pragma once

#include <string>

#include "body/massy.h"
#include "dog/tag_label.h"

namespace tovik {

class Dogtag : public Massy {
 public:
  // The letters are drawn in the creature band's black entry.
  static constexpr uint8_t kTextColour = 245;

  Dogtag();

  const char* ClassName() const override { return "Dogtag"; }
  // The ball colour and the text colour.
  int32_t ColourCount() const override { return 2; }
  int32_t SetColour(uint8_t first_index) override;
  uint32_t GetPaletteEntry(int32_t entry) const override;
  // The label's quad follows the radii: half-sizes y / 1.3 and z / 1.3.
  void SetRadii(float x, float y, float z) override;
  int32_t Project(const Camera& camera) override;
  int32_t Draw(Surface& surface, const Rect& clip) override;

  void SetText(const std::string& text) { label_.SetText(text); }
  const std::string& GetText() const { return label_.GetText(); }
  TagLabel& Label() { return label_; }

 private:
  TagLabel label_;
};

}  // namespace tovik
