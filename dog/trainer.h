// Trainer: the nine commands, whether the dog hears them, the praise window and obedience that
// grows with praise.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "math/vec3.h"

namespace tovik {

// Command indexes, in the order of the training tool bar's buttons.
enum TrainerCommand : int32_t {
  kCommandCome = 0,
  kCommandSit,
  kCommandSpeak,
  kCommandStay,
  kCommandLie,
  kCommandJump,
  kCommandDance,
  kCommandGotoBall,
  kCommandHeel,
  kCommandCount
};

// IsLearned's index for the Good-boy button: the blink while the praise window is open.
constexpr int32_t kGoodBoyIndex = 9;

class Trainer {
 public:
  static constexpr int32_t kLevels = 6;            // training levels 0..5
  static constexpr float kPraiseWindow = 2.0f;     // seconds
  static constexpr float kCommandMemory = 10.0f;   // seconds before a command is forgotten
  static constexpr float kBlinkPeriod = 0.5f;      // seconds per on or off of the blink
  static constexpr int32_t kCertainRepeat = 10;    // the tenth repetition is always heard

  // What a command points at and where praise is reported; any may be empty.
  struct Hooks {
    std::function<const Vec3*()> viewer;        // the camera's position (Come ... Dance, "PR")
    std::function<const Vec3*()> ball;          // the ball to go to, null when there is none
    std::function<void(int32_t command)> trick_praised;  // the day's training record
  };

  Trainer();

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // Gives command index (0 Come ... 8 Heel); the dog hears it by its obedience, and for
  // certain at the tenth repetition in a row. Any other index posts nothing. Answers 0.
  int32_t Command(int32_t index);
  // Good boy: within the praise window, raises the current command's obedience to the next
  // level and posts "PR". Answers 0.
  int32_t Praise();
  // Once per world step (seconds): the praise window, the blink and the command's memory.
  int32_t Tick(float seconds);
  // A new day's training: level 0..5 (clamped), age 1 puppy, 2 teen, 3 adult (else puppy).
  int32_t Reset(int32_t level, int32_t age);
  // For 0..8: 1 when the trick has nothing more to learn at this level; for 9 the Good-boy
  // blink while the praise window is open; 0 for anything else.
  int32_t IsLearned(int32_t index) const;

  int32_t CurrentCommand() const { return current_command_; }  // -1 for none
  int32_t RepeatCount() const { return repeat_count_; }
  int32_t Level() const { return level_; }
  int32_t NextLevel() const { return next_level_; }
  float PraiseSeconds() const { return praise_timer_; }        // left of the praise window
  float CommandSeconds() const { return command_timer_; }      // left before it is forgotten
  int32_t PraiseOpen() const { return praise_open_; }
  int32_t PraiseBlink() const { return praise_blink_; }
  // Probability that the dog hears command at level; 0 outside the table.
  float Obedience(int32_t level, int32_t command) const;
  // At the current level.
  float Obedience(int32_t command) const { return Obedience(level_, command); }

  // "TrainCome" ... "TrainHeel"; empty outside 0..8.
  static std::string_view StimulusName(int32_t command);

 private:
  void Post(int32_t command);
  const Vec3* Target(int32_t command) const;
  const Vec3* Viewer() const;
  void ClosePraiseWindow();

  Hooks hooks_;
  int32_t current_command_ = -1;
  int32_t repeat_count_ = 0;
  int32_t level_ = 0;
  int32_t next_level_ = 1;
  float praise_timer_ = 0;
  float command_timer_ = 0;
  int32_t praise_open_ = 0;
  int32_t praise_blink_ = 0;
  float blink_timer_ = 0;
  std::array<std::array<float, kCommandCount>, kLevels> obedience_{};
};

// The one trainer.
Trainer& GetTrainer();

}  // namespace tovik
