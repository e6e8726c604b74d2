// Reading and scaling the engine's shots.
#include "tools/picgen/recipes/shot_cutout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/packed_dib.h"
#include "tools/picgen/shots/dog_shots.h"

namespace picgen {
namespace {

// Empty until SetShotFolder runs, which must come before the first LoadShot; otherwise LoadShot
// ends the program.
std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "picgen: %s\n", why.c_str());
  std::exit(1);
}

}  // namespace

void SetShotFolder(const std::filesystem::path& folder) { Folder() = folder; }

Cutout LoadShot(std::string_view name, bool keyed) {
  if (Folder().empty()) Fail("no shot folder given (--shots) for shot " + std::string(name));
  const std::string path = (Folder() / (std::string(name) + ".bmp")).string();
  auto bytes = tovik::ReadFileBytes(path, tovik::kMaxDibFileBytes);
  auto dib = bytes ? tovik::ParseDib(*bytes, path) : nullptr;
  // Pixels are read as colour table indices below, so other bit depths are refused. Fail does not
  // return, so dib is not null after this line.
  if (!dib || dib->header.bit_count != 8) Fail("cannot read the shot " + path);
  Cutout out;
  out.colour = Image(dib->width, dib->height);
  out.cover.assign(size_t(dib->width) * dib->height, 1.0f);
  out.shadow.assign(out.cover.size(), 0.0f);
  for (int y = 0; y < dib->height; ++y) {
    const uint8_t* row = dib->Row(y);
    for (int x = 0; x < dib->width; ++x) {
      const size_t i = size_t(y) * dib->width + x;
      const int v = row[x];
      // Without keyed, these two indices are ordinary colours and the whole picture counts as
      // covered.
      if (keyed && (v == picshot::kShotBackground || v == picshot::kShotShadow)) {
        out.cover[i] = 0;
        out.shadow[i] = v == picshot::kShotShadow ? 1.0f : 0.0f;
        continue;
      }
      const tovik::ColorEntry& c = dib->header.colors.at(size_t(v));
      out.colour.At(x, y) = FromSrgb8(c.red, c.green, c.blue);
    }
  }
  return out;
}

// Shadow pixels count as subject. The far edges are exclusive: a single pixel at (3, 5) gives {3,
// 5, 4, 6}.
Box SubjectBounds(const Cutout& shot) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (int y = 0; y < shot.Height(); ++y) {
    for (int x = 0; x < shot.Width(); ++x) {
      const size_t i = size_t(y) * shot.Width() + x;
      if (shot.cover[i] <= 0 && shot.shadow[i] <= 0) continue;
      b = {std::min(b.x0, float(x)), std::min(b.y0, float(y)), std::max(b.x1, x + 1.0f),
           std::max(b.y1, y + 1.0f)};
    }
  }
  // With no subject pixel the box is still inverted; the whole picture is used instead, so
  // DrawShotFitted gets no negative size.
  if (b.x1 < b.x0) return {0, 0, float(shot.Width()), float(shot.Height())};
  return b;
}

void DrawShot(Canvas& canvas, const Cutout& shot, const Box& src, const Box& box,
              float shadowOpacity, bool flip) {
  // Source pixels per target pixel: 400 columns drawn into 100 give sx = 4, so four columns are
  // averaged. The box must have some width and height.
  const float sx = (src.x1 - src.x0) / (box.x1 - box.x0), sy = (src.y1 - src.y0) / (box.y1 - box.y0);
  Image& target = canvas.Target();
  for (int y = std::max(0, int(std::floor(box.y0))); y < std::min(target.Height(), int(std::ceil(box.y1))); ++y) {
    for (int x = std::max(0, int(std::floor(box.x0))); x < std::min(target.Width(), int(std::ceil(box.x1))); ++x) {
      // The source pixels whose centres fall in this target pixel's footprint.
      const float fx = flip ? box.x1 - (x + 1.0f) : x - box.x0;
      // When enlarging, a footprint can come out empty: with src.x0 = 0, sx = 0.5 and fx = 2 both
      // ends are 1, and max widens it to one source pixel.
      const int x0 = int(std::floor(src.x0 + fx * sx)), x1 = std::max(x0 + 1, int(std::floor(src.x0 + (fx + 1) * sx)));
      const int y0 = int(std::floor(src.y0 + (y - box.y0) * sy)), y1 = std::max(y0 + 1, int(std::floor(src.y0 + (y + 1 - box.y0) * sy)));
      float cover = 0, shade = 0, n = 0;
      Rgb sum{};
      for (int v = std::max(0, y0); v < std::min(shot.Height(), y1); ++v) {
        for (int u = std::max(0, x0); u < std::min(shot.Width(), x1); ++u) {
          const size_t i = size_t(v) * shot.Width() + u;
          const Rgb c = shot.colour.At(u, v);
          // Weighting by cover keeps keyed-out pixels from tinting the outline; dividing by the
          // summed cover later restores the plain average.
          sum = Add(sum, Scale(c, shot.cover[i]));
          cover += shot.cover[i];
          shade += shot.shadow[i];
          n += 1;
        }
      }
      if (n == 0) continue;
      if (shade > 0) target.Blend(x, y, Rgb{0, 0, 0}, shadowOpacity * shade / n);
      // Painted after the shadow so the subject lies over it. With 4 of 16 source pixels covered,
      // the opacity is 0.25.
      if (cover > 0) target.Blend(x, y, Scale(sum, 1.0f / cover), cover / n);
    }
  }
}

void DrawShotFitted(Canvas& canvas, const Cutout& shot, const Box& box, float shadowOpacity, bool flip) {
  const Box s = SubjectBounds(shot);
  const float scale = std::min((box.x1 - box.x0) / (s.x1 - s.x0), (box.y1 - box.y0) / (s.y1 - s.y0));
  const float w = (s.x1 - s.x0) * scale, h = (s.y1 - s.y0) * scale;
  // Centred across the box and standing on its bottom edge, at whole pixels. A 100 by 50 subject
  // in a 200 by 200 box fills the lower half at 200 by 100.
  const float left = std::round((box.x0 + box.x1 - w) / 2), top = std::round(box.y1 - h);
  DrawShot(canvas, shot, s, {left, top, left + w, top + h}, shadowOpacity, flip);
}

}  // namespace picgen
