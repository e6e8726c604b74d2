// Dog shots: a dog in a world of its own, stepped through a trick, drawn with its shadow.
#include "tools/picgen/shots/dog_shots.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "behavior/keyword_evaluator.h"
#include "behavior/stimulus.h"
#include "body/limb.h"
#include "dog/dog.h"
#include "graphics/bmp_writer.h"
#include "graphics/camera.h"
#include "graphics/masked_surface.h"
#include "math/random.h"
#include "platform/data_files.h"
#include "tools/picgen/shots/shot_camera.h"
#include "world/world.h"

namespace picshot {
namespace {

using tovik::Vec3;
using Pick = DogShot::Pick;

constexpr float kStep = 1.0f / 24.0f;
constexpr int kFirstColour = 100;  // the dog's ramps start here in the shot's palette

// Rover shows the tricks on the tool bar; each breed stands for its portrait after a while
// alone, when it has gathered its feet under it.
constexpr DogShot kShots[] = {
    {"come", 1, 3, "TrainCome", 0.5f, 1.6f, Pick::kLast, 28, 8, 600, 600},
    {"sit", 1, 3, "TrainSit", 0.5f, 2.5f, Pick::kLast, 55, 8, 600, 600},
    {"speak", 1, 3, "TrainSpeak", 0.5f, 3.0f, Pick::kWidestJaw, 70, 6, 600, 600},
    {"stay", 1, 3, "TrainStay", 0.5f, 3.0f, Pick::kLast, 20, 6, 600, 600},
    {"lie", 1, 3, "TrainLie", 0.5f, 4.0f, Pick::kLast, 60, 12, 600, 600},
    {"jump", 1, 3, "TrainJump", 0.5f, 4.0f, Pick::kHighestPaws, 80, 4, 600, 600},
    {"dance", 1, 3, "TrainDance", 0.5f, 5.0f, Pick::kHighestFrontPaws, 60, 6, 600, 600},
    {"goto", 1, 3, "TrainCome", 0.5f, 1.2f, Pick::kLast, 90, 6, 600, 600},
    {"heel", 1, 3, "TrainSit", 0.5f, 2.5f, Pick::kLast, 90, 6, 600, 600},
    {"rover", 1, 3, "", 14.0f, 0.0f, Pick::kLast, 30, 8, 600, 600},
    {"boxer", 2, 3, "", 14.0f, 0.0f, Pick::kLast, 30, 8, 600, 600},
    {"poodle", 3, 3, "", 14.0f, 0.0f, Pick::kLast, 30, 8, 600, 600},
    {"rover_sitting", 1, 3, "TrainSit", 0.5f, 2.5f, Pick::kLast, 50, 8, 600, 600},
    {"rover_teen", 1, 2, "TrainSit", 0.5f, 2.5f, Pick::kLast, 50, 8, 600, 600},
    {"rover_puppy", 1, 1, "TrainSit", 0.5f, 2.5f, Pick::kLast, 50, 8, 600, 600},
    {"boxer_puppy", 2, 1, "TrainSit", 0.5f, 2.5f, Pick::kLast, 50, 8, 600, 600},
    {"poodle_puppy", 3, 1, "TrainSit", 0.5f, 2.5f, Pick::kLast, 50, 8, 600, 600},
};

float Lowest(const tovik::Dog& dog, std::initializer_list<const char*> parts) {
  float lowest = 1e9f;
  for (const char* p : parts) {
    if (const tovik::Limb* limb = dog.FindPart(p)) lowest = std::fmin(lowest, limb->LowestPoint().y);
  }
  return lowest;
}

float JawOpening(const tovik::Dog& dog) {
  const tovik::Limb* jaw = dog.FindPart("Jaw");
  const tovik::Limb* head = dog.FindPart("Head");
  if (!jaw || !head) return 0;
  const tovik::Quat& j = jaw->Pose().q;
  const tovik::Quat& h = head->Pose().q;
  const float dot = std::fabs(j.x * h.x + j.y * h.y + j.z * h.z + j.w * h.w);
  return 2.0f * std::acos(std::fmin(1.0f, dot));
}

float Score(const tovik::Dog& dog, Pick pick) {
  switch (pick) {
    case Pick::kLast: return 0;
    case Pick::kHighestPaws:
      return Lowest(dog, {"FrontLeftPaw", "FrontRightPaw", "BackLeftPaw", "BackRightPaw"});
    case Pick::kHighestFrontPaws: return Lowest(dog, {"FrontLeftPaw", "FrontRightPaw"});
    case Pick::kWidestJaw: return JawOpening(dog);
  }
  return 0;
}

// A dog loaded into a world with gravity, the same from the same seed.
struct ShotDog {
  tovik::Dog dog;
  tovik::World world;
  bool loaded = false;

