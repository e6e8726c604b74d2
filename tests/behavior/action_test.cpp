// Tests of actions: pose step timing, looping, binding and releasing parts.
#include <gtest/gtest.h>

#include "behavior/behavior_set.h"
#include "fake_creature.h"

namespace tovik {
namespace {

using testing::FakeCreature;

// An action over poses that each drive one part (pose i drives part i % 3).
Action* MakeAction(BehaviorSet& set, int poses, int32_t mode, float speed) {
  Action* action = set.NewAction("walk");
  for (int i = 0; i < poses; ++i) {
    Pose* pose = set.NewPose("p" + std::to_string(i));
    pose->AddCommand(i % 3 == 0 ? "Body" : i % 3 == 1 ? "Head" : "Tail", 'r', Vec3(1, 0, 0));
    action->AddPose(pose);
  }
  action->SetMode(mode);
  action->SetSpeed(speed);
  return action;
}

TEST(ActionTest, ThreePosesAtSpeedFourStepOnTicksOneTwoAndFour) {
  BehaviorSet set;
  FakeCreature creature;
  Action* action = MakeAction(set, 3, Action::kOnce, 4.0f);
  set.Bind(&creature);
  action->Start();

  std::vector<int> stepped_on;
  for (int tick = 1; tick <= 4; ++tick) {
    creature.Forget();
    action->Tick(0.125f, 1.0f, nullptr);
    if (!creature.drives.empty()) stepped_on.push_back(tick);
  }
  EXPECT_EQ(stepped_on, (std::vector<int>{1, 2, 4}));
  EXPECT_TRUE(action->IsDone(nullptr));
  ASSERT_EQ(creature.cleared, (std::vector<int>{1}));  // the second pose released at the third step

  // Ticked on, the next step releases the last pose and runs past the end: done is equality.
  creature.Forget();
  action->Tick(0.125f, 1.0f, nullptr);
  action->Tick(0.125f, 1.0f, nullptr);
  EXPECT_EQ(creature.cleared, (std::vector<int>{2}));
  EXPECT_TRUE(creature.drives.empty());
  EXPECT_EQ(action->GetCurrent(), 4);
  EXPECT_FALSE(action->IsDone(nullptr));
  for (int i = 0; i < 8; ++i) action->Tick(0.125f, 1.0f, nullptr);  // past the end is harmless
}

TEST(ActionTest, LoopsWrapAndFinishByDuration) {
  BehaviorSet set;
  FakeCreature creature;
  Action* forever = MakeAction(set, 2, Action::kLoop, 8.0f);
  forever->SetValue(-1.0f);
  Action* timed = MakeAction(set, 2, Action::kLoop, 8.0f);
  timed->SetValue(2.0f);
  Action* empty = MakeAction(set, 0, Action::kLoop, 8.0f);
  empty->SetValue(1.0f);
  set.Bind(&creature);
  for (Action* a : {forever, timed, empty}) a->Start();

  for (int tick = 1; tick <= 16; ++tick) {
    creature.Forget();
    for (Action* a : {forever, timed, empty}) a->Tick(0.125f, 1.0f, nullptr);
    EXPECT_FALSE(forever->IsDone(nullptr));
    EXPECT_EQ(timed->IsDone(nullptr) != 0, tick == 16) << tick;
  }
  // After wrapping, stepping to the first pose releases the last one.
  EXPECT_EQ(timed->GetCurrent(), 0);
  creature.Forget();
  timed->Tick(0.125f, 1.0f, nullptr);
  ASSERT_FALSE(creature.cleared.empty());
  EXPECT_EQ(creature.cleared[0], 1);

  Action* zero = MakeAction(set, 2, Action::kLoop, 8.0f);
  zero->Start();
  EXPECT_TRUE(zero->IsDone(nullptr));  // a loop of duration 0 ends at once
  Action* odd = MakeAction(set, 2, 7, 8.0f);
  EXPECT_TRUE(odd->IsDone(nullptr));
}

TEST(ActionTest, SpeedZeroStepsOnceThenNeverAgain) {
  BehaviorSet set;
  FakeCreature creature;
  Action* action = MakeAction(set, 3, Action::kOnce, 0.0f);
  set.Bind(&creature);
  action->Start();
  for (int i = 0; i < 100; ++i) action->Tick(0.125f, 1.0f, nullptr);
  EXPECT_EQ(action->GetCurrent(), 1);
}

TEST(ActionTest, BindingResolvesNamesAndDrivesAreWeighted) {
  BehaviorSet set;
  FakeCreature creature({"Leg", "Body", "Leg", ""});
  Pose* pose = set.NewPose("stand");
  pose->AddCommand("Leg", 't', Vec3(0.5f, -1.0f, 2.0f));
  pose->AddCommand("Wing", 'r', Vec3(1, 1, 1));  // the creature has no wing
  pose->AddCommand("leg", 'r', Vec3(1, 1, 1));   // names compare case-sensitively
  pose->AddCommand("", 'r', Vec3(1, 1, 1));      // an empty name matches no part
  Action* action = set.NewAction("");
  EXPECT_EQ(action->GetName().rfind("action", 0), 0u);
  action->AddPose(pose);
  action->SetResetOnStart(1);
  set.Bind(&creature);
  action->Start();
  EXPECT_EQ(creature.resets, 1);
  EXPECT_EQ(pose->commands[0].part, 2);  // the last part of that name wins
  action->Tick(0.01f, 0.5f, nullptr);
  ASSERT_EQ(creature.drives.size(), 1u);
  EXPECT_EQ(creature.drives[0].part, 2);
  EXPECT_EQ(creature.drives[0].mode, 't');
  EXPECT_EQ(creature.drives[0].amount, Vec3(0.25f, -0.5f, 1.0f));

  FakeCreature no_driver;
  no_driver.has_driver = false;
  set.Bind(&no_driver);
  action->Start();
  action->Tick(1.0f, 1.0f, nullptr);
  EXPECT_TRUE(no_driver.drives.empty());
}

}  // namespace
}  // namespace tovik
