// KeywordEvaluator: directional sensors, reach tests, blinking and the keyword side effects.
#include "behavior/keyword_evaluator.h"

#include "behavior/behavior_creature.h"
#include "math/random.h"

namespace tovik {
namespace {

// NaN compares false both ways, so it falls to 0 here.
float Clamp01(float v) {
  // The test is written as a negation so that NaN takes this branch; a plain v < 0 would let it
  // through.
  if (!(v >= 0.0f)) return 0.0f;
  return v > 1.0f ? 1.0f : v;
}

// One step of blinking per evaluation: the countdown counts evaluations, not seconds.
constexpr float kBlinkStep = 0.0416667f;
// Forward and Back rise linearly with distance along local x, from start minus half (0.1) to start
// plus half (1.1), reaching 0.5 at 0.6.
constexpr float kRampStart = 0.6f;
constexpr float kRampHalf = 0.5f;

}  // namespace

// One evaluator serves the whole process, so the blink countdown, the remembered target and both
// request flags are shared by all creatures that go through it.
KeywordEvaluator& KeywordEvaluator::Get() {
  static KeywordEvaluator evaluator;
  return evaluator;
}

const std::array<std::string_view, kKeywordCount>& KeywordEvaluator::Names() {
  // The order must match the Keyword enum, because a name's position here is the index that
  // Evaluate switches on.
  static const std::array<std::string_view, kKeywordCount> names = {
      "Forward",        "Left",    "Right",         "Above",        "Below",
      "Back",           "Blink",   "Close_enough",  "Train_Distance", "Aligned",
      "Test_up-right",  "Reset_action", "Look_around", "Play_Ball",  "Active_PR",
      "External_Termination"};
  return names;
}

int KeywordEvaluator::IndexOf(std::string_view name) {
  for (int i = 0; i < kKeywordCount; ++i) {
    if (Names()[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

// Assigns a fresh object over this one, so references from Get() stay valid while the target and
// pending requests are dropped.
void KeywordEvaluator::Reset() { *this = KeywordEvaluator(); }

float KeywordEvaluator::EvaluateByName(std::string_view name, BehaviorCreature* creature,
                                       const Stimulus* stimulus) {
  int index = IndexOf(name);
  return index < 0 ? 0.0f : Evaluate(index, creature, stimulus);
}

float KeywordEvaluator::Evaluate(int index, BehaviorCreature* creature,
                                 const Stimulus* stimulus) {
  switch (index) {
    case kForward:
    case kLeft:
    case kRight:
    case kAbove:
    case kBelow:
    case kBack:
      return Directional(index, creature, stimulus);
    case kBlink:
      return Blink(creature);
    case kCloseEnough:
      return WithinReach(creature, stimulus, 1.5f);
    case kTrainDistance:
      return WithinReach(creature, stimulus, 18.0f);
    case kAligned:
      return 1.0f;
    case kTestUpRight:
      return TestUpRight(creature, stimulus);
    case kResetAction:
      // Used for its effect: the value stays 0 whether or not there was a creature to reset.
      if (creature) creature->ResetParts();
      return 0.0f;
    case kActivePR:
      praise_request_ = true;
      return 0.0f;
    case kExternalTermination:
      // The request is a latch consumed by the first evaluation that sees it, whichever creature
      // that is for; requests raised twice before then count once.
      if (!termination_request_) return 0.0f;
      termination_request_ = false;
      return 1.0f;
    default:  // "Look_around", "Play_Ball" and indexes outside the table
      return 0.0f;
  }
}

float KeywordEvaluator::Directional(int index, BehaviorCreature* creature,
                                    const Stimulus* stimulus) const {
  if (!stimulus || !creature || creature->PartCount() == 0) return 0.0f;
  // Local axes of the reference part: +x forward, +y up, +z to the creature's right.
  Vec3 local = creature->ReferencePlacement().WorldToLocal(*stimulus->position);
  Vec3 dir = local.Normalized();
  switch (index) {
    case kForward:
      // Uses the unnormalized x, so this measures how far ahead the stimulus lies, not its angle:
      // x = 0.35 gives 0.25, and x = 1.1 or more gives 1.
      return Clamp01((local.x + kRampHalf - kRampStart) / (kRampHalf * 2.0f));
    case kBack:
      return Clamp01((-local.x - (kRampStart - kRampHalf)) /
                     ((kRampHalf + kRampStart) - (kRampStart - kRampHalf)));
    case kLeft:
      // The other four use the unit direction, so distance drops out: a stimulus level with the
      // part and 45 degrees to the right gives Right about 0.71 and Left 0.
      return Clamp01(-dir.z);
    case kRight:
      return Clamp01(dir.z);
    case kAbove:
      return Clamp01(dir.y);
    default:
      return Clamp01(-dir.y);
  }
}

float KeywordEvaluator::Blink(BehaviorCreature* creature) {
  if (!creature) return 0.0f;
  // The countdown starts at 0, so the first evaluation blinks at once. After that a draw of 0.5
  // lasts about 12 evaluations and a draw of 3.0 about 72, and several creatures evaluating Blink
  // use it up together.
  blink_countdown_ -= kBlinkStep;
  if (blink_countdown_ > 0.0f) return 0.0f;
  for (const char* name : {"LeftIris", "RightIris", "RightEye", "LeftEye"}) {
    int part = creature->FindPart(name);
    // Eye parts the creature lacks are skipped, so one list serves different bodies.
    if (part >= 0) creature->HidePartNextFrame(part);
  }
  blink_countdown_ = RandomRange(0.5f, 3.0f);
  return 0.0f;
}

// The target is remembered across evaluations, so a node without a stimulus in context still
// measures toward the last one that had a position.
float KeywordEvaluator::WithinReach(BehaviorCreature* creature, const Stimulus* stimulus,
                                    float reach) {
  if (!creature) return 1.0f;
  // Keeps the pointer, not a copy, so later tests follow the point as it moves; the pointed-to
  // vector must outlive that use. Close_enough and Train_Distance share it.
  if (stimulus && stimulus->position) target_ = stimulus->position;
  // With nothing to measure toward, the test passes instead of failing.
  if (!target_) return 1.0f;
  Vec3 d = creature->ReferencePlacement().p - *target_;
  // Compares squares to avoid a root, with the limit included: a reach of 1.5 passes up to a
  // squared distance of 2.25.
  return d.LengthSquared() <= reach * reach ? 1.0f : 0.0f;
}

float KeywordEvaluator::TestUpRight(BehaviorCreature* creature, const Stimulus* stimulus) {
  if (!creature || creature->PartCount() == 0) return 0.0f;
  Vec3 below = creature->ReferencePlacement().LocalToWorld(Vec3(0.0f, -1.0f, 0.0f));
  // The outcome is the post on the keyword ring, not the return value, which is 0 either way.
  if (below.y > 0.3f) KeywordRing().Post("UpRight", stimulus ? stimulus->position : nullptr);
  return 0.0f;
}

}  // namespace tovik
