// Trainer: commands heard by chance, the praise window with its blink, and the obedience tables
// of the three ages.
#include "dog/trainer.h"

#include <algorithm>

#include "behavior/keyword_evaluator.h"
#include "behavior/stimulus.h"
#include "dog/floor_marker.h"
#include "math/random.h"

namespace tovik {
namespace {

// Indexed by TrainerCommand, so the order here must follow that enumeration.
constexpr std::string_view kStimuli[kCommandCount] = {
    "TrainCome", "TrainSit",  "TrainSpeak",    "TrainStay", "TrainLie",
    "TrainJump", "TrainDance", "TrainGotoBall", "TrainHeel"};

// The level values as single-precision constants, so a trick at the top compares equal.
constexpr float kLevelValue[Trainer::kLevels] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
// Equals the last kLevelValue entry, 0.6, the most that praise can reach.
constexpr float kKnown = 0.6f;

// How many of the first commands an age knows from the start: teens Come, Sit and Speak,
// adults Come ... Jump, puppies none.
int32_t KnownCommands(int32_t age) {
  if (age == 2) return 3;
  if (age == 3) return 6;
  return 0;
}

// Command, Tick and Praise share the praise request held there; praise_open_ is this class's copy
// of it, refreshed on each Tick.
KeywordEvaluator& Keywords() { return KeywordEvaluator::Get(); }

}  // namespace

Trainer::Trainer() { Reset(0, 1); }

int32_t Trainer::Command(int32_t c) {
  if (c < 0 || c >= kCommandCount) {
    repeat_count_ = 0;
    return 0;
  }
  // Only a change of command restarts the count. Saying the same one again leaves the praise timer
  // and blink alone and merely renews the ten-second memory below.
  if (c != current_command_) {
    praise_timer_ = kPraiseWindow;
    command_timer_ = kCommandMemory;
    repeat_count_ = 0;
    current_command_ = c;
    blink_timer_ = 0;
  }
  command_timer_ = kCommandMemory;
  repeat_count_ += 1;
  // The draw is made even for the certain tenth, so every command costs one draw.
  if (!RandomChance(obedience_[level_][c]) && repeat_count_ < kCertainRepeat) return 0;
  // A heard command starts a new run: after a hit on the fourth try, certainty is again ten
  // repetitions away.
  Post(c);
  repeat_count_ = 0;
  return 0;
}

void Trainer::Post(int32_t c) {
  const Vec3* target = Target(c);
  // Without a target, such as no ball or an empty hook, nothing is posted.
  if (target) TrainingRing().Post(kStimuli[c], target);
}

const Vec3* Trainer::Target(int32_t c) const {
  if (c == kCommandGotoBall) return hooks_.ball ? hooks_.ball() : nullptr;
  if (c == kCommandHeel) return GetFloorMarker().PositionPointer();
  return Viewer();
}

const Vec3* Trainer::Viewer() const { return hooks_.viewer ? hooks_.viewer() : nullptr; }

int32_t Trainer::Praise() {
  const int32_t c = current_command_;
  if (!praise_open_ || c < 0 || c >= kCommandCount) return 0;
  // Exact float comparison works because both cells hold copies of the same constants. At level 2
  // an unknown trick goes from 0.3 to 0.4; a second praise finds them equal and returns before
  // posting.
  if (obedience_[level_][c] == obedience_[next_level_][c]) return 0;
  obedience_[level_][c] = obedience_[next_level_][c];
  if (const Vec3* viewer = Viewer()) TrainingRing().Post("PR", viewer);
  if (hooks_.trick_praised) hooks_.trick_praised(c);
  praise_open_ = 0;
  praise_blink_ = 0;
  Keywords().ClearPraiseRequest();
  // Forgetting the command means one command earns at most one raise.
  current_command_ = -1;
  return 0;
}

int32_t Trainer::Tick(float dt) {
  const int32_t asked = Keywords().PraiseRequested() ? 1 : 0;
  // Either edge, opening or closing, refills the two seconds before the countdown below.
  if (asked != praise_open_) praise_timer_ = kPraiseWindow;
  praise_open_ = asked;
  if (praise_open_) {
    blink_timer_ -= dt;
    if (!(blink_timer_ > 0)) {
      blink_timer_ = kBlinkPeriod;
      praise_blink_ = !praise_blink_;
    }
    praise_timer_ -= dt;
    if (!(praise_timer_ > 0)) ClosePraiseWindow();
  }
  if (current_command_ != -1) {
    command_timer_ -= dt;
    if (!(command_timer_ > 0)) current_command_ = -1;
  }
  return 0;
}

void Trainer::ClosePraiseWindow() {
  praise_blink_ = 0;
  praise_open_ = 0;
  // Tick takes the open state from the evaluator, so while the request stood there the next Tick
  // would open the window again.
  Keywords().ClearPraiseRequest();
}

int32_t Trainer::Reset(int32_t level, int32_t age) {
  level_ = std::clamp(level, 0, kLevels - 1);
  // The top level is its own successor, so there every trick counts as learned.
  next_level_ = level_ == kLevels - 1 ? level_ : level_ + 1;
  repeat_count_ = 0;
  praise_timer_ = 0;
  command_timer_ = 0;
  praise_open_ = 0;
  praise_blink_ = 0;
  current_command_ = -1;
  Keywords().ClearPraiseRequest();
  // Known commands hold 0.6 in every row, so current and next level are equal and Praise has
  // nothing to raise.
  const int32_t known = KnownCommands(age);
  for (int32_t l = 0; l < kLevels; ++l)
    for (int32_t c = 0; c < kCommandCount; ++c)
      obedience_[l][c] = c < known ? kKnown : kLevelValue[l];
  return 0;
}

int32_t Trainer::IsLearned(int32_t index) const {
  // Must come before the range test: index 9 equals kCommandCount and would be turned away there.
  if (index == kGoodBoyIndex) return praise_open_ ? praise_blink_ : 0;
  if (index < 0 || index >= kCommandCount) return 0;
  return obedience_[level_][index] == obedience_[next_level_][index] ? 1 : 0;
}

float Trainer::Obedience(int32_t level, int32_t command) const {
  if (level < 0 || level >= kLevels || command < 0 || command >= kCommandCount) return 0;
  return obedience_[level][command];
}

std::string_view Trainer::StimulusName(int32_t command) {
  if (command < 0 || command >= kCommandCount) return {};
  return kStimuli[command];
}

Trainer& GetTrainer() {
  static Trainer trainer;
  return trainer;
}

}  // namespace tovik
