// Collar textures: a leather band with stitched edges, a brass buckle at the front and holes.
#include "tools/picgen/recipes/recipe_book.h"

#include "tools/picgen/paint/color.h"

namespace picgen {
namespace {

// The band wraps once round the neck: column 0 and the last meet at the back, the middle
// column is the front, where the buckle sits. Row 0 is the edge toward the head.
constexpr int kWidth = 128, kHeight = 16;

enum Entry : uint8_t { kEdge, kBand, kShine, kStitch, kBrassDark, kBrass, kBrassShine, kHole, kEntries };

Rgb8 Toward(Rgb8 c, Rgb8 to, float t) {
  auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t + 0.5f); };
  return {mix(c.r, to.r), mix(c.g, to.g), mix(c.b, to.b)};
}

std::vector<Rgb8> CollarPalette(Rgb8 band) {
  std::vector<Rgb8> p(kEntries);
  p[kEdge] = Toward(band, {0, 0, 0}, 0.45f);
  p[kBand] = band;
  p[kShine] = Toward(band, {255, 255, 255}, 0.35f);
  p[kStitch] = Toward(band, {255, 250, 235}, 0.65f);
  p[kBrassDark] = {122, 88, 30};
  p[kBrass] = {204, 160, 62};
  p[kBrassShine] = {252, 232, 160};
  p[kHole] = {24, 18, 16};
  return p;
}

void Band(IndexedImage& image) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t e = kBand;
      if (y == 0 || y >= kHeight - 2) e = kEdge;
      else if (y == 1) e = kShine;
      else if ((y == 3 || y == kHeight - 4) && x % 4 < 2) e = kStitch;
      image.At(x, y) = e;
    }
  }
}

// The frame round the band at the front, its prong through the first hole, the free end's
// holes beyond it.
void Buckle(IndexedImage& image) {
  const int left = kWidth / 2 - 7, right = kWidth / 2 + 6, top = 1, bottom = kHeight - 2;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const bool outer = x == left || x == right || y == top || y == bottom;
      const bool inner = x == left + 1 || x == right - 1 || y == top + 1 || y == bottom - 1;
      if (outer) image.At(x, y) = kBrassDark;
      else if (inner) image.At(x, y) = y < kHeight / 2 ? kBrassShine : kBrass;
    }
  }
  for (int x = left + 2; x <= right + 2; ++x) {
    image.At(x, kHeight / 2 - 1) = kBrassShine;
    image.At(x, kHeight / 2) = kBrass;
  }
  for (int hole = 0; hole < 4; ++hole) {
    const int x = right + 7 + 7 * hole;
    for (int dy = -1; dy <= 0; ++dy) {
      image.At(x, kHeight / 2 + dy) = kHole;
      image.At(x + 1, kHeight / 2 + dy) = kHole;
    }
  }
}

IndexedImage Collar(Rgb8 band) {
  IndexedImage image(kWidth, kHeight);
  image.palette = CollarPalette(band);
  Band(image);
  Buckle(image);
  return image;
}

}  // namespace

// The band colours are the breeds' collar colours in their models.
IndexedImage MakeRoverCollar() { return Collar({40, 90, 200}); }
IndexedImage MakeBoxerCollar() { return Collar({200, 36, 40}); }
IndexedImage MakePoodleCollar() { return Collar({210, 60, 160}); }

}  // namespace picgen
