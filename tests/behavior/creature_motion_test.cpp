// A creature read from a text model and a text behavior file moves as its poses say.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "behavior/behavior.h"
#include "behavior/stimulus.h"
#include "body/jointed.h"
#include "math/random.h"
#include "creature/model_file.h"
#include "creature/soft_animal.h"

namespace tovik {
namespace {

constexpr float kStep = 1.0f / 24.0f;

std::string Fixture(const char* name) {
  return std::string(TOVIK_SOURCE_DIR) + "/tests/datatool/" + name;
}

// One world step for a lone creature, in the world's order.
void StepCreature(SoftAnimal& dog) {
  dog.PhysicsStepAll(kStep);
  dog.ApplyGravityAll(10.0f, kStep);
  dog.Animate(kStep);
  dog.FloorContact(nullptr, kStep);
  StimulusList::Get().Clear();
}

float AngleBetween(const Quat& a, const Quat& b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::fmin(1.0f, d)) * 57.29578f;
}

TEST(CreatureMotionTest, PosesFromTheBehaviorFileMoveTheModelsParts) {
  SeedRandom(3u);
  StimulusList::Get().Clear();
  SoftAnimal dog;
  ModelFile model;
  ASSERT_EQ(model.ReadText(dog, Fixture("pup_model.txt")), 0);
  dog.BuildGroups();
  ASSERT_EQ(dog.LoadBehaviorText(Fixture("pup_behavior.txt")), 0);
  auto* head = dynamic_cast<Jointed*>(dog.FindPart("Head"));
  auto* tail = dynamic_cast<Jointed*>(dog.FindPart("Tail"));
  ASSERT_TRUE(head && tail);

  // Nodding at speed 2: each pose holds for 12 steps. HeadUp (+0.8 on X) sets the joint to
  // -0.8 of its 60 degree limit, HeadDown the opposite.
  const float up = -0.8f * Jointed::kDefaultRotationLimit;
  std::vector<Quat> head_pose;
  int wag_changes = 0;
  float last_wag = 0.0f;
  for (int step = 0; step < 72; ++step) {
    StepCreature(dog);
    const bool first_half = (step / 12) % 2 == 0;
    EXPECT_NEAR(head->Rotation().x, first_half ? up : -up, 1e-4) << "step " << step;
    head_pose.push_back(head->GetPlacement().q);
    if (step < 48 && tail->Rotation().y != last_wag) {
      ++wag_changes;
      last_wag = tail->Rotation().y;
    }
  }
  // The tail wags at speed 6 for its two seconds (12 pose steps), then keeps its last pose.
  EXPECT_GE(wag_changes, 10);
  // The head does not just hold joint values: it turns between the two poses.
  EXPECT_GT(AngleBetween(head_pose[11], head_pose[23]), 30.0f);
  EXPECT_LT(AngleBetween(head_pose[11], head_pose[35]), 5.0f);

  // A posted command far from the dog selects its child, which runs until close enough.
  auto* root = dynamic_cast<Behavior*>(dog.BehaviorRoot());
  ASSERT_NE(root, nullptr);
  Vec3 viewer(0.0f, 1.0f, 30.0f);
  TrainingRing().Post("TrainSit", &viewer);
  StepCreature(dog);
  EXPECT_EQ(root->GetCurrent(), 1);
}

}  // namespace
}  // namespace tovik
