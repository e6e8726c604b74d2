// How long the build spends painting: one floor pyramid, one panorama, the splash and a
// cursor, plus the palette fit and quantisation that every picture ends with.
#include <benchmark/benchmark.h>

#include "tools/picgen/paint/image.h"
#include "tools/picgen/paint/quantize.h"
#include "tools/picgen/recipes/recipe_book.h"

namespace {

void Recipe(benchmark::State& state, const char* name) {
  const picgen::Recipe* recipe = picgen::FindRecipe(name);
  for (auto _ : state) benchmark::DoNotOptimize(recipe->make());
}

void BM_FitAndQuantize(benchmark::State& state) {
  picgen::Image img(1024, 256);
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) img.At(x, y) = {x / 1024.0f, y / 256.0f, 0.5f};
  }
  for (auto _ : state) {
    picgen::ColourSamples samples;
    samples.AddImage(img);
    const auto palette = picgen::FitPalette(samples, 48);
    benchmark::DoNotOptimize(picgen::Quantize(img, palette, {4.0f}));
  }
}

}  // namespace

BENCHMARK_CAPTURE(Recipe, fieldmip, "fieldmip")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recipe, playfield, "playfield")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recipe, ballroom, "ballroom")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recipe, splash, "bitmap210")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recipe, cursor, "cursor157")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitAndQuantize)->Unit(benchmark::kMillisecond);
