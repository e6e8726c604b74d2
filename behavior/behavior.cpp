// Behavior: starting, ticking and finishing composite nodes of every kind.
#include "behavior/behavior.h"

#include <cmath>

#include "behavior/keyword_evaluator.h"
#include "math/random.h"
#include "files/named_value_table.h"
#include "platform/message_box.h"

namespace tovik {
namespace {

// Shown once until the next behavior is made, so a broken tree does not flood the user.
bool g_missing_creature_shown = false;

// Built on first use, so a handler can be set during static initialisation of another source too.
SoundRequestHandler& SoundHandler() {
  static SoundRequestHandler handler;
  return handler;
}

// Keyword values are small; anything else (NaN, huge) counts as 0 rather than overflowing.
int IntegerPart(float v) {
  // The limit is the largest float below 2^31, so the cast cannot overflow. The negated comparison
  // also catches NaN, for which every ordering is false. 2.9 gives 2 and -0.5 gives 0.
  if (!(std::fabs(v) < 2147483520.0f)) return 0;
  return static_cast<int>(v);
}

}  // namespace

void SetSoundRequestHandler(SoundRequestHandler handler) { SoundHandler() = std::move(handler); }

Behavior::Behavior(std::string name, BehaviorKind kind, BehaviorCreature* creature)
    : BehaviorNode(std::move(name), kind), creature_(creature) {
  // -1 means no child is chosen yet; CurrentChild answers null for it.
  current_ = (kind == BehaviorKind::kRandom || kind == BehaviorKind::kStimulus) ? -1 : 0;
  g_missing_creature_shown = false;
}

void Behavior::SetValue(float value) {
  value_ = value;
  timer_ = 0.0f;
}

void Behavior::AddChild(BehaviorNode* child) {
  if (child) children_.push_back(child);
}

void Behavior::AddAttachment(std::string name, float factor) {
  attachments_.push_back(Attachment{std::move(name), factor});
}

int Behavior::SetCreature(BehaviorCreature* creature) {
  if (!creature) return 1;
  creature_ = creature;
  return 0;
}

// Null before a choice, for a node without children, and once a sequence has moved past its last
// child.
BehaviorNode* Behavior::CurrentChild() const {
  if (current_ < 0 || current_ >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(current_)];
}

// The random source is seeded once at start-up; reseeding here from the clock would make every
// choice within the same second repeat.
int Behavior::Start() {
  for (BehaviorNode* child : children_) child->Start();
  // The timer is refilled only here; SetValue leaves it at 0 until the next Start.
  timer_ = value_;
  if (kind_ == BehaviorKind::kRandom) {
    ChooseRandomChild(nullptr);
  } else if (kind_ == BehaviorKind::kStimulus) {
    // Without a match this keeps the index as it is, so a restart does not by itself return to
    // child 0.
    ChooseStimulusChild();
  } else {
    current_ = 0;
  }
  return 0;
}

int Behavior::Tick(float dt, float weight, const Stimulus* stimulus) {
  // Counted before the kinds are told apart, so the time of a timed node runs whatever its
  // children do.
  if (condition_ == kTimed && value_ != kForever) timer_ -= dt;
  if (!creature_ && !g_missing_creature_shown) {
    g_missing_creature_shown = true;
    ShowMessageBox("Behavior Tree Error", "Hey!!! no creature here!Report to Ri dozuvive Dav.");
  }
  switch (kind_) {
    case BehaviorKind::kParallel:
      return TickParallel(dt, weight, stimulus);
    case BehaviorKind::kRandom:
      return TickRandom(dt, weight, stimulus);
    case BehaviorKind::kStimulus:
      return TickStimulus(dt, weight, stimulus);
    case BehaviorKind::kSound:
      return TickSound();
    case BehaviorKind::kKeyword:
      return TickKeyword(stimulus);
    default:
      return TickSequence(dt, weight, stimulus);
  }
}

int Behavior::TickParallel(float dt, float weight, const Stimulus* stimulus) {
  for (BehaviorNode* child : children_) {
    if (child->IsDone(stimulus)) continue;
    // The child's own weight scales the one handed down, then is held to 0..1: 0.5 from above and
    // 3 from the child make 1.5, passed on as 1.
    float w = child->BlendWeight(stimulus) * weight;
    if (w < 0.0f) w = 0.0f;
    if (w > 1.0f) w = 1.0f;
    child->Tick(dt, w, stimulus);
  }
  return 0;
}

int Behavior::TickRandom(float dt, float weight, const Stimulus* stimulus) {
  if (current_ == -1) ChooseRandomChild(nullptr);
  BehaviorNode* c = CurrentChild();
  return c ? c->Tick(dt, weight, stimulus) : 0;
}

int Behavior::TickStimulus(float dt, float weight, const Stimulus* stimulus) {
  // Looked up on every tick, so a new stimulus can replace the running child at once.
  ChooseStimulusChild();
  BehaviorNode* c = CurrentChild();
  if (!c) return 0;
  const Stimulus* s = matched_ ? matched_ : stimulus;
  if (c->IsDone(s)) {
    c->Start();
    // Back to the default child, which gets its first tick on the next call.
    current_ = 0;
    return 0;
  }
  return c->Tick(dt, weight, s);
}

int Behavior::TickSound() {
  if (SoundHandler()) SoundHandler()(soundPath_, 2);
  // Under kByChildren a sound or keyword node is done when this count is exactly 1; Start sets it
  // back to 0.
  ++current_;
  return 0;
}

int Behavior::TickKeyword(const Stimulus* stimulus) {
  if (keyword_ == -1) return 0;
  ++current_;
  return IntegerPart(KeywordEvaluator::Get().Evaluate(keyword_, creature_, stimulus));
}

int Behavior::TickSequence(float dt, float weight, const Stimulus* stimulus) {
  BehaviorNode* c = CurrentChild();
  if (!c) return 1;
  if (c->IsDone(stimulus)) {
    if (condition_ == kByChildren) {
      // After the last child the index equals ChildCount, which is what IsDoneByCondition tests. c
      // still points to the finished child then, and it gets one more tick below.
      ++current_;
      if (current_ < ChildCount()) {
        c = CurrentChild();
        c->Start();
      }
    } else if (condition_ == kTimed && (value_ == kForever || timer_ > 0.0f)) {
      // Timed sequences go round until the time is up: with three children, index 2 is followed by
      // 0. The modulo is never by zero, since c came from a non-empty list.
      current_ = (current_ + 1) % ChildCount();
      c = CurrentChild();
      c->Start();
    }
  }
  c->Tick(dt, weight, stimulus);
  return 0;
}

int Behavior::IsDone(const Stimulus* stimulus) {
  switch (kind_) {
    case BehaviorKind::kParallel:
      if (condition_ != kByChildren) return IsDoneByCondition(stimulus);
      for (BehaviorNode* child : children_) {
        if (!child->IsDone(stimulus)) return 0;
      }
      return 1;
    case BehaviorKind::kRandom: {
      BehaviorNode* c = CurrentChild();
      if (!c || !c->IsDone(stimulus)) return 0;
      // Asking changes the node: the next child is drawn as the finished one is reported, so a
      // second call answers for the new child. The condition is not consulted.
      ChooseRandomChild(nullptr);
      return 1;
    }
    case BehaviorKind::kStimulus: {
      BehaviorNode* c = CurrentChild();
      if (c && c->IsDone(stimulus)) {
        c->Start();
        if (current_ != 0) {
          // Makes the next ChooseStimulusChild fall back to child 0 unless a stimulus matches.
          current_ = -1;
          matched_ = nullptr;
        }
      }
      return 0;  // a stimulus node never finishes
    }
    default:
      return IsDoneByCondition(stimulus);
  }
}

int Behavior::IsDoneByCondition(const Stimulus* stimulus) {
  switch (condition_) {
    case kByChildren:
      if (kind_ == BehaviorKind::kSequence || kind_ == BehaviorKind::kParallel) return current_ == ChildCount();
      return current_ == 1;
    case kTimed:
      if (value_ == kForever) return 0;
      // Strictly below 0, so a node with value 0 still gets a tick before it is done.
      return timer_ < 0.0f;
    case kByKeyword:
      if (keyword_ == -1) return 1;
      return IntegerPart(KeywordEvaluator::Get().Evaluate(keyword_, creature_, stimulus)) != 0;
    default:
      return 1;
  }
}

// With a stimulus the keyword gives the weight; without one the attachments do, and a table value
// of -1 adds nothing. Neither result is limited here.
float Behavior::BlendWeight(const Stimulus* stimulus) {
  if (stimulus) {
    if (keyword_ == -1) return 1.0f;
    return KeywordEvaluator::Get().Evaluate(keyword_, creature_, stimulus);
  }
  if (attachments_.empty()) return 1.0f;
  float sum = 0.0f;
  for (const Attachment& a : attachments_) {
    float value = NamedValueTable::Get().Value(a.name);
    if (value != -1.0f) sum += a.factor * value;
  }
  return sum;
}

int Behavior::ChooseRandomChild(const Stimulus* stimulus) {
  const int n = ChildCount();
  std::vector<float> totals(static_cast<size_t>(n));
  float sum = 0.0f;
  for (int j = 0; j < n; ++j) {
    // Every candidate is restarted before it is weighed, not just the one chosen.
    children_[static_cast<size_t>(j)]->Start();
    totals[static_cast<size_t>(j)] = children_[static_cast<size_t>(j)]->BlendWeight(stimulus);
    sum += totals[static_cast<size_t>(j)];
  }
  for (int j = 0; j < n; ++j) {
    totals[static_cast<size_t>(j)] /= sum;
    // Running totals of the shares: weights 1 and 3 become 0.25 and 1.0, so a draw of 0.2 takes
    // child 0 and 0.6 takes child 1.
    if (j > 0) totals[static_cast<size_t>(j)] += totals[static_cast<size_t>(j - 1)];
  }
  if (n == 0) return 0;
  const float r = RandomUnit();
  // All weights 0 make every total NaN; then the first child is chosen.
  if (std::isnan(totals.back())) {
    current_ = 0;
    return 0;
  }
  // Rounding can leave the last total a little under 1; a draw above it still gets the last child.
  current_ = n - 1;
  for (int j = 0; j < n; ++j) {
    if (r <= totals[static_cast<size_t>(j)]) {
      current_ = j;
      break;
    }
  }
  return 0;
}

// Whether the running child holds an attentive node's attention: one of its first `value`
// children, not yet done.
bool Behavior::HoldsAttention() {
  // Child 0 is the default and holds nothing. With a value of 2, children 1 and 2 do.
  if (condition_ != kAttentive || current_ < 1 || static_cast<float>(current_) > value_) return false;
  BehaviorNode* c = CurrentChild();
  return c && !c->IsDone(matched_);
}

int Behavior::ChooseStimulusChild() {
  // Held, only the children that hold attention are looked up.
  const int last = HoldsAttention() ? static_cast<int>(value_) : ChildCount() - 1;
  // The first match in child order wins, so earlier children have priority. The second bound
  // covers a value larger than the number of children.
  for (int i = 1; i <= last && i < ChildCount(); ++i) {
    // Only behaviors carry a stimulus name; an action child is never chosen this way.
    auto* child = dynamic_cast<Behavior*>(children_[static_cast<size_t>(i)]);
    if (!child) continue;
    Stimulus* found = StimulusList::Get().Find(child->stimulusName_);
    if (!found) continue;
    current_ = i;
    heard_.name.assign(found->name);
    heard_.position = found->position;
    // Points into this same object, so a copied node would still refer to the heard_ of the
    // original.
    matched_ = &heard_;
    child->Start();
    return 0;
  }
  // With no match a running child is left alone; only an unset choice becomes the default, which
  // is not started here.
  if (current_ == -1) {
    current_ = 0;
    matched_ = nullptr;
  }
  return 0;
}

}  // namespace tovik
