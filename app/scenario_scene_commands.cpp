// The scene's scenario commands: injected pointer and key events, posted stimuli, choosing the
// scene kind and the dog, and the record of what was asked for in the last step.
#include "app/scenario_scene_commands.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/program_options.h"
#include "behavior/stimulus.h"
#include "body/limb.h"
#include "dog/dog.h"
#include "dog/event_scheduler.h"
#include "dog/program_state.h"
#include "dog/scene.h"
#include "dog/scene_camera.h"
#include "platform/atomic_file.h"
#include "sound/sound_server.h"

namespace tovik {
namespace {

// Lets a script act on the scene: it injects pointer and key events, posts stimuli, picks scene,
// dog and camera, places creatures and writes the state as JSON. Input goes through Deliver, which
// injects one event and makes one pass of the loop, while the other commands call the program or
// scene directly. Observers on the stimulus list and the sound server fill a process-wide record,
// tagged with the step count of the program last set in g_recording_app. The held mouse button and
// the posted positions also live in globals, so they last from one command to the next.
struct KeyName {
  const char* name;
  int32_t code;
};

// SDL's names for the keys the program knows; letters, digits and F1-F12 are handled apart.
constexpr KeyName kKeyNames[] = {
    {"Backspace", kKeyBack},      {"Tab", kKeyTab},           {"Return", kKeyReturn},
    {"Keypad Enter", kKeyReturn}, {"Left Shift", kKeyShift},  {"Right Shift", kKeyShift},
    {"Left Ctrl", kKeyControl},   {"Right Ctrl", kKeyControl}, {"Left Alt", kKeyAlt},
    {"Right Alt", kKeyAlt},       {"Pause", kKeyPause},       {"Escape", kKeyEscape},
    {"Space", kKeySpace},         {"PageUp", kKeyPageUp},     {"PageDown", kKeyPageDown},
    {"End", kKeyEnd},             {"Home", kKeyHome},         {"Left", kKeyLeft},
    {"Up", kKeyUp},               {"Right", kKeyRight},       {"Down", kKeyDown},
    {"Insert", kKeyInsert},       {"Delete", kKeyDelete},
};

// Compares without regard to case. The casts are needed because tolower is undefined for negative
// char values.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Splits on blanks.
std::vector<std::string_view> Words(std::string_view s) {
  // The words are views into s, so they are good only while the text behind s lives.
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    // Trailing blanks leave i equal to start, and no empty word is added.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

bool ParseInt(std::string_view s, int32_t lo, int32_t hi, int32_t* value) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be a number: "12px" stops early and is refused, as is an empty word.
  // *value is written only on success.
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
  *value = v;
  return true;
}

bool ParseFloat(std::string_view s, float* value) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also reads "inf" and "nan", so finiteness is tested apart from the size.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || std::fabs(v) > 1e6f)
    return false;
  *value = v;
  return true;
}

// The process-wide record, and the program whose step count tags its entries.
const DogApp* g_recording_app = nullptr;

// Gives step 0 until a program has been set.
uint64_t RecordStep() { return g_recording_app ? g_recording_app->GetStepCount() : 0; }

// The observers have no captures; they reach the record and the step count through globals. Both
// prune the record before adding to it.
void StartRecording() {
  g_recording_app = &GetDogApp();
  StimulusList::Get().SetObserver([](const Stimulus& s) {
    SceneRecord& r = GetSceneRecord();
    const uint64_t step = RecordStep();
    // Keeps the current step and the one before: at step 10, entries older than 9 go. The test for
    // 0 avoids wrapping to a huge step that would drop everything.
    r.DropBefore(step > 0 ? step - 1 : 0);
    // A stimulus without a position is recorded at the origin, so the two cannot be told apart in
    // the record.
    r.stimuli.push_back({step, s.name, s.position ? *s.position : Vec3{}});
  });
  SoundServer::Get().SetRequestObserver([](const char* name, int32_t priority) {
    SceneRecord& r = GetSceneRecord();
    const uint64_t step = RecordStep();
    r.DropBefore(step > 0 ? step - 1 : 0);
    r.sounds.push_back({step, name, priority});
  });
}

// Dispatches what was injected without letting virtual time pass.
bool Deliver(ScenarioRun& run, const PlatformEvent& e) {
  // Set before the pass, so what the event sets off is tagged with this program's step count.
  g_recording_app = &run.app;
  run.platform.Inject(e);
  // The answer is ignored; if the event ended the loop, RunScenarioScript sees that before its
  // next line.
  run.loop.Pass();
  return true;
}

// Held between commands so that a mouse-move after mouse-down counts as a drag.
bool g_button_down = false;

bool Pointer(ScenarioRun& run, std::string_view args, std::string* error, EventType type) {
  auto w = Words(args);
  PlatformEvent e;
  // The word count is tested first, so w[0] and w[1] exist when they are read. The range is that
  // of a signed 16-bit number.
  if (w.size() != 2 || !ParseInt(w[0], -32768, 32767, &e.x) || !ParseInt(w[1], -32768, 32767, &e.y)) {
    *error = "expected X Y, client pixels from -32768 to 32767";
    return false;
  }
  e.type = type;
  if (type == EventType::kMouseDown) g_button_down = true;
  if (type == EventType::kMouseUp) g_button_down = false;
  // The release still carries the left button although g_button_down was just cleared. Down, move
  // and up thus have the flag, and a move after them has 0.
  e.keys = g_button_down || type == EventType::kMouseUp ? static_cast<uint32_t>(kMouseLeft) : 0u;
  return Deliver(run, e);
}

bool MouseMove(ScenarioRun& run, std::string_view args, std::string* error) {
  return Pointer(run, args, error, EventType::kMouseMove);
}
bool MouseDown(ScenarioRun& run, std::string_view args, std::string* error) {
  return Pointer(run, args, error, EventType::kMouseDown);
}
bool MouseUp(ScenarioRun& run, std::string_view args, std::string* error) {
  return Pointer(run, args, error, EventType::kMouseUp);
}

bool KeyEvent(ScenarioRun& run, std::string_view args, std::string* error, bool down, bool up) {
  // 0 stands for an unknown name, so no key in the name table may have that code.
  const int32_t code = KeyCodeFromName(args);
  if (code == 0) {
    *error = "expected an SDL key name such as Return, Space, Left, Home, F5, A or 1";
    return false;
  }
  PlatformEvent e;
  e.key = code;
  e.repeat = 1;
  // Read once before either event is injected, so the press and the release of one "key" command
  // carry the same Alt flag.
  const int32_t alt = run.platform.IsKeyDown(kKeyAlt) ? kKeyFlagAlt : 0;
  if (down) {
    e.type = EventType::kKeyDown;
    e.flags = alt;
    Deliver(run, e);
  }
  // The press has had its own pass by now, so "key" gives the program two separate events and not
  // two queued together.
  if (up) {
    e.type = EventType::kKeyUp;
    e.flags = kKeyFlagReleased | alt;
    Deliver(run, e);
  }
  return true;
}

bool Key(ScenarioRun& run, std::string_view args, std::string* error) {
  return KeyEvent(run, args, error, true, true);
}
bool KeyDown(ScenarioRun& run, std::string_view args, std::string* error) {
  return KeyEvent(run, args, error, true, false);
}
bool KeyUp(ScenarioRun& run, std::string_view args, std::string* error) {
  return KeyEvent(run, args, error, false, true);
}

// Posted stimuli refer to their position for as long as the trees may look; as many places as
// the ring has records, so a place is reused only with its record.
std::array<Vec3, 100> g_places;
size_t g_next_place = 0;

bool PostStimulus(ScenarioRun& run, std::string_view args, std::string* error) {
  auto w = Words(args);
  // An empty argument gives no words and fails the count tests before w[0] is looked at.
  if ((w.size() != 1 && w.size() != 4) || w[0].size() > 63) {
    *error = "expected a stimulus name of at most 63 characters, then optionally X Y Z";
    return false;
  }
  // Ends as one of three: a slot of g_places, the position inside the current camera's pose, or
  // null when there is no camera.
  const Vec3* where = nullptr;
  if (w.size() == 4) {
    Vec3 p;
    if (!ParseFloat(w[1], &p.x) || !ParseFloat(w[2], &p.y) || !ParseFloat(w[3], &p.z)) {
      *error = "expected X Y Z, finite numbers within 1000000";
      return false;
    }
    // Copied out of p, which ends with this block, because the stimulus is posted with a pointer
    // and not a value.
    g_places[g_next_place] = p;
    where = &g_places[g_next_place];
    // Wraps from 99 to 0, so the slot of the oldest explicit position is used again. Posts without
    // X Y Z take no slot.
    g_next_place = (g_next_place + 1) % g_places.size();
  } else if (Camera* camera = GetScene().GetCamera()) {
    where = &camera->Pose().p;
  }
  g_recording_app = &run.app;
  TrainingRing().Post(w[0], where);
  return true;
}

bool ChooseScene(ScenarioRun& run, std::string_view args, std::string* error) {
  int32_t kind = 0;
  if (!ParseInt(args, 1, 3, &kind)) {
    *error = "expected a scene kind: 1 playfield, 2 beach, 3 ballroom";
    return false;
  }
  GetProgramState().background = static_cast<SceneKind>(kind);
  GetScene().SetScene(kind);
  run.app.InvalidatePalette();
  return true;
}

bool ChooseDog(ScenarioRun& run, std::string_view args, std::string* error) {
  auto w = Words(args);
  int32_t breed = 0, age = 0;
  // Breed 0 still needs an age, so "0 1" is the way to ask for no dog.
  if (w.size() != 2 || !ParseInt(w[0], 0, 3, &breed) || !ParseInt(w[1], 1, 3, &age)) {
    *error = "expected BREED AGE: breed 0 none, 1 Rover, 2 Boxer, 3 Poodle; age 1 to 3";
    return false;
  }
  // LoadDog answers 0 on success; the palette is invalidated only then.
  if (run.app.LoadDog(static_cast<Breed>(breed), static_cast<AgeLevel>(age)) != 0) {
    *error = "the dog's model or behavior file could not be loaded (see the log)";
    return false;
  }
  run.app.InvalidatePalette();
  return true;
}

// The Kennel's choice of a dog: the breed starts again as a puppy.
bool NewDog(ScenarioRun& run, std::string_view args, std::string* error) {
  int32_t breed = 0;
  if (!ParseInt(args, 1, 3, &breed)) {
    *error = "expected BREED: 1 Rover, 2 Boxer, 3 Poodle";
    return false;
  }
  if (run.app.StartNewDog(static_cast<Breed>(breed)) != 0) {
    *error = "the dog could not be started";
    return false;
  }
  return true;
}

bool Ambient(ScenarioRun&, std::string_view args, std::string* error) {
  if (args != "on" && args != "off") {
    *error = "expected on or off";
    return false;
  }
  GetEventScheduler().SetAmbientOn(args == "on");
  return true;
}

// Moves a creature as one piece so that its first part is at p, at rest.
void PlaceCreature(SoftAnimal& creature, const Vec3& p) {
  // A creature without parts has no part 0 to measure from, so it is left alone.
  if (creature.PartCount() == 0) return;
  // Worked out before the loop, since the first round moves part 0. With part 0 at x = 1 and p at
  // x = 5 the shift is 4, and a part at x = 2 ends at x = 6: the pose is kept.
  const Vec3 delta = p - creature.Part(0)->Pose().p;
  for (int i = 0; i < creature.PartCount(); ++i) {
    Limb* part = creature.Part(i);
    part->Pose().p = part->Pose().p + delta;
    // Old speeds would carry the parts on from the new place, so both kinds are cleared.
    part->SetVelocity(Vec3{});
    part->SetAngularVelocity(Vec3{});
    part->MarkChanged();
  }
}

bool Place(ScenarioRun& run, std::string_view args, std::string* error) {
  auto w = Words(args);
  // Stays null for an unknown word, a missing dog or a bad toy number, so one test below covers
  // them.
  SoftAnimal* creature = nullptr;
  // The index of the X word: 1 after "dog", 2 after "toy N".
  size_t at = 1;
  if (!w.empty() && w[0] == "dog") {
    creature = run.app.GetDog();
  } else if (!w.empty() && w[0] == "toy" && w.size() > 1) {
    int32_t i = 0;
    const auto& toys = run.app.GetToys();
    // The fixed range only bounds the parse; the comparison with the list's size is what keeps the
    // index valid.
    if (ParseInt(w[1], 0, 99, &i) && i < static_cast<int32_t>(toys.size()))
      creature = toys[static_cast<size_t>(i)].get();
    at = 2;
  }
  Vec3 p;
  // The exact word count is tested before the coordinates are read, so w[at + 2] is in range, and
  // extra words are refused.
  if (!creature || w.size() != at + 3 || !ParseFloat(w[at], &p.x) || !ParseFloat(w[at + 1], &p.y) ||
      !ParseFloat(w[at + 2], &p.z)) {
    *error = "expected dog X Y Z or toy N X Y Z, naming a dog or toy the scene has";
    return false;
  }
  PlaceCreature(*creature, p);
  return true;
}

bool Gadget(ScenarioRun&, std::string_view args, std::string* error) {
  if (args == "bone") {
    GetProgramState().gadget = 1;
  } else if (args == "flashlight") {
    GetProgramState().gadget = 0;
  } else {
    *error = "expected bone or flashlight";
    return false;
  }
  return true;
}

// "camera PX PY PZ LX LY LZ FOCAL": a fixed camera at P looking at L; "camera auto" hands the
// view back to the shot director.
bool FixCamera(ScenarioRun&, std::string_view args, std::string* error) {
  SceneCamera& camera = GetScene().GetSceneCamera();
  if (args == "auto") {
    camera.ReleaseFixed();
    return true;
  }
  auto w = Words(args);
  float v[7] = {};
  bool ok = w.size() == 7;
  // ok is part of the loop condition, so a wrong word count reads no words and the first bad
  // number stops the loop.
  for (size_t i = 0; ok && i < 7; ++i) ok = ParseFloat(w[i], &v[i]);
  // FixAt can refuse numbers that parsed well, and that falls through to the same message.
  if (ok && camera.FixAt({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, v[6])) return true;
  *error = "expected PX PY PZ LX LY LZ FOCAL (finite numbers within 1000000, P apart from L, "
           "FOCAL above 0 mm) or auto";
  return false;
}

bool State(ScenarioRun& run, std::string_view args, std::string* error) {
  if (args.empty()) {
    *error = "expected a file name for the JSON state";
    return false;
  }
  std::string why;
  // The state is taken as the program stands now, without a pass of the loop; 0 means it was
  // written.
  if (WriteFileAtomically(std::string(args), SceneStateJson(run.app) + "\n", &why) != 0) {
    *error = "cannot write " + std::string(args) + ": " + why;
    return false;
  }
  return true;
}

}  // namespace

int32_t KeyCodeFromName(std::string_view name) {
  if (name.size() == 1) {
    // Letters and digits use their upper-case ASCII value as key code, so "a" and "A" both give
    // 65.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return 0;
  }
  if (name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
    int32_t n = 0;
    // "F5" gives kKeyF1 + 5 - 1, which relies on the twelve function key codes being consecutive.
    // "F13" is out of range and gives 0.
    if (ParseInt(name.substr(1), 1, 12, &n)) return kKeyF1 + n - 1;
    return 0;
  }
  // Left and right variants share a code, so "Left Shift" and "Right Shift" cannot be told apart
  // after this.
  for (const KeyName& k : kKeyNames)
    if (SameText(name, k.name)) return k.code;
  return 0;
}

void SceneRecord::DropBefore(uint64_t first) {
  // Entries of step first itself stay; only older ones are erased.
  std::erase_if(stimuli, [first](const Posted& p) { return p.step < first; });
  std::erase_if(sounds, [first](const Sound& s) { return s.step < first; });
}

SceneRecord& GetSceneRecord() {
  // A function-local static is made on first use, so the record exists whenever an observer first
  // asks for it.
  static SceneRecord record;
  return record;
}

void AddSceneScenarioCommands(ScenarioCommandTable& table) {
  // Building the command table is thus what installs the observers; without that step the record
  // stays empty.
  StartRecording();
  table.Add("mouse-move", MouseMove);
  table.Add("mouse-down", MouseDown);
  table.Add("mouse-up", MouseUp);
  table.Add("key", Key);
  table.Add("key-down", KeyDown);
  table.Add("key-up", KeyUp);
  table.Add("stimulus", PostStimulus);
  table.Add("scene", ChooseScene);
  table.Add("dog", ChooseDog);
  table.Add("new-dog", NewDog);
  table.Add("ambient", Ambient);
  table.Add("state", State);
  table.Add("place", Place);
  table.Add("gadget", Gadget);
  table.Add("camera", FixCamera);
}

}  // namespace tovik
