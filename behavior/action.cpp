// Action: pose stepping, looping and finishing.
#include "behavior/action.h"

#include "behavior/behavior_creature.h"
#include "behavior/pose.h"

namespace tovik {
namespace {

// The name is taken by value, so a non-empty one is handed straight back and uses up no number.
std::string DefaultActionName(std::string name) {
  static int counter = 0;
  if (!name.empty()) return name;
  return "action" + std::to_string(counter++);
}

}  // namespace

Action::Action(std::string name) : BehaviorNode(DefaultActionName(std::move(name)), BehaviorKind::kAction) {}

void Action::SetSpeed(float speed) {
  speed_ = speed;
  period_ = 1.0f / speed;
}

int Action::Start() {
  // countdown_ is left as it was, so a restart keeps the step pace already running.
  current_ = 0;
  remaining_ = value_;
  wrapped_ = 0;
  if (resetOnStart_ && creature_) creature_->ResetParts();
  return 0;
}

void Action::ReleasePrevious() {
  // current_ is the pose about to be applied, so the one to release is current_ - 1. After a loop
  // wraps to 0 that is the last pose, and wrapped_ tells this from a fresh start.
  const int count = static_cast<int>(poses_.size());
  // A finished one-shot action ticked further runs past its last pose; there is nothing
  // before it to release then.
  if (current_ > 0 && current_ <= count) {
    poses_[static_cast<size_t>(current_ - 1)]->Release();
  } else if (current_ == 0 && wrapped_ && count > 0) {
    poses_.back()->Release();
  }
}

int Action::Tick(float dt, float weight, const Stimulus* stimulus) {
  remaining_ -= dt;
  countdown_ -= dt;
  if (countdown_ > 0.0f) return 0;
  // Adding the period keeps the overshoot: with a period of 0.25, a countdown of -0.05 becomes
  // 0.20.
  countdown_ += period_;
  // A dt longer than a period leaves no backlog, so a tick applies at most one pose.
  if (!(countdown_ > 0.0f)) countdown_ = 0.0f;
  ReleasePrevious();
  const int count = static_cast<int>(poses_.size());
  if (current_ >= 0 && current_ < count) poses_[static_cast<size_t>(current_)]->Apply(weight);
  if (mode_ == kOnce) {
    ++current_;
  } else if (mode_ == kLoop && count > 0) {
    current_ = (current_ + 1) % count;
    wrapped_ = 1;
  }
  return 0;
}

int Action::IsDone(const Stimulus* stimulus) {
  if (mode_ == kOnce) return current_ == static_cast<int>(poses_.size());
  if (mode_ == kLoop) return value_ == -1.0f ? 0 : !(remaining_ > 0.0f);
  return 1;
}

void Action::Bind(BehaviorCreature* creature) {
  creature_ = creature;
  for (Pose* pose : poses_) pose->Bind(creature);
}

}  // namespace tovik
