// Stimulus, StimulusList and StimulusRing: posting, finding and clearing.
#include "behavior/stimulus.h"

#include <cassert>

namespace tovik {

// Posts named events into reusable ring records and lists them for lookup by name. A post
// overwrites the ring's next record, then adds that record's address to the one shared list, which
// tells its observer at once. The list holds pointers only, so clearing it leaves the ring records
// as they were.
const Vec3 kStimulusOrigin{0.0f, 0.0f, 0.0f};

StimulusList& StimulusList::Get() {
  static StimulusList list;
  return list;
}

int StimulusList::Add(Stimulus* stimulus) {
  if (!stimulus) return 1;
  items_.push_back(stimulus);
  if (observer_) observer_(*stimulus);
  return 0;
}

Stimulus* StimulusList::Find(std::string_view name) const {
  for (Stimulus* s : items_) {
    if (s->name == name) return s;
  }
  return nullptr;
}

// The pool is sized once and never grows, so record addresses held by the list stay valid. Post
// takes a remainder by this size, hence the check against zero.
StimulusRing::StimulusRing(int size) : records_(static_cast<size_t>(size)) { assert(size > 0); }

Stimulus* StimulusRing::Post(std::string_view name, const Vec3* position) {
  Stimulus& record = records_[static_cast<size_t>(next_)];
  record.name.assign(name);
  record.position = position ? position : &kStimulusOrigin;
  // Wraps to the oldest record: with 50 records, slot 49 is followed by (49 + 1) % 50 = 0.
  next_ = (next_ + 1) % Size();
  StimulusList::Get().Add(&record);
  return &record;
}

StimulusRing& TrainingRing() {
  static StimulusRing ring(100);
  return ring;
}

StimulusRing& KeywordRing() {
  static StimulusRing ring(50);
  return ring;
}

const std::vector<std::string_view>& KnownStimulusNames() {
  static const std::vector<std::string_view> names = {
      "TrainCome", "TrainSit",   "TrainSpeak", "TrainStay",  "TrainLie",   "TrainJump",
      "TrainDance", "TrainGotoBall", "TrainHeel", "PR",     "GoAway",     "Sleep",
      "Awake",     "PlayBall",   "BallMove",   "BallThrown", "BalloonPop", "CatsHead",
      "Welcome",   "JetPass",    "CarPass",    "Waltz",      "MouseMove",  "MouseDown",
      "BoneCursor", "UpRight"};
  return names;
}

}  // namespace tovik