  ShotDog(int breed, int age) {
    tovik::SeedRandom(5);
    tovik::KeywordEvaluator::Get().Reset();
    world.Start();
    auto model = tovik::ResolveDataFile(tovik::Dog::ModelFile(breed, age));
    auto behavior = tovik::ResolveDataFile(std::string("Behavior\\") + tovik::Dog::BehaviorFile(breed, age));
    if (!model || !behavior || dog.LoadModel(model->string()) != 0) return;
    dog.BuildGroups();
    if (dog.LoadBehaviorFile(behavior->string()) != 0) return;
    world.AddCreature(&dog);
    world.SetGravity(1);
    loaded = dog.GetChest() != nullptr;
  }
  ~ShotDog() { tovik::StimulusList::Get().Clear(); }
  void Step(int steps) {
    for (int i = 0; i < steps; ++i) world.Tick(kStep);
  }
};

// The viewer the tricks face: in front of the dog, at a person's eye height.
const Vec3 kViewer(10, 2, 0);

// Runs the shot's dog up to the step it keeps (steps after the stimulus; -1 for none) and
// answers the step it would keep.
int Run(ShotDog& d, const DogShot& shot, int keep) {
  d.Step(int(shot.settle * 24));
  if (!shot.stimulus.empty()) tovik::TrainingRing().Post(std::string(shot.stimulus).c_str(), &kViewer);
  const int steps = int(shot.seconds * 24);
  int best = steps;
  float bestScore = -1e9f;
  for (int i = 1; i <= steps; ++i) {
    d.Step(1);
    if (i == keep) return keep;
    const float s = Score(d.dog, shot.pick);
    if (shot.pick != Pick::kLast && s > bestScore) bestScore = s, best = i;
  }
  return best;
}

void SetPalette(tovik::Dog& dog, tovik::Surface& surface) {
  tovik::ColorEntry colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = tovik::MakeColor(i, i, i);
  colours[kShotBackground] = tovik::MakeColor(255, 0, 255);
  colours[kShotShadow] = tovik::MakeColor(128, 0, 128);
  dog.SetColour(kFirstColour);
  auto put = [&colours](int32_t i, uint32_t rgb) {
    colours[i] = tovik::MakeColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
  };
  for (int i = 0; i < dog.ColourCount(); ++i) put(kFirstColour + i, dog.GetPaletteEntry(i));
  // The collar band's texture takes the entries after the dog's ramps.
  dog.PlaceTextures(kFirstColour + dog.ColourCount(), 256, put);
  surface.SetColors(colours, 0, 256);
}

}  // namespace

std::span<const DogShot> DogShots() { return kShots; }

bool WriteDogShot(const DogShot& shot, const std::filesystem::path& file) {
  int keep = -1;
  {
    ShotDog probe(shot.breed, shot.age);
    if (!probe.loaded) {
      std::fprintf(stderr, "picshot: dog %d/%d cannot be loaded\n", shot.breed, shot.age);
      return false;
    }
    keep = Run(probe, shot, -1);
  }
  ShotDog d(shot.breed, shot.age);
  Run(d, shot, keep);
  tovik::MaskedSurface view;
  view.Resize(shot.width, shot.height);
  SetPalette(d.dog, view);
  tovik::Camera camera;
  // Seen from its own frame: the chest's heading, so that "front" is where the dog looks.
  AimAt(camera, shot.width, shot.height, d.dog.GetChest()->Pose().p, ChestHeading(*d.dog.GetChest()) + shot.heading,
        shot.elevation, 10.0f, shot.age == 1 ? 190.0f : shot.age == 2 ? 130.0f : 105.0f);
  const tovik::Rect all{0, 0, shot.width, shot.height};
  view.Fill(kShotBackground);
  d.dog.Project(camera);
  view.SetDrawMode(16, tovik::kDrawOr);
  d.dog.DrawShadow(view, all);
  view.ResetDrawMode();
  d.dog.Draw(view, all);
  return tovik::WriteBmp(view, file) == 0;
}

}  // namespace picshot
