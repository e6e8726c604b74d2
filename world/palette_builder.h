// PaletteBuilder: fills the world's share of the palette: floor, backdrop, a ramp per object.
#pragma once

#include <cstdint>

#include "body/object_list.h"
#include "graphics/backdrop.h"
#include "graphics/palette.h"

namespace tovik {

class PaletteBuilder {
 public:
  // Palette entries of the world's bands.
  static constexpr int kFloorBand = 64;       // 64-111
  static constexpr int kBackdropBand = 112;   // 112-159, then the sky 160-167
  static constexpr int kCreatureFirst = 168;  // 168-244
  static constexpr int kCreatureLast = 244;
  static constexpr int kBlack = 245;

  // The world's drawn objects and its backdrop; neither is owned and both outlive the builder.
  PaletteBuilder(const ObjectList& objects, Backdrop& backdrop)
      : objects_(&objects), backdrop_(&backdrop) {}
  virtual ~PaletteBuilder() = default;

  // Fills the world's bands of entries in place and gives every object its palette place.
  virtual int BuildPalette(PaletteEntries& entries, int phase);
  // Phase 0: the world's bands from the saved copy, each channel scaled by 255/256.
  virtual int Tint(PaletteEntries& entries, int phase);

  // The lowest place where the object's whole ramp already stands (red, green and blue
  // compared), or -1.
  static int FindRamp(const SceneObject& object, const PaletteEntries& entries);

 private:
  const ObjectList* objects_;
  Backdrop* backdrop_;
  PaletteEntries saved_{};
};

}  // namespace tovik
