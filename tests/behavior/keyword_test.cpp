// Tests of stimuli and keywords: posting and finding, directional values, reach, blinking and
// the upright alarm.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "behavior/keyword_evaluator.h"
#include "behavior/stimulus.h"
#include "math/random.h"
#include "fake_creature.h"

namespace tovik {
namespace {

using testing::FakeCreature;

// Checks what keywords evaluate to for a creature and a stimulus, and how posted stimuli are kept.
// The evaluator and the stimulus list are singletons that carry state from call to call (the last
// target, the blink countdown, a pending termination), so the fixture resets both before a test
// and the order of calls inside a test matters. Positions are mostly given in the reference part's
// own frame and turned into world points, which proves that the directions follow the part and not
// the world axes.
class KeywordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StimulusList::Get().Clear();
    // Forgets the last target and the blink countdown; the reach and blink tests both begin by
    // checking the values of a fresh evaluator.
    KeywordEvaluator::Get().Reset();
    SeedRandom(5u);
    // The reference part stands at (1, 0.5, 2), turned 90 degrees about y: its forward (+x)
    // points along world -z, its right (+z) along world +x.
    creature_.reference.p = Vec3(1.0f, 0.5f, 2.0f);
    // A quarter turn about y has sin 45 in y and cos 45 in w, and both are sqrt(0.5).
    const float h = std::sqrt(0.5f);
    creature_.reference.q = Quat{0.0f, h, 0.0f, h};
  }
  // Posted stimuli can point at a test's local positions, which are gone by now, so none may stay
  // in the list.
  void TearDown() override { StimulusList::Get().Clear(); }
  // A stimulus at a point given in the reference part's own frame.
  Stimulus At(const Vec3& local) {
    points_.push_back(creature_.reference.LocalToWorld(local));
    return Stimulus{"Test", &points_.back()};
  }
  float Eval(int k, const Stimulus& s) { return KeywordEvaluator::Get().Evaluate(k, &creature_, &s); }

  FakeCreature creature_;
  // A stimulus keeps a pointer to its position. A deque does not move its elements on push_back,
  // so earlier stimuli stay valid; a vector could reallocate under them.
  std::deque<Vec3> points_;
};

TEST_F(KeywordTest, DirectionalValues) {
  struct Case {
    Vec3 local;
    float forward, back, left, right, above, below;
  } cases[] = {
      {{0.6f, 0, 0}, 0.5f, 0, 0, 0, 0, 0},
      {{-0.6f, 0, 0}, 0, 0.5f, 0, 0, 0, 0},
      {{2, 0, 0}, 1, 0, 0, 0, 0, 0},
      {{0, 0, -3}, 0, 0, 1, 0, 0, 0},
      {{0, 0, 3}, 0, 0, 0, 1, 0, 0},
      {{0, 4, 0}, 0, 0, 0, 0, 1, 0},
      {{0, -4, 0}, 0, 0, 0, 0, 0, 1},
      {{0, 0, 0}, 0, 0, 0, 0, 0, 0},  // at the part itself the direction is +x, unit length
  };
  // Checking all six keywords per point also shows that the others stay at 0. The value depends on
  // distance as well as direction: 0.6 ahead gives 0.5, while 2 ahead gives the full 1.
  for (const Case& c : cases) {
    Stimulus s = At(c.local);
    SCOPED_TRACE(::testing::Message() << c.local.x << "," << c.local.y << "," << c.local.z);
    EXPECT_NEAR(Eval(kForward, s), c.forward, 1e-5);
    EXPECT_NEAR(Eval(kBack, s), c.back, 1e-5);
    EXPECT_NEAR(Eval(kLeft, s), c.left, 1e-5);
    EXPECT_NEAR(Eval(kRight, s), c.right, 1e-5);
    EXPECT_NEAR(Eval(kAbove, s), c.above, 1e-5);
    EXPECT_NEAR(Eval(kBelow, s), c.below, 1e-5);
  }
  auto& k = KeywordEvaluator::Get();
  Stimulus ahead = At({2, 0, 0});
  EXPECT_EQ(k.Evaluate(kForward, &creature_, nullptr), 0.0f);
  EXPECT_EQ(k.Evaluate(kForward, nullptr, &ahead), 0.0f);
  // The empty vector has to be passed explicitly, since the default argument would give three
  // parts.
  FakeCreature empty(std::vector<std::string>{});
  EXPECT_EQ(k.Evaluate(kForward, &empty, &ahead), 0.0f);
  EXPECT_EQ(k.Evaluate(16, &creature_, &ahead), 0.0f);
  EXPECT_EQ(k.Evaluate(-1, &creature_, &ahead), 0.0f);
  EXPECT_EQ(k.EvaluateByName("Forward", &creature_, &ahead), 1.0f);
  // Names are case sensitive, and an unknown one evaluates to 0 like an index out of range.
  EXPECT_EQ(k.EvaluateByName("forward", &creature_, &ahead), 0.0f);
}

