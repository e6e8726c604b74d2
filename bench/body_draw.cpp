// Benchmarks of ellipsoid projection and drawing for a 40-part scene.
#include <benchmark/benchmark.h>

#include "tests/lib/ellipsoid_scene.h"

namespace tovik {
namespace {

void ProjectOnly(benchmark::State& state) {
  auto scene = MakeEllipsoidScene(40, 640, 480);
  for (auto _ : state) {
    for (auto& e : scene->parts) e->Project(scene->camera);
    benchmark::DoNotOptimize(scene->parts[0]->GetBounds());
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(ProjectOnly);

// Project, depth sort, shadows, fill and lit pass of 40 parts, as one frame draws them
// (the floor fill included, as a frame clears its area first).
void ProjectAndDraw(benchmark::State& state) {
  auto scene = MakeEllipsoidScene(40, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    DrawEllipsoidScene(*scene, state.range(2) != 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(ProjectAndDraw)->Args({640, 480, 0})->Args({640, 480, 1})->Args({1920, 1080, 0});

}  // namespace
}  // namespace tovik
