// Action: a behavior leaf that steps through poses at a fixed pace, once or looping.
#pragma once

#include <string>
#include <vector>

#include "behavior/behavior_node.h"

namespace tovik {

class BehaviorCreature;
class Pose;

class Action : public BehaviorNode {
 public:
  // Modes.
  static constexpr int32_t kOnce = 0;
  static constexpr int32_t kLoop = 1;

  // An empty name becomes "action<n>" from a process-wide counter.
  explicit Action(std::string name = {});

  int Start() override;
  int Tick(float dt, float weight, const Stimulus* stimulus) override;
  int IsDone(const Stimulus* stimulus) override;

  // Stores the creature here, in every pose and in every command, resolving part names.
  void Bind(BehaviorCreature* creature);

  void SetMode(int32_t mode) { mode_ = mode; }
  // Loop duration in seconds; -1 loops forever.
  void SetValue(float value) { value_ = value; }
  // Pose steps per second; the period is its inverse (a speed of 0 never steps again).
  void SetSpeed(float speed);
  void SetResetOnStart(int32_t flag) { resetOnStart_ = flag; }
  void AddPose(Pose* pose) { poses_.push_back(pose); }

  int32_t GetMode() const { return mode_; }
  float GetValue() const { return value_; }
  float GetSpeed() const { return speed_; }
  float GetPeriod() const { return period_; }
  int32_t GetResetOnStart() const { return resetOnStart_; }
  const std::vector<Pose*>& GetPoses() const { return poses_; }
  int GetCurrent() const { return current_; }
  BehaviorCreature* GetCreature() const { return creature_; }

 private:
  void ReleasePrevious();

  int32_t mode_ = kOnce;
  float value_ = 0.0f;
  float speed_ = 4.0f;
  float period_ = 0.25f;
  int32_t resetOnStart_ = 0;
  float remaining_ = 0.0f;
  float countdown_ = 0.0f;
  int current_ = 0;
  std::vector<Pose*> poses_;  // owned by the set; a pose may serve several actions
  BehaviorCreature* creature_ = nullptr;
  int32_t wrapped_ = 0;
};

}  // namespace tovik
