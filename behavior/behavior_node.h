// BehaviorNode: the common base of composite behaviors and action leaves.
#pragma once

#include <cstdint>
#include <string>

#include "behavior/stimulus.h"

namespace tovik {

// Node kinds, with the numbers behavior files store. The first six are composites (Behavior),
// the last is every Action. A file may hold any other number: such a node ticks as a sequence.
enum class BehaviorKind : int32_t {
  kSequence = 0,
  kParallel = 1,
  kRandom = 2,
  kStimulus = 3,
  kSound = 4,
  kKeyword = 5,
  kAction = 6,
};

class BehaviorNode {
 public:
  BehaviorNode(std::string name, BehaviorKind kind) : name_(std::move(name)), kind_(kind) {}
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
  void SetKind(BehaviorKind kind) { kind_ = kind; }
  BehaviorKind GetKind() const { return kind_; }

  const std::string& GetName() const { return name_; }

 protected:
  std::string name_;
  BehaviorKind kind_;
};

}  // namespace tovik
