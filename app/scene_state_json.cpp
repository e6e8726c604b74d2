// SceneStateJson: the program's state for the scenario runner's state command, as one object.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/scenario_scene_commands.h"
#include "behavior/behavior.h"
#include "behavior/keyword_evaluator.h"
#include "body/limb.h"
#include "dog/balloon_toy.h"
#include "dog/beach_ball_toy.h"
#include "dog/dog.h"
#include "dog/football_toy.h"
#include "dog/program_state.h"
#include "dog/scene.h"

namespace tovik {
namespace {

// A tree deeper than this is not followed further (behavior files are a few levels deep).
constexpr int kMaxPathDepth = 64;

class JsonWriter {
 public:
  std::string Take() { return std::move(text_); }

  void Key(const char* name) {
    Separate();
    Quoted(name);
    text_ += ':';
    after_key_ = true;
  }
  void Open(char c) {
    Separate();
    text_ += c;
    first_ = true;
  }
  void Close(char c) {
    text_ += c;
    first_ = false;
  }
  void Number(double v) {
    Separate();
    if (!std::isfinite(v)) {
      text_ += "null";
      return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    text_ += buf;
  }
  void Int(long long v) {
    Separate();
    text_ += std::to_string(v);
  }
  void Bool(bool v) {
    Separate();
    text_ += v ? "true" : "false";
  }
  void Null() {
    Separate();
    text_ += "null";
  }
  void String(std::string_view s) {
    Separate();
    Quoted(s);
  }
  void Quoted(std::string_view s) {
    text_ += '"';
    for (unsigned char c : s) {
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += static_cast<char>(c);
      } else if (c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        text_ += buf;
      } else {
        text_ += static_cast<char>(c);
      }
    }
    text_ += '"';
  }
  void Vector(const Vec3& v) {
    Open('[');
    Number(v.x);
    Number(v.y);
    Number(v.z);
    Close(']');
  }
  void Quaternion(const Quat& q) {
    Open('[');
    Number(q.x);
    Number(q.y);
    Number(q.z);
    Number(q.w);
    Close(']');
  }

 private:
  // A comma before every value but the first of its container; none right after a key.
  void Separate() {
    if (after_key_) {
      after_key_ = false;
      return;
    }
    if (!first_ && !text_.empty()) text_ += ',';
    first_ = false;
  }

