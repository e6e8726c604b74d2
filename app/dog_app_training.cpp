// DogApp and the trainer: where commands point, whom praise is reported to, and a new day's
// training whenever a dog is loaded.
#include "app/dog_app.h"
#include "body/limb.h"
#include "creature/soft_animal.h"
#include "dog/scene.h"
#include "dog/trainer.h"
#include "graphics/camera.h"
#include "math/random.h"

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

const Vec3* DogApp::BallTarget() {
  if (toys_.empty()) return nullptr;
  size_t i = 0;
  if (GetScene().Kind() == SceneKind::kBallroom) i = static_cast<size_t>(RandomInt(0, static_cast<int>(toys_.size()) - 1));
  SoftAnimal& toy = *toys_[i];
  return toy.PartCount() > 0 ? &toy.Part(0)->Pose().p : nullptr;
}

int DogApp::LoadDog(Breed breed, AgeLevel age) {
  const int result = LoadDogFiles(breed, age);
  RestartTraining();
  return result;
}

// What the sound events' restart does for training, until they exist: the counted days are
// the level the dog starts from, with the obedience of its age.
void DogApp::RestartTraining() {
  const ProgramState& s = GetProgramState();
  GetTrainer().Reset(s.day, Number(s.age_level));
}

}  // namespace tovik
