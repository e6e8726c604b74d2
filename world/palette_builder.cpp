// PaletteBuilder: backdrop bands, shared or new object ramps, black, and the final tint.
#include "world/palette_builder.h"

#include "body/scene_object.h"

namespace tovik {
namespace {

ColorEntry FromPacked(uint32_t packed) {
  return ColorEntry{static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 8),
                    static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 24)};
}

bool SameRgb(const ColorEntry& a, uint32_t packed) { return ((a.Rgb() ^ packed) & 0xFFFFFFu) == 0; }

}  // namespace

int PaletteBuilder::FindRamp(const SceneObject& object, const PaletteEntries& entries) {
  int n = object.ColourCount();
  if (n <= 0 || n > 256) return -1;
  for (int pos = 0; pos + n - 1 <= 255; ++pos) {
    int k = 0;
    while (k < n && SameRgb(entries[pos + k], object.GetPaletteEntry(k))) ++k;
    if (k == n) return pos;
  }
  return -1;
}

int PaletteBuilder::BuildPalette(PaletteEntries& entries, int phase) {
  backdrop_->SetPanoramaBand(kBackdropBand);
  for (int i = 0; i < 56; ++i) entries[kBackdropBand + i] = backdrop_->GetPanoramaColor(i);
  backdrop_->SetSkyIndex(kBackdropBand);
  backdrop_->SetFloorBand(kFloorBand);
  for (int i = 0; i < 48; ++i) entries[kFloorBand + i] = backdrop_->GetFloorColor(i);
  int next = kCreatureFirst;
  for (int32_t i = 0; i < objects_->Count(); ++i) {
    SceneObject* object = objects_->Get(i);
    if (!object) continue;
    int pos = FindRamp(*object, entries);
    if (pos >= 0) {
      object->SetColour(static_cast<uint8_t>(pos));
      continue;
    }
    // A ramp that does not fit is cut at the end of the creature band; the object then shows
    // whatever stands in the entries after it, and nothing outside the band is overwritten.
    object->SetColour(static_cast<uint8_t>(next <= kCreatureLast ? next : kCreatureLast));
    for (int k = 0; k < object->ColourCount() && next <= kCreatureLast; ++k) {
      entries[next++] = FromPacked(object->GetPaletteEntry(k));
    }
  }
  entries[kBlack] = MakeColor(0, 0, 0);
  saved_ = entries;
  return Tint(entries, phase);
}

int PaletteBuilder::Tint(PaletteEntries& entries, int phase) {
  if (phase != 0) return 0;
  auto tint = [&](int i) {
    ColorEntry c = saved_[i];
    c.red = static_cast<uint8_t>(c.red * 255 / 256);
    c.green = static_cast<uint8_t>(c.green * 255 / 256);
    c.blue = static_cast<uint8_t>(c.blue * 255 / 256);
    entries[i] = c;
  };
  for (int i = kFloorBand; i < 160; ++i) tint(i);
  for (int i = kCreatureFirst; i <= kCreatureLast; ++i) tint(i);
  return 0;
}

}  // namespace tovik
