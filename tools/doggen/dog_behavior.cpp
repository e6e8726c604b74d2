// Dog behaviors: the gaits, idle repertoire, tricks and reactions of every breed and age, from
// one set of poses whose sizes and speeds follow the dog's age.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "behavior/behavior.h"
#include "behavior/behavior_node.h"
#include "dog/dog_roster.h"
#include "dog_model.h"
#include "dog_traits.h"
#include "trick_table.h"

namespace tovik::doggen {
namespace {

// Drive signs, found by looking: a leg's +Z swings its paw forward, +y translation lifts it,
// +X moves the paw outward to the dog's left; the rear's +Z drops its back end.
constexpr float kLegForward = 1.0f;
constexpr float kLegLift = 1.0f;
constexpr float kLegLeft = -1.0f;
constexpr float kHeadUp = 1.0f;
constexpr float kHeadLeft = 1.0f;
constexpr float kJawOpen = 1.0f;
constexpr float kTailSide = 1.0f;
constexpr float kEarUp = 1.0f;
constexpr float kSitSwing = 0.5f;
constexpr float kSitLift = 1.0f;
constexpr float kTrunkUp = 1.0f;      // the chest's +Z raises its front end
constexpr float kTrunkLevel = 0.001f;  // a level trunk's drive, see BuildBehavior
constexpr float kTailDown = 1.0f;     // the tail's +Z lowers it
// The sitting trunk is driven further than it rises: its spring's righting and the weight on
// the front legs settle it short of its target. Beyond 60 degrees a lanky teen topples back.
constexpr float kSitTrunk = 1.3f;
constexpr float kSitTrunkMost = 1.0f;
constexpr float kSitHead = 0.15f;     // the sitting head a little up...
constexpr float kSitHeadLevel = 0.8f;  // ...turned back down by most of the trunk's rise
constexpr float kBegRise = 0.25f;     // begging, the trunk rises a quarter as far as sitting
constexpr float kSitTail = 0.8f;      // the sitting tail raised by most of the trunk's rise
constexpr float kLeap = 2.6f;
constexpr float kSteady = 1.0f;
constexpr float kComeTime = 16.0f;  // seconds of walking to the viewer, see WriteApproach
constexpr float kRoundTurn = 0.3f;  // the turn round for a call behind, of a turn's sweep
constexpr float kSleepHead = 0.9f;  // how far down the sleeping head rests

struct Cmd {
  std::string part;
  char mode;
  float x, y, z;
};

std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3g", static_cast<double>(v));
  std::string s = b;
  return s == "-0" ? "0" : s;
}

const char* kFrontLeft = "FrontLeftLeg";
const char* kFrontRight = "FrontRightLeg";
const char* kBackLeft = "BackLeftLeg";
const char* kBackRight = "BackRightLeg";

class Writer {
 public:
  void Pose(const std::string& name, std::initializer_list<Cmd> cmds) { Pose(name, std::vector<Cmd>(cmds)); }
  void Pose(const std::string& name, const std::vector<Cmd>& cmds) {
    Item& it = NewItem(name);
    it.text = "Pose " + name + " {\n";
    for (const Cmd& c : cmds) it.text += CommandLine(c);
    it.text += "}\n";
  }
  // Adds commands to a pose written before.
  void Extend(const std::string& name, const std::vector<Cmd>& cmds) {
    for (Item& it : items_) {
      if (it.name != name) continue;
      it.text.resize(it.text.size() - 2);  // the closing "}\n"
      for (const Cmd& c : cmds) it.text += CommandLine(c);
      it.text += "}\n";
      return;
    }
    std::fprintf(stderr, "tovik-doggen: no pose \"%s\" to extend\n", name.c_str());
    std::exit(1);
  }
  // Adds commands to every pose that drives a leg and not yet `unless`, except those whose
  // name starts with `skip`.
  void ExtendLegPoses(const std::vector<Cmd>& cmds, const std::string& unless, const std::string& skip) {
    for (Item& it : items_) {
      if (it.text.rfind("Pose ", 0) != 0 || it.name.rfind(skip, 0) == 0) continue;
      if (it.text.find("Leg ") == std::string::npos || it.text.find(unless) != std::string::npos) continue;
      Extend(it.name, cmds);
    }
  }
  // mode 0 once, 1 loop; seconds for a loop (-1 forever).
  void Action(const std::string& name, float speed, int mode, float seconds,
              std::initializer_list<std::string> poses, bool reset = false) {
    Action(name, speed, mode, seconds, std::vector<std::string>(poses), reset);
  }
  void Action(const std::string& name, float speed, int mode, float seconds, const std::vector<std::string>& poses,
              bool reset = false) {
    Item& it = NewItem(name);
    it.text = "Action " + name + " {\n  Speed " + Num(speed) + "\n  Condition " + std::to_string(mode) +
              "\n  Value " + Num(seconds) + "\n  Reset " + (reset ? "1" : "0") + "\n";
    for (const std::string& p : poses) it.text += "  Pose " + p + "\n", it.refs.push_back(p);
    it.text += "}\n";
  }
  struct Node {
    BehaviorKind type = BehaviorKind::kSequence;
    int condition = 0;
    float value = 0;
    std::string keyword;
    std::string stimulus;
    std::string path;
    std::vector<std::string> children;
  };
  void Behavior(const std::string& name, const Node& n) {
    Item& it = NewItem(name);
    it.text = "Behavior " + name + " {\n  Type " + std::to_string(static_cast<int32_t>(n.type)) + "\n  Condition " +
              std::to_string(n.condition) + "\n";
    if (n.condition == 1 || n.condition == Behavior::kAttentive) it.text += "  Value " + Num(n.value) + "\n";
    if (!n.keyword.empty()) it.text += "  Keyword " + n.keyword + "\n";
    if (!n.stimulus.empty()) it.text += "  Stimulus " + n.stimulus + "\n";
    if (!n.path.empty()) it.text += "  Path " + n.path + "\n";
    for (const std::string& c : n.children) it.text += "  Child " + c + "\n", it.refs.push_back(c);
    it.text += "}\n";
  }
  // Helpers for the common node shapes.
  void Sequence(const std::string& name, std::initializer_list<std::string> children, const std::string& stim = "") {
    Node n;
    n.children = children;
    n.stimulus = stim;
    Behavior(name, n);
  }
  void Parallel(const std::string& name, std::initializer_list<std::string> children, int condition = 0,
                float value = 0, const std::string& keyword = "", const std::string& stim = "") {
    Parallel(name, std::vector<std::string>(children), condition, value, keyword, stim);
  }
  void Parallel(const std::string& name, const std::vector<std::string>& children, int condition = 0,
                float value = 0, const std::string& keyword = "", const std::string& stim = "") {
    Node n;
    n.type = BehaviorKind::kParallel;
    n.condition = condition;
    n.value = value;
    n.keyword = keyword;
    n.stimulus = stim;
    n.children = children;
    Behavior(name, n);
  }
  void Weighted(const std::string& name, const std::string& keyword, const std::string& child) {
    Node n;
    n.type = BehaviorKind::kSequence;
    n.condition = 0;
    n.keyword = keyword;
    n.children = {child};
    Behavior(name, n);
  }
  void Sound(const std::string& name, const std::string& path) {
    Node n;
    n.type = BehaviorKind::kSound;
    n.path = path;
    Behavior(name, n);
  }
  void Keyword(const std::string& name, const std::string& keyword, bool forever) {
    Node n;
    n.type = BehaviorKind::kKeyword;
    n.keyword = keyword;
    if (forever) n.condition = 1, n.value = -1;
    Behavior(name, n);
  }
  // The whole file: only what the last item (the root) reaches, in the order written, so the
  // poses and actions one age does not use are left out of its file.
  std::string Text() const {
    std::set<std::string> reached;
    std::vector<std::string> todo = {items_.back().name};
    while (!todo.empty()) {
      std::string name = todo.back();
      todo.pop_back();
      if (!reached.insert(name).second) continue;
      for (const Item& it : items_) {
        if (it.name == name) todo.insert(todo.end(), it.refs.begin(), it.refs.end());
      }
    }
    std::string out = "SoftPoses 0.1 {\n";
    for (const Item& it : items_) {
      if (reached.count(it.name)) out += it.text;
    }
    return out + "}\n";
  }

