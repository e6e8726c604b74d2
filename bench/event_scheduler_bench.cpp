// Benchmarks: the scheduler's sphere contact over all part pairs of two 40-part creatures, as
// apart as the ballroom's balloons mostly are, and touching as a dog in their midst is.
#include <benchmark/benchmark.h>

#include "body/limb.h"
#include "creature/soft_animal.h"
#include "dog/event_scheduler.h"
#include "tests/lib/test_creatures.h"

namespace tovik {
namespace {

void PairsOf(benchmark::State& state, float apart) {
  auto a = testing::MakeLongCreature(40);
  auto b = testing::MakeLongCreature(40);
  for (int i = 0; i < a->PartCount(); ++i) a->Part(i)->SetShadow(1), b->Part(i)->SetShadow(1);
  for (int i = 0; i < b->PartCount(); ++i) b->Part(i)->Pose().p.z += apart;
  EventScheduler scheduler;
  int touched = 0;
  for (auto _ : state) {
    for (int i = 0; i < a->PartCount(); ++i)
      for (int j = 0; j < b->PartCount(); ++j) touched += scheduler.CollideParts(*a->Part(i), *b->Part(j));
  }
  benchmark::DoNotOptimize(touched);
  state.SetItemsProcessed(state.iterations() * a->PartCount() * b->PartCount());
}

void BM_CollidePartsApart(benchmark::State& state) { PairsOf(state, 50.0f); }
BENCHMARK(BM_CollidePartsApart);

void BM_CollidePartsTouching(benchmark::State& state) { PairsOf(state, 0.0f); }
BENCHMARK(BM_CollidePartsTouching);

}  // namespace
}  // namespace tovik
