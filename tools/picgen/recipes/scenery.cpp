// Sky, clouds, hills, trees, bushes and birds.
#include "tools/picgen/recipes/scenery.h"

#include <cmath>

namespace picgen {

// The top colour stands at both 0 and 0.08, so the uppermost rows stay flat: in 320 rows, row 25
// (t = 0.0797) is still plain top.
void PaintSky(Canvas& canvas, const SkyColours& sky) {
  const float h = float(canvas.Height());
  canvas.PaintAll([&](int, int y) {
    const float t = (y + 0.5f) / h;  // 0 at the top, 1 at the horizon
    return Ramp({{0.0f, sky.top}, {0.08f, sky.top}, {0.55f, sky.middle}, {1.0f, sky.horizon}},
                t);
  });
}

void PaintClouds(Canvas& canvas, float cover, Rgb lit, Rgb shade, uint32_t seed) {
  Image& img = canvas.Target();
  const int w = img.Width(), h = img.Height();
  auto density = [&](int x, int y) {
    const float alt = float(h - y) / float(h);  // 0 at the horizon, 1 at the top
    // Towards the horizon clouds are further away: flatter, so vertical frequency rises.
    const float squash = 1.0f + 2.5f * (1.0f - alt);
    // u covers one noise period across the width, so the left and right edges meet; v / 8 stays
    // below 0.44, short of a repeat.
    const float u = (x + 0.5f) / w, v = (y + 0.5f) / h * squash;
    const float n = Fbm(u, v / 8, 24, 24, 5, 0.5f, seed);  // no vertical wrap
    const float band = Smoothstep(0.05f, 0.3f, alt) * (1.0f - Smoothstep(0.85f, 1.0f, alt));
    // Positive means cloud. With cover 0.5 the noise must pass 1 - 0.275 - 0.18 = 0.545; cover 0
    // raises that to 0.82 and cover 1 lowers it to 0.27.
    return (n - (1.0f - cover * 0.55f) + 0.18f) * band;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float d = density(x, y);
      if (d <= 0) continue;
      // Lit where the cloud thins upward (the sun is high), shaded underneath.
      const float above = density(x, std::max(y - 6, 0));
      // Density that is 0.08 lower six rows up gives the full lit colour; 0.12 higher gives full
      // shade.
      const float light = std::clamp(0.6f + (d - above) * 5.0f, 0.0f, 1.0f);
      const Rgb c = Mix(shade, lit, light);
      img.Blend(x, y, c, Smoothstep(0.0f, 0.08f, d));
    }
  }
}

namespace {

// An ellipse cut off below the line y = base: a puff sitting on a cloud's flat bottom.
struct Puff {
  Ellipse e;
  float base;
  // y grows downwards, so y - base is positive below the line, and the larger of the two signed
  // distances keeps just the area inside both shapes.
  float operator()(float x, float y) const { return std::max(e(x, y), y - base); }
  Box Bounds() const { return e.Bounds(); }
};

}  // namespace

void PaintCumulus(Canvas& canvas, Rng& rng, int count, Rgb lit, Rgb shade) {
  const float h = float(canvas.Height());
  for (int i = 0; i < count; ++i) {
    const float alt = std::pow(rng.Unit(), 1.4f);  // most clouds low, a few overhead
    // For h = 320 the bases run from row 294 (alt 0, size 7) up to row 54 (alt 1, size 37).
    const float base = h - 26 - alt * (h - 80), size = 7 + alt * 30;
    const float x = rng.Range(0, float(canvas.Width())), width = size * rng.Range(2.5f, 5.0f);
    const int n = rng.Int(5, 10);
    // The whole cloud's bodies go down before its highlights; in a single pass the next body would
    // paint over its neighbour's lit top.
    for (int pass = 0; pass < 2; ++pass) {
      // Both passes must draw the same two numbers per puff in the same order, or the lit tops
      // slip off their bodies.
      Rng puffs(uint32_t(i) * 977u + 5u);  // the same puffs in both passes
      for (int j = 0; j < n; ++j) {
        const float t = float(j) / float(n - 1);
        const float r = size * (0.45f + 0.6f * std::sin(kPi * t)) * puffs.Range(0.75f, 1.1f);
        const float px = x + (t - 0.5f) * width + puffs.Range(-0.2f, 0.2f) * size;
        const Puff puff{Ellipse{px, base - r * 0.55f, r * 1.15f, r}, base};
        if (pass == 0) {
          // The body, shaded from the flat grey base up to the sunlit tops.
          canvas.Fill(puff, [&](float, float py) {
            const float up = (base - py) / (size * 1.6f);
            return Mix(shade, lit, Smoothstep(0.0f, 0.75f, up));
          });
        } else {
          // Each puff's own rounded top catches the light.
          const Ellipse cap{px - r * 0.15f, base - r * 0.75f, r * 0.8f, r * 0.65f};
          canvas.FillSolid(Puff{cap, base - r * 0.3f}, lit, 0.55f, 3.0f);
        }
      }
    }
  }
}