 private:
  static std::string CommandLine(const Cmd& c) {
    return "  Command " + c.part + " " + c.mode + " " + Num(c.x) + " " + Num(c.y) + " " + Num(c.z) + "\n";
  }
  struct Item {
    std::string name;
    std::string text;
    std::vector<std::string> refs;
  };
  // Every name is one object in the file: a repeated name would read back as the first.
  Item& NewItem(const std::string& name) {
    for (const Item& it : items_) {
      if (it.name == name) {
        std::fprintf(stderr, "tovik-doggen: \"%s\" is defined twice\n", name.c_str());
        std::exit(1);
      }
    }
    items_.push_back(Item{name, {}, {}});
    return items_.back();
  }
  std::vector<Item> items_;
};

Cmd Leg(const char* leg, float forward, float lift = 0.0f, float left = 0.0f) {
  return {leg, 'r', kLegLeft * left, 0.0f, kLegForward * forward};
}
Cmd Lift(const char* leg, float lift) { return {leg, 't', 0.0f, kLegLift * lift, 0.0f}; }

// Both eyes open or shut: the right eye's drives, and the left eye's mirrored.
std::vector<Cmd> Eyes(const EyeDrives& e, bool open) {
  const V3& iris = open ? e.iris_open : e.iris_shut;
  const V3& lid = open ? e.lid_open : e.lid_shut;
  return {{"RightIris", 't', iris.x, iris.y, iris.z}, {"LeftIris", 't', iris.x, iris.y, -iris.z},
          {"RightEyelid", 't', lid.x, lid.y, lid.z}, {"LeftEyelid", 't', lid.x, lid.y, -lid.z}};
}

}  // namespace


namespace {

// A four-pose diagonal gait: each pair swings forward lifted, plants, then pushes back.
void Gait(Writer& w, const std::string& prefix, float stride, float lift) {
  // Found by trying: a leg that reaches forward of the hip drags the body back as it plants,
  // so the stride runs from below the hip to behind it.
  const float a = 0.0f;
  const float b = -stride;
  w.Pose(prefix + "0", {Leg(kFrontLeft, a), Lift(kFrontLeft, lift), Leg(kBackRight, a), Lift(kBackRight, lift),
                        Leg(kFrontRight, b), Leg(kBackLeft, b)});
  w.Pose(prefix + "1", {Leg(kFrontLeft, a), Leg(kBackRight, a), Leg(kFrontRight, b), Leg(kBackLeft, b)});
  w.Pose(prefix + "2", {Leg(kFrontRight, a), Lift(kFrontRight, lift), Leg(kBackLeft, a), Lift(kBackLeft, lift),
                        Leg(kFrontLeft, b), Leg(kBackRight, b)});
  w.Pose(prefix + "3", {Leg(kFrontRight, a), Leg(kBackLeft, a), Leg(kFrontLeft, b), Leg(kBackRight, b)});
}

// A puppy's gait: each diagonal pair swings forward lifted to `front`, plants there, then
// pushes back to `back` while its paws press down, so they hold the floor through the push.
void PuppyGait(Writer& w, const std::string& prefix, float front, float back, float lift, float press) {
  w.Pose(prefix + "0", {Leg(kFrontLeft, front), Lift(kFrontLeft, lift), Leg(kBackRight, front), Lift(kBackRight, lift),
                        Leg(kFrontRight, back), Lift(kFrontRight, -press), Leg(kBackLeft, back), Lift(kBackLeft, -press)});
  w.Pose(prefix + "1", {Leg(kFrontLeft, front), Lift(kFrontLeft, -press), Leg(kBackRight, front), Lift(kBackRight, -press),
                        Leg(kFrontRight, back), Lift(kFrontRight, -press), Leg(kBackLeft, back), Lift(kBackLeft, -press)});
  w.Pose(prefix + "2", {Leg(kFrontRight, front), Lift(kFrontRight, lift), Leg(kBackLeft, front), Lift(kBackLeft, lift),
                        Leg(kFrontLeft, back), Lift(kFrontLeft, -press), Leg(kBackRight, back), Lift(kBackRight, -press)});
  w.Pose(prefix + "3", {Leg(kFrontRight, front), Lift(kFrontRight, -press), Leg(kBackLeft, front), Lift(kBackLeft, -press),
                        Leg(kFrontLeft, back), Lift(kFrontLeft, -press), Leg(kBackRight, back), Lift(kBackRight, -press)});
}

// A puppy's approach in three layers that step together: the paws' lift and press, always
// whole ("PupStep"), the forward sweep under "Forward" ("PupSweep") and the sideways sweeps
// under the turns ("PupTurnL", "PupTurnR"). Each keyword weighs only how the legs swing, so the
// stance paws press down and the swing paws clear the floor whether the puppy walks, turns or
// both; with the lift and press in every weighted step, a turn alone (a call beside or behind)
// hardly pressed and slipped, and a walk and a turn together lifted the paws twice as high,
// tipping the puppy up and back.
void PuppyLayers(Writer& w, float front, float back, float lift, float press, float turn, float round) {
  const char* pairs[2][2] = {{kFrontLeft, kBackRight}, {kFrontRight, kBackLeft}};
  for (int i = 0; i < 4; ++i) {
    const char* const* swing = pairs[(i / 2) % 2];
    const char* const* stance = pairs[1 - (i / 2) % 2];
    const bool lifted = i % 2 == 0;
    w.Pose("PupStep" + std::to_string(i), {Lift(swing[0], lifted ? lift : -press), Lift(swing[1], lifted ? lift : -press),
                                           Lift(stance[0], -press), Lift(stance[1], -press)});
    w.Pose("PupSweep" + std::to_string(i), {Leg(swing[0], front), Leg(swing[1], front), Leg(stance[0], back),
                                            Leg(stance[1], back)});
    const std::pair<const char*, float> turns[] = {{"PupTurnL", turn}, {"PupTurnR", -turn}, {"PupRound", round * turn}};
    for (const auto& [name, t] : turns) {
      // As in TurnGait: the front paw of each pair sweeps one way and the hind paw the other.
      w.Pose(name + std::to_string(i),
             {Leg(swing[0], 0, 0, t), Leg(swing[1], 0, 0, -t), Leg(stance[0], 0, 0, -t), Leg(stance[1], 0, 0, t)});
    }
  }
}

// Turning in step with the gait: planted front paws sweep one way and hind paws the other.
// dir +1 makes the "TurnL" poses, -1 "TurnR"; watching a dog called from either side shows
// that "TurnL" yaws it to its right, so the approach sends "Left" to the "TurnR" steps.
void TurnGait(Writer& w, const std::string& prefix, float amount, float lift, float dir) {
  const float t = amount * dir;
  // Front paws sweep across and hind paws the other way, so the trunk yaws between them.
  w.Pose(prefix + "0", {Leg(kFrontLeft, 0, 0, t), Lift(kFrontLeft, lift), Leg(kBackRight, 0, 0, -t),
                        Lift(kBackRight, lift), Leg(kFrontRight, 0, 0, -t), Leg(kBackLeft, 0, 0, t)});
  w.Pose(prefix + "1", {Leg(kFrontLeft, 0, 0, t), Leg(kBackRight, 0, 0, -t), Leg(kFrontRight, 0, 0, -t),
                        Leg(kBackLeft, 0, 0, t)});
  w.Pose(prefix + "2", {Leg(kFrontRight, 0, 0, t), Lift(kFrontRight, lift), Leg(kBackLeft, 0, 0, -t),
                        Lift(kBackLeft, lift), Leg(kFrontLeft, 0, 0, -t), Leg(kBackRight, 0, 0, t)});
  w.Pose(prefix + "3", {Leg(kFrontRight, 0, 0, t), Leg(kBackLeft, 0, 0, -t), Leg(kFrontLeft, 0, 0, -t),
                        Leg(kBackRight, 0, 0, t)});
}

// A joint's default range, radians each way (drives of -1..1 reach it).
constexpr float kJointRange = 1.0471976f;

// The planted gait: eight poses a stride. Each leg stands for six poses while it sweeps from
// `reach` ahead of its hip to `reach` behind it (and, turning, a front leg sweeps `turn`
// across one way and a hind leg the other), then swings back ahead, lifted, in two; the
// diagonal pairs are four poses apart, so two legs or all four stand at any time. Every leg is
// planted: it is placed by its joint, a paw on the floor stays where it was set down and the
// body rides on the standing legs, so the paws do not slide and the chest keeps its height.
// Walking, turning and marking time are this one gait with other sweeps; actions that tick
// it side by side add their sweeps up.
void PlantedGait(Writer& w, const std::string& prefix, float reach, float lift, float turn, int stance = 6) {
  const char* pairs[2][2] = {{kFrontLeft, kBackRight}, {kFrontRight, kBackLeft}};
  const float kReachOut = stance == 6 ? 2.0f : 4.0f;
  for (int i = 0; i < 8; ++i) {
    std::vector<Cmd> cmds;
    for (int pair = 0; pair < 2; ++pair) {
      const int j = (i + 4 * pair) % 8;  // the leg's own pose in its stride
      const bool standing = j < stance;
      // -1 ahead of the hip .. 1 behind it.
      const float swung = static_cast<float>(j - stance + 1) / static_cast<float>(8 - stance);
      const float at = standing ? -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(stance - 1)
                                : (stance == 6 ? (j == 6 ? -0.5f : -1.0f) : 1.0f - 2.0f * swung);
      for (const char* leg : pairs[pair]) {
        const bool front = leg == kFrontLeft || leg == kFrontRight;
        const Cmd hip = Leg(leg, -reach * at, 0.0f, (front ? -turn : turn) * at);
        cmds.push_back(hip);
        // The ankle turns back as far as the hip turns, so the paw stays flat: a paw turned
        // with its leg rolls on its rim, and its lowest point runs along the floor.
        std::string paw = leg;
        paw.replace(paw.size() - 3, 3, "Paw");
        cmds.push_back({paw, 'r', -hip.x, -hip.y, -hip.z});
        if (!standing && lift != 0.0f) cmds.push_back(Lift(leg, lift));
        // A standing leg slanted ahead or behind reaches out of the hip as far as it lost
        // height by slanting (a drive of 1 moves it a quarter of its length), so the chest
        // rides level over it.
        const float slant = std::hypot(hip.x, hip.z) * kJointRange;
        if (standing && slant > 0.0f) cmds.push_back(Lift(leg, -kReachOut * (1.0f / std::cos(slant) - 1.0f)));
        cmds.push_back({leg, 'p', 1.0f, 0.0f, 0.0f});
      }
    }
    w.Pose(prefix + std::to_string(i), cmds);
  }
}

// A looping action through the eight planted poses named prefix + 0..7.
void PlantedSteps(Writer& w, const std::string& name, float speed, const std::string& prefix) {
  std::vector<std::string> poses;
  for (int i = 0; i < 8; ++i) poses.push_back(prefix + std::to_string(i));
  w.Action(name, speed, 1, -1, poses);
}

// A looping action through the four steps named prefix + 0..3.
void Steps(Writer& w, const std::string& name, float speed, const std::string& prefix) {
  w.Action(name, speed, 1, -1, {prefix + "0", prefix + "1", prefix + "2", prefix + "3"});
}

// Lets the legs go on every frame it ticks. Beside a gait it makes each gait step drive the legs
// for the one frame it falls on, after which the springs bring them back under the hips; held
// for a whole step instead, the pushing legs trail behind and fold the body down.
void LetGo(Writer& w) {
  const std::vector<Cmd> legs_free = {Leg(kFrontLeft, 0), Leg(kFrontRight, 0), Leg(kBackLeft, 0), Leg(kBackRight, 0)};
  w.Pose("LetGo0", legs_free);
  w.Pose("LetGo1", legs_free);
  w.Action("let_go", 48, 1, -1, {"LetGo0", "LetGo1"});
}

// Walking away from the stimulus for 5 s: turn on the spot until it is behind, steady a
// moment, then walk on, turning away from whichever side it is on. left and right name the
// four steps that yaw the dog to that side; one in front turns it to its left.
// free_legs lets the legs go every frame beside the steps (see LetGo); a puppy's pressing gait
// holds its legs through each step instead.
void WalkAway(Writer& w, const Tuning& tu, const std::string& left, const std::string& right, bool free_legs) {
  Steps(w, "away_spin_left", tu.walk_speed, left);
  Steps(w, "away_spin_right", tu.walk_speed, right);
  if (free_legs) {
    Steps(w, "away_spin_round", tu.walk_speed, left);
  } else {
    // Its whole walk side by side, a puppy's turn round from a viewer ahead is slight: as hard
    // as a turn to a side, it outweighed the turn away from a viewer ahead and to one side, and
    // took the puppy round toward the viewer first.
    TurnGait(w, "AwayRound", kRoundTurn * tu.turn, tu.lift, -1.0f);
    Steps(w, "away_spin_round", tu.walk_speed, "AwayRound");
  }
  w.Weighted("away_forward", "Back", "away_walk");
  w.Weighted("away_left", "Right", "away_spin_left");
  w.Weighted("away_right", "Left", "away_spin_right");
  w.Weighted("away_round", "Forward", "away_spin_round");
  auto with_legs = [free_legs](std::vector<std::string> steps) {
    if (free_legs) steps.insert(steps.begin(), "let_go");
    return steps;
  };
  if (!free_legs) {
    // All four side by side for the whole walk, so that they step in the same frames: the walk
    // takes over as the viewer comes round behind.
    w.Parallel("walk_away", {"away_forward", "away_left", "away_right", "away_round"}, 1, 5);
    return;
  }
  Writer::Node n;
  n.type = BehaviorKind::kParallel;
  n.condition = 2;
  n.keyword = "Back";
  n.children = with_legs({"away_left", "away_right", "away_round"});
  w.Behavior("turn_away", n);
  n.condition = 1;
  n.keyword.clear();
  n.value = 0.7f;
  n.children = with_legs({"away_left", "away_right"});
  w.Behavior("away_aim", n);
  n.value = -1;
  n.children = with_legs({"away_forward", "away_left", "away_right"});
  w.Behavior("away_steps", n);
  w.Sequence("leave", {"turn_away", "away_aim", "away_steps"});
  w.Parallel("walk_away", {"leave"}, 1, 5);
}

// Arrived, the dog marks time a moment: the paws its last strides left trailing under it come
// back under the hips, where rising from them at once would back it away from where it came,
// and where left as they are they splay until the body sinks to half its height. Then the legs
// are let go: a paw the last step left lifted would tip whatever the dog does next.
void Settle(Writer& w, const Tuning& tu, bool pressing) {
  if (pressing) {
    PuppyGait(w, "March", 0.0f, 0.0f, tu.lift, tu.press);
    Steps(w, "march", tu.walk_speed, "March");
    w.Parallel("settle", {"march"}, 1, 1.5f);
  } else {
    Gait(w, "March", 0.0f, 1.5f * tu.lift);
    Steps(w, "march", tu.walk_speed, "March");
    w.Parallel("settle", {"let_go", "march"}, 1, 1.5f);
  }
  w.Action("halt", 24, 0, 0, {"LetGo0", "LetGo1"});
}

// Gathering the feet: each diagonal pair in turn lifts clear of the floor and is set down
// again under the hips. A paw left gripping the floor where a stride, a sit or a trick put it
// keeps its leg splayed, and the body sinks between splayed legs; a lifted paw lets go of the
// floor and its leg swings back under the hip. Each pair is up for a sixth of a second, and
// the "Stand" after it lets its legs go. Rising from a sit or a lie, and arrived where it was
// called, the dog gathers its feet.
void Gather(Writer& w, const Tuning& tu) {
  const float lift = 1.5f * tu.lift;
  w.Pose("Gather0", {Leg(kFrontLeft, 0), Lift(kFrontLeft, lift), Leg(kBackRight, 0), Lift(kBackRight, lift)});
  w.Pose("Gather1", {Leg(kFrontRight, 0), Lift(kFrontRight, lift), Leg(kBackLeft, 0), Lift(kBackLeft, lift)});
  w.Action("gather", 6, 0, 0, {"Gather0", "Stand", "Gather1", "Stand"});
}

// The grown dog's approach: it turns on the spot until the call is ahead, walks toward it
// steering by side for a while, turns on the spot a moment toward it, and so on until it is
// close enough. Walking alone turns it too slowly to close on a call beside it: it circles
// round the call instead. A call straight behind weighs nothing on either side, so "Back"
// turns the dog a little to its right until one side takes over.
void AdultApproach(Writer& w, const Tuning& tu, bool pressing) {
  // Planted steps: walking ("Stride"), running ("Run"), veering while walking or running, and
  // turning on the spot ("PivotL" yaws the dog to its left, "PivotR" to its right; a call
  // straight behind turns it to its right, slowly, until a side takes over).
  const float lift = tu.plant_lift, turn = tu.plant_turn;
  // Walking away turns on the spot with the legs let go, as before ("SpinR" yaws the dog to
  // its right, "SpinL" to its left).
  TurnGait(w, "SpinR", 0.6f, tu.lift, 1.0f);
  TurnGait(w, "SpinL", 0.6f, tu.lift, -1.0f);
  PlantedGait(w, "Stride", tu.plant_reach, lift, 0.0f, tu.plant_stance);
  PlantedGait(w, "Run", tu.run_reach, lift, 0.0f, tu.plant_stance);
  PlantedGait(w, "PivotR", 0.0f, lift, turn);
  PlantedGait(w, "PivotL", 0.0f, lift, -turn);
  PlantedGait(w, "PivotB", 0.0f, lift, 0.5f * turn);
  // A puppy's veers lift its paws too: from a call mostly to one side, its stride's lift is
  // slight, and veering on paws left down it hardly turned.
  const float veer_lift = pressing ? lift : 0.0f;
  PlantedGait(w, "VeerR", 0.0f, veer_lift, turn);
  PlantedGait(w, "VeerL", 0.0f, veer_lift, -turn);
  PlantedSteps(w, "spin_left", tu.plant_speed, "PivotL");
  PlantedSteps(w, "spin_right", tu.plant_speed, "PivotR");
  PlantedSteps(w, "spin_back", tu.plant_speed, "PivotB");
  // The turn between strides ("aim") steps with actions of its own: an action keeps its place
  // in its poses from one run to the next, so turns that "aim" had stepped on came back to
  // "face_call" out of step with "spin_back", and blended steps out of step tangle the legs'
  // drives (a dog turning to a call beside it kicked its hind legs up and fell).
  PlantedSteps(w, "aim_left", tu.plant_speed, "PivotL");
  PlantedSteps(w, "aim_right", tu.plant_speed, "PivotR");
  PlantedSteps(w, "stride", tu.plant_speed, "Stride");
  PlantedSteps(w, "veer_left", tu.plant_speed, "VeerL");
  PlantedSteps(w, "veer_right", tu.plant_speed, "VeerR");
  PlantedSteps(w, "bound", tu.run_speed, "Run");
  PlantedSteps(w, "bound_left", tu.run_speed, "VeerL");
  PlantedSteps(w, "bound_right", tu.run_speed, "VeerR");
  w.Weighted("spin_toward_left", "Left", "spin_left");
  w.Weighted("spin_toward_right", "Right", "spin_right");
  w.Weighted("spin_from_back", "Back", "spin_back");
  w.Weighted("aim_toward_left", "Left", "aim_left");
  w.Weighted("aim_toward_right", "Right", "aim_right");
  w.Weighted("stride_on", "Forward", "stride");
  w.Weighted("veer_toward_left", "Left", "veer_left");
  w.Weighted("veer_toward_right", "Right", "veer_right");
  w.Weighted("bound_on", "Forward", "bound");
  w.Weighted("bound_toward_left", "Left", "bound_left");
  w.Weighted("bound_toward_right", "Right", "bound_right");
  // Ends once the call is more than a step ahead.
  w.Parallel("face_call", {"spin_toward_left", "spin_toward_right", "spin_from_back"}, 2, 0, "Forward");
  w.Parallel("close_in", {"stride_on", "veer_toward_left", "veer_toward_right"}, 1, 3.5f);
  w.Parallel("run_in", {"bound_on", "bound_toward_left", "bound_toward_right"}, 1, 3.5f);
  w.Parallel("aim", {"aim_toward_left", "aim_toward_right"}, 1, 0.7f);
  Writer::Node seek;
  seek.condition = 1;
  seek.value = -1;
  seek.children = {"face_call", "close_in", "aim"};
  w.Behavior("seek", seek);
  seek.children = {"face_call", "run_in", "aim"};
  w.Behavior("seek_fast", seek);
  w.Parallel("seek_near", {"seek"}, 2, 0, "Close_enough");
  w.Parallel("seek_near_fast", {"seek_fast", "wag_long"}, 2, 0, "Close_enough");
  // Arrived, it marks time on planted paws a moment, so that whatever comes next starts from
  // a dog standing still on its paws. (Getting ready for a trick marks time as before, with
  // the legs let go: see Settle.)
  PlantedGait(w, "Tread", 0.0f, lift, 0.0f);
  PlantedSteps(w, "tread", tu.plant_speed, "Tread");
  w.Parallel("tread_still", {"tread"}, 1, 1.0f);
  w.Sequence("reach", {"seek_near", "tread_still"});
  w.Sequence("reach_fast", {"seek_near_fast", "tread_still"});
  Settle(w, tu, pressing);
  if (pressing) {
    // Called while lying or sitting, a puppy first gathers its feet under it: from folded
    // legs its short strides carry it along at lying height, too slowly to arrive.
    w.Sequence("walk_to", {"gather", "reach", "gather", "halt"});
    w.Sequence("trot_to", {"gather", "reach_fast", "gather", "halt"});
  } else {
    w.Sequence("walk_to", {"reach", "gather", "halt"});
    w.Sequence("trot_to", {"reach_fast", "gather", "halt"});
  }
}
// One dog's behavior as it is being written: its age's traits and the names of its sounds.
struct DogContext {
  AgeLevel age;
  const AgeTraits& traits;
  const Tuning& tu;
  EyeDrives eyes;
  std::string bark, yip;
  const char* age_code;
  float sit_rise;   // degrees, see SitRise
  float tail_laid;  // how far down the tail is driven lying and asleep
  std::string Voice(const char* what) const { return std::string("Sounds\\Dog") + what + age_code + ".wav"; }
  bool Pressing() const { return traits.steps == StepKind::kPressing; }
};

DogContext ContextFor(Breed breed, AgeLevel age) {
  const AgeTraits& traits = TraitsOf(age);
  const std::string breed_code = FindBreed(breed)->sound_code;
  const char* age_code = FindAge(age)->sound_code;
  return {age,
          traits,
          traits.gait,
          EyeDrivesFor(breed, age),
          "Sounds\\" + breed_code + "Brk" + age_code + ".wav",
          "Sounds\\" + breed_code + "Yip" + age_code + ".wav",
          age_code,
          SitRise(breed, age, 0.0f),
          // A sweeping tail laid down as far as the others reaches the floor with its tip, and
          // what touches the floor takes part in how the trunk lies.
          LookOf(breed).tail == TailKind::kSweep ? 0.5f : 1.0f};
}

// The steps of the walk, the trot and the turns, and standing.
void WriteGaitPoses(Writer& w, const DogContext& c) {
  const Tuning& tu = c.tu;
  if (c.Pressing()) {
    PuppyGait(w, "Walk", tu.reach, tu.reach - tu.stride, tu.lift, tu.press);
    // A puppy trots with its walk's stride: the longer one (1.2) ran it past the flashlight's
    // spot behind it now and then after a while alone.
    PuppyGait(w, "Trot", tu.reach, tu.reach - tu.stride, tu.lift, tu.press);
    PuppyLayers(w, tu.reach, tu.reach - tu.stride, tu.lift, tu.press, tu.turn, kRoundTurn);
  } else {
    Gait(w, "Walk", tu.stride, tu.lift);
    Gait(w, "Trot", tu.stride * 1.2f, tu.lift);
  }
  TurnGait(w, "TurnL", tu.turn, tu.lift, 1.0f);
  TurnGait(w, "TurnR", tu.turn, tu.lift, -1.0f);
  w.Pose("Stand", {Leg(kFrontLeft, 0), Leg(kFrontRight, 0), Leg(kBackLeft, 0), Leg(kBackRight, 0)});
}

// The head's looks, the jaw, the wag and the ears.
void WriteHeadPoses(Writer& w) {
  w.Pose("HeadLevel", {{"Head", 'r', 0, 0, 0}});
  w.Pose("HeadUp", {{"Head", 'r', 0, 0, kHeadUp * 0.5f}});
  w.Pose("HeadHigh", {{"Head", 'r', 0, 0, kHeadUp * 0.9f}});
  w.Pose("HeadDown", {{"Head", 'r', 0, 0, -kHeadUp * 0.9f}});
  w.Pose("HeadLeft", {{"Head", 'r', 0, kHeadLeft * 0.8f, kHeadUp * 0.15f}});
  w.Pose("HeadRight", {{"Head", 'r', 0, -kHeadLeft * 0.8f, kHeadUp * 0.15f}});
  w.Pose("HeadTiltL", {{"Head", 'r', 0.5f, 0.2f, kHeadUp * 0.2f}});
  w.Pose("HeadTiltR", {{"Head", 'r', -0.5f, -0.2f, kHeadUp * 0.2f}});
  w.Pose("JawOpen", {{"Jaw", 'r', 0, 0, -kJawOpen * 0.7f}});
  w.Pose("JawWide", {{"Jaw", 'r', 0, 0, -kJawOpen * 1.0f}});
  w.Pose("JawShut", {{"Jaw", 'r', 0, 0, 0}});
  w.Pose("WagL", {{"Tail", 'r', 0, kTailSide * 0.9f, 0.4f}});
  w.Pose("WagR", {{"Tail", 'r', 0, -kTailSide * 0.9f, 0.4f}});
  w.Pose("TailDown", {{"Tail", 'r', 0, 0, kTailDown * 0.8f}});
  w.Pose("EarsUp", {{"LeftEar", 'r', kEarUp * 0.6f, 0, 0}, {"RightEar", 'r', -kEarUp * 0.6f, 0, 0}});
  w.Pose("EarsDown", {{"LeftEar", 'r', 0, 0, 0}, {"RightEar", 'r', 0, 0, 0}});
}

// Sitting, lying, sleeping, pushing up, leaping, stretching, scratching, begging and bowing.
void WriteBodyPoses(Writer& w, const DogContext& c) {
  // Poses that a looping action steps between carry the whole posture: stepping on releases
  // every part the last pose drove.
  auto with = [](std::vector<Cmd> base, const std::vector<Cmd>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  // Sitting, the trunk rises toward the head until the rear rests on the floor (the drive on
  // the chest tilts the target its spring rights it toward) and the front legs, turned back by
  // as much (by the age's share of it), stand straight down under the shoulders, pressed out a
  // little to carry them.
  const float rise = c.sit_rise / 60.0f;
  const float head = kHeadUp * (kSitHead - kSitHeadLevel * rise);
  const float back = c.traits.sit_legs_back * rise, press = c.traits.sit_press;
  auto sit_with = [&](float front_left, float front_right) {
    return std::vector<Cmd>{Leg(kBackLeft, kSitSwing), Lift(kBackLeft, kSitLift), Leg(kBackRight, kSitSwing),
                            Lift(kBackRight, kSitLift), Leg(kFrontLeft, -back), Leg(kFrontRight, -back),
                            Lift(kFrontLeft, front_left), Lift(kFrontRight, front_right),
                            // The tail lies back along the floor: raised against the risen trunk.
                            {"Tail", 'r', 0, 0, -kTailDown * kSitTail * rise},
                            {"Chest", 'r', 0, 0, kTrunkUp * std::fmin(kSitTrunk * rise, kSitTrunkMost)}};
  };
  const std::vector<Cmd> sit_legs = sit_with(-press, -press);
  w.Pose("Sit", with(sit_legs, {{"Head", 'r', 0, 0, head}}));
  // Each front paw in turn lifted and set down again under its shoulder: the paws that held the
  // floor while the trunk rose were left ahead of the shoulders. They are lifted as high as when
  // the dog gathers its feet standing.
  const float paw_lift = 1.5f * c.tu.lift;
  w.Pose("SitPawL", with(sit_with(paw_lift, -press), {{"Head", 'r', 0, 0, head}}));
  w.Pose("SitPawR", with(sit_with(-press, paw_lift), {{"Head", 'r', 0, 0, head}}));
  w.Pose("SitTilt", with(sit_legs, {{"Head", 'r', 0.5f, 0.2f, kHeadUp * 0.2f}}));
  w.Pose("SitLook", with(sit_legs, {{"Head", 'r', 0, kHeadLeft * 0.7f, kHeadUp * 0.1f}}));
  w.Pose("Crouch", {Lift(kFrontLeft, 1.0f), Lift(kFrontRight, 1.0f), Lift(kBackLeft, 1.0f), Lift(kBackRight, 1.0f),
                    Leg(kFrontLeft, 0.3f), Leg(kFrontRight, 0.3f), Leg(kBackLeft, -0.3f), Leg(kBackRight, -0.3f)});
  const std::vector<Cmd> lie_legs = {
      Leg(kFrontLeft, 1.0f, 0, 0.2f),  Lift(kFrontLeft, 1.0f), Leg(kFrontRight, 1.0f, 0, -0.2f), Lift(kFrontRight, 1.0f),
      Leg(kBackLeft, -1.3f, 0, 0.3f), Lift(kBackLeft, 1.0f),  Leg(kBackRight, -1.3f, 0, -0.3f), Lift(kBackRight, 1.0f)};
  // Lying, the tail lies down behind, as asleep.
  const Cmd lie_tail = {"Tail", 'r', 0, 0, kTailDown * c.tail_laid};
  w.Pose("Lie", with(lie_legs, {{"Head", 'r', 0, 0, kHeadUp * 0.1f}, lie_tail}));
  w.Pose("LieHeadDown", with(lie_legs, {{"Head", 'r', 0, 0, -kHeadUp * 0.5f}, lie_tail}));
  w.Pose("LieLook", with(lie_legs, {{"Head", 'r', 0, kHeadLeft * 0.7f, kHeadUp * 0.2f}, lie_tail}));
  // Asleep the eyes are shut; the waking dog's postures, steps, looks and wag open them again,
  // so whatever wakes it, it looks about with open eyes.
  const std::vector<Cmd> eyes_shut = Eyes(c.eyes, false);
  w.Pose("EyesShut", eyes_shut);
  // Asleep the head rests low, on the paws or the floor, and the tail lies down.
  w.Pose("Sleep", with(with(lie_legs, {{"Head", 'r', 0, 0, -kHeadUp * kSleepHead}, lie_tail}), eyes_shut));
  w.Pose("SleepHeadDown",
         with(with(lie_legs, {{"Head", 'r', 0, 0.15f, -kHeadUp * kSleepHead}, lie_tail}), eyes_shut));
  w.Pose("Push", {Lift(kFrontLeft, -1.0f), Lift(kFrontRight, -1.0f), Lift(kBackLeft, -1.0f), Lift(kBackRight, -1.0f),
                  Leg(kFrontLeft, 0.5f), Leg(kFrontRight, 0.5f), Leg(kBackLeft, -0.5f), Leg(kBackRight, -0.5f),
                  {"Head", 'r', 0, 0, kHeadUp * 0.6f}});
  // The jump's push: harder than the one that gets the dog up, so that all four paws clear the
  // floor with room to spare.
  w.Pose("Leap", {Lift(kFrontLeft, -kLeap), Lift(kFrontRight, -kLeap), Lift(kBackLeft, -kLeap), Lift(kBackRight, -kLeap),
                  Leg(kFrontLeft, 0.5f), Leg(kFrontRight, 0.5f), Leg(kBackLeft, -0.5f), Leg(kBackRight, -0.5f),
                  {"Head", 'r', 0, 0, kHeadUp * 0.6f}});
  w.Pose("Tuck", {Lift(kFrontLeft, 1.0f), Lift(kFrontRight, 1.0f), Lift(kBackLeft, 1.0f), Lift(kBackRight, 1.0f),
                  Leg(kFrontLeft, 0.8f), Leg(kFrontRight, 0.8f), Leg(kBackLeft, -0.8f), Leg(kBackRight, -0.8f)});
  w.Pose("Stretch", {Leg(kFrontLeft, 1.0f), Leg(kFrontRight, 1.0f), Lift(kFrontLeft, 0.6f), Lift(kFrontRight, 0.6f),
                     {"Head", 'r', 0, 0, kHeadUp * 0.3f}});
  w.Pose("Scratch1", {{"Head", 'r', 0, -0.6f, 0.1f}, Leg(kBackRight, 0.9f, 0, -0.5f), Lift(kBackRight, 1.0f),
                      Leg(kBackLeft, 0.3f), Lift(kBackLeft, kSitLift)});
  w.Pose("Scratch2", {{"Head", 'r', 0, -0.6f, 0.1f}, Leg(kBackRight, 0.5f, 0, -0.5f), Lift(kBackRight, 1.0f),
                      Leg(kBackLeft, 0.3f), Lift(kBackLeft, kSitLift)});
  // Begging, the dog sits on its rear with its trunk risen less than in the sit, its front
  // paws up and waving.
  std::vector<Cmd> beg = with(sit_legs, {{"Head", 'r', 0, 0, kHeadUp * 0.5f}});
  for (Cmd& cmd : beg) {
    if (cmd.part == "Chest") cmd.z *= kBegRise;
  }
  w.Pose("Beg", with(beg, {Leg(kFrontLeft, 1.0f), Lift(kFrontLeft, 1.0f), Leg(kFrontRight, 1.0f), Lift(kFrontRight, 1.0f)}));
  w.Pose("PawWaveL", with(beg, {Leg(kFrontLeft, 1.0f, 0, 0.3f), Lift(kFrontLeft, 1.0f), Leg(kFrontRight, 0.4f)}));
  w.Pose("PawWaveR", with(beg, {Leg(kFrontRight, 1.0f, 0, -0.3f), Lift(kFrontRight, 1.0f), Leg(kFrontLeft, 0.4f)}));
  w.Pose("Bow", {Leg(kFrontLeft, 0.9f), Leg(kFrontRight, 0.9f), Lift(kFrontLeft, 1.0f), Lift(kFrontRight, 1.0f),
                 {"Head", 'r', 0, 0, kHeadUp * 0.5f}});

  // The head's looks and the wag open the eyes; so does every pose of the legs (at the end).
  for (const char* pose : {"HeadLevel", "HeadUp", "HeadHigh", "HeadDown", "HeadLeft", "HeadRight", "HeadTiltL",
                           "HeadTiltR", "WagL", "WagR"}) {
    w.Extend(pose, Eyes(c.eyes, true));
  }
}

// The actions every dog has. A puppy's stand and sniff start from a clean posture: otherwise
// its walk's last pose holds the legs (two lifted high, two pressing) until something releases
// them.
void WriteActions(Writer& w, const DogContext& c) {
  const Tuning& tu = c.tu;
  w.Action("walk", tu.walk_speed, 1, -1, {"Walk0", "Walk1", "Walk2", "Walk3"});
  // Walking away, some ages take longer and higher steps than in their walk (see AgeTraits).
  if (c.traits.away_stride > 0.0f) {
    Gait(w, "AwayWalk", tu.stride * c.traits.away_stride, tu.lift * c.traits.away_lift);
    Steps(w, "away_walk", tu.walk_speed, "AwayWalk");
  } else {
    Steps(w, "away_walk", tu.walk_speed, "Walk");
  }
  w.Action("stand", 2, 0, 0, {"Stand", "HeadLevel"}, c.Pressing());
  w.Action("stand_still", 1, 1, 2.5f, {"Stand", "HeadLevel"}, c.Pressing());
  w.Action("look_around", 0.8f, 0, 0, {"Stand", "HeadLeft", "HeadLevel", "HeadRight", "HeadUp", "HeadLevel"});
  w.Action("look_up", 1.2f, 0, 0, {"HeadHigh", "HeadTiltL", "HeadHigh", "HeadTiltR", "HeadLevel"});
  w.Action("look_left", 2, 1, -1, {"HeadLeft"});
  w.Action("look_right", 2, 1, -1, {"HeadRight"});
  w.Action("look_high", 2, 1, -1, {"HeadHigh"});
  w.Action("wag", 7, 1, 2.5f, {"WagL", "WagR"});
  w.Action("wag_long", 7, 1, -1, {"WagL", "WagR"});
  w.Action("sit_drop", 2, 0, 0, {"Sit", "Sit"});
  // Twice round: set down once, a paw may still be left splayed by the trunk settling.
  w.Action("sit_paws", 8, 0, 0, {"SitPawL", "Sit", "SitPawR", "Sit", "SitPawL", "Sit", "SitPawR", "Sit"});
  w.Sequence("sit_down", {"sit_drop", "sit_paws"});
  w.Action("sit_hold", 1, 1, 3, {"Sit"});
  // The sit a trainer asks for (see AgeTraits).
  const char* trick_sit = c.traits.trick_sit;
  w.Action("sit_command_drop", 2, 0, 0, {trick_sit, trick_sit});
  w.Sequence("sit_on_command", {"sit_command_drop", "sit_paws"});
  w.Action("sit_stay", 1, 1, 3, {trick_sit});
  w.Action("sit_long", 0.5f, 1, 6, {"Sit", "Sit", "SitTilt", "Sit", "SitLook", "Sit"});
  w.Action("lie_down", 1.2f, 0, 0, {"Crouch", "Lie", "Lie"});
  w.Action("lie_hold", 1, 1, 4, {"Lie"});
  w.Action("lie_long", 0.4f, 1, 8, {"Lie", "LieHeadDown", "Lie", "LieLook"});
  w.Action("close_eyes", 8, 0, 0, {"EyesShut"});
  w.Action("sleep", 0.3f, 1, -1, {"Sleep", "SleepHeadDown"});
  w.Action("push_up", 2, 0, 0, {"Push", "Stand", "HeadLevel"});
  Gather(w, tu);
  w.Sequence("stand_up", {"push_up", "gather"});
  w.Action("crouch", 3, 0, 0, {"Crouch", "Crouch"});
  w.Action("spring", 12, 0, 0, {"Leap", "Leap", "Tuck", "Tuck", "Tuck"});
  // Every trick begins from a known posture: whatever the idle life left driven (a sit, a
  // lie, a step, a yawn's stretch) is let go, and the dog stands on straight legs.
  w.Action("ready", 4, 0, 0, {"Stand", "Stand"}, true);
  w.Action("land", 3, 0, 0, {"Stand", "Stand"});
  w.Action("speak", 4, 0, 0, {"HeadUp", "JawOpen"});
  w.Action("speak_end", 4, 0, 0, {"JawOpen", "JawShut", "HeadLevel"});
  w.Action("stretch_yawn", 1.2f, 0, 0, {"Stretch", "JawWide", "JawWide", "JawShut", "Stand", "HeadLevel"});
  w.Action("scratch", 8, 1, 2.5f, {"Scratch1", "Scratch2"});
  w.Action("scratch_end", 2, 0, 0, {"Stand", "HeadLevel"});
  w.Action("sniff", 1.5f, 0, 0, {"HeadDown", "HeadDown", "HeadDown", "HeadLevel"}, c.Pressing());
  w.Action("dance", 3, 1, 3, {"Beg", "PawWaveL", "Beg", "PawWaveR"});
  w.Action("bow_down", 2, 0, 0, {"Bow", "Bow", "Stand"});
  w.Action("nose", 3, 0, 0, {"HeadDown", "HeadLevel", "HeadDown", "HeadLevel"});
  w.Action("jump_back", 6, 0, 0, {"Crouch", "EarsUp", "Push", "Stand", "EarsDown"});
  // A stretch, a bow or a start leaves the paws where they went: the dog gathers its feet after.
  w.Sequence("yawn", {"stretch_yawn", "gather"});
  w.Sequence("bow", {"bow_down", "gather"});
  w.Sequence("startle", {"jump_back", "gather"});
  w.Action("flail", 4, 1, 1.5f, {"Tuck", "Push"});
}

// The approach's own steps of the pressing and the rested gaits. A puppy's are one action under
// each keyword, ticked only together: they step on the same frames, so none releases the legs
// between another's steps.
  // A teen's approach has steps of its own, each ticked once a frame by its parallel alone, so
  // that the walk and the turns step in the same frames from the first: a turn that steps a
  // frame apart releases the legs the walk has just posed, and one ticked from two places
  // steps twice as often, on whichever tick comes first (with weight 0, its legs go slack).
  // Every step is followed by a rest on straight legs at twice the pace, the rhythm the stray
  // releases used to give the walk.
void WriteOwnSteps(Writer& w, const DogContext& c) {
  const Tuning& tu = c.tu;
  // A teen's turn round for a call behind is slight, as a grown dog's: it only has to choose a
  // side for a call straight behind. Turning round as hard as to a side, it outweighed the turn
  // toward a call behind and to one side and took the dog the long way round (a call at 110
  // degrees on its left took it 250 degrees round to its right, and most of 15 s). A puppy's
  // is as slight (see PuppyLayers and below).
  if (c.traits.steps == StepKind::kRested) TurnGait(w, "Round", kRoundTurn * tu.turn, tu.lift, 1.0f);
  if (c.traits.steps == StepKind::kPressing) {
    // The lift and press whole, the sweeps weighted (see PuppyLayers). The round turn for a
    // call behind is slight: whole, it cancelled the turn toward a call a little behind one
    // side ("Back" is whole from a unit behind the chest), and the puppy milled about on the
    // spot; it only has to choose a side for a call straight behind.
    Steps(w, "pup_walk_steps", tu.walk_speed, "PupStep");
    Steps(w, "pup_walk", tu.walk_speed, "PupSweep");
    Steps(w, "pup_walk_left", tu.walk_speed, "PupTurnR");
    Steps(w, "pup_walk_right", tu.walk_speed, "PupTurnL");
    Steps(w, "pup_walk_round", tu.walk_speed, "PupRound");
    Steps(w, "pup_trot_steps", tu.trot_speed, "PupStep");
    Steps(w, "pup_trot", tu.trot_speed, "PupSweep");
    Steps(w, "pup_trot_left", tu.trot_speed, "PupTurnR");
    Steps(w, "pup_trot_right", tu.trot_speed, "PupTurnL");
    Steps(w, "pup_trot_round", tu.trot_speed, "PupRound");
  } else if (c.traits.steps == StepKind::kRested) {
    auto rested = [&w](const std::string& name, float speed, const std::string& gait) {
      std::vector<std::string> poses;
      for (int i = 0; i < 4; ++i) poses.insert(poses.end(), {gait + std::to_string(i), "Stand"});
      w.Action(name, 2.0f * speed, 1, -1, poses);
    };
    rested("walk_on", tu.walk_speed, "Walk");
    rested("walk_on_left", tu.walk_speed, "TurnL");
    rested("walk_on_right", tu.walk_speed, "TurnR");
    rested("walk_round", tu.walk_speed, "Round");
    rested("trot_on", tu.trot_speed, "Trot");
    rested("trot_on_left", tu.trot_speed, "TurnL");
    rested("trot_on_right", tu.trot_speed, "TurnR");
    rested("trot_round", tu.trot_speed, "Round");
  }
}

// The approach of the pressing and the rested gaits, whose own steps run side by side.
void SideBySideApproach(Writer& w, const DogContext& c) {
  const bool pup = c.Pressing();
  const Tuning& tu = c.tu;
  // Toward the stimulus in context: the walk under "Forward", the turns under "Left" and
  // "Right", and under "Back" (a call straight behind weighs nothing on either side) a turn
  // round; each keyword drives the puppy's or the teen's own steps, all in step.
  auto steps = [pup](const char* puppy, const char* teen) { return std::string(pup ? puppy : teen); };
  w.Weighted("go_forward", "Forward", steps("pup_walk", "walk_on"));
  w.Weighted("go_left", "Left", steps("pup_walk_left", "walk_on_right"));
  w.Weighted("go_right", "Right", steps("pup_walk_right", "walk_on_left"));
  w.Weighted("go_round", "Back", steps("pup_walk_round", "walk_round"));
  w.Weighted("run_forward", "Forward", steps("pup_trot", "trot_on"));
  w.Weighted("run_left", "Left", steps("pup_trot_left", "trot_on_right"));
  w.Weighted("run_right", "Right", steps("pup_trot_right", "trot_on_left"));
  w.Weighted("run_round", "Back", steps("pup_trot_round", "trot_round"));
  std::vector<std::string> walk = {"go_forward", "go_left", "go_right", "go_round"};
  std::vector<std::string> trot = {"run_forward", "run_left", "run_right", "run_round", "wag_long"};
  if (pup) {
    walk.insert(walk.begin(), "pup_walk_steps");
    trot.insert(trot.begin(), "pup_trot_steps");
  }
  w.Parallel("walk_near", walk, 2, 0, "Close_enough");
  w.Parallel("trot_near", trot, 2, 0, "Close_enough");
  Settle(w, tu, pup);
  if (pup) {
    // Called while lying or sitting, a puppy first gathers its feet under it: its pressing steps
    // started from folded legs carry it along at lying height, too slowly to arrive.
    w.Sequence("walk_to", {"gather", "walk_near", "settle", "gather", "halt"});
    w.Sequence("trot_to", {"gather", "trot_near", "settle", "gather", "halt"});
  } else {
    w.Sequence("walk_to", {"walk_near", "settle", "gather", "halt"});
    w.Sequence("trot_to", {"trot_near", "settle", "gather", "halt"});
  }
}

// Looking toward a stimulus, the approaches to a call or a ball, walking away, watching.
void WriteApproach(Writer& w, const DogContext& c) {
  const Tuning& tu = c.tu;
  w.Weighted("look_toward_left", "Left", "look_left");
  w.Weighted("look_toward_right", "Right", "look_right");
  w.Weighted("look_toward_up", "Above", "look_high");
  LetGo(w);
  if (c.traits.steps == StepKind::kPhased || tu.plant_reach > 0.0f) {
    AdultApproach(w, tu, c.Pressing());
  } else {
    SideBySideApproach(w, c);
  }
  {
    // Come heads for the viewer, whose place is in the air where "Close_enough" is never
    // reached, so it ends by time; arrived at a point on the floor, the dog stands by until
    // then. The time is longer than the 15 s a dog may take from 8 units behind: ended at
    // 14 s, a dog that had first to turn round was stopped just short.
    Writer::Node n;
    n.type = BehaviorKind::kSequence;
    n.condition = 1;
    n.value = kComeTime;
    n.children = {"walk_to", "stand_still"};
    w.Behavior("come_to_viewer", n);
    n.children = {"trot_to", "stand_still"};
    n.value = 12;
    w.Behavior("chase", n);
  }
  // The "TurnR" steps yaw a dog to its left (see TurnGait).
  if (c.traits.steps == StepKind::kPhased) {
    WalkAway(w, tu, "SpinL", "SpinR", true);
  } else {
    WalkAway(w, tu, "TurnR", "TurnL", !c.Pressing());
  }
  w.Parallel("watch", {"look_toward_left", "look_toward_right", "look_toward_up", "wag"}, 1, 3);
}

// Sounds, the praise request and the keywords that run beside everything.
void WriteSounds(Writer& w, const DogContext& c) {
  w.Sound("bark", c.bark);
  w.Sound("yip", c.yip);
  w.Sound("whine", c.Voice("Whin"));
  w.Sound("yawn_sound", c.Voice("Yawn"));
  w.Sound("sniff_sound", c.Voice("Snif"));
  w.Sound("yelp", c.Voice("Yelp"));
  w.Sound("howl", c.Voice("Howl"));
  w.Keyword("praise_me", "Active_PR", false);
  w.Keyword("blinking", "Blink", true);
  w.Keyword("upright_check", "Test_up-right", true);
}

void WriteIdle(Writer& w) {
  // Idle repertoire, chosen by chance; the weights are how often each shows.
  w.Sequence("idle_sit", {"sit_down", "sit_long", "stand_up"});
  w.Sequence("idle_scratch", {"scratch", "scratch_end", "gather"});
  w.Sequence("idle_sniff", {"sniff_sound", "sniff"});
  w.Sequence("idle_yawn", {"yawn_sound", "yawn"});
  w.Sequence("idle_lie", {"lie_down", "lie_long", "stand_up"});
  w.Parallel("idle_wander_steps", {"walk"}, 1, 3);
  w.Sequence("idle_wander", {"idle_wander_steps", "gather", "stand"});
  w.Parallel("idle_wag", {"wag", "look_up"});
  {
    // Weights by repetition: a child listed twice is chosen twice as often.
    Writer::Node n;
    n.type = BehaviorKind::kRandom;
    n.children = {"look_around", "look_around", "look_around", "idle_sit", "idle_sit", "idle_scratch",
                  "idle_sniff", "idle_sniff", "idle_wag", "idle_wag", "idle_yawn", "idle_lie",
                  "idle_wander", "idle_wander", "stand_still", "stand_still"};
    w.Behavior("idle", n);
  }
}

// The children of a trick's node, from its row.
std::vector<std::string> TrickSteps(const TrickRow& t, AgeLevel age) {
  const char* text = age == AgeLevel::kPuppy && t.puppy_steps ? t.puppy_steps : t.steps;
  std::vector<std::string> steps;
  std::string word;
  for (const char* p = text;; ++p) {
    if (*p == ' ' || *p == '\0') {
      if (!word.empty()) steps.push_back(word);
      word.clear();
      if (*p == '\0') return steps;
    } else {
      word += *p;
    }
  }
}

// The tricks of the dog's age, each raising the praise request when it succeeds, and a whine
// and a puzzled look for each trick beyond its age.
void WriteTricks(Writer& w, const DogContext& c, std::vector<std::string>* reactions) {
  // Before a trick the dog stands and marks time a moment on the spot, so that paws left
  // splayed or trailing by whatever it was doing come back under the hips.
  if (c.Pressing()) {
    w.Parallel("steady", {"march"}, 1, kSteady);
  } else {
    w.Parallel("steady", {"let_go", "march"}, 1, kSteady);
  }
  w.Sequence("get_ready", {"ready", "steady", "halt"});
  // Come asks for praise 7 s on its way, within the 10 s the trainer remembers the command,
  // while the walk goes on undisturbed: beside it a pose that drives nothing counts the time.
  w.Pose("Nothing", {});
  w.Action("count_seven", 1, 1, 7, {"Nothing"});
  w.Sequence("come_praise", {"count_seven", "praise_me"});
  w.Parallel("come_walk", {"come_praise", "come_to_viewer"});
  for (const TrickRow& t : kTrickTable) {
    if (!KnowsTrick(c.age, t.stimulus)) continue;
    Writer::Node n;
    n.stimulus = t.stimulus;
    n.children = TrickSteps(t, c.age);
    w.Behavior(t.behavior, n);
    reactions->push_back(t.behavior);
  }
  w.Parallel("puzzled_look", {"look_up"});
  int beyond_puppy = 0;  // the puzzled answers are numbered among the tricks beyond a puppy
  for (const TrickRow& t : kTrickTable) {
    if (t.first_age == AgeLevel::kPuppy) continue;
    const std::string name = "puzzled_" + std::to_string(beyond_puppy++);
    if (KnowsTrick(c.age, t.stimulus)) continue;
    w.Sequence(name, {"whine", "puzzled_look"}, t.stimulus);
    reactions->push_back(name);
  }
}

// Moods and the world.
// The reactions before `attentive` (the commands, the praise and a fall) hold the dog's
// attention.
void WriteMoods(Writer& w, const DogContext& c, std::vector<std::string>* reactions, int* attentive) {
  w.Parallel("happy_wag", {"wag", "bow"});
  w.Sequence("praised", {"yelp", "happy_wag"}, "PR");
  // A puppy gathers its feet first, as for a call (see SideBySideApproach).
  if (c.Pressing()) {
    w.Sequence("go_away", {"whine", "gather", "walk_away", "gather", "stand"}, "GoAway");
  } else {
    w.Sequence("go_away", {"whine", "walk_away", "gather", "stand"}, "GoAway");
  }
  // Some ages get ready first (see AgeTraits).
  if (c.traits.ready_to_sleep) {
    w.Sequence("sleep_mood", {"yawn_sound", "get_ready", "lie_down", "close_eyes", "sleep"}, "Sleep");
  } else {
    w.Sequence("sleep_mood", {"yawn_sound", "lie_down", "close_eyes", "sleep"}, "Sleep");
  }
  w.Sequence("wake", {"stand_up", "yawn_sound", "yawn", "wag"}, "Awake");
  w.Sequence("play_ball", {"bark", "chase", "nose"}, "PlayBall");
  w.Sequence("ball_move", {"chase", "nose"}, "BallMove");
  w.Sequence("ball_thrown", {"yip", "chase", "nose"}, "BallThrown");
  w.Sequence("cats_head", {"trot_to", "sniff"}, "CatsHead");
  w.Sequence("bone", {"watch", "come_to_viewer", "wag"}, "BoneCursor");
  w.Sequence("mouse_move", {"watch"}, "MouseMove");
  w.Sequence("mouse_down", {"watch", "yip"}, "MouseDown");
  w.Sequence("welcome", {"bark", "happy_wag", "yip", "wag"}, "Welcome");
  w.Sequence("car_pass", {"watch", "look_up"}, "CarPass");
  w.Sequence("jet_pass", {"look_up", "howl", "look_around"}, "JetPass");
  // A dog that knows the dance trick dances to the waltz.
  if (KnowsTrick(c.age, "TrainDance")) {
    w.Sequence("waltz", {"dance", "bow", "dance"}, "Waltz");
  } else {
    w.Sequence("waltz", {"look_up", "wag"}, "Waltz");
  }
  w.Sequence("balloon_pop", {"yelp", "startle", "look_around"}, "BalloonPop");
  w.Sequence("get_up", {"flail", "stand_up"}, "UpRight");
  // The trainer's praise and a fall break into a command, and the flashlight's spot is a call
  // like the commands; what comes after waits for them.
  reactions->insert(reactions->end(), {"praised", "get_up", "cats_head"});
  *attentive = static_cast<int>(reactions->size());
  reactions->insert(reactions->end(), {"go_away", "sleep_mood", "wake", "play_ball", "ball_move", "ball_thrown",
                                       "bone", "mouse_move", "mouse_down", "welcome", "car_pass", "jet_pass",
                                       "waltz", "balloon_pop"});
}

}  // namespace

std::string BuildBehavior(Breed breed, AgeLevel age) {
  const DogContext c = ContextFor(breed, age);
  Writer w;
  WriteGaitPoses(w, c);
  WriteHeadPoses(w);
  WriteBodyPoses(w, c);
  WriteActions(w, c);
  WriteOwnSteps(w, c);
  WriteApproach(w, c);
  WriteSounds(w, c);
  WriteIdle(w);
  std::vector<std::string> reactions;
  WriteTricks(w, c, &reactions);
  int attentive = 0;
  WriteMoods(w, c, &reactions, &attentive);

  // A heard command is carried out: only a newer command, the trainer's praise or a fall breaks
  // it off; idle moods, play and the world's calls wait until it is done.
  Writer::Node mind;
  mind.type = BehaviorKind::kStimulus;
  mind.condition = Behavior::kAttentive;
  mind.value = static_cast<float>(attentive);
  mind.children.push_back("idle");
  for (const std::string& r : reactions) mind.children.push_back(r);
  w.Behavior("mind", mind);
  // Blinking and the upright check run every step beside whatever the dog is doing.
  w.Parallel("root", {"blinking", "upright_check", "mind"});
  // Every posture and step of the legs opens the eyes, so a dog that gets up or walks off from
  // its sleep has them open; only the sleep poses keep them shut, and the frame-by-frame leg
  // release leaves them alone (driven every frame, the eased eyes lag the head).
  w.ExtendLegPoses(Eyes(c.eyes, true), "Eyelid", "LetGo");
  // Every other posture and step levels the trunk again: a sit broken off, or one whose last
  // pose is left driven when its action ends, would otherwise leave it risen (a zero drive is
  // not passed on, so "level" is a very small one).
  w.ExtendLegPoses({{"Chest", 'r', 0, 0, kTrunkUp * kTrunkLevel}}, "Chest ", "LetGo");
  return w.Text();
}

}  // namespace tovik::doggen
