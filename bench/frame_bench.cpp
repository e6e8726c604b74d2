// Frame cost of the playfield with the dog and its ball: a full redraw, a steady frame with the
// camera still (dirty rectangles over the backdrop cache), and one simulation step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "math/random.h"
#include "dog/dog.h"
#include "dog/football_toy.h"
#include "dog/program_state.h"
#include "dog/scene.h"
#include "platform/data_files.h"
#include "tests/lib/test_creatures.h"
#include "tests/lib/world_frame.h"

namespace tovik {
namespace {

constexpr float kStep = 1.0f / 24.0f;

// The scene as the program starts it, at w x h, with the generated puppy when the data folder
// has it (else the small test dog) and the football, both in a fixed view.
class PlayfieldScene {
 public:
  PlayfieldScene(int w, int h) {
    SeedRandom(5);
    SetDataRoot(TOVIK_DATA_DIR);
    GetProgramState().Reset();
    Scene::Hooks hooks;
    hooks.create_toys = [this](int32_t) {
      ball_ = std::make_unique<FootballToy>();
      ball_->Setup();
      scene_.AddCreature(ball_.get());
      return 0;
    };
    scene_.SetHooks(hooks);
    scene_.Start();
    auto model = ResolveDataFile(Dog::ModelFile(1, 1));
    auto behavior = ResolveDataFile(std::string("Behavior\\") + Dog::BehaviorFile(1, 1));
    if (model && behavior && dog_.LoadModel(model->string()) == 0) {
      dog_.BuildGroups();
      dog_.LoadBehaviorFile(behavior->string());
      scene_.AddCreature(&dog_);
    } else {
      test_dog_ = testing::MakeTestDog();
      scene_.AddCreature(test_dog_.get());
    }
    scene_.SetSize(w, h);
    SceneCamera& camera = scene_.GetSceneCamera();
    camera.Director().JumpTo(2, 0.5f, 1.5f, 12, 12, 80, 120);
    camera.Director().Apply(camera);
    testing::ReadyWorldFrame(scene_, frame_, w, h);
    for (int i = 0; i < 24; ++i) scene_.World::Tick(kStep);
    Frame();
    Frame();  // the second frame fills the backdrop cache
  }

  void Frame() { testing::PaintWorldFrame(scene_, frame_); }
  Scene& GetScene() { return scene_; }
  const Surface& GetFrame() const { return frame_; }

 private:
  Scene scene_;
  Dog dog_;
  std::unique_ptr<SoftAnimal> test_dog_;
  std::unique_ptr<FootballToy> ball_;
  Surface frame_;
};

void BM_FrameFullRedraw(benchmark::State& state) {
  PlayfieldScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    s.GetScene().SetFullRedraw();
    s.Frame();
    benchmark::DoNotOptimize(s.GetFrame().RowPointer(0));
  }
}
BENCHMARK(BM_FrameFullRedraw)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// The world steps (outside the timing) and the frame repaints only what moved.
void BM_FrameSteady(benchmark::State& state) {
  PlayfieldScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    s.GetScene().World::Tick(kStep);
    state.ResumeTiming();
    s.Frame();
    benchmark::DoNotOptimize(s.GetFrame().RowPointer(0));
  }
}
BENCHMARK(BM_FrameSteady)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// One step of the scene: re-framing, physics, behaviour and floor of the dog and the ball, the
// activity clock.
void BM_SimulationStep(benchmark::State& state) {
  PlayfieldScene s(640, 480);
  for (auto _ : state) s.GetScene().Tick(kStep);
}
BENCHMARK(BM_SimulationStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovik
