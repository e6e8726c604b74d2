// EventScheduler: what happens around the dog each step (passing cars, gulls, the ballroom's
// waltzes, the mouse catching its attention, its toys' contacts) and the day's training record
// with its fanfare.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/vec3.h"

namespace tovik {

class Dog;
class Limb;
class SoftAnimal;

class EventScheduler {
 public:
  static constexpr float kAttentionDelay = 2.5f;  // seconds of mouse movement before tracking
  static constexpr float kTrackTime = 5.0f;       // seconds a tracking lasts
  static constexpr float kMouseDistance = 50.0f;  // world units of the "MouseMove" offset
  static constexpr float kAmbientChance = 0.004f; // per step on the playfield and beach
  static constexpr float kJetChance = 0.2f;       // of an ambient pass
  static constexpr int32_t kFirstWaltzPause = 4;  // minutes of silence between waltzes, at least
  static constexpr int32_t kLastWaltzPause = 10;  // and at most

  // What the scheduler asks of the program; any may be empty.
  struct Hooks {
    std::function<Dog*()> dog;
    std::function<const std::vector<std::unique_ptr<SoftAnimal>>*()> toys;
    std::function<bool()> kennel_ready;         // the Kennel can be offered to a new owner
    std::function<void()> show_kennel;
    std::function<void()> invalidate_palette;
    std::function<void()> day_complete;         // the tool bar and the whole window
    std::function<void()> show_growth_chart;
    std::function<void()> show_certificate;
    std::function<void()> start_birthday;       // help pages, party backdrop and animation
    std::function<int32_t()> certificate_state; // of the current breed, 0-2
    std::function<void(int32_t)> set_certificate_state;
    std::function<uint64_t()> step_count;       // the program's steps, for the record
  };

  EventScheduler() = default;
  virtual ~EventScheduler() = default;

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // A new day's training for the current day count and age, no trick marked; posts "Awake".
  virtual void Restart();
  virtual int32_t ToggleFlag() { return toggle_ ^= 1; }
  // Once per world step (seconds) while no panel is shown.
  virtual void Tick(float seconds);
  virtual void AmbientTick();
  virtual void ToyContacts();
  // Sphere contact of two body parts with shadows: pushed apart by their share of the overlap,
  // the closing speed taken away. 1 when they touched.
  virtual int32_t CollideParts(Limb& a, Limb& b);
  virtual int32_t CheckNewDog();
  virtual int32_t CheckCertificate();
  virtual int32_t CheckBirthday();
  virtual void RequestWelcome() { welcome_request_ = 1; }

  // A passing car or insect (kind 0 playfield, 1 beach), one in five a jet; other kinds nothing.
  void AmbientPass(int32_t kind);
  // Praise of trick 0-8 reaches the day's training record.
  void RecordPraisedTrick(int32_t trick);
  // The pointer in client pixels (after the scene had it).
  void OnMouseMove(int32_t x, int32_t y);
  void OnMouseDown();
  // Another dog was chosen: its first day's training may count today.
  void NewDog() {
    level_done_ = 0;
    marked_.fill(0);
  }
  // Off: no ambient sound, song or stimulus, and no random draw for them (a quiet world for
  // watching one behaviour).
  void SetAmbientOn(bool on) { ambient_on_ = on; }
  bool AmbientOn() const { return ambient_on_; }
  // The toys were made anew or taken away: every balloon's touches start from 0.
  void ForgetToys() { balloon_hits_.clear(); }

  // For the state dump.
  const std::array<int32_t, 9>& Marked() const { return marked_; }
  int32_t LevelDone() const { return level_done_; }
  const std::string& LastAmbient() const { return last_ambient_; }
  const std::string& LastFanfare() const { return last_fanfare_; }
  uint64_t LastAmbientStep() const { return last_ambient_step_; }
  // Ambient events since start: "CarPass", "JetPass" and "Waltz".
  int32_t CarPasses() const { return car_passes_; }
  int32_t JetPasses() const { return jet_passes_; }
  int32_t Waltzes() const { return waltzes_; }
  int32_t IsTracking() const { return tracking_; }
  int32_t WaltzFlag() const { return waltz_; }
  float Seconds() const { return seconds_; }
  float LastWaltzCheck() const { return last_waltz_check_; }
  int32_t BalloonHits(size_t i) const { return i < balloon_hits_.size() ? balloon_hits_[i] : 0; }

 private:
  void MouseAttention(float seconds);
  void WaltzTick();
  void Ambient(const char* sound, const char* stimulus);
  void BallContact(SoftAnimal& ball, Dog& dog);
  void BalloonContacts(const std::vector<std::unique_ptr<SoftAnimal>>& toys, Dog& dog);
  // 1 when the touch popped the balloon.
  int32_t TouchBalloon(SoftAnimal& balloon, Limb& part, int32_t& hits, Dog& dog);
  Limb* Touching(Dog& dog, Limb& part);
  bool LevelComplete() const;
  void CountDay();
  void Call(const std::function<void()>& hook) const {
    if (hook) hook();
  }

  Hooks hooks_;
  bool ambient_on_ = true;
  int32_t toggle_ = 0;
  int32_t post_mouse_move_ = 0;
  float attention_delay_ = kAttentionDelay;
  int32_t start_request_ = 0;
  int32_t tracking_ = 0;
  float track_time_ = kTrackTime;
  int32_t welcome_request_ = 0;
  std::array<int32_t, 9> marked_{};
  int32_t level_done_ = 0;
  int32_t birthday_started_ = 0;
  int32_t waltz_ = 0;
  float seconds_ = 0;            // simulated seconds stepped, the waltz's clock
  float last_waltz_check_ = 0;
  Vec3 ambient_position_{};
  Vec3 mouse_position_{};
  std::vector<int32_t> balloon_hits_;
  std::string last_ambient_;
  std::string last_fanfare_;
  uint64_t last_ambient_step_ = 0;
  int32_t car_passes_ = 0;
  int32_t jet_passes_ = 0;
  int32_t waltzes_ = 0;
};

// The one scheduler.
EventScheduler& GetEventScheduler();

}  // namespace tovik
