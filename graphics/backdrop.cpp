// Backdrop: loading the images, palette colours, set-up and drawing with stand-ins.
#include "graphics/backdrop.h"

#include <algorithm>

#include "graphics/detail/draw_serial.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

const ColorEntry kWhite = MakeColor(255, 255, 255);
const ColorEntry kGroundGrey = MakeColor(64, 64, 64);
const ColorEntry kPanoramaGrey = MakeColor(128, 128, 128);

}  // namespace

Backdrop::Backdrop() = default;
Backdrop::~Backdrop() = default;

void Backdrop::SettingsChanged() { settings_serial_ = detail::NextDrawSerial(); }

// Setting the value already held keeps the old serial, so repeating a band set-up does not make a
// finished drawing look stale.
void Backdrop::SetIndex(uint8_t& index, uint8_t value) {
  if (index == value) return;
  index = value;
  SettingsChanged();
}

BackdropStamp Backdrop::Stamp() const {
  BackdropStamp stamp;
  stamp.settings = settings_serial_;
  if (floor_) {
    stamp.floor_pixels = floor_->PixelsSerial();
    stamp.floor_view = floor_->ViewSerial();
  }
  if (panorama_) {
    stamp.panorama_pixels = panorama_->PixelsSerial();
    stamp.panorama_view = panorama_->ViewSerial();
  }
  return stamp;
}

int Backdrop::PaletteNeed() const { return panorama_ ? 96 : 49; }

// The offsets mirror GetColor's numbering: with no pictures and base 10, ground is 10, grid 11 and
// sky 26, matching colours 0, 1 and 16. The casts wrap modulo 256, so base 250 puts the sky at 10.
int Backdrop::SetBands(int base) {
  if (floor_) floor_->SetBandOffset(static_cast<uint8_t>(base));
  else {
    SetIndex(ground_index_, static_cast<uint8_t>(base));
    SetIndex(grid_index_, static_cast<uint8_t>(base + 1));
  }
  if (panorama_) panorama_->SetBandOffset(static_cast<uint8_t>(base + 16));
  else SetIndex(sky_index_, static_cast<uint8_t>(base + 16));
  return 0;
}

int Backdrop::GetFloorBand() const { return floor_ ? floor_->GetBandOffset() : ground_index_; }

ColorEntry Backdrop::GetColor(int i) const {
  if (i > 15) return panorama_ ? panorama_->GetColor(i - 16) : kPanoramaGrey;
  if (floor_) return floor_->GetColor(i);
  return i == 0 ? kGroundGrey : kWhite;
}

template <class Image>
int Backdrop::LoadImage(std::unique_ptr<Image>& image, const char* name, bool resource) {
  if (!name) return 1;
  // The serial moves before the outcome is known, so even a failed load changes the stamp.
  SettingsChanged();
  bool created = !image;
  if (created) image = std::make_unique<Image>();
  int result = resource ? image->LoadFromResource(name)
                        : image->Load((path_prefix_ + name).c_str());
  if (result != 0) {
    LogError("backdrop: picture \"%s%s\" could not be loaded", resource ? "" : path_prefix_.c_str(),
             name);
    // A first load that fails leaves no image, so the plain stand-ins are drawn.
    if (created) image.reset();
  }
  return result;
}

int Backdrop::LoadFloor(const char* name) { return LoadImage(floor_, name, false); }
int Backdrop::LoadFloorResource(const char* name) { return LoadImage(floor_, name, true); }
int Backdrop::LoadPanorama(const char* name) { return LoadImage(panorama_, name, false); }
int Backdrop::LoadPanoramaResource(const char* name) { return LoadImage(panorama_, name, true); }

int Backdrop::SetFloorTile(float x, float z) {
  if (!floor_) return 1;
  floor_->SetTileSize(x, z);
  return 0;
}

int Backdrop::SetFloorBand(int base) {
  if (floor_) {
    // Adding the lowest bit turns 17 into 18 and leaves 16 alone; 255 becomes 256, which the cast
    // wraps to 0.
    floor_->SetBandOffset(static_cast<uint8_t>(base + (base & 1)));
    return 0;
  }
  SetIndex(ground_index_, static_cast<uint8_t>(base));
  SetIndex(grid_index_, static_cast<uint8_t>(base + 1));
  return 1;
}

ColorEntry Backdrop::GetFloorColor(int i) const {
  if (!floor_) {
    if (i < 16) return i == 0 ? kGroundGrey : kWhite;
    if (i == 16) return ScaleColor(0.7f, kGroundGrey);
    if (i < 32) return ScaleColor(0.7f, kWhite);
    // Without a floor, each index from 32 up gives this one tint, about 159 per channel (half of
    // 64 plus half of 255).
    return AddColors(ScaleColor(0.5f, kGroundGrey), ScaleColor(0.5f, kWhite));
  }
  // The double remainder keeps negative indices within 0 to 15: -3 becomes 13. Index 35 picks
  // colour 3, which is then mixed half and half with white.
  ColorEntry c = floor_->GetColor(((i % 16) + 16) % 16);
  if (i < 16) return c;
  if (i < 32) return ScaleColor(0.7f, c);
  if (i < 48) return AddColors(ScaleColor(0.5f, c), ScaleColor(0.5f, kWhite));
  return MakeColor(0, 0, 0);
}