TEST_F(KeywordTest, ReachIsInclusiveAndRemembersTheLastTarget) {
  auto& k = KeywordEvaluator::Get();
  EXPECT_EQ(k.Evaluate(kCloseEnough, &creature_, nullptr), 1.0f);  // nothing to measure to
  EXPECT_EQ(k.Evaluate(kCloseEnough, nullptr, nullptr), 1.0f);
  // The part's x is 1, so this point is at 2.5. Both numbers are exact in binary and the distance
  // is exactly 1.5, which tests the inclusive limit without rounding.
  Vec3 exactly = creature_.reference.p + Vec3(1.5f, 0, 0);
  Vec3 beyond = creature_.reference.p + Vec3(1.5001f, 0, 0);
  Vec3 far18 = creature_.reference.p + Vec3(0, 0, 18.0f);
  Vec3 far19 = creature_.reference.p + Vec3(0, 0, 18.01f);
  Stimulus s{"Test", &exactly};
  EXPECT_EQ(k.Evaluate(kCloseEnough, &creature_, &s), 1.0f);
  EXPECT_EQ(k.Evaluate(kCloseEnough, &creature_, nullptr), 1.0f);  // measured to the last
  s.position = &beyond;
  EXPECT_EQ(k.Evaluate(kCloseEnough, &creature_, &s), 0.0f);
  EXPECT_EQ(k.Evaluate(kCloseEnough, &creature_, nullptr), 0.0f);
  // Both reach keywords share the remembered target: it is 1.5001 away, too far for the first but
  // well inside 18.
  EXPECT_EQ(k.Evaluate(kTrainDistance, &creature_, nullptr), 1.0f);
  s.position = &far18;
  EXPECT_EQ(k.Evaluate(kTrainDistance, &creature_, &s), 1.0f);
  s.position = &far19;
  EXPECT_EQ(k.Evaluate(kTrainDistance, &creature_, &s), 0.0f);
  EXPECT_EQ(k.Evaluate(kAligned, &creature_, &s), 1.0f);
}

TEST_F(KeywordTest, BlinkHidesTheEyesAtOnceThenWaits) {
  FakeCreature dog({"Body", "LeftEye", "RightEye", "LeftIris", "RightIris"});
  auto& k = KeywordEvaluator::Get();
  EXPECT_EQ(k.Evaluate(kBlink, &dog, nullptr), 0.0f);
  // Parts are found by name and hidden irises first: 3 and 4 are the irises, then the right eye
  // and the left.
  EXPECT_EQ(dog.hidden, (std::vector<int>{3, 4, 2, 1}));
  EXPECT_GE(k.BlinkCountdown(), 0.5f);
  EXPECT_LT(k.BlinkCountdown(), 3.0f);
  dog.Forget();
  // The countdown counts evaluations of 1/24 s each.
  int evaluations = 0;
  // Forget emptied hidden, so the loop ends at the next blink; the cap of 1000 stops it if none
  // comes.
  while (dog.hidden.empty() && evaluations < 1000) {
    k.Evaluate(kBlink, &dog, nullptr);
    ++evaluations;
  }
  // A countdown of 0.5 s is 12 evaluations, and one just under 3 s is at most 72, with one more
  // allowed for rounding.
  EXPECT_GE(evaluations, 12);
  EXPECT_LE(evaluations, 73);
}

