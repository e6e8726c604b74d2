// KeywordEvaluator: the sixteen named sensors and effects behavior trees consult.
#pragma once

#include <array>
#include <string_view>

#include "behavior/stimulus.h"
#include "math/vec3.h"

namespace tovik {

class BehaviorCreature;

// Keyword indexes, in table order (files store the index or the name).
enum Keyword : int {
  kForward = 0,
  kLeft,
  kRight,
  kAbove,
  kBelow,
  kBack,
  kBlink,
  kCloseEnough,
  kTrainDistance,
  kAligned,
  kTestUpRight,
  kResetAction,
  kLookAround,
  kPlayBall,
  kActivePR,
  kExternalTermination,
  kKeywordCount
};

class KeywordEvaluator {
 public:
  static KeywordEvaluator& Get();

  // The sixteen names, in index order.
  static const std::array<std::string_view, kKeywordCount>& Names();
  // Index of a name (exact comparison), or -1.
  static int IndexOf(std::string_view name);

  // The keyword's value for this creature in the context of the stimulus (either may be null).
  // Indexes outside the table yield 0.
  float Evaluate(int index, BehaviorCreature* creature, const Stimulus* stimulus);
  // By name; an unknown name yields 0.
  float EvaluateByName(std::string_view name, BehaviorCreature* creature,
                       const Stimulus* stimulus);

  // Raised by "Active_PR"; the trainer reads and lowers it.
  bool PraiseRequested() const { return praise_request_; }
  void ClearPraiseRequest() { praise_request_ = false; }
  // "External_Termination" answers 1 once after this is raised.
  void RequestTermination() { termination_request_ = true; }

  // Seconds of evaluations left before the next blink.
  float BlinkCountdown() const { return blink_countdown_; }
  // Back to the start-up state (tests).
  void Reset();

 private:
  float Directional(int index, BehaviorCreature* creature, const Stimulus* stimulus) const;
  float Blink(BehaviorCreature* creature);
  float WithinReach(BehaviorCreature* creature, const Stimulus* stimulus, float reach);
  float TestUpRight(BehaviorCreature* creature, const Stimulus* stimulus);

  float blink_countdown_ = 0.0f;
  const Vec3* target_ = nullptr;
  bool praise_request_ = false;
  bool termination_request_ = false;
};

}  // namespace tovik
