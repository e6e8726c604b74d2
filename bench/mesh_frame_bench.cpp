// What the dogs' collar mesh costs: a steady frame of the adult Rover in the home shot with its
// collar band drawn as the textured mesh, as the plain ellipsoid it would otherwise be, and
// hidden; and the band's own projection and drawing.
#include <benchmark/benchmark.h>

#include "body/limb.h"
#include "dog/dog.h"
#include "dog/program_state.h"
#include "dog/scene.h"
#include "graphics/masked_surface.h"
#include "math/random.h"
#include "platform/data_files.h"
#include "tests/lib/world_frame.h"

namespace tovik {
namespace {

constexpr float kStep = 1.0f / 24.0f;
enum Band { kMesh, kEllipsoid, kHidden };

// The adult Rover alone on the playfield, filmed by the home shot, after a second of settling.
class CollarScene {
 public:
  CollarScene(Band band, int w, int h) {
    SeedRandom(7);
    SetDataRoot(TOVIK_DATA_DIR);
    GetProgramState().Reset();
    scene_.Start();
    auto model = ResolveDataFile(Dog::ModelFile(1, 3));
    ok_ = model && dog_.LoadModel(model->string()) == 0;
    if (!ok_) return;
    dog_.BuildGroups();
    dog_.SetBehaviorEnabled(0);
    Limb* part = dog_.FindPart("CollarBand");
    ok_ = part && part->GetMesh();
    if (band != kMesh && part) part->SetMeshFile(""), part->SetTextureFile("");
    if (band == kHidden && part) part->Hide();
    scene_.AddCreature(&dog_);
    scene_.SetSize(w, h);
    scene_.GetSceneCamera().HomeShot();
    testing::ReadyWorldFrame(scene_, frame_, w, h);
    for (int i = 0; i < 24; ++i) scene_.World::Tick(kStep);
    Frame();
    Frame();
  }
  ~CollarScene() {
    for (int i = 0; i < dog_.PartCount(); ++i) {
      if (TextureImage* t = dog_.Part(i)->GetTextureImage()) scene_.RemoveObject(t);
    }
    scene_.RemoveObject(&dog_);
  }

  bool Ok() const { return ok_; }
  void Frame() { testing::PaintWorldFrame(scene_, frame_); }
  void Step() { scene_.World::Tick(kStep); }
  Dog& GetDog() { return dog_; }
  Scene& GetScene() { return scene_; }
  MaskedSurface& GetFrame() { return frame_; }

 private:
  bool ok_ = false;
  Scene scene_;
  Dog dog_;
  MaskedSurface frame_;
};

// The dog steps (outside the timing); the frame repaints what moved: the whole dog.
void BM_SteadyFrame(benchmark::State& state) {
  CollarScene s(static_cast<Band>(state.range(0)), 640, 480);
  if (!s.Ok()) return state.SkipWithError("the generated adult Rover with its collar band is missing");
  for (auto _ : state) {
    state.PauseTiming();
    s.Step();
    state.ResumeTiming();
    s.Frame();
    benchmark::DoNotOptimize(s.GetFrame().RowPointer(0));
  }
}
BENCHMARK(BM_SteadyFrame)->ArgName("band")->Arg(kMesh)->Arg(kEllipsoid)->Arg(kHidden)->Unit(benchmark::kMicrosecond);

// The band alone: projecting its 128 vertices and filling its faces with texels.
void BM_CollarBandProjectAndDraw(benchmark::State& state) {
  CollarScene s(kMesh, 640, 480);
  if (!s.Ok()) return state.SkipWithError("the generated adult Rover with its collar band is missing");
  Limb* band = s.GetDog().FindPart("CollarBand");
  const Camera& camera = s.GetScene().GetSceneCamera();
  const Rect all{0, 0, 640, 480};
  for (auto _ : state) {
    band->Project(camera);
    band->Draw(s.GetFrame(), all);
    benchmark::DoNotOptimize(s.GetFrame().RowPointer(0));
  }
}
BENCHMARK(BM_CollarBandProjectAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovik
