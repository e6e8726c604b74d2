// The nine generated dogs, alive in a world with gravity: they stand, walk to what calls them,
// perform the tricks of their age, land on their feet and sleep until woken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "behavior/stimulus.h"
#include "body/limb.h"
#include "tests/dogs/kit/live_dog.h"

namespace tovik::testing {
namespace {

constexpr int kPerSecond = 24;

std::string CaseName(const ::testing::TestParamInfo<DogCase>& info) { return DogName(info.param); }

// A stimulus posted at a floor point offset (x, z) from the settled dog's chest.
struct Call {
  const char* stimulus;
  float x, z;
};

class LivingDog : public ::testing::TestWithParam<DogCase> {
 protected:
  // Lets the dog settle on its paws before it is called.
  static void Settle(LiveDog& d) { d.Step(kPerSecond / 2); }
  // Whether the rear is clearly lower than the chest, as in a sit.
  static bool RearDown(const LiveDog& d) {
    return d.RearPosition().y < d.ChestPosition().y - 0.08f * d.ChestPosition().y - 0.02f;
  }

  // Posts the call once (after the dog has lived alone for the steps given) and answers how
  // near the chest came to its floor point within the seconds given (stopping at 2 units);
  // every step must stay finite.
  static float NearestApproach(const Call& call, int seconds, int alone_steps = kPerSecond / 2) {
    LiveDog d(GetParam().breed, GetParam().age);
    EXPECT_TRUE(d.Loaded());
    if (!d.Loaded()) return 1e9f;
    d.Step(alone_steps);
    const Vec3 target = d.ChestPosition() + Vec3(call.x, 0, call.z);
    const Vec3 floor_point(target.x, 0, target.z);
    d.Post(call.stimulus, &floor_point);
    float nearest = 1e9f;
    for (int i = 0; i < seconds * kPerSecond && nearest > 2.0f; ++i) {
      d.Step();
      EXPECT_TRUE(d.Finite());
      if (!d.Finite()) return 1e9f;
      nearest = std::fmin(nearest, (d.ChestPosition() - floor_point).Length());
    }
    return nearest;
  }
};

// Left alone a minute, the dog lives through its idle repertoire on its feet.
TEST_P(LivingDog, StaysUprightWhenLeftAlone) {
  LiveDog d(GetParam().breed, GetParam().age);
  ASSERT_TRUE(d.Loaded());
  float lowest_up = 1.0f;
  for (int i = 0; i < 60 * kPerSecond; ++i) {
    d.Step();
    ASSERT_TRUE(d.Finite()) << "at step " << i;
    lowest_up = std::fmin(lowest_up, d.ChestUpright());
  }
  EXPECT_GT(lowest_up, 0.7f);
}

// Called from a floor point 8 units away in front, the dog walks there.
TEST_P(LivingDog, WalksToWhatCallsIt) {
  const std::vector<Call> calls = {{"TrainCome", 8, 0}, {"CatsHead", 8, 0}};
  for (const Call& call : calls) {
    EXPECT_LT(NearestApproach(call, 15), 2.0f) << call.stimulus << " at " << call.x << " " << call.z;
  }
}

// Called from beside, the dog steps round toward the call and walks there within 15 s.
TEST_P(LivingDog, TurnsToWhatCallsItFromBeside) {
  std::vector<Call> calls = {{"CatsHead", 0, 8}, {"CatsHead", 0, -8}};
  if (GetParam().age == 3) calls.insert(calls.end(), {{"TrainGotoBall", 0, 8}, {"TrainGotoBall", 0, -8}, {"TrainCome", 0, -8}});
    for (const Call& call : calls) {
    EXPECT_LT(NearestApproach(call, 15), 2.0f) << call.stimulus << " at " << call.x << " " << call.z;
  }
}

// Called from straight behind, where the call weighs nothing on either side, the dog turns
// round and walks there within 15 s.
TEST_P(LivingDog, TurnsRoundToWhatCallsItFromBehind) {
  std::vector<Call> calls = {{"CatsHead", -8, 0}, {"TrainCome", -8, 0}};
  if (GetParam().age == 3) calls.push_back({"TrainGotoBall", -8, 0});
  for (const Call& call : calls) {
    EXPECT_LT(NearestApproach(call, 15), 2.0f) << call.stimulus << " at " << call.x << " " << call.z;
  }
}

// A call answered after a while alone: the dog may be sitting, lying or wandering, and its
// steps must not depend on what it did before.
TEST_P(LivingDog, AnswersACallAfterLivingAWhile) {
  const std::vector<Call> calls = {{"CatsHead", 0, 8}, {"TrainCome", -8, 0}};
  for (int alone : {20, 30}) {
    for (const Call& call : calls) {
      EXPECT_LT(NearestApproach(call, 15, alone * kPerSecond), 2.0f)
          << call.stimulus << " at " << call.x << " " << call.z << " after " << alone << " s";
    }
  }
}

// Told to heel at a floor point beside it, the grown dog walks there within 15 s, then sits
// (rear clearly below the chest for a second) and asks for praise.
TEST_P(LivingDog, HeelsAtAFloorPointBeside) {
  if (GetParam().age != 3) GTEST_SKIP() << "only a grown dog knows Heel";
  for (float z : {8.0f, -8.0f}) {
    SCOPED_TRACE("heel at 0 " + std::to_string(z));
    LiveDog d(GetParam().breed, GetParam().age);
    ASSERT_TRUE(d.Loaded());
    Settle(d);
    const Vec3 chest = d.ChestPosition();
    const Vec3 floor_point(chest.x, 0, chest.z + z);
    d.TakePraise();
    d.Post("TrainHeel", &floor_point);
    int reached = -1, sitting = 0, longest = 0;
    bool praised = false;
    for (int i = 0; i < 20 * kPerSecond; ++i) {
      d.Step();
      ASSERT_TRUE(d.Finite());
      if (reached < 0 && (d.ChestPosition() - floor_point).Length() < 2.0f) reached = i;
      // The sit and the praise count once the dog is there.
      const bool asked = d.TakePraise();
      if (reached < 0) continue;
      praised = praised || asked;
      sitting = RearDown(d) ? sitting + 1 : 0;
      longest = std::max(longest, sitting);
    }
    EXPECT_GE(reached, 0);
    EXPECT_LT(reached, 15 * kPerSecond);
    EXPECT_TRUE(praised);
    EXPECT_GE(longest, kPerSecond);
  }
}

// Told to go away, the dog turns from the viewer and walks off: over the behavior's 5 s its
// distance from the viewer along the floor grows by 1.5 units or more, whether the viewer is
// beside, in front of or behind it.
TEST_P(LivingDog, WalksAwayFromTheViewer) {
  struct Viewer {
    float x, z;
  };
  const Viewer viewers[] = {{0, 10}, {10, 0}, {-10, 0}};
  for (const Viewer& at : viewers) {
    SCOPED_TRACE("viewer at " + std::to_string(at.x) + " " + std::to_string(at.z));
    LiveDog d(GetParam().breed, GetParam().age);
    ASSERT_TRUE(d.Loaded());
    Settle(d);
    const Vec3 viewer = d.ChestPosition() + Vec3(at.x, 2, at.z);
    auto along_floor = [&]() { return std::hypot(d.ChestPosition().x - viewer.x, d.ChestPosition().z - viewer.z); };
    const float before = along_floor();
    d.Post("GoAway", &viewer);
    d.Step(6 * kPerSecond);
    ASSERT_TRUE(d.Finite());
    EXPECT_GT(along_floor() - before, 1.5f);
  }
}

// Whatever the dog does, no part of it goes more than 0.1 into the floor: left alone, walking,
// sitting, lying, sleeping and waking, or landing after a drop.
TEST_P(LivingDog, NoPartSinksIntoTheFloor) {
  struct Activity {
    const char* what;
    float drop;  // units the settled dog is lifted first
    const char* stimulus;  // posted once settled (null for none)
    int seconds;
    const char* then;  // posted after those seconds (null for none)
    int then_seconds;
  };
  const Activity activities[] = {
      {"left alone", 0, nullptr, 60, nullptr, 0},
      {"walking to a point 8 ahead", 0, "TrainCome", 15, nullptr, 0},
      {"sitting", 0, "TrainSit", 6, nullptr, 0},
      {"lying down", 0, "TrainLie", 6, nullptr, 0},
      {"sleeping and waking", 0, "Sleep", 24, "Awake", 8},
      {"dropped from 4 units", 4, nullptr, 6, nullptr, 0},
  };
  const Vec3 viewer(0, 2, 10);
  for (const Activity& a : activities) {
    LiveDog d(GetParam().breed, GetParam().age);
    ASSERT_TRUE(d.Loaded());
    if (a.stimulus || a.drop > 0) Settle(d);
    const Vec3 ahead = d.ChestPosition() + Vec3(8, -d.ChestPosition().y, 0);
    const Vec3* at = std::string(a.stimulus ? a.stimulus : "") == "TrainCome" ? &ahead : &viewer;
    if (a.drop > 0) d.Place(Vec3(0, a.drop, 0), 0.0f);
    if (a.stimulus) d.Post(a.stimulus, at);
    float lowest = 0.0f;
    for (int i = 0; i < (a.seconds + a.then_seconds) * kPerSecond; ++i) {
      if (a.then && i == a.seconds * kPerSecond) d.Post(a.then, &kStimulusOrigin);
      d.Step();
      lowest = std::fmin(lowest, d.LowestPoint());
    }
    EXPECT_GT(lowest, -0.1f) << a.what;
  }
}

TEST_P(LivingDog, SitsOnCommandAndAsksForPraise) {
  LiveDog d(GetParam().breed, GetParam().age);
  ASSERT_TRUE(d.Loaded());
  Settle(d);
  const Vec3 viewer(0, 2, 10);
  d.TakePraise();
  d.Post("TrainSit", &viewer);
  bool praised = false;
  int sitting = 0, longest = 0;
  for (int i = 0; i < 6 * kPerSecond; ++i) {
    d.Step();
    praised = praised || d.TakePraise();
    sitting = RearDown(d) ? sitting + 1 : 0;
    if (i < 4 * kPerSecond + 2 * kPerSecond) longest = std::max(longest, sitting);
  }
  EXPECT_TRUE(praised);
  EXPECT_GE(longest, 2 * kPerSecond);
}

// Teens and adults lie down: the chest falls below half its standing height within 5 s.
TEST_P(LivingDog, LiesDownOnCommand) {
  if (GetParam().age < 2) GTEST_SKIP() << "a puppy does not know Lie down";
  LiveDog d(GetParam().breed, GetParam().age);
  ASSERT_TRUE(d.Loaded());
  Settle(d);
  const float standing = d.ChestPosition().y;
  const Vec3 viewer(0, 2, 10);
  d.TakePraise();
  d.Post("TrainLie", &viewer);
  float lowest = standing;
  bool praised = false;
  for (int i = 0; i < 5 * kPerSecond; ++i) {
    d.Step();
    praised = praised || d.TakePraise();
    lowest = std::fmin(lowest, d.ChestPosition().y);
  }
  EXPECT_LT(lowest, 0.5f * standing);
  EXPECT_TRUE(praised);
}

// Teens and adults jump: every paw leaves the floor at once within 4 s.
TEST_P(LivingDog, JumpsOnCommand) {
  if (GetParam().age < 2) GTEST_SKIP() << "a puppy does not know Jump";
  LiveDog d(GetParam().breed, GetParam().age);
  ASSERT_TRUE(d.Loaded());
  Settle(d);
  const Vec3 viewer(0, 2, 10);
  d.Post("TrainJump", &viewer);
  float highest = -1.0f;
  for (int i = 0; i < 4 * kPerSecond; ++i) {
    d.Step();
    highest = std::fmax(highest, d.HighestPawBottom());
  }
  EXPECT_GT(highest, 0.0f);
}

// Dropped from 4 units, the dog lands and is back on its feet within 6 s.
TEST_P(LivingDog, LandsOnItsFeetWhenDropped) {
  LiveDog d(GetParam().breed, GetParam().age);
  ASSERT_TRUE(d.Loaded());
  Settle(d);
  const float standing = d.ChestPosition().y;
  d.Place(Vec3(0, 4, 0), 0.0f);
  // Down on the floor first, then standing again: chest up and at about its standing height
  // (later it may well sit or lie down of its own accord).
  bool landed = false, stood = false;
  for (int i = 0; i < 6 * kPerSecond && !stood; ++i) {
    d.Step();
    ASSERT_TRUE(d.Finite());
    landed = landed || d.HighestPawBottom() < 0.01f;
    stood = landed && d.ChestUp() > 0.7f && std::fabs(d.ChestPosition().y - standing) < 0.2f * standing;
  }
  EXPECT_TRUE(landed);
  EXPECT_TRUE(stood);
}

// Told to sleep, the dog lies down and stays down until it is woken.
TEST_P(LivingDog, SleepsUntilWoken) {
  LiveDog d(GetParam().breed, GetParam().age);
  ASSERT_TRUE(d.Loaded());
  Settle(d);
  const float standing = d.ChestPosition().y;
  d.Post("Sleep", &kStimulusOrigin);
  d.Step(4 * kPerSecond);
  float highest = 0.0f;
  for (int i = 0; i < 20 * kPerSecond; ++i) {
    d.Step();
    highest = std::fmax(highest, d.ChestPosition().y);
  }
  EXPECT_LT(highest, 0.7f * standing);
  d.Post("Awake", &kStimulusOrigin);
  float after = 0.0f;
  for (int i = 0; i < 8 * kPerSecond; ++i) {
    d.Step();
    after = std::fmax(after, d.ChestPosition().y);
  }
  EXPECT_GT(after, 0.85f * standing);
}

// How far out the surface of part a reaches in part b, in b's radii: at most 1 when b holds
// all of a.
float Reach(const Limb& a, const Limb& b) {
  float worst = 0.0f;
  const Vec3 ra = a.GetRadii(), rb = b.GetRadii();
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 8; ++j) {
      const float turn = i * 0.3926991f, tilt = (j + 0.5f) * 0.3926991f;
      const Vec3 local(ra.x * std::sin(tilt) * std::cos(turn), ra.y * std::cos(tilt),
                       ra.z * std::sin(tilt) * std::sin(turn));
      const Vec3 in_b = b.Pose().WorldToLocal(a.Pose().LocalToWorld(local));
      worst = std::fmax(worst, in_b.x * in_b.x / (rb.x * rb.x) + in_b.y * in_b.y / (rb.y * rb.y) +
                                   in_b.z * in_b.z / (rb.z * rb.z));
    }
  }
  return std::sqrt(worst);
}

// Both eyes as seen from directions about the face (in the head's frame: in front, half and
// fully to either side, from above and below the front). Asleep, wherever an eye shows, its
// lid holds the whole eye and is drawn over it and its iris (parts are drawn farthest first);
// awake, the lid lies inside the head and the iris looks out of the front of the eye.
void ExpectEyes(LiveDog& d, bool shut, const std::string& when) {
  static const Vec3 kViews[] = {{1, 0, 0},  {1, 0, 1},   {1, 0, -1},  {0.2f, 0, 1},
                                {0.2f, 0, -1}, {1, 0.8f, 0}, {1, -0.4f, 0}, {1, 0.6f, 0.6f}};
  const Dog& dog = d.GetDog();
  const Limb& head = *dog.FindPart("Head");
  for (const char* side : {"Left", "Right"}) {
    SCOPED_TRACE(std::string(side) + " eye " + when);
    const Limb* eye = dog.FindPart(std::string(side) + "Eye");
    const Limb* iris = dog.FindPart(std::string(side) + "Iris");
    const Limb* lid = dog.FindPart(std::string(side) + "Eyelid");
    ASSERT_TRUE(eye && iris && lid);
    if (!shut) {
      EXPECT_LT(Reach(*lid, head), 1.0f);
      EXPECT_GT(Reach(*eye, *lid), 1.5f);
      EXPECT_GT(head.Pose().WorldToLocal(iris->Pose().p).x, head.Pose().WorldToLocal(eye->Pose().p).x);
      continue;
    }
    EXPECT_LE(Reach(*eye, *lid), 1.0f);
    EXPECT_LE(Reach(*iris, *lid), 1.0f);
    for (const Vec3& view : kViews) {
      const Vec3 toward = head.Pose().LocalDirToWorld(view);
      if (Dot(eye->Pose().p - head.Pose().p, toward) <= 0.0f) continue;  // the eye is turned away
      EXPECT_GT(Dot(lid->Pose().p - eye->Pose().p, toward), 0.0f) << view.x << " " << view.y << " " << view.z;
      EXPECT_GT(Dot(lid->Pose().p - iris->Pose().p, toward), 0.0f) << view.x << " " << view.y << " " << view.z;
    }
  }
}

// Asleep, the lids cover the eyes; whatever wakes the dog, its eyes are open 2 s later.
TEST_P(LivingDog, ShutsItsEyesInSleep) {
  static const Vec3 kAhead(6, 0, 0);
  for (const char* waker : {"Awake", "GoAway", "PlayBall", "TrainCome", "TrainSit"}) {
    LiveDog d(GetParam().breed, GetParam().age);
    ASSERT_TRUE(d.Loaded());
    Settle(d);
    ExpectEyes(d, false, "awake");
    d.Post("Sleep", &kStimulusOrigin);
    d.Step(5 * kPerSecond);
    for (int i = 0; i < 4; ++i) {
      ExpectEyes(d, true, "asleep");
      d.Step(2 * kPerSecond);
    }
    d.Post(waker, &kAhead);
    d.Step(2 * kPerSecond);
    ExpectEyes(d, false, std::string("woken by ") + waker);
  }
}

INSTANTIATE_TEST_SUITE_P(AllDogs, LivingDog, ::testing::ValuesIn(AllDogs()), CaseName);

}  // namespace
}  // namespace tovik::testing
