// Benchmarks: the per-frame physics of a 40-part creature, and projecting and drawing it.
#include <benchmark/benchmark.h>

#include "graphics/camera.h"
#include "graphics/surface.h"
#include "tests/lib/test_creatures.h"

namespace tovik {
namespace {

constexpr float kStep = 1.0f / 24.0f;

// Settled on the floor (the chain lies along it), so many contacts and anchors are in play.
void BM_PhysicsStep40Parts(benchmark::State& state) {
  auto creature = testing::MakeLongCreature(40);
  testing::StepCreature(*creature, 24 * 3);
  for (auto _ : state) {
    testing::StepCreature(*creature, kStep);
    benchmark::DoNotOptimize(creature->ReferencePosition());
  }
  state.SetItemsProcessed(state.iterations() * creature->PartCount());
}
BENCHMARK(BM_PhysicsStep40Parts);

// The same while falling: no contacts, only the joint springs.
void BM_PhysicsStep40PartsInTheAir(benchmark::State& state) {
  auto creature = testing::MakeLongCreature(40);
  for (auto _ : state) {
    state.PauseTiming();
    if (creature->ReferencePosition().y < 2.0f) creature = testing::MakeLongCreature(40);
    state.ResumeTiming();
    creature->PhysicsStepAll(kStep);
    creature->Animate(kStep);
  }
}
BENCHMARK(BM_PhysicsStep40PartsInTheAir);

void BM_ProjectAndDraw40Parts(benchmark::State& state) {
  auto creature = testing::MakeLongCreature(40);
  testing::StepCreature(*creature, 24 * 3);
  Camera camera;
  camera.SetViewport(640, 480, 0.5f, 0.5f);
  camera.SetFocal(200.0f);
  camera.Pose() = Placement({0, 3, 22}, Quat());
  Surface surface;
  surface.Resize(640, 480);
  Rect all{0, 0, 640, 480};
  creature->SetColour(100);
  for (auto _ : state) {
    creature->Project(camera);
    creature->DrawShadow(surface, all);
    creature->Draw(surface, all);
    benchmark::DoNotOptimize(surface.Bits());
  }
}
BENCHMARK(BM_ProjectAndDraw40Parts);

}  // namespace
}  // namespace tovik
