// Behavior: a composite node that chooses which of its children run (sequence, parallel,
// random, by stimulus), plays a sound, or evaluates a keyword.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "behavior/behavior_node.h"

namespace tovik {

class BehaviorCreature;

// A named weight read from the named value table (text files only).
struct Attachment {
  std::string name;
  float factor = 0.0f;
};

// Plays a WAV file for a sound node: path and play mode (2). The application connects it to
// the sound server; unset, sound nodes are silent.
using SoundRequestHandler = std::function<void(std::string_view path, int mode)>;
void SetSoundRequestHandler(SoundRequestHandler handler);

class Behavior : public BehaviorNode {
 public:
  // How the node decides it is finished.
  static constexpr int32_t kByChildren = 0;
  static constexpr int32_t kTimed = 1;
  static constexpr int32_t kByKeyword = 2;
  // A stimulus node whose first `value` children after the default hold its attention: while
  // one of them runs, a stimulus of a later child does not break it off; another of them does.
  static constexpr int32_t kAttentive = 3;
  // A timed value meaning forever.
  static constexpr float kForever = -1.0f;

  Behavior(std::string name, BehaviorKind kind, BehaviorCreature* creature = nullptr);

  int Start() override;
  int Tick(float dt, float weight, const Stimulus* stimulus) override;
  int IsDone(const Stimulus* stimulus) override;
  float BlendWeight(const Stimulus* stimulus) override;
  int ChooseRandomChild(const Stimulus* stimulus);
  int ChooseStimulusChild();
  bool HoldsAttention();

  void SetCondition(int32_t condition) { condition_ = condition; }
  // Seconds for the timed condition (-1 forever); the timer is set from it by Start.
  void SetValue(float value);
  void SetStimulusName(std::string name) { stimulusName_ = std::move(name); }
  void SetSoundPath(std::string path) { soundPath_ = std::move(path); }
  void SetKeyword(int32_t keyword) { keyword_ = keyword; }
  // The set owns the child; it may be a child of other behaviors too.
  void AddChild(BehaviorNode* child);
  void AddAttachment(std::string name, float factor);
  // 1 for a null creature, else 0.
  int SetCreature(BehaviorCreature* creature);

  int32_t GetCondition() const { return condition_; }
  float GetValue() const { return value_; }
  float GetTimer() const { return timer_; }
  const std::vector<BehaviorNode*>& GetChildren() const { return children_; }
  int GetCurrent() const { return current_; }
  const Stimulus* GetMatched() const { return matched_; }
  BehaviorCreature* GetCreature() const { return creature_; }
  const std::string& GetStimulusName() const { return stimulusName_; }
  const std::string& GetSoundPath() const { return soundPath_; }
  const std::vector<Attachment>& GetAttachments() const { return attachments_; }
  int32_t GetKeyword() const { return keyword_; }

 private:
  int TickSequence(float dt, float weight, const Stimulus* stimulus);
  int TickParallel(float dt, float weight, const Stimulus* stimulus);
  int TickRandom(float dt, float weight, const Stimulus* stimulus);
  int TickStimulus(float dt, float weight, const Stimulus* stimulus);
  int TickSound();
  int TickKeyword(const Stimulus* stimulus);
  int IsDoneByCondition(const Stimulus* stimulus);
  BehaviorNode* CurrentChild() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }

  int32_t condition_ = kByChildren;
  float value_ = 0.0f;
  float timer_ = 0.0f;
  std::vector<BehaviorNode*> children_;  // owned by the set, in file order
  int current_ = 0;
  const Stimulus* matched_ = nullptr;  // &heard_ or null
  // What the matched stimulus was when it was heard. The ring reuses its records, so a ball
  // nosed for a few seconds (a "BallMove" every step) would otherwise turn a command's record
  // into the ball's and the dog would head for the ball.
  Stimulus heard_;
  BehaviorCreature* creature_ = nullptr;
  std::string stimulusName_;
  std::string soundPath_;
  std::vector<Attachment> attachments_;
  int32_t keyword_ = -1;
};

}  // namespace tovik
