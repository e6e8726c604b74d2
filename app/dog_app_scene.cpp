// DogApp and the scene: loading a dog, the toys of a scene kind, framing the camera, and what
// the scene asks of the program.
#include <algorithm>
#include <string>

#include "app/dog_app.h"
#include "behavior/behavior.h"
#include "body/limb.h"
#include "dog/activity_clock.h"
#include "math/random.h"
#include "dog/balloon_toy.h"
#include "dog/beach_ball_toy.h"
#include "dog/dog.h"
#include "dog/event_scheduler.h"
#include "dog/football_toy.h"
#include "dog/scene.h"
#include "dog/trainer.h"
#include "platform/data_files.h"
#include "platform/error_log.h"
#include "ui/tool_bar.h"

namespace tovik {
namespace {

// A creature leaves the scene whole: a drag of any of its parts ends first, so the world never
// holds a part that is about to be destroyed.
void TakeOutOfScene(Scene& scene, SoftAnimal& creature) {
  for (int i = 0; i < creature.PartCount(); ++i) {
    scene.DropIfDragged(creature.Part(i));
    if (TextureImage* texture = creature.Part(i)->GetTextureImage()) scene.RemoveObject(texture);
  }
  scene.RemoveObject(&creature);
}

// The rectangle a creature covers on screen, from its parts' last projection.
Rect CreatureBounds(const SoftAnimal& creature) {
  Rect r{};
  for (int i = 0; i < creature.PartCount(); ++i) {
    const Rect b = creature.Part(i)->GetBounds();
    if (IsEmpty(b)) continue;
    r = IsEmpty(r) ? b : Union(r, b);
  }
  return r;
}

}  // namespace

void DogApp::ConnectScene() {
  Scene::Hooks hooks;
  hooks.create_toys = [this](int32_t kind) { return CreateSceneToys(kind); };
  hooks.set_cursor = [this](CursorShape shape) { SetCursorShape(static_cast<int>(shape)); };
  hooks.heel_command = [] { GetTrainer().Command(kCommandHeel); };
  hooks.fill_interface = [this](PaletteEntries& entries) { FillInterfaceColours(entries); };
  hooks.tool_bar_shown = [this] { return IsToolBarShown(); };
  GetScene().SetHooks(std::move(hooks));
}

int DogApp::LoadDogFiles(Breed breed, AgeLevel age) {
  const int result = SwapInDog(breed, age);
  // The bar lays out the buttons of the dog's age at the next frame, whatever followed: the
  // new age, or the old one when the old dog stayed.
  GetToolBar().SetAge(Number(GetProgramState().age_level) - 1);
  return result;
}

int DogApp::SwapInDog(Breed breed, AgeLevel age) {
  ProgramState& s = GetProgramState();
  if (breed == Breed::kNone) {
    s.breed = breed;
    s.age_level = age;
    return 0;
  }
  const char* model = Dog::ModelFile(Number(breed), Number(age));
  const char* behavior = Dog::BehaviorFile(Number(breed), Number(age));
  if (!model || !behavior) {
    LogError("LoadDog: there is no dog of breed %d and age %d (breeds 1-3, ages 1-3)", Number(breed),
             Number(age));
    return 1;
  }
  // The new dog is read aside; the dog in the scene gives way only to one that read whole.
  std::string why;
  std::unique_ptr<Dog> dog = ReadDog(model, std::string("Behavior\\") + behavior, &why);
  if (!dog) {
    LogError("LoadDog: %s: %s", dog_ ? "the dog in the scene stays as it was" : "no dog in the scene",
             why.c_str());
    return 1;
  }
  s.breed = breed;
  s.age_level = age;
  RemoveDog();
  PutDogInScene(std::move(dog), breed);
  return 0;
}

std::unique_ptr<Dog> DogApp::ReadDog(const char* model, const std::string& behavior,
                                     std::string* why) {
  auto model_path = ResolveDataFile(model);
  auto behavior_path = ResolveDataFile(behavior);
  if (!model_path || !behavior_path) {
    *why = std::string(model) + " or " + behavior + " is missing from the data folder";
    return nullptr;
  }
  auto dog = std::make_unique<Dog>();
  if (dog->LoadModel(model_path->string()) != 0 || dog->PartCount() == 0) {
    *why = std::string("the model ") + model + " could not be read";
    return nullptr;
  }
  dog->BuildGroups();
  // A dog without a behavior never moves: that is no dog to show.
  if (dog->LoadBehaviorFile(behavior_path->string()) != 0) {
    *why = "the behavior " + behavior + " could not be read";
    return nullptr;
  }
  return dog;
}

void DogApp::PutDogInScene(std::unique_ptr<Dog> dog, Breed breed) {
  Scene& scene = GetScene();
  if (BreedStrings* b = StringsOf(Number(breed) - 1); b && !b->dog_tag.empty()) dog->SetTagText(b->dog_tag);
  if (!GetProgramState().new_dog)
    if (BreedStrings* b = StringsOf(Number(breed) - 1); b && !b->dog_name.empty()) SetWindowTitle(b->dog_name.c_str());
  dog->SetHeldCallback([](Dog& held) { GetScene().SetHeldCreature(&held); });
  dog->SetSceneKind(Number(scene.Kind()));
  scene.AddCreature(dog.get());
  dog_ = std::move(dog);
  if (scene.GetCamera()) {
    FrameCamera();
    scene.GetSceneCamera().HomeShot();
  }
}

void DogApp::RemoveDog() {
  if (!dog_) return;
  Scene& scene = GetScene();
  TakeOutOfScene(scene, *dog_);
  if (scene.HeldCreature() == dog_.get()) scene.SetHeldCreature(nullptr);
  dog_.reset();
}

void DogApp::DetachFromScene() {
  RemoveToys();
  RemoveDog();
  if (scene_started_) GetScene().SetHooks({});
  GetTrainer().SetHooks({});
  scene_started_ = false;
}

void DogApp::RemoveToys() {
  Scene& scene = GetScene();
  for (auto& toy : toys_) TakeOutOfScene(scene, *toy);
  toys_.clear();
  GetEventScheduler().ForgetToys();
  if (scene.GetCamera()) scene.GetSceneCamera().SetToyPart(nullptr);
  GetActivityClock().SetToyPosition(nullptr);
}

int DogApp::CreateSceneToys(int kind) {
  RemoveToys();
  switch (kind) {
    case 1: {
      auto ball = std::make_unique<FootballToy>();
      ball->Setup();
      toys_.push_back(std::move(ball));
      break;
    }
    case 2: {
      auto ball = std::make_unique<BeachBallToy>();
      ball->Setup();
      toys_.push_back(std::move(ball));
      break;
    }
    case 3: {
      const int count = 4 + (RandomRaw() * 3) / (kRandomMax + 1);
      for (int i = 0; i < count; ++i) {
        auto balloon = std::make_unique<BalloonToy>();
        balloon->SetNumber(i);
        balloon->Setup();
        toys_.push_back(std::move(balloon));
      }
      break;
    }
    default:
      return 1;
  }
  Scene& scene = GetScene();
  for (auto& toy : toys_) scene.AddCreature(toy.get());
  if (dog_) dog_->SetSceneKind(kind);
  if (toys_[0]->PartCount() > 0) {
    // The dog's own wish to play heads for the ball (or the first balloon), where it is now.
    GetActivityClock().SetToyPosition(&toys_[0]->Part(0)->Pose().p);
    if (scene.GetCamera()) scene.GetSceneCamera().SetToyPart(toys_[0]->Part(0));
  }
  return 0;
}

void DogApp::FrameCamera() {
  Scene& scene = GetScene();
  if (!dog_ || toys_.empty() || !scene.GetCamera()) return;
  Limb* jaw = dog_->GetJaw();
  Limb* chest = dog_->GetChest();
  const SoftAnimal& toy = *toys_[0];
  if (!jaw || !chest || toy.PartCount() == 0) return;
  const Limb& ball = *toy.Part(0);
  SceneCamera& camera = scene.GetSceneCamera();
  camera.SetSubjects(jaw->Pose().p, chest->Pose().q, chest->Velocity(), CreatureBounds(*dog_),
                     ball.Pose().p, ball.Velocity(), CreatureBounds(toy));
  Vec3 low, high;
  if (dog_->WorldBox(&low, &high)) camera.SetDogBox(low, high);
  camera.SetDogBusy(dog_->ReactingToUser() ? 1 : 0);
}

}  // namespace tovik