  std::string text_;
  bool first_ = true;
  bool after_key_ = false;
};

void WriteParts(JsonWriter& j, const SoftAnimal& creature) {
  j.Key("parts");
  j.Open('[');
  for (int i = 0; i < creature.PartCount(); ++i) {
    const Limb& p = *creature.Part(i);
    j.Open('{');
    j.Key("name");
    j.String(p.Name());
    j.Key("class");
    j.String(p.ClassName());
    j.Key("position");
    j.Vector(p.Pose().p);
    j.Key("orientation");
    j.Quaternion(p.Pose().q);
    j.Key("velocity");
    j.Vector(p.Velocity());
    j.Key("angular_velocity");
    j.Vector(p.AngularVelocity());
    j.Key("radii");
    j.Vector(p.GetRadii());
    j.Key("lowest");
    j.Number(p.LowestPoint().y);
    j.Key("hidden");
    j.Bool(p.IsHiddenThisFrame());
    const Rect b = p.GetBounds();
    j.Key("bounds");
    j.Open('[');
    j.Int(b.left);
    j.Int(b.top);
    j.Int(b.right);
    j.Int(b.bottom);
    j.Close(']');
    j.Close('}');
  }
  j.Close(']');
}

const char* ToyKind(const SoftAnimal& toy) {
  if (dynamic_cast<const FootballToy*>(&toy)) return "football";
  if (dynamic_cast<const BeachBallToy*>(&toy)) return "beach ball";
  if (dynamic_cast<const BalloonToy*>(&toy)) return "balloon";
  return "toy";
}

// Root to leaf along the children running now; shared subtrees can make a path revisit a
// node, so the walk is bounded.
void WriteBehaviorPath(JsonWriter& j, const Dog* dog) {
  j.Open('[');
  const BehaviorNode* node = dog ? dog->BehaviorRoot() : nullptr;
  for (int depth = 0; node && depth < kMaxPathDepth; ++depth) {
    j.String(node->GetName());
    const auto* b = dynamic_cast<const Behavior*>(node);
    if (!b) break;
    const auto& children = b->GetChildren();
    // All children of a parallel node run; the last is where behaviors put the main activity
    // beside the small ones (blinking, keeping upright).
    const int current =
        b->GetKind() == BehaviorKind::kParallel ? static_cast<int>(children.size()) - 1 : b->GetCurrent();
    node = current >= 0 && current < static_cast<int>(children.size()) ? children[current] : nullptr;
  }
  j.Close(']');
}

}  // namespace

std::string SceneStateJson(const DogApp& app) {
  const ProgramState& s = GetProgramState();
  Scene& scene = GetScene();
  const uint64_t step = app.GetStepCount();
  SceneRecord& record = GetSceneRecord();
  record.DropBefore(step > 0 ? step - 1 : 0);
  JsonWriter j;
  j.Open('{');
  j.Key("step");
  j.Int(static_cast<long long>(step));
  j.Key("breed");
  j.Int(Number(s.breed));
  j.Key("age");
  j.Int(Number(s.age_level));
  j.Key("scene");
  j.Int(Number(scene.Kind()));
  j.Key("panel_mode");
  j.Int(s.panel_mode);
  j.Key("gadget");
  j.Int(s.gadget);
  j.Key("cursor");
  j.Int(app.GetShownCursor());
  j.Key("held");
  j.Bool(scene.Held() != nullptr);
  j.Key("camera");
  if (const Camera* camera = scene.GetCamera()) {
    const SceneCamera& sc = scene.GetSceneCamera();
    j.Open('{');
    j.Key("position");
    j.Vector(camera->Pose().p);
    j.Key("orientation");
    j.Quaternion(camera->Pose().q);
    j.Key("focal");
    j.Number(camera->Focal());
    j.Key("auto");
    j.Bool(sc.IsAuto() != 0);
    j.Key("shot_seconds");
    j.Number(sc.Director().since_shot);
    j.Key("look");
    j.Vector(sc.Director().Look());
    j.Key("distance");
    j.Number(sc.Director().distance.GetValue());
    j.Close('}');
  } else {
    j.Null();
  }
  j.Key("dog");
  if (const Dog* dog = app.GetDog()) {
    j.Open('{');
    WriteParts(j, *dog);
    j.Close('}');
  } else {
    j.Null();
  }
  j.Key("toys");
  j.Open('[');
  for (const auto& toy : app.GetToys()) {
    j.Open('{');
    j.Key("kind");
    j.String(ToyKind(*toy));
    WriteParts(j, *toy);
    j.Close('}');
  }
  j.Close(']');
  j.Key("stimuli");
  j.Open('[');
  for (const auto& p : record.stimuli) {
    j.Open('{');
    j.Key("name");
    j.String(p.name);
    j.Key("position");
    j.Vector(p.position);
    j.Key("step");
    j.Int(static_cast<long long>(p.step));
    j.Close('}');
  }
  j.Close(']');
  j.Key("praise_request");
  j.Bool(KeywordEvaluator::Get().PraiseRequested());
  j.Key("sounds");
  j.Open('[');
  for (const auto& p : record.sounds) {
    j.Open('{');
    j.Key("name");
    j.String(p.name);
    j.Key("priority");
    j.Int(p.priority);
    j.Key("step");
    j.Int(static_cast<long long>(p.step));
    j.Close('}');
  }
  j.Close(']');
  j.Key("behavior_path");
  WriteBehaviorPath(j, app.GetDog());
  j.Close('}');
  return j.Take();
}

}  // namespace tovik
