// Scene shots: a world with the scene's backdrop, a Rover puppy and the scene's toy.
#include "tools/picgen/shots/scene_shots.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "behavior/keyword_evaluator.h"
#include "behavior/stimulus.h"
#include "body/limb.h"
#include "dog/balloon_toy.h"
#include "dog/beach_ball_toy.h"
#include "dog/dog.h"
#include "dog/football_toy.h"
#include "graphics/backdrop.h"
#include "graphics/bmp_writer.h"
#include "graphics/masked_surface.h"
#include "graphics/rect_list.h"
#include "math/random.h"
#include "platform/data_files.h"
#include "tools/picgen/shots/shot_camera.h"
#include "world/world.h"

namespace picshot {
namespace {

using tovik::Vec3;

// The camera is aimed relative to the dog's own heading, so turning the beach dog by 180 degrees
// swings the view to the opposite side of the panorama while the dog is still seen from the same
// 35 degrees.
constexpr SceneShot kShots[] = {
    {"playfield", 1, 0, 35, 3.5f, 6, 56, 390, 330},
    {"beach", 2, 180, 35, 3.5f, 6, 56, 390, 330},
    {"ballroom", 3, 0, 35, 3.5f, 6, 56, 390, 330},
};

// What WriteSceneShot loads for a scene; kFiles is indexed by kind - 1, so its order must follow
// the kinds 1 to 3.
struct SceneFiles {
  const char* floor;
  float tileX, tileZ;
  const char* panorama;
};

// The program's scene kinds: their floors, tile sizes and panoramas.
constexpr SceneFiles kFiles[3] = {
    {"Bitmaps\\fieldmip.bmp", 20.0f, 16.0f, "Bitmaps\\playfield.bmp"},
    {"Bitmaps\\smip.bmp", 3.0f, 3.0f, "Bitmaps\\beach.bmp"},
    {"Bitmaps\\floor3d.bmp", 3.0f, 3.0f, "Bitmaps\\ballroom.bmp"},
};

// Moves every part of a creature by d.
void Move(tovik::SoftAnimal& creature, const Vec3& d) {
  // The same offset for every part keeps the creature's shape and pose.
  for (int i = 0; i < creature.PartCount(); ++i) {
    tovik::Placement pose = creature.Part(i)->Pose();
    pose.p = pose.p + d;
    creature.Part(i)->PlaceAt(pose);
  }
}

// Where a toy stands in the picture: right of the dog and nearer the camera (negative: further
// away), in units, and its centre's height.
struct ToyPlace {
  float right, nearer, height;
};

// The scene's toys, placed round the dog's floor point as seen from a camera looking along
// forward (a horizontal unit vector).
std::vector<std::unique_ptr<tovik::SoftAnimal>> MakeToys(int kind, const Vec3& dog, const Vec3& forward) {
  // Forward turned a quarter about the vertical: looking along (0, 0, -1) gives (1, 0, 0). It is
  // as long as forward, so forward must be a unit vector for the places to be in units.
  const Vec3 right(-forward.z, 0, forward.x);
  auto at = [&](const ToyPlace& p) { return dog + right * p.right - forward * p.nearer + Vec3(0, p.height, 0); };
  std::vector<std::unique_ptr<tovik::SoftAnimal>> toys;
  if (kind == 1) {
    auto ball = std::make_unique<tovik::FootballToy>();
    ball->Setup();
    // The offset is the wanted place minus where Setup left part 0, so that part's centre lands
    // exactly there.
    Move(*ball, at({1.05f, 0.8f, 0.4f}) - ball->Part(0)->Pose().p);
    toys.push_back(std::move(ball));
  } else if (kind == 2) {
    auto ball = std::make_unique<tovik::BeachBallToy>();
    ball->Setup();
    Move(*ball, at({1.5f, -2.5f, 0.75f}) - ball->Part(0)->Pose().p);
    toys.push_back(std::move(ball));
  } else {
    const ToyPlace places[3] = {{1.5f, -2.0f, 1.0f}, {-1.5f, -4.0f, 1.2f}, {0.3f, -6.5f, 1.6f}};
    // The balloons stand 2, 4 and 6.5 units behind the dog, higher the further away they are.
    for (int n = 0; n < 3; ++n) {
      auto balloon = std::make_unique<tovik::BalloonToy>();
      balloon->SetNumber(n);
      balloon->Setup();
      Move(*balloon, at(places[n]) - balloon->Body()->Pose().p);
      toys.push_back(std::move(balloon));
    }
  }
  return toys;
}

// Turns every part of a creature about the vertical through the origin.
void Turn(tovik::SoftAnimal& creature, float degrees) {
  // Position and orientation both turn; with the position alone, the parts would move round but
  // keep facing the old way.
  const tovik::Quat turn = tovik::Quat::FromAxisLetter('y', degrees);
  for (int i = 0; i < creature.PartCount(); ++i) {
    tovik::Placement pose = creature.Part(i)->Pose();
    pose.p = turn.Rotate(pose.p);
    pose.q = turn * pose.q;
    creature.Part(i)->PlaceAt(pose);
  }
}

// Fails when a file is missing or does not load, and also when the dog has no chest, because
// WriteSceneShot uses the chest without checking.
bool LoadDog(tovik::Dog& dog) {
  auto model = tovik::ResolveDataFile(tovik::Dog::ModelFile(1, 1));
  auto behavior = tovik::ResolveDataFile(std::string("Behavior\\") + tovik::Dog::BehaviorFile(1, 1));
  if (!model || !behavior || dog.LoadModel(model->string()) != 0) return false;
  dog.BuildGroups();
  return dog.LoadBehaviorFile(behavior->string()) == 0 && dog.GetChest();
}

}  // namespace

std::span<const SceneShot> SceneShots() { return kShots; }

bool WriteSceneShot(const SceneShot& shot, const std::filesystem::path& file) {
  // The shots are made one after another in one process, so the random seed and the keyword state
  // are set afresh to keep a shot from depending on those before it.
  tovik::SeedRandom(9);
  tovik::KeywordEvaluator::Get().Reset();
  tovik::World world;
  world.Start();
  const SceneFiles& f = kFiles[shot.kind - 1];
  tovik::Backdrop& backdrop = *world.GetBackdrop();
  if (backdrop.LoadFloor(f.floor) != 0 || backdrop.LoadPanorama(f.panorama) != 0) {
    std::fprintf(stderr, "picshot: the floor or panorama of scene %d cannot be loaded\n", shot.kind);
    return false;
  }
  backdrop.SetFloorTile(f.tileX, f.tileZ);
  tovik::Dog dog;
  if (!LoadDog(dog)) {
    std::fprintf(stderr, "picshot: the Rover puppy cannot be loaded\n");
    return false;
  }
  Turn(dog, shot.turn);
  world.AddCreature(&dog);
  world.SetGravity(1);
  // One and a half seconds under gravity let the dog settle before its chest is read for the
  // camera and the toys.
  for (int i = 0; i < 36; ++i) world.Tick(1.0f / 24.0f);
  const Vec3 chest = dog.GetChest()->Pose().p;
  tovik::Camera& camera = *world.GetCamera();
  AimAt(camera, shot.width, shot.height, chest + Vec3(0, 0.4f, 0), ChestHeading(*dog.GetChest()) + shot.heading,
        shot.elevation, shot.distance, shot.focal);
  // Needs the camera already aimed. Dropping the height leaves the horizontal view direction
  // MakeToys expects; a view from straight above would leave nothing to normalize.
  Vec3 forward = chest - camera.Position();
  forward.y = 0;
  auto toys = MakeToys(shot.kind, Vec3(chest.x, 0, chest.z), forward.Normalized());
  // The world gets plain pointers while the vector keeps ownership, so toys must live until the
  // frame is drawn.
  for (auto& toy : toys) world.AddCreature(toy.get());
  // Only a sixth of a second, so the toys stay near their places; the camera is not aimed again.
  for (int i = 0; i < 4; ++i) world.Tick(1.0f / 24.0f);
  tovik::PaletteEntries entries{};
  world.FillPalette(entries, 0);
  tovik::MaskedSurface frame;
  frame.Resize(shot.width, shot.height);
  frame.SetColors(entries.data(), 0, 256);
  tovik::RectList previous, repaint;
  // The frame is new and there is no previous one to build on, so the whole picture is asked for
  // before PrepareFrame works out what to repaint.
  world.SetFullRedraw();
  world.PrepareFrame(previous, repaint);
  world.Draw(frame, repaint);
  // The stimulus list is shared by the whole program and outlives this world, so it is emptied
  // before the next shot.
  tovik::StimulusList::Get().Clear();
  return tovik::WriteBmp(frame, file) == 0;
}

}  // namespace picshot
