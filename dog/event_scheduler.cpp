// The scheduler's step: mouse attention, the ambient sounds and waltzes, the training record.
#include "dog/event_scheduler.h"

#include <algorithm>

#include "behavior/stimulus.h"
#include "dog/activity_clock.h"
#include "dog/growth.h"
#include "dog/program_state.h"
#include "dog/scene.h"
#include "dog/trainer.h"
#include "graphics/camera.h"
#include "math/random.h"
#include "sound/sound_server.h"

namespace tovik {
namespace {

constexpr const char* kAmbientSounds[2][5] = {
    {"Sounds\\Carsnd.wav", "Sounds\\bugg.wav", "Sounds\\Carafar.wav", "Sounds\\Cricket.wav",
     "Sounds\\FlyBy.wav"},
    {"Sounds\\gullshor.wav", "Sounds\\oceanlap.wav", "Sounds\\wavenfog.wav", "Sounds\\Birdloop.wav",
     "Sounds\\squito.wav"}};
constexpr const char* kJetSound = "Sounds\\jet.wav";
constexpr const char* kWaltzSongs[5] = {"Sounds\\midi1.mid", "Sounds\\midi2.mid", "Sounds\\midi3.mid",
                                        "Sounds\\midi4.mid", "Sounds\\midi5.mid"};
constexpr const char* kSmallFanfare = "Sounds\\smfanfar.wav";
constexpr const char* kLargeFanfare = "Sounds\\lgfanfar.wav";
constexpr int32_t kAmbientPriority = 3;
constexpr int32_t kFanfarePriority = 4;
constexpr int32_t kTricksPerLevel = 3;

const Vec3* CameraPosition() {
  const Camera* camera = GetScene().GetCamera();
  return camera ? &camera->Pose().p : nullptr;
}

}  // namespace

EventScheduler& GetEventScheduler() {
  static EventScheduler scheduler;
  return scheduler;
}

void EventScheduler::Restart() {
  const ProgramState& s = GetProgramState();
  GetTrainer().Reset(s.day, Number(s.age_level));
  marked_.fill(0);
  TrainingRing().Post("Awake");
}

void EventScheduler::Tick(float seconds) {
  seconds_ += seconds;
  CheckNewDog();
  CheckBirthday();
  GetTrainer().Tick(seconds);
  ToyContacts();
  AmbientTick();
  MouseAttention(seconds);
  if (welcome_request_) {
    TrainingRing().Post("Welcome", CameraPosition());
    welcome_request_ = 0;
  }
}

// Mouse movement adding up to the delay starts a tracking of five seconds; the first move of
// it posts "MouseMove" and the dog's mood hears the user is there.
void EventScheduler::MouseAttention(float seconds) {
  if (start_request_) {
    attention_delay_ -= seconds;
    start_request_ = 0;
    if (attention_delay_ <= 0.0f) {
      post_mouse_move_ = 1;
      tracking_ = 1;
      track_time_ = kTrackTime;
      GetActivityClock().Notice();
    }
    return;
  }
  track_time_ -= seconds;
  if (track_time_ <= 0.0f) tracking_ = 0;
}

void EventScheduler::OnMouseMove(int32_t x, int32_t y) {
  if (!tracking_ && !post_mouse_move_) {
    start_request_ = 1;
    return;
  }
  const Camera* camera = GetScene().GetCamera();
  if (tracking_ && camera) {
    // The pointer's direction seen from the camera, spread across the camera's own plane.
    const Placement& pose = camera->Pose();
    const Vec3 local = pose.WorldDirToLocal(camera->PixelRay(static_cast<float>(x), static_cast<float>(y)));
    mouse_position_ = pose.p + pose.LocalDirToWorld(Vec3{local.x * kMouseDistance, local.y * kMouseDistance, 0.0f});
  }
  if (post_mouse_move_) {
    TrainingRing().Post("MouseMove", &mouse_position_);
    post_mouse_move_ = 0;
    attention_delay_ = kAttentionDelay;
  }
}

void EventScheduler::OnMouseDown() {
  TrainingRing().Post(GetScene().BoneHeld() ? "BoneCursor" : "MouseDown", CameraPosition());
}

void EventScheduler::AmbientTick() {
  if (!ambient_on_) return;
  switch (GetScene().Kind()) {
    case SceneKind::kPlayfield:
      if (RandomChance(kAmbientChance)) AmbientPass(0);
      return;
    case SceneKind::kBeach:
      if (RandomChance(kAmbientChance)) AmbientPass(1);
      return;
    case SceneKind::kBallroom:
      WaltzTick();
      return;
  }
}

// A song plays, then the ballroom is quiet for four to ten minutes (the pause drawn anew every
// step) before the next; none starts while a birthday is pending.
void EventScheduler::WaltzTick() {
  const int32_t pause = RandomInt(kFirstWaltzPause, kLastWaltzPause);
  const int32_t song = RandomInt(0, 4);
  if (waltz_ || GetProgramState().birthday_pending) {
    if (SoundServer::Get().IsMidiPlaying()) {
      last_waltz_check_ = seconds_;
      waltz_ = 1;
    } else if (seconds_ - last_waltz_check_ >= static_cast<float>(pause) * 60.0f) {
      waltz_ = 0;
    }
    return;
  }
  last_waltz_check_ = seconds_;
  waltz_ = 1;
  ++waltzes_;
  SoundServer::Get().PlayMidiFile(kWaltzSongs[song]);
  Ambient(nullptr, "Waltz");
  last_ambient_ = kWaltzSongs[song];
}

void EventScheduler::AmbientPass(int32_t kind) {
  if (kind < 0 || kind > 1) return;
  if (RandomChance(kJetChance)) {
    ++jet_passes_;
    Ambient(kJetSound, "JetPass");
  } else {
    ++car_passes_;
    Ambient(kAmbientSounds[kind][RandomInt(0, 4)], "CarPass");
  }
}

// The sound (none for a waltz, whose song is already asked for) and its stimulus somewhere
// in the unit ball.
void EventScheduler::Ambient(const char* sound, const char* stimulus) {
  if (sound) SoundServer::Get().PlayWAV(sound, kAmbientPriority);
  ambient_position_ = RandomInBall();
  TrainingRing().Post(stimulus, &ambient_position_);
  last_ambient_ = sound ? sound : stimulus;
  last_ambient_step_ = hooks_.step_count ? hooks_.step_count() : 0;
}

void EventScheduler::RecordPraisedTrick(int32_t trick) {
  const ProgramState& s = GetProgramState();
  if (s.growth_result == kGrowthAlreadyCounted || level_done_) return;
  if (trick < 0 || trick >= static_cast<int32_t>(marked_.size())) return;
  marked_[static_cast<size_t>(trick)] = 1;
  if (LevelComplete()) CountDay();
}

bool EventScheduler::LevelComplete() const {
  const int32_t age = Number(GetProgramState().age_level);
  if (age < 1 || age > 3) return false;
  const size_t first = static_cast<size_t>((age - 1) * kTricksPerLevel);
  return marked_[first] && marked_[first + 1] && marked_[first + 2];
}

// The level's three tricks praised today: a day counts, with its fanfare and a new bone.
void EventScheduler::CountDay() {
  ProgramState& s = GetProgramState();
  Call(hooks_.day_complete);
  const int32_t old_day = s.day;
  s.day = std::min(old_day + 1, kGrowthDays);
  last_fanfare_ = old_day + 1 > 4 ? kLargeFanfare : kSmallFanfare;
  SoundServer::Get().PlayWAV(last_fanfare_.c_str(), kFanfarePriority);
  Call(hooks_.invalidate_palette);
  level_done_ = 1;
  s.training_day_done = 1;
  Call(hooks_.show_growth_chart);
  CheckCertificate();
}

int32_t EventScheduler::CheckNewDog() {
  ProgramState& s = GetProgramState();
  // Until the Kennel can be offered, a new dog plays as the breed it was given.
  if (!s.new_dog || !hooks_.kennel_ready || !hooks_.kennel_ready()) return 0;
  s.new_dog = 0;
  s.breed = Breed::kNone;
  Call(hooks_.show_kennel);
  Call(hooks_.invalidate_palette);
  return 1;
}

// An adult with all five days earns its certificate: the names are asked for unless they are
// stored already.
int32_t EventScheduler::CheckCertificate() {
  const ProgramState& s = GetProgramState();
  if (s.age_level != AgeLevel::kAdult || s.day != kGrowthDays) return 0;
  const int32_t state = hooks_.certificate_state ? hooks_.certificate_state() : 0;
  if (state < 2 && hooks_.set_certificate_state) hooks_.set_certificate_state(1);
  Call(hooks_.show_certificate);
  return 1;
}

// The party starts once for each birthday; the party's end clears the pending flag.
int32_t EventScheduler::CheckBirthday() {
  if (!GetProgramState().birthday_pending) {
    birthday_started_ = 0;
    return 0;
  }
  if (birthday_started_) return 0;
  birthday_started_ = 1;
  Call(hooks_.start_birthday);
  return 1;
}

}  // namespace tovik