TEST_F(KeywordTest, UpRightAlarmAndOtherEffects) {
  auto& k = KeywordEvaluator::Get();
  FakeCreature dog;
  dog.reference.p = Vec3(0, 0.9f, 0);  // standing: the point below is at 0.9 - 1 < 0.3
  Vec3 here(3, 0, 3);
  Stimulus context{"TrainSit", &here};
  k.Evaluate(kTestUpRight, &dog, &context);
  EXPECT_EQ(StimulusList::Get().Find("UpRight"), nullptr);

  const float h = std::sqrt(0.5f);
  dog.reference.q = Quat{h, 0, 0, h};  // rolled 90 degrees: the point below is at its side
  // Rolled over, the point below has the part's own height, 0.4, which is above 0.3 and raises the
  // alarm.
  dog.reference.p = Vec3(0, 0.4f, 0);
  k.Evaluate(kTestUpRight, &dog, &context);
  Stimulus* alarm = StimulusList::Get().Find("UpRight");
  ASSERT_NE(alarm, nullptr);
  EXPECT_EQ(alarm->position, &here);

  dog.reference = Placement();
  dog.reference.p = Vec3(0, 1.4f, 0);  // lifted upright
  k.Evaluate(kTestUpRight, &dog, nullptr);
  // The point below is now at 1.4 - 1 = 0.4. The alarm is posted even without a stimulus, and the
  // earlier one is still listed.
  EXPECT_EQ(StimulusList::Get().Count(), 2);

  EXPECT_EQ(k.Evaluate(kResetAction, &dog, nullptr), 0.0f);
  EXPECT_EQ(dog.resets, 1);
  EXPECT_EQ(k.Evaluate(kExternalTermination, &dog, nullptr), 0.0f);
  k.RequestTermination();
  EXPECT_EQ(k.Evaluate(kExternalTermination, &dog, nullptr), 1.0f);
  // A termination request is used up by the evaluation that reports it.
  EXPECT_EQ(k.Evaluate(kExternalTermination, &dog, nullptr), 0.0f);
  EXPECT_EQ(KeywordEvaluator::IndexOf("Close_enough"), 7);
  EXPECT_EQ(KeywordEvaluator::IndexOf("close_enough"), -1);
  EXPECT_EQ(KeywordEvaluator::IndexOf("Test_up-right"), 10);
}

TEST(StimulusTest, PostedStimuliAreFoundUntilTheListIsCleared) {
  StimulusList& list = StimulusList::Get();
  list.Clear();
  Vec3 a(1, 0, 0), b(2, 0, 0);
  StimulusRing ring(3);
  Stimulus* first = ring.Post("TrainSit", &a);
  ring.Post("TrainSit", &b);
  EXPECT_EQ(list.Count(), 2);
  // With two stimuli of one name, the one posted first is found.
  EXPECT_EQ(list.Find("TrainSit"), first);
  EXPECT_EQ(list.Find("trainsit"), nullptr);
  EXPECT_EQ(ring.Post("Sleep")->position, &kStimulusOrigin);
  // The ring has three records, so the fourth post overwrites the first one and returns the same
  // pointer.
  EXPECT_EQ(ring.Post("Awake"), first);  // records are reused cyclically
  EXPECT_EQ(first->name, "Awake");
  EXPECT_EQ(list.Add(nullptr), 1);
  // The list points into ring, which ends with this test, so it is emptied before later tests can
  // look through it.
  list.Clear();
  EXPECT_EQ(list.Find("Awake"), nullptr);
}

}  // namespace
}  // namespace tovik
