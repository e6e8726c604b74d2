// How long the build spends making sounds and songs: the whole set should take a few seconds.
#include <benchmark/benchmark.h>

#include "tools/soundgen/song_book.h"
#include "tools/soundgen/sound_catalog.h"
#include "tools/soundgen/wave_file_writer.h"

namespace {

using namespace tovik::soundgen;

void BM_RenderEverySound(benchmark::State& state) {
  for (auto _ : state) {
    size_t bytes = 0;
    for (const SoundRecipe& r : SoundCatalog()) bytes += EncodeWave(RenderSound(r)).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_RenderEverySound)->Unit(benchmark::kMillisecond);

void BM_ComposeEverySong(benchmark::State& state) {
  for (auto _ : state) {
    size_t bytes = 0;
    for (const SongRecipe& s : SongBook()) bytes += ComposeSong(s).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ComposeEverySong)->Unit(benchmark::kMillisecond);

}  // namespace
