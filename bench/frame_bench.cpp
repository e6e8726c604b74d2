// Frame cost of the playfield with the dog and its ball: a full redraw, a steady frame with the
// camera still (dirty rectangles over the backdrop cache), a camera glide, and one simulation
// step; and the floor every frame stands on, a whole-frame 8-bit copy plus its conversion to
// window pixels, measured beside the full redraw in one process so that their ratio holds on a
// noisy machine.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "math/quat.h"
#include "math/random.h"
#include "dog/dog.h"
#include "dog/football_toy.h"
#include "dog/program_state.h"
#include "dog/scene.h"
#include "platform/data_files.h"
#include "graphics/window_surface.h"
#include "platform/frame_converter.h"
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
  // Turns the view a little, as one frame of a camera glide does.
  void Glide() {
    scene_.GetCamera()->Pose().TurnLocal(Quat::FromAxisLetter('y', 0.25f));
    scene_.GetSceneCamera().Refresh();
  }
  Scene& GetScene() { return scene_; }
  const Surface& GetFrame() const { return frame_; }
  Surface& GetFrame() { return frame_; }

 private:
  Scene scene_;
  Dog dog_;
  std::unique_ptr<SoftAnimal> test_dog_;
  std::unique_ptr<FootballToy> ball_;
  WindowSurface frame_;  // what the program draws its frames into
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

// A whole frame converted to 32-bit window pixels, as presenting a full repaint does.
class WindowPixels {
 public:
  explicit WindowPixels(const Surface& frame)
      : pixels_(static_cast<size_t>(frame.Width()) * frame.Height()) {
    std::array<uint32_t, 256> lut;
    for (int i = 0; i < 256; ++i) {
      const ColorEntry& c = frame.ColorTable()[static_cast<size_t>(i)];
      lut[static_cast<size_t>(i)] = uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
    }
    converter_.SetColors(lut);
  }
  void Convert(const Surface& frame) {
    FrameView view{frame.RowPointer(0), frame.Pitch(), frame.Width(), frame.Height(),
                   reinterpret_cast<const uint8_t*>(frame.ColorTable().data())};
    converter_.Convert(view, {0, 0, frame.Width(), frame.Height()}, 1,
                       reinterpret_cast<uint8_t*>(pixels_.data()), frame.Width() * 4);
    benchmark::DoNotOptimize(pixels_.data());
  }

 private:
  FrameConverter converter_;
  std::vector<uint32_t> pixels_;
};

// The floor: a whole-frame 8-bit copy and the conversion of the copy.
void BM_FrameFloor(benchmark::State& state) {
  PlayfieldScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Surface copy;
  copy.Resize(s.GetFrame().Width(), s.GetFrame().Height());
  copy.SetColors(s.GetFrame().ColorTable().data(), 0, 256);
  WindowPixels window(copy);
  for (auto _ : state) {
    s.GetFrame().CopyTo(copy, 0, 0);
    window.Convert(copy);
  }
}
BENCHMARK(BM_FrameFloor)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// A full redraw with the camera still, converted as the window shows it.
void BM_FrameFullRedrawConverted(benchmark::State& state) {
  PlayfieldScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  WindowPixels window(s.GetFrame());
  for (auto _ : state) {
    s.GetScene().SetFullRedraw();
    s.Frame();
    window.Convert(s.GetFrame());
  }
}
BENCHMARK(BM_FrameFullRedrawConverted)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// One frame of a camera glide: the view turns, so the backdrop is drawn anew; converted.
void BM_FrameGlideConverted(benchmark::State& state) {
  PlayfieldScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  WindowPixels window(s.GetFrame());
  for (auto _ : state) {
    s.Glide();
    s.Frame();
    window.Convert(s.GetFrame());
  }
}
BENCHMARK(BM_FrameGlideConverted)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// The ratios themselves: each iteration times the floor, a full redraw and a glide frame (each
// converted) back to back, so a busy machine slows all three alike. Counters: the mean of each
// in microseconds and full / floor, glide / floor.
void BM_FrameOverFloor(benchmark::State& state) {
  PlayfieldScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Surface copy;
  copy.Resize(s.GetFrame().Width(), s.GetFrame().Height());
  copy.SetColors(s.GetFrame().ColorTable().data(), 0, 256);
  WindowPixels window(s.GetFrame());
  using Clock = std::chrono::steady_clock;
  double floor = 0, full = 0, glide = 0;
  auto time = [](auto&& work) {
    auto t0 = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  };
  for (auto _ : state) {
    floor += time([&] {
      s.GetFrame().CopyTo(copy, 0, 0);
      window.Convert(copy);
    });
    full += time([&] {
      s.GetScene().SetFullRedraw();
      s.Frame();
      window.Convert(s.GetFrame());
    });
    glide += time([&] {
      s.Glide();
      s.Frame();
      window.Convert(s.GetFrame());
    });
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_us"] = floor / n;
  state.counters["full_us"] = full / n;
  state.counters["glide_us"] = glide / n;
  state.counters["full_x"] = full / floor;
  state.counters["glide_x"] = glide / floor;
}
BENCHMARK(BM_FrameOverFloor)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// One step of the scene: re-framing, physics, behaviour and floor of the dog and the ball, the
// activity clock.
void BM_SimulationStep(benchmark::State& state) {
  PlayfieldScene s(640, 480);
  for (auto _ : state) s.GetScene().Tick(kStep);
}
BENCHMARK(BM_SimulationStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovik
