// Dog: model and behavior names, named parts, impact sounds, picking and steadying.
#include "dog/dog.h"

#include <algorithm>
#include <cmath>

#include "behavior/behavior.h"
#include "body/displacement.h"
#include "body/limb.h"
#include "dog/dog_roster.h"
#include "dog/dogtag.h"
#include "sound/sound_server.h"

namespace tovik {
namespace {

constexpr const char* kImpact[3][3] = {
    {"sounds\\dogthud.wav", "sounds\\dogthud2.wav", "sounds\\dogtrot.wav"},
    {"Sounds\\Sanddog1.wav", "Sounds\\Sandmid.wav", "Sounds\\Sandnear.wav"},
    {"Sounds\\farnails.wav", "Sounds\\dognails.wav", "Sounds\\blrmtrot.wav"}};

// Stimuli the user causes: the commands, praise, a thrown toy and the pointer gadgets.
bool FromTheUser(const std::string& name) {
  static const char* const kNames[] = {"PR", "BallThrown", "CatsHead", "BoneCursor", "MouseMove",
                                       "MouseDown"};
  if (name.rfind("Train", 0) == 0) return true;
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// Whether a running branch under node is a stimulus node's answer to the user. Children may be
// shared, so the walk is bounded.
bool AnswersTheUser(const BehaviorNode* node, int depth) {
  const auto* b = dynamic_cast<const Behavior*>(node);
  if (!b || depth > 32) return false;
  const auto& children = b->GetChildren();
  if (b->GetKind() == BehaviorKind::kParallel) {
    for (const BehaviorNode* child : children)
      if (AnswersTheUser(child, depth + 1)) return true;
    return false;
  }
  const int current = b->GetCurrent();
  if (current < 0 || current >= static_cast<int>(children.size())) return false;
  // A stimulus node's first child is its own life; the others answer their stimulus.
  if (b->GetKind() == BehaviorKind::kStimulus && current > 0) {
    const auto* answer = dynamic_cast<const Behavior*>(children[current]);
    if (answer && FromTheUser(answer->GetStimulusName())) return true;
  }
  return AnswersTheUser(children[current], depth + 1);
}

// The roster's entry of breed 1-3 and age 1-3, or null outside.
const DogEntry* Entry(int breed, int age) {
  if (!IsBreed(breed) || !IsAgeLevel(age)) return nullptr;
  return FindDog(static_cast<Breed>(breed), static_cast<AgeLevel>(age));
}

// The roster's file names as the program loads them, in roster order.
struct RosterFiles {
  std::string models[kRosterSize];
  std::string behaviors[kRosterSize];
  RosterFiles() {
    for (size_t i = 0; i < kRosterSize; ++i) {
      models[i] = std::string("Creatures\\") + kRoster[i].model + ".ban";
      behaviors[i] = std::string(kRoster[i].behavior) + ".bbe";
    }
  }
};

const RosterFiles& Files() {
  static const RosterFiles kFiles;
  return kFiles;
}

}  // namespace

const char* Dog::ModelFile(int breed, int age) {
  const DogEntry* d = Entry(breed, age);
  return d ? Files().models[d - kRoster].c_str() : nullptr;
}

const char* Dog::BehaviorFile(int breed, int age) {
  const DogEntry* d = Entry(breed, age);
  return d ? Files().behaviors[d - kRoster].c_str() : nullptr;
}

const char* Dog::ImpactSound(int scene, float s) {
  if (scene < 1 || scene > 3 || !(s > 1.0f)) return nullptr;
  int column = s <= 1.4f ? 0 : (s <= 2.5f ? 1 : 2);
  return kImpact[scene - 1][column];
}

SceneObject* Dog::HitTest(int32_t x, int32_t y) {
  // A press on the nose or a tail tip takes the dog too, by the nearest part that holds.
  Limb* hit = PartAt(x, y);
  Limb* grab = hit ? GrabbablePartNear(*hit) : nullptr;
  if (grab && held_callback_) held_callback_(*this);
  return grab;
}

std::unique_ptr<Limb> Dog::CreatePart(const std::string& class_name, const std::string& name) {
  if (name == "Dogtag") return std::make_unique<Dogtag>();
  return SoftAnimal::CreatePart(class_name, name);
}

void Dog::RememberParts() {
  tag_ = dynamic_cast<Dogtag*>(FindPart("Dogtag"));
  jaw_ = FindPart("Jaw");
  chest_ = FindPart("Chest");
}

int32_t Dog::LoadModel(const std::string& path) {
  int32_t result = SoftAnimal::LoadModel(path);
  RememberParts();
  return result;
}

int32_t Dog::LoadModelBinary(const std::string& path) {
  int32_t result = SoftAnimal::LoadModelBinary(path);
  RememberParts();
  return result;
}

void Dog::DeleteParts() {
  tag_ = nullptr;
  jaw_ = chest_ = nullptr;
  down_.clear();
  SoftAnimal::DeleteParts();
}

void Dog::FloorContact(const SceneObject* floor, float step) {
  down_.erase(std::remove_if(down_.begin(), down_.end(),
                             [](const Limb* p) { return !(p->LowestPoint().y <= kLiftedClear); }),
              down_.end());
  SoftAnimal::FloorContact(floor, step);
}

void Dog::ContactHook(Limb& part) {
  if (std::find(down_.begin(), down_.end(), &part) != down_.end()) return;
  down_.push_back(&part);
  OnPartImpact(part);
}

bool Dog::ReactingToUser() const { return AnswersTheUser(BehaviorRoot(), 0); }

void Dog::OnPartImpact(Limb& part) {
  if (const char* sound = ImpactSound(scene_kind_, -part.Velocity().y)) {
    SoundServer::Get().PlayWAV(sound, 1);
  }
}

int32_t Dog::SetTagText(const std::string& text) {
  if (!tag_) return 1;
  tag_->SetText(text);
  return 0;
}

std::string Dog::GetTagText() const { return tag_ ? tag_->GetText() : std::string(); }

void Dog::Steady(float) {
  // Each rigid group is represented by its first part.
  float mass = 0.0f;
  Vec3 weighted{};
  for (int32_t g = 0; g < GroupCount(); ++g) {
    Limb* p = Group(g)->RootPart();
    if (!p) continue;
    mass += p->Mass();
    weighted += p->GetPlacement().p * p->Mass();
  }
  if (!(mass > 0.0f)) return;
  Vec3 centre = weighted * (1.0f / mass);
  for (int32_t g = 0; g < GroupCount(); ++g) {
    Limb* p = Group(g)->RootPart();
    if (!p) continue;
    Vec3 offset = p->GetPlacement().p - centre;
    float len = std::sqrt(Dot(offset, offset));
    Vec3 n = len > 0.0f ? offset * (1.0f / len) : Vec3{1.0f, 0.0f, 0.0f};
    Vec3 v = p->Velocity(), w = p->AngularVelocity();
    Vec3 t = v - n * Dot(v, n);
    float a = std::min(std::sqrt(Dot(w, w)) / 5.0f, 1.0f);
    float b = std::min(std::sqrt(Dot(t, t)) / 20.0f, 1.0f);
    Displacement d{};
    d.point = p->GetPlacement().p;
    d.dV = t * (-0.4f * b);
    d.dOmega = w * (-0.4f * a);
    p->ApplyDisplacement(d);
    p->ApplyAccumulated();
  }
}

}  // namespace tovik
