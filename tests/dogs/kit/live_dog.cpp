// LiveDog: loading a generated dog into a world and measuring it.
#include "tests/dogs/kit/live_dog.h"

#include <cmath>
#include <cstdlib>

#include "behavior/behavior.h"
#include "behavior/keyword_evaluator.h"
#include "behavior/stimulus.h"
#include "body/limb.h"
#include "dog/dog_roster.h"
#include "math/random.h"
#include "platform/data_files.h"

namespace tovik::testing {
namespace {

const char* kPaws[4] = {"FrontLeftPaw", "FrontRightPaw", "BackLeftPaw", "BackRightPaw"};

}  // namespace

std::vector<DogCase> AllDogs() {
  std::vector<DogCase> all;
  for (const DogEntry& d : kRoster) all.push_back({Number(d.breed), Number(d.age)});
  return all;
}

// Either half falls back to "?" on its own, so an age without a table entry still leaves the breed
// readable.
std::string DogName(const DogCase& dog) {
  const AgeEntry* age = FindAge(static_cast<AgeLevel>(dog.age));
  const BreedEntry* breed = FindBreed(static_cast<Breed>(dog.breed));
  return std::string(age ? age->title : "?") + (breed ? breed->name : "?");
}

// GoogleTest finds this through argument-dependent lookup and uses it when it prints a DogCase
// parameter, so the signature and namespace must stay as they are.
void PrintTo(const DogCase& dog, std::ostream* os) { *os << DogName(dog); }

// The random seed and the shared keyword evaluator are reset before anything loads, so earlier
// tests don't influence this dog. A missing file or failed load returns early, before the dog
// joins the world and before loaded_ is assigned.
LiveDog::LiveDog(int breed, int age, unsigned seed) : breed_(breed), age_(age) {
  SeedRandom(seed);
  KeywordEvaluator::Get().Reset();
  const char* root = std::getenv("DOGS_DATA");
  SetDataRoot(root ? root : TOVIK_DATA_DIR);
  world_.Start();
  auto model = ResolveDataFile(Dog::ModelFile(breed, age));
  auto behavior = ResolveDataFile(std::string("Behavior\\") + Dog::BehaviorFile(breed, age));
  if (!model || !behavior) return;
  if (dog_.LoadModel(model->string()) != 0) return;
  dog_.BuildGroups();
  if (dog_.LoadBehaviorFile(behavior->string()) != 0) return;
  world_.AddCreature(&dog_);
  world_.SetGravity(1);
  // The position and chest helpers dereference these two parts without checking, so they need a
  // dog for which this came out true.
  loaded_ = dog_.GetChest() && dog_.FindPart("Rear");
}

// The stimulus list is shared and outlives this object; clearing it keeps leftovers from reaching
// the next dog.
LiveDog::~LiveDog() { StimulusList::Get().Clear(); }

void LiveDog::Step(int steps) {
  for (int i = 0; i < steps; ++i) world_.Tick(kStep);
}

void LiveDog::Post(const char* name, const Vec3* position) { TrainingRing().Post(name, position); }

Vec3 LiveDog::ChestPosition() const { return dog_.GetChest()->Pose().p; }
Vec3 LiveDog::RearPosition() const { return dog_.FindPart("Rear")->Pose().p; }

float LiveDog::ChestUp() const { return dog_.GetChest()->Pose().LocalDirToWorld(Vec3(0, 1, 0)).y; }

float LiveDog::ChestUpright() const {
  const float rise = dog_.GetChest()->Pose().LocalDirToWorld(Vec3(1, 0, 0)).y;
  const float up = ChestUp();
  return rise > 0.0f ? std::sqrt(up * up + rise * rise) : up;
}

// std::fmin ignores a NaN operand, so a broken part can go unnoticed here; Finite() is the check
// for that. With no parts the result stays 1e9.
float LiveDog::LowestPoint() const {
  float lowest = 1e9f;
  for (int i = 0; i < dog_.PartCount(); ++i) lowest = std::fmin(lowest, dog_.Part(i)->LowestPoint().y);
  return lowest;
}

float LiveDog::HighestPawBottom() const {
  float lowest = 1e9f;
  for (const char* paw : kPaws) lowest = std::fmin(lowest, dog_.FindPart(paw)->LowestPoint().y);
  return lowest;
}

bool LiveDog::Finite() const {
  for (int i = 0; i < dog_.PartCount(); ++i) {
    const Limb& p = *dog_.Part(i);
    const Vec3& v = p.Pose().p;
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    // One NaN or infinite component makes the sum of squares non-finite, so a single test covers
    // the whole quaternion.
    if (!std::isfinite(p.Pose().q.LengthSquared())) return false;
  }
  return true;
}

void LiveDog::Place(const Vec3& d, float yaw) {
  // Taken before the loop because the chest is itself moved there; every part must turn about the
  // same point.
  const Vec3 centre = ChestPosition();
  const Quat turn = Quat::FromAxis(Vec3(0, 1, 0), yaw * 57.29578f);
  for (int i = 0; i < dog_.PartCount(); ++i) {
    Limb& p = *dog_.Part(i);
    Placement pose = p.Pose();
    pose.p = centre + turn.Rotate(pose.p - centre) + d;
    pose.q = turn * pose.q;
    p.PlaceAt(pose);
  }
}

// Reading also clears the request, so a second call returns false until praise is requested again.
bool LiveDog::TakePraise() {
  bool raised = KeywordEvaluator::Get().PraiseRequested();
  KeywordEvaluator::Get().ClearPraiseRequest();
  return raised;
}

std::string LiveDog::Name() const { return Dog::ModelFile(breed_, age_); }

std::string LiveDog::Doing() const {
  // Through the root's last child (the mind), then each chosen child and each parallel's last
  // one (the walk beside what counts its time) down to an action.
  const BehaviorNode* node = dog_.BehaviorRoot();
  std::string path;
  bool root = true;
  while (node && node->GetKind() != BehaviorKind::kAction) {
    // The cast relies on every node that isn't an action being a Behavior.
    const auto* b = static_cast<const Behavior*>(node);
    const auto& children = b->GetChildren();
    if (children.empty()) break;
    const int i = node->GetKind() == BehaviorKind::kParallel ? static_cast<int>(children.size()) - 1
                                                             : b->GetCurrent();
    // An index outside the children ends the descent, and the path gathered so far is returned.
    if (i < 0 || i >= static_cast<int>(children.size())) break;
    node = children[static_cast<size_t>(i)];
    // The root's direct child is left out of the path; deeper names A and then B give "A/B".
    if (!root) path += (path.empty() ? "" : "/") + node->GetName();
    root = false;
  }
  return path;
}

}  // namespace tovik::testing
