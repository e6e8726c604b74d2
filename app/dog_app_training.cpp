// DogApp, the trainer and the sound events: where commands point, whom praise is reported to,
// the growth check at start-up, a new day's training whenever a dog is loaded, and a new dog.
#include "app/dog_app.h"
#include "body/limb.h"
#include "creature/soft_animal.h"
#include "dog/event_scheduler.h"
#include "dog/growth.h"
#include "dog/scene.h"
#include "dog/trainer.h"
#include "graphics/camera.h"
#include "math/random.h"
#include "platform/calendar_clock.h"
#include "ui/tool_bar.h"

namespace tovik {

void DogApp::ConnectTrainer() {
  Trainer::Hooks hooks;
  hooks.viewer = []() -> const Vec3* {
    Camera* camera = GetScene().GetCamera();
    return camera ? &camera->Pose().p : nullptr;
  };
  hooks.ball = [this] { return BallTarget(); };
  hooks.trick_praised = [this](int32_t trick) { RecordPraisedTrick(trick); };
  GetTrainer().SetHooks(std::move(hooks));
}

void DogApp::ConnectEvents() {
  EventScheduler::Hooks hooks;
  hooks.dog = [this] { return dog_.get(); };
  hooks.toys = [this] { return &toys_; };
  hooks.show_kennel = [this] { ShowKennel(); };
  hooks.invalidate_palette = [this] { InvalidatePalette(); };
  hooks.day_complete = [this] {
    GetToolBar().MarkDayComplete();
    InvalidateAll();
  };
  hooks.show_growth_chart = [this] { ShowGrowthChart(); };
  hooks.show_certificate = [this] { ShowCertificate(); };
  hooks.start_birthday = [this] { StartParty(); };
  hooks.certificate_state = [this] { return GetCertificateState(Number(GetProgramState().breed) - 1); };
  hooks.set_certificate_state = [this](int32_t state) {
    SetCertificateState(Number(GetProgramState().breed) - 1, state);
  };
  hooks.step_count = [this] { return GetStepCount(); };
  hooks.kennel_ready = [this] { return CanOfferKennel() != 0; };
  GetEventScheduler().SetHooks(std::move(hooks));
}

const Vec3* DogApp::BallTarget() {
  if (toys_.empty()) return nullptr;
  size_t i = 0;
  if (GetScene().Kind() == SceneKind::kBallroom) i = static_cast<size_t>(RandomInt(0, static_cast<int>(toys_.size()) - 1));
  SoftAnimal& toy = *toys_[i];
  return toy.PartCount() > 0 ? &toy.Part(0)->Pose().p : nullptr;
}

int DogApp::CheckGrowth() {
  ProgramState& s = GetProgramState();
  const int breed_index = Number(s.breed) - 1;
  int32_t certificate = GetCertificateState(breed_index);
  const int32_t result = tovik::CheckGrowth(s, &certificate);
  if (breed_index >= 0 && breed_index < 3) SetCertificateState(breed_index, certificate);
  return result;
}

int DogApp::AmbientPass(int kind) {
  GetEventScheduler().AmbientPass(kind);
  return 0;
}

int DogApp::RecordPraisedTrick(int trick) {
  GetEventScheduler().RecordPraisedTrick(trick);
  return 0;
}

int DogApp::StartNewDog(Breed breed) {
  if (breed != Breed::kRover && breed != Breed::kBoxer && breed != Breed::kPoodle) return 1;
  ProgramState& s = GetProgramState();
  s.breed = breed;
  s.age_level = AgeLevel::kPuppy;
  s.day = 0;
  s.growth_result = 0;
  // Today is its first day: the next save stores it as the start date.
  s.start_date = s.today = CalendarClock::Get().LocalNow();
  SetCertificateState(Number(breed) - 1, 0);
  GetEventScheduler().NewDog();
  LoadDog(breed, AgeLevel::kPuppy);
  GetToolBar().SetAge(0);
  GetEventScheduler().RequestWelcome();
  InvalidatePalette();
  return 0;
}

// Loading a dog always starts a new day's training: the counted days are the level the dog
// starts from, with the obedience of its age.
int DogApp::LoadDog(Breed breed, AgeLevel age) {
  // A dog loaded after start-up (a script, a developer key) is chosen: no Kennel is offered.
  if (scene_started_) dog_chosen_ = true;
  const int result = LoadDogFiles(breed, age);
  GetEventScheduler().Restart();
  SetHelpPage(age);
  return result;
}

}  // namespace tovik
