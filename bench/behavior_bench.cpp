// Benchmarks of behavior trees: a step of the sample pup's tree, and loading its file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "behavior/behavior_set.h"
#include "behavior/stimulus.h"
#include "math/random.h"
#include "creature/model_file.h"
#include "creature/soft_animal.h"

namespace {

std::string Fixture(const char* name) {
  return std::string(TOVIK_SOURCE_DIR) + "/tests/datatool/" + name;
}

// The tree alone, ticked as the creature ticks it each step, pose drives included.
void BM_TickPupTree(benchmark::State& state) {
  tovik::SeedRandom(1u);
  tovik::SoftAnimal dog;
  tovik::ModelFile model;
  model.ReadText(dog, Fixture("pup_model.txt"));
  dog.BuildGroups();
  dog.LoadBehaviorText(Fixture("pup_behavior.txt"));
  tovik::Vec3 viewer(0, 1, 30);
  int step = 0;
  for (auto _ : state) {
    if (++step % 48 == 0) tovik::TrainingRing().Post("TrainSit", &viewer);
    dog.BehaviorRoot()->Tick(1.0f / 24.0f, 1.0f, nullptr);
    dog.GetPoseDriver()->ClearSums();
    tovik::StimulusList::Get().Clear();
  }
}
BENCHMARK(BM_TickPupTree);

void BM_LoadText(benchmark::State& state) {
  for (auto _ : state) {
    tovik::BehaviorSet set;
    benchmark::DoNotOptimize(set.LoadText(Fixture("pup_behavior.txt")));
  }
}
BENCHMARK(BM_LoadText);

void BM_LoadTree(benchmark::State& state) {
  const std::string path = "/tmp/tovik_bench_pup_" + std::to_string(getpid()) + ".bbe";
  tovik::BehaviorSet source;
  source.SaveSet(source.LoadText(Fixture("pup_behavior.txt")), path);
  for (auto _ : state) {
    tovik::BehaviorSet set;
    benchmark::DoNotOptimize(set.LoadSet(path));
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadTree);

}  // namespace