float RidgeHeight(float x, float low, float high, int bumps, uint32_t seed) {
  const float u = x / kPanoramaWidth;
  // Noise up to 0.2 gives low and from 0.8 gives high; 0.5 lands halfway, so a range of 20 to 60
  // gives 40.
  const float n = Fbm(u, 0.5f, bumps, 1, 4, 0.45f, seed);
  return low + (high - low) * Smoothstep(0.2f, 0.8f, n);
}

void PaintRidge(Canvas& canvas, float low, float high, int bumps, Rgb top, Rgb bottom,
                uint32_t seed) {
  Image& img = canvas.Target();
  const int h = img.Height();
  for (int x = 0; x < img.Width(); ++x) {
    const float ridge = RidgeHeight(x + 0.5f, low, high, bumps, seed);
    for (int y = std::max(0, int(h - ridge) - 1); y < h; ++y) {
      const float alt = float(h - y) - 0.5f;
      // A ridge of 10.3 covers the row centred at 9.5 fully and the one at 10.5 by 0.3, which
      // smooths the crest.
      const float cover = std::clamp(ridge - alt + 0.5f, 0.0f, 1.0f);
      const float t = ridge > 0 ? alt / ridge : 0;
      const float texture = 0.92f + 0.08f * PeriodicNoise(x * 0.15f, y * 0.15f, 614, 64, seed);
      img.Blend(x, y, Scale(Mix(bottom, top, t), texture), cover);
    }
  }
}

void PaintTree(Canvas& canvas, Rng& rng, float x, float base, float h, Rgb leaves) {
  const float trunkW = std::max(h * 0.05f, 0.8f);
  canvas.FillSolid(Capsule{{x, base}, {x, base - h * 0.55f}, trunkW, trunkW * 0.7f},
                   Hex(0x4a3424));
  // The crown: a cluster of lit blobs, the darker ones behind.
  const float cy = base - h * 0.62f, rx = h * 0.34f, ry = h * 0.36f;
  // Unlike the cumulus puffs, each pass draws fresh positions: seven larger, darker blobs, then
  // seven smaller ones in full colour. A blob can reach about 1.03 h at most.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 7; ++i) {
      const float a = rng.Range(0, 6.283f), r = rng.Range(0.2f, 0.75f);
      const float bx = x + std::cos(a) * rx * r, by = cy + std::sin(a) * ry * r * 0.8f;
      const float br = rng.Range(0.4f, 0.6f) * (rx + ry) * 0.5f * (pass ? 0.85f : 1.0f);
      const Ellipse e{bx, by, br, br * 0.9f};
      canvas.Fill(e, Shaded{e, pass ? leaves : Scale(leaves, 0.7f), 0.5f, 0.15f});
    }
  }
}

void PaintConifer(Canvas& canvas, Rng& rng, float x, float base, float h, Rgb needles) {
  canvas.FillSolid(Capsule{{x, base}, {x, base - h * 0.3f}, std::max(h * 0.03f, 0.7f),
                           std::max(h * 0.02f, 0.5f)},
                   Hex(0x3e2c20));
  const int tiers = 4;
  for (int i = 0; i < tiers; ++i) {
    const float t = float(i) / tiers;
    // Tiers go from the ground up and overlap: the first spans 0.12 h to 0.42 h, the second starts
    // at 0.34 h.
    const float bottom = base - h * (0.12f + 0.22f * i), top = base - h * (0.42f + 0.2f * i);
    const float half = h * 0.24f * (1.0f - t * 0.6f) * rng.Range(0.9f, 1.1f);
    const Polygon tier{{{x - half, bottom}, {x + half, bottom}, {x, std::min(top, base - h)}}};
    const Polygon cap{{{x - half, bottom}, {x + half, bottom}, {x, top}}};
    const Rgb shade = Scale(needles, 0.75f + 0.1f * i);
    canvas.Fill(cap, [&](float px, float) {
      return px < x ? Scale(shade, 1.15f) : Scale(shade, 0.85f);
    });
    (void)tier;
  }
}

void PaintBush(Canvas& canvas, Rng& rng, float x, float base, float w, Rgb leaves) {
  for (int i = 0; i < 5; ++i) {
    const float bx = x + rng.Range(-0.35f, 0.35f) * w, r = w * rng.Range(0.22f, 0.34f);
    // The centre sits 0.8 r up with a half height of 0.85 r, so each blob dips slightly below base
    // and leaves no gap.
    const Ellipse e{bx, base - r * 0.8f, r, r * 0.85f};
    canvas.Fill(e, Shaded{e, leaves, 0.5f, 0.1f});
  }
}

void PaintBird(Canvas& canvas, float x, float y, float span, Rgb colour) {
  // The wing tips lie span to either side, so the bird is 2 * span wide. Below a span of 3.75 the
  // floor of 0.45 keeps the strokes from thinning further.
  const float t = std::max(span * 0.12f, 0.45f);
  canvas.FillSolid(Capsule{{x - span, y - span * 0.3f}, {x, y}, t * 0.6f, t}, colour);
  canvas.FillSolid(Capsule{{x + span, y - span * 0.3f}, {x, y}, t * 0.6f, t}, colour);
}

}  // namespace picgen
