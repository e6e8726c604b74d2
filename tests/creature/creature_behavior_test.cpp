// A creature with a behavior read from a text file: its pose drives reach the joints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "body/jointed.h"
#include "creature/soft_animal.h"
#include "tests/lib/test_creatures.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

TEST(CreatureBehavior, ATextBehaviorDrivesThePartItsPoseNames) {
  const fs::path file = fs::temp_directory_path() / ("tovik_wag_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file) << "SoftPoses 0.1 {\nPose Wag {\n  Command tail r 0 1 0\n}\n"
                         "Action wag {\n  Speed 8\n  Pose Wag\n}\n"
                         "Behavior root {\n  Type 0\n  Child wag\n}\n}\n";
  auto dog = testing::MakeTestDog();
  ASSERT_EQ(dog->LoadBehaviorText(file.string()), 0);
  ASSERT_NE(dog->BehaviorRoot(), nullptr);
  auto& tail = static_cast<Jointed&>(*dog->FindPart("tail"));
  Quat before = tail.Pose().q;
  testing::StepCreature(*dog, 6);
  EXPECT_LT(tail.Rotation().y, 0.0f);  // a positive drive turns the joint to its negative limit
  EXPECT_NE(tail.Pose().q, before);

  // Switched off, the tree is not ticked; a file that does not read keeps the old tree.
  BehaviorNode* root = dog->BehaviorRoot();
  EXPECT_EQ(dog->LoadBehaviorText((file.string() + ".absent")), 1);
  EXPECT_EQ(dog->BehaviorRoot(), root);
  dog->SetBehaviorEnabled(0);
  tail.ClearDrives();
  testing::StepCreature(*dog, 3);
  EXPECT_EQ(tail.Rotation().y, 0.0f);
  fs::remove(file);
}

}  // namespace
}  // namespace tovik