int Backdrop::SetPanoramaBand(int base) {
  if (panorama_) panorama_->SetBandOffset(static_cast<uint8_t>(base));
  else SetIndex(sky_index_, static_cast<uint8_t>(base));
  return 0;
}

ColorEntry Backdrop::GetPanoramaColor(int i) const {
  return panorama_ ? panorama_->GetColor(i) : kPanoramaGrey;
}

void Backdrop::SetPathPrefix(const char* text) {
  // The prefix is joined to the name with no separator added, so a folder prefix has to end with
  // its own.
  if (text) path_prefix_ = text;
}

int Backdrop::Prepare(const Camera& camera) {
  if (!floor_ || !panorama_) {
    int horizon = camera.HorizonRow();
    if (horizon != horizon_row_) SettingsChanged();
    horizon_row_ = horizon;
  }
  if (panorama_) panorama_->PreparePanorama(camera);
  if (floor_) {
    floor_->PrepareFloor(camera);
    return 0;
  }
  // The old segments are kept for comparison, so preparing again with an unmoved camera leaves the
  // stamp equal.
  const auto old_grid = grid_;
  const int old_count = grid_count_;
  grid_count_ = 0;
  for (int i = -5; i <= 5; ++i) {
    float f = static_cast<float>(i);
    const Vec3 lines[2][2] = {{{f, 0, -5}, {f, 0, 5}}, {{-5, 0, f}, {5, 0, f}}};
    for (const auto& line : lines) {
      ScreenPoint out[2];
      // ToScreen fails if either end lies at or behind the eye plane, so such a line is dropped
      // whole, not shortened. Eleven steps of two lines give at most the 22 segments the array
      // holds.
      if (grid_count_ < static_cast<int>(grid_.size()) && camera.ToScreen(line, 2, out) == 0) {
        grid_[grid_count_++] = {out[0], out[1]};
      }
    }
  }
  // Slots past the count were not written in this pass, so they match in both copies and cannot
  // cause a false difference.
  if (grid_count_ != old_count || grid_ != old_grid) SettingsChanged();
  return 0;
}

bool Backdrop::FloorFillsRow(const Rect& floor_area, int y, int horizon) const {
  // This has to agree with the top of the ground rectangle in Draw, or rows between the two would
  // be left unpainted or painted twice.
  if (!floor_) return y >= std::max(horizon, 0);
  return y >= floor_area.top && y < floor_area.bottom && floor_->ShowsRow(y);
}

// Coverage is judged by whole rows; the left and right edges of drawn play no part. With rows 0 to
// 199, a panorama on 40 to 119 and ground from 110, the only run filled is 0 to 39.
void Backdrop::FillSkyAround(Surface& surface, const Rect& clip, const Rect& drawn, int horizon) {
  const Rect area = Intersect(clip, Rect{0, 0, surface.Width(), surface.Height()});
  if (IsEmpty(area)) return;
  const Rect floor_area = floor_ ? floor_->FloorArea(surface, &clip) : Rect{};
  auto covered = [&](int y) {
    return (y >= drawn.top && y < drawn.bottom) || FloorFillsRow(floor_area, y, horizon);
  };
  // Runs of uncovered rows, one fill each: every pixel of the area is written once.
  for (int y = area.top; y < area.bottom;) {
    if (covered(y)) {
      ++y;
      continue;
    }
    int end = y + 1;
    while (end < area.bottom && !covered(end)) ++end;
    Rect run{area.left, y, area.right, end};
    surface.Fill(sky_index_, &run);
    y = end;
  }
}

int Backdrop::Draw(Surface& surface, const Rect& clip) {
  // HorizonRow can lie far outside the window. At height 200, -16383 becomes -1, leaving no sky
  // and ground from row 0 down, while 500 becomes 200, which is all sky and no ground.
  int horizon = std::clamp(horizon_row_, -1, surface.Height());
  Rect drawn;
  if (panorama_) {
    panorama_->DrawPanorama(surface, &clip, &drawn);
  } else {
    Rect sky = Intersect(clip, Rect{0, 0, surface.Width(), horizon});
    if (!IsEmpty(sky)) surface.Fill(sky_index_, &sky);
  }
  if (floor_) {
    floor_->DrawFloor(surface, &clip);
  } else {
    Rect ground = Intersect(clip, Rect{0, std::max(horizon, 0), surface.Width(), surface.Height()});
    if (!IsEmpty(ground)) surface.Fill(ground_index_, &ground);
  }
  // The sky goes where neither picture nor ground went, so no pixel is written twice.
  if (panorama_) FillSkyAround(surface, clip, drawn, horizon);
  if (floor_) return 0;
  // The grid comes last because the ground fill would otherwise cover its lines.
  for (int i = 0; i < grid_count_; ++i) surface.Polyline(grid_[i].data(), 2, grid_index_);
  return 0;
}

}  // namespace tovik
