// Painters of outdoor scenery for the panoramas: sky, clouds, hill ridges, trees, bushes and
// birds. Panoramas are one turn wide and wrap across the left and right edge; heights are in
// pixels above the bottom row (the horizon).
#pragma once

#include "tools/picgen/paint/canvas.h"
#include "tools/picgen/paint/noise.h"
#include "tools/picgen/recipes/recipe_kit.h"

namespace picgen {

inline constexpr int kPanoramaWidth = 4096;   // one turn: about 11.4 columns per degree
inline constexpr int kPanoramaHeight = 320;   // about 28 degrees above the horizon

struct SkyColours {
  Rgb top, middle, horizon;
};

// Fills the picture with a sky that goes from top at the top row, through middle, to a
// hazy horizon colour at the bottom.
void PaintSky(Canvas& canvas, const SkyColours& sky);

// Cumulus clouds: puffy, lit from above, thinning and flattening towards the horizon.
// cover 0..1 sets how much of the sky they take.
void PaintClouds(Canvas& canvas, float cover, Rgb lit, Rgb shade, uint32_t seed);

// Fair-weather cumulus: count separate clouds of round puffs with flat, shaded bases, bigger
// and higher overhead, small and low towards the horizon.
void PaintCumulus(Canvas& canvas, Rng& rng, int count, Rgb lit, Rgb shade);

// A ridge of hills across the whole turn: its height (pixels above the horizon) varies
// between low and high with periodic noise of the given number of bumps per turn.
void PaintRidge(Canvas& canvas, float low, float high, int bumps, Rgb top, Rgb bottom,
                uint32_t seed);

// Ridge height at column x, as PaintRidge paints it.
float RidgeHeight(float x, float low, float high, int bumps, uint32_t seed);

// A broad-leaved tree with its trunk foot at (x, base) and total height h pixels.
void PaintTree(Canvas& canvas, Rng& rng, float x, float base, float h, Rgb leaves);

// A conifer: stacked tiers narrowing to a point.
void PaintConifer(Canvas& canvas, Rng& rng, float x, float base, float h, Rgb needles);

// A low round bush of width w.
void PaintBush(Canvas& canvas, Rng& rng, float x, float base, float w, Rgb leaves);

// A bird far off: a small gull-wing stroke.
void PaintBird(Canvas& canvas, float x, float y, float span, Rgb colour);

}  // namespace picgen
