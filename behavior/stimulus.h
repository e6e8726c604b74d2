// Stimulus, StimulusList and StimulusRing: named events posted during a step for the trees.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "math/vec3.h"

namespace tovik {

// The world origin, for posters that have no position of their own.
extern const Vec3 kStimulusOrigin;

// A named event with a reference to a position owned by its poster; the poster keeps that
// position alive for as long as trees may look at it (the ball, the camera, the marker).
struct Stimulus {
  std::string name;
  const Vec3* position = &kStimulusOrigin;
};

// The stimuli posted since the last world tick, in posting order. Holds records by reference.
class StimulusList {
 public:
  static StimulusList& Get();

  // 1 for a null stimulus, else 0.
  int Add(Stimulus* stimulus);
  // The first stimulus of exactly this name, or null.
  Stimulus* Find(std::string_view name) const;
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  // Told of every stimulus as it is added (the scenario runner records them); null for none.
  void SetObserver(std::function<void(const Stimulus&)> observer) { observer_ = std::move(observer); }

 private:
  std::vector<Stimulus*> items_;
  std::function<void(const Stimulus&)> observer_;
};

// A fixed pool of stimulus records reused cyclically; each post also adds its record to the
// stimulus list.
class StimulusRing {
 public:
  explicit StimulusRing(int size);

  // Posts a stimulus; a null position means the origin. Answers the record used.
  Stimulus* Post(std::string_view name, const Vec3* position = nullptr);
  int Size() const { return static_cast<int>(records_.size()); }

 private:
  std::vector<Stimulus> records_;
  int next_ = 0;
};

// The ring of 100 records the trainer, toys, scene, clock and scheduler post through.
StimulusRing& TrainingRing();
// The ring of 50 records the keyword evaluator posts "UpRight" through.
StimulusRing& KeywordRing();

// Every stimulus name something in the program posts, for checking behavior files.
const std::vector<std::string_view>& KnownStimulusNames();

}  // namespace tovik
