// DogApp's developer keys, open after F5 was pressed with Alt and F10 held: the nine dogs, the
// tricks without the trainer's chance, the certificate, growth, birthday, photographs and the
// passing cars.
#include <cstdio>

#include "app/dog_app.h"
#include "behavior/stimulus.h"
#include "dog/program_state.h"
#include "dog/scene.h"
#include "graphics/camera.h"
#include "math/random.h"
#include "sound/sound_server.h"

namespace tovik {
namespace {

struct StimulusKey {
  int key;
  const char* stimulus;
};

// Posted straight to the dog at the viewer, whatever its obedience.
constexpr StimulusKey kStimulusKeys[] = {
    {'B', "TrainSpeak"}, {'C', "TrainCome"}, {'D', "TrainDance"}, {'J', "TrainJump"},
    {'L', "TrainLie"},   {'Q', "TrainSit"},  {'Y', "TrainStay"},  {'W', "GoAway"}};

constexpr int kKeyF6 = kKeyF1 + 5;

}  // namespace

// Answers 1 for a key it knows.
int DogApp::DeveloperKey(int key) {
  if (key >= '1' && key <= '9') return DeveloperLoadKey(key);
  for (const StimulusKey& k : kStimulusKeys) {
    if (k.key != key) continue;
    PostAtViewer(k.stimulus);
    return 1;
  }
  ProgramState& s = GetProgramState();
  switch (key) {
    case 'G':
      if (const Vec3* toy = BallTarget()) TrainingRing().Post("TrainGotoBall", toy);
      return 1;
    case 'E':
    case 'I': return DeveloperCertificateKey(key);
    case 'P': s.birthday_pending = 1; return 1;
    case 'S':
      SoundServer::Get().PlayWAV("Sounds\\snapshot.wav", 1);
      TakeSnapshot();
      return 1;
    case kKeyF3: DeveloperPhotoKey(); return 1;
    case kKeyF4: AmbientPass(s.background == SceneKind::kPlayfield ? 0 : 1); return 1;
    case kKeyF6:
      // The next scene kind, until the Scene panel chooses them.
      s.background = static_cast<SceneKind>(Number(s.background) % 3 + 1);
      if (scene_started_) GetScene().SetScene(Number(s.background));
      InvalidatePalette();
      return 1;
    default: return 0;
  }
}

// 1-3 the Rover puppy, teen and adult, 4-6 the Boxer's, 7-9 the Poodle's.
int DogApp::DeveloperLoadKey(int key) {
  const int n = key - '1';
  LoadDog(static_cast<Breed>(n / 3 + 1), static_cast<AgeLevel>(n % 3 + 1));
  InvalidatePalette();
  return 1;
}

// E shows the certificate as just earned; I makes the dog one that has finished its days.
int DogApp::DeveloperCertificateKey(int key) {
  ProgramState& s = GetProgramState();
  const int breed = Number(s.breed) - 1;
  if (key == 'E') {
    SetCertificateState(breed, 1);
    ShowCertificate();
    SetCertificateState(breed, 2);
    return 1;
  }
  s.day = 5;
  SetCertificateState(breed, 2);
  LoadDog(s.breed, s.age_level);
  InvalidatePalette();
  return 1;
}

// "VexAAA04.bmp": three letters chosen at the first use, then the use count's units digit
// and its tens digit.
void DogApp::DeveloperPhotoKey() {
  if (photo_tag_.empty())
    for (int i = 0; i < 3; ++i) photo_tag_ += static_cast<char>('A' + RandomInt(0, 25));
  char name[16];
  std::snprintf(name, sizeof name, "Vex%s%d%d.bmp", photo_tag_.c_str(), photo_count_ % 10,
                photo_count_ / 10 % 10);
  SavePhoto(name);
  ++photo_count_;
}

void DogApp::PostAtViewer(const char* stimulus) {
  Camera* camera = scene_started_ ? GetScene().GetCamera() : nullptr;
  if (camera) TrainingRing().Post(stimulus, &camera->Pose().p);
}

int DogApp::TakeSnapshot() {
  if (snapshot_busy_) return 0;
  snapshot_busy_ = true;
  SavePhoto(nullptr);
  snapshot_busy_ = false;
  return 0;
}

}  // namespace tovik
