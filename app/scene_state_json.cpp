// SceneStateJson: the program's state for the scenario runner's state command, as one object.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/scenario_scene_commands.h"
#include "app/scenario_ui_commands.h"
#include "app/settings_file.h"
#include "app/settings_values.h"
#include "behavior/behavior.h"
#include "behavior/keyword_evaluator.h"
#include "body/limb.h"
#include "dog/balloon_toy.h"
#include "dog/beach_ball_toy.h"
#include "dog/dog.h"
#include "dog/event_scheduler.h"
#include "dog/floor_marker.h"
#include "dog/football_toy.h"
#include "dog/program_state.h"
#include "dog/scene.h"
#include "dog/trainer.h"
#include "platform/calendar_clock.h"

namespace tovik {
namespace {

// A tree deeper than this is not followed further (behavior files are a few levels deep).
constexpr int kMaxPathDepth = 64;

// Builds JSON text by appending, with commas placed by two flags instead of a stack of containers.
// Key, Open and the value methods call Separate first, which decides whether a comma is due;
// Quoted does not, so Key and String can use it after their own call. Nothing checks the nesting:
// the caller must pair Open with Close and give each key exactly one value.
class JsonWriter {
 public:
  // Moves the text out, so call it once, after the last Close.
  std::string Take() { return std::move(text_); }

  void Key(const char* name) {
    Separate();
    Quoted(name);
    text_ += ':';
    // Tells the value that follows to go straight after the colon, without a comma.
    after_key_ = true;
  }
  void Open(char c) {
    Separate();
    text_ += c;
    // Set after Separate has dealt with the container's own comma, so that the first value inside
    // gets none.
    first_ = true;
  }
  void Close(char c) {
    text_ += c;
    // The closed container was itself a value of its parent, so whatever follows needs a comma,
    // even after an empty one: Open, Open, Close, Int(1), Close gives [[],1].
    first_ = false;
  }
  void Number(double v) {
    Separate();
    // JSON has no NaN or infinity. Null takes the value's place, which keeps a three-number vector
    // at three entries.
    if (!std::isfinite(v)) {
      text_ += "null";
      return;
    }
    char buf[32];
    // Nine significant digits are enough to get the same 32-bit float back: 0.1f is written as
    // 0.100000001.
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
    // Read as unsigned, so UTF-8 bytes of 0x80 and up are copied as they are and not taken for
    // control characters.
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
  // The order is x, y, z, w, with the scalar part last.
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
  // True while the innermost open container has no value yet. One flag will do, since closing a
  // container means that its parent has at least one.
  bool first_ = true;
  // True between a key and its value.
  bool after_key_ = false;
};

// Adds a "parts" field to an object the caller has already opened; the dog and the toys share it.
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
    // Just the height (y) of the lowest point, not the whole point.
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
  // The first cast that succeeds names the toy, so a class derived from one of these would need
  // its test ahead of its base. Other creatures are plain "toy".
  if (dynamic_cast<const FootballToy*>(&toy)) return "football";
  if (dynamic_cast<const BeachBallToy*>(&toy)) return "beach ball";
  if (dynamic_cast<const BalloonToy*>(&toy)) return "balloon";
  return "toy";
}

// Root to leaf along the children running now; shared subtrees can make a path revisit a
// node, so the walk is bounded.
void WriteBehaviorPath(JsonWriter& j, const Dog* dog) {
  j.Open('[');
  // Without a dog the path is an empty array, not null.
  const BehaviorNode* node = dog ? dog->BehaviorRoot() : nullptr;
  for (int depth = 0; node && depth < kMaxPathDepth; ++depth) {
    j.String(node->GetName());
    const auto* b = dynamic_cast<const Behavior*>(node);
    // A node that is not a Behavior has no children to follow; its name, already written, ends the
    // path.
    if (!b) break;
    const auto& children = b->GetChildren();
    // All children of a parallel node run; the last is where behaviors put the main activity
    // beside the small ones (blinking, keeping upright).
    const int current =
        b->GetKind() == BehaviorKind::kParallel ? static_cast<int>(children.size()) - 1 : b->GetCurrent();
    // An index out of range ends the walk. That covers a parallel node without children, where
    // size - 1 gives -1.
    node = current >= 0 && current < static_cast<int>(children.size()) ? children[current] : nullptr;
  }
  j.Close(']');
}

// An empty text as null.
void TextOrNull(JsonWriter& j, const std::string& text) {
  if (text.empty())
    j.Null();
  else
    j.String(text);
}

// Counted days, the three dates, the last growth check and what it set, today's marked tricks
// and the three breeds' certificates.
void WriteGrowth(JsonWriter& j, const DogApp& app) {
  const ProgramState& s = GetProgramState();
  const EventScheduler& e = GetEventScheduler();
  j.Key("growth");
  j.Open('{');
  j.Key("day");
  j.Int(s.day);
  j.Key("begin");
  j.String(FormatDateTime(s.start_date));
  j.Key("last");
  j.String(FormatDateTime(s.last_training_date));
  j.Key("today");
  j.String(FormatDateTime(s.today));
  j.Key("result");
  j.Int(s.growth_result);
  j.Key("age_advanced");
  j.Bool(s.age_advanced != 0);
  j.Key("birthday_pending");
  j.Bool(s.birthday_pending != 0);
  j.Key("day_counted");
  j.Bool(e.LevelDone() != 0);
  j.Key("fanfare");
  TextOrNull(j, e.LastFanfare());
  j.Key("marked");
  j.Open('[');
  // Three marks belong to an age level, and the clamp keeps the index inside the nine. Level 2
  // gives (2 - 1) * 3 = 3, so marks 3, 4 and 5 are written; a level below 1 reads the first three
  // and one above 3 the last three.
  const int first = (std::clamp(Number(s.age_level), 1, 3) - 1) * 3;
  for (int i = first; i < first + 3; ++i) j.Bool(e.Marked()[static_cast<size_t>(i)] != 0);
  j.Close(']');
  j.Key("certificate");
  j.Open('[');
  for (int b = 0; b < 3; ++b) j.Int(app.GetCertificateState(b));
  j.Close(']');
  j.Close('}');
}

// The last ambient sound or song (null before the first) and the ballroom's waltz flag.
void WriteAmbient(JsonWriter& j) {
  const EventScheduler& e = GetEventScheduler();
  j.Key("ambient");
  j.Open('{');
  j.Key("name");
  TextOrNull(j, e.LastAmbient());
  j.Key("step");
  // Written even when the name is null, so check the name before relying on the step.
  j.Int(static_cast<long long>(e.LastAmbientStep()));
  j.Key("car_passes");
  j.Int(e.CarPasses());
  j.Key("jet_passes");
  j.Int(e.JetPasses());
  j.Key("waltzes");
  j.Int(e.Waltzes());
  j.Key("waltz");
  j.Bool(e.WaltzFlag() != 0);
  j.Key("tracking");
  j.Bool(e.IsTracking() != 0);
  j.Close('}');
}

// The trainer as the tool bar sees it, with the heel marker (null until placed in heel mode).
void WriteTrainer(JsonWriter& j) {
  const Trainer& t = GetTrainer();
  j.Key("trainer");
  j.Open('{');
  j.Key("current_command");
  j.Int(t.CurrentCommand());
  j.Key("repeat_count");
  j.Int(t.RepeatCount());
  j.Key("level");
  j.Int(t.Level());
  j.Key("praise_open");
  j.Bool(t.PraiseOpen() != 0);
  j.Key("praise_blink");
  // The Good-boy button has its own slot, kGoodBoyIndex, read through the same IsLearned call as
  // the tricks.
  j.Bool(t.IsLearned(kGoodBoyIndex) != 0);
  j.Key("praise_seconds");
  // The seconds are reported while praise is open and as 0 otherwise, so a leftover timer value
  // does not show up in the dump. The command timer below follows the same rule, with a negative
  // current command meaning none.
  j.Number(t.PraiseOpen() ? t.PraiseSeconds() : 0.0f);
  j.Key("command_seconds");
  j.Number(t.CurrentCommand() >= 0 ? t.CommandSeconds() : 0.0f);
  j.Key("obedience");
  j.Open('[');
  for (int32_t c = 0; c < kCommandCount; ++c) j.Number(t.Obedience(c));
  j.Close(']');
  j.Key("learned");
  j.Open('[');
  for (int32_t c = 0; c < kCommandCount; ++c) j.Bool(t.IsLearned(c) != 0);
  j.Close(']');
  j.Key("marker");
  const FloorMarker& m = GetFloorMarker();
  // Both tests are needed: a marker that is placed while heel mode is off is written as null, too.
  if (m.IsActive() && m.IsPlaced())
    j.Vector(m.Position());
  else
    j.Null();
  j.Close('}');
}

// Every stored value as a save would write it now; null for one that would not be there.
void WriteSettings(JsonWriter& j, const DogApp& app) {
  const SettingsFile f = app.SettingsAsSaved();
  j.Open('{');
  // The key is written before the value is looked up, so the object has the same keys in each dump
  // and a missing value shows as null.
  for (const StoredValue& v : StoredValues()) {
    j.Key(v.name);
    if (v.kind == StoredKind::kNumber) {
      if (auto n = ReadSettingNumber(f, v.name)) j.Int(*n); else j.Null();
    } else if (v.kind == StoredKind::kText) {
      if (auto t = ReadSettingText(f, v.name, v.max_text)) j.String(*t); else j.Null();
    } else if (v.kind == StoredKind::kDate) {
      if (auto d = ReadSettingDate(f, v.name)) j.String(FormatDateTime(*d)); else j.Null();
    } else if (auto r = ReadSettingPlacement(f, v.name)) {
      j.Open('[');
      for (int32_t c : {r->left, r->top, r->right, r->bottom}) j.Int(c);
      j.Close(']');
    } else {
      j.Null();
    }
  }
  j.Close('}');
}

}  // namespace

// Gathers the state of the app, the scene and the program-wide objects into one object, in a fixed
// order of keys. Asking for it is not free of effects: it also prunes the scene record.
std::string SceneStateJson(const DogApp& app) {
  const ProgramState& s = GetProgramState();
  Scene& scene = GetScene();
  const uint64_t step = app.GetStepCount();
  SceneRecord& record = GetSceneRecord();
  // Keeps the entries of the last step and those made since: at step 10, entries from step 9 on
  // remain. The test for 0 stops the unsigned subtraction from wrapping to a huge step, which
  // would drop them all.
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
  j.Key("new_dog");
  j.Bool(s.new_dog != 0);
  j.Key("clock");
  j.String(FormatDateTime(CalendarClock::Get().LocalNow()));
  j.Key("settings");
  WriteSettings(j, app);
  j.Key("volume");
  j.Int(app.GetVolumePercent());
  j.Key("size");
  j.Int(app.GetSizeChoice());
  j.Key("scale");
  j.Int(app.GetShownScale());
  j.Key("start_with_desktop");
  j.Bool(app.StartsWithDesktop());
  j.Key("held");
  j.Bool(scene.Held() != nullptr);
  j.Key("camera");
  // Without a camera the whole field is null, and the scene camera's shot data is left out with
  // it.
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
    j.Key("tag");
    j.String(dog->GetTagText());
    WriteParts(j, *dog);
    j.Close('}');
  } else {
    j.Null();
  }
  j.Key("toys");
  j.Open('[');
  for (size_t i = 0; i < app.GetToys().size(); ++i) {
    const auto& toy = app.GetToys()[i];
    j.Open('{');
    j.Key("kind");
    j.String(ToyKind(*toy));
    j.Key("touches");
    // Hits are looked up by the toy's position in GetToys(), so the scheduler's numbering has to
    // match that order. The count is written for all kinds of toy.
    j.Int(GetEventScheduler().BalloonHits(i));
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
  WriteTrainer(j);
  WriteGrowth(j, app);
  WriteAmbient(j);
  j.Close('}');
  // The interface's fields go last, before the closing brace.
  std::string text = j.Take();
  // Relies on the closing brace being the last character written. {"step":5} becomes {"step":5 and
  // the next line adds a comma, the interface's fields and a new brace. Anything written after
  // that Close would lose its last character here instead.
  text.pop_back();
  return text + ", " + InterfaceStateJson(app) + "}";
}

}  // namespace tovik
