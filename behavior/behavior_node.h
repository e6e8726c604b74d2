// BehaviorNode: the common base of composite behaviors and action leaves.
#pragma once

#include <cstdint>
#include <string>

#include "behavior/stimulus.h"

namespace tovik {

// Node kinds. The first six are composites (Behavior), the last is every Action. Other values
// tick as a sequence.
enum BehaviorKind : int32_t {
  kSequence = 0,
  kParallel = 1,
  kRandom = 2,
  kStimulusKind = 3,
  kSound = 4,
  kKeywordKind = 5,
  kAction = 6,
};

class BehaviorNode {
 public:
  BehaviorNode(std::string name, int32_t kind) : name_(std::move(name)), kind_(kind) {}
  virtual ~BehaviorNode() = default;
  BehaviorNode(const BehaviorNode&) = delete;
  BehaviorNode& operator=(const BehaviorNode&) = delete;

  virtual int Start() { return 0; }
  // One step: dt in seconds, weight a blend factor in [0, 1], stimulus the context or null.
  virtual int Tick(float dt, float weight, const Stimulus* stimulus) { return 0; }
  // Nonzero when finished.
  virtual int IsDone(const Stimulus* stimulus) { return 0; }
  // How strongly a parallel parent ticks this node.
  virtual float BlendWeight(const Stimulus* stimulus) { return 1.0f; }
  void SetKind(int32_t kind) { kind_ = kind; }
  int32_t GetKind() const { return kind_; }

  const std::string& GetName() const { return name_; }

 protected:
  std::string name_;
  int32_t kind_;
};

}  // namespace tovik
