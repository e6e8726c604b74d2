// Tests of composite behaviors: sequences, parallel blending, random and stimulus choice,
// sound and keyword nodes, and the missing-creature warning.
#include <gtest/gtest.h>

#include "behavior/behavior_set.h"
#include "behavior/keyword_evaluator.h"
#include "math/random.h"
#include "files/named_value_table.h"
#include "fake_creature.h"
#include "platform/message_box.h"

namespace tovik {
namespace {

using testing::FakeCreature;

class BehaviorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StimulusList::Get().Clear();
    NamedValueTable::Get().Clear();
    SeedRandom(12345u);
  }
  void TearDown() override {
    StimulusList::Get().Clear();
    NamedValueTable::Get().Clear();
  }
  // A one-shot action of one pose driving part `part` by (1, 0, 0): done after one tick.
  Action* Step(const std::string& name, const std::string& part = "Body") {
    Pose* pose = set_.NewPose(name + "_pose");
    pose->AddCommand(part, 'r', Vec3(1, 0, 0));
    Action* action = set_.NewAction(name);
    action->AddPose(pose);
    action->SetSpeed(1000.0f);
    return action;
  }
  // The drive amounts of the last frame, per part.
  float DriveOn(int part) const {
    float sum = 0;
    for (const auto& d : creature_.drives) sum += d.part == part ? d.amount.x : 0.0f;
    return sum;
  }
  void Install(Behavior* root) {
    set_.Bind(&creature_);
    root->Start();
  }
  BehaviorSet set_;
  FakeCreature creature_;
};

TEST_F(BehaviorTest, TimedSequenceCyclesUntilItsTimeIsUpButNotAtExactlyZero) {
  Behavior* seq = set_.NewBehavior("cycle", BehaviorKind::kSequence);
  seq->AddChild(Step("a", "Body"));
  seq->AddChild(Step("b", "Head"));
  seq->SetCondition(Behavior::kTimed);
  seq->SetValue(5.0f);
  Install(seq);

  std::vector<int> order;
  for (int i = 0; i < 10; ++i) {  // 10 × 0.5 s brings the timer to exactly 0
    creature_.Forget();
    seq->Tick(0.5f, 1.0f, nullptr);
    order.push_back(creature_.drives.empty() ? -1 : creature_.drives[0].part);
  }
  // On the tenth tick the timer reaches exactly 0: the sequence no longer advances (child a
  // ticks on past its end) and is not yet finished.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, -1}));
  EXPECT_EQ(seq->GetTimer(), 0.0f);
  EXPECT_EQ(seq->GetCurrent(), 0);
  EXPECT_FALSE(seq->IsDone(nullptr));
  seq->Tick(0.5f, 1.0f, nullptr);
  EXPECT_EQ(seq->GetCurrent(), 0);
  EXPECT_TRUE(seq->IsDone(nullptr));

  Behavior* forever = set_.NewBehavior("forever", BehaviorKind::kSequence);
  forever->SetCondition(Behavior::kTimed);
  forever->SetValue(-1.0f);
  forever->AddChild(Step("c"));
  Install(forever);
  for (int i = 0; i < 50; ++i) forever->Tick(1.0f, 1.0f, nullptr);
  EXPECT_FALSE(forever->IsDone(nullptr));
}

TEST_F(BehaviorTest, OneShotSequenceRunsChildrenInOrderThenStops) {
  Behavior* seq = set_.NewBehavior("seq", BehaviorKind::kSequence);
  seq->AddChild(Step("a", "Body"));
  seq->AddChild(Step("b", "Tail"));
  Install(seq);
  std::vector<int> parts;
  for (int i = 0; i < 4; ++i) {
    creature_.Forget();
    seq->Tick(0.1f, 1.0f, nullptr);
    for (const auto& d : creature_.drives) parts.push_back(d.part);
  }
  EXPECT_EQ(parts, (std::vector<int>{0, 2}));
  EXPECT_TRUE(seq->IsDone(nullptr));
  EXPECT_EQ(set_.NewBehavior("empty", BehaviorKind::kSequence)->Tick(0.1f, 1.0f, nullptr), 1);
}

TEST_F(BehaviorTest, ParallelClampsBlendWeights) {
  NamedValueTable::Get().Add("one", 1.0f);
  Behavior* par = set_.NewBehavior("par", BehaviorKind::kParallel);
  const char* parts[] = {"Body", "Head", "Tail"};
  const float factors[] = {1.7f, -0.3f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    Behavior* wrap = set_.NewBehavior("w" + std::to_string(i), BehaviorKind::kSequence);
    wrap->AddAttachment("one", factors[i]);
    wrap->AddAttachment("absent", 100.0f);  // not in the table: adds nothing
    wrap->AddChild(Step("s" + std::to_string(i), parts[i]));
    par->AddChild(wrap);
  }
  Install(par);
  par->Tick(0.1f, 1.0f, nullptr);
  EXPECT_FLOAT_EQ(DriveOn(0), 1.0f);
  EXPECT_FLOAT_EQ(DriveOn(1), 0.0f);
  EXPECT_FLOAT_EQ(DriveOn(2), 0.5f);

  par->Start();
  creature_.Forget();
  par->Tick(0.1f, 0.5f, nullptr);
  EXPECT_FLOAT_EQ(DriveOn(2), 0.25f);
  EXPECT_FALSE(par->IsDone(nullptr));
  par->Tick(0.1f, 0.5f, nullptr);
  EXPECT_TRUE(par->IsDone(nullptr));
}

TEST_F(BehaviorTest, RandomChoosesByWeightAndAllZeroPicksTheFirst) {
  NamedValueTable::Get().Add("zero", 0.0f);
  Behavior* zero = set_.NewBehavior("zero", BehaviorKind::kRandom);
  for (int i = 0; i < 3; ++i) {
    Behavior* child = set_.NewBehavior("z" + std::to_string(i), BehaviorKind::kSequence);
    child->AddAttachment("zero", 1.0f);
    zero->AddChild(child);
  }
  Install(zero);
  for (int i = 0; i < 20; ++i) {
    zero->Start();
    EXPECT_EQ(zero->GetCurrent(), 0);
  }

  Behavior* fair = set_.NewBehavior("fair", BehaviorKind::kRandom);
  fair->AddChild(Step("x"));
  fair->AddChild(Step("y"));
  Install(fair);
  // Starting a behavior must not reseed the shared source: the choices follow the draws of
  // the one seeded sequence, so they vary even when many starts fall in the same second.
  SeedRandom(99u);
  std::vector<int> chosen;
  for (int i = 0; i < 32; ++i) {
    fair->Start();
    chosen.push_back(fair->GetCurrent());
  }
  SeedRandom(99u);
  std::vector<int> expected;
  for (int i = 0; i < 32; ++i) expected.push_back(RandomUnit() <= 0.5f ? 0 : 1);
  EXPECT_EQ(chosen, expected);
  EXPECT_NE(std::count(chosen.begin(), chosen.end(), 0), 0);
  EXPECT_NE(std::count(chosen.begin(), chosen.end(), 1), 0);

  Behavior* none = set_.NewBehavior("none", BehaviorKind::kRandom);
  EXPECT_EQ(none->Tick(0.1f, 1.0f, nullptr), 0);
  EXPECT_FALSE(none->IsDone(nullptr));
}

TEST_F(BehaviorTest, StimulusNodePrefersTheLowestPostedChild) {
  Behavior* root = set_.NewBehavior("react", BehaviorKind::kStimulus);
  const char* names[] = {"idle", "sit", "come"};
  const char* stimuli[] = {"", "TrainSit", "TrainCome"};
  const char* parts[] = {"Body", "Head", "Tail"};
  for (int i = 0; i < 3; ++i) {
    Behavior* child = set_.NewBehavior(names[i], BehaviorKind::kSequence);
    child->SetStimulusName(stimuli[i]);
    child->SetCondition(Behavior::kTimed);
    child->SetValue(-1.0f);
    Action* act = Step(std::string(names[i]) + "_act", parts[i]);
    act->SetMode(Action::kLoop);
    act->SetValue(-1.0f);
    child->AddChild(act);
    root->AddChild(child);
  }
  Install(root);
  EXPECT_EQ(root->GetCurrent(), 0);  // nothing posted: idle

  Vec3 viewer(0, 1, 5);
  TrainingRing().Post("TrainCome", &viewer);
  TrainingRing().Post("TrainSit", &viewer);
  root->Tick(0.1f, 1.0f, nullptr);
  EXPECT_EQ(root->GetCurrent(), 1);
  ASSERT_NE(root->GetMatched(), nullptr);
  EXPECT_EQ(root->GetMatched()->name, "TrainSit");

  StimulusList::Get().Clear();
  for (int i = 0; i < 5; ++i) root->Tick(0.1f, 1.0f, nullptr);
  EXPECT_EQ(root->GetCurrent(), 1);  // keeps running what it had
  EXPECT_FALSE(root->IsDone(nullptr));

  // The ring reuses its records: a ball nosed for a few seconds posts one every step. What the
  // running child measures toward is still the stimulus it was chosen by.
  Vec3 ball(3, 0.4f, 0);
  for (int i = 0; i < TrainingRing().Size() * 2; ++i) {
    StimulusList::Get().Clear();
    TrainingRing().Post("BallRolls", &ball);
    root->Tick(0.1f, 1.0f, nullptr);
  }
  EXPECT_EQ(root->GetCurrent(), 1);
  EXPECT_EQ(root->GetMatched()->name, "TrainSit");
  EXPECT_EQ(root->GetMatched()->position, &viewer);
}

// An attentive node keeps a running command (its first `value` children) against the later
// children's stimuli; another command takes over, and once the command is done the others
// are heard again.
TEST_F(BehaviorTest, AnAttentiveStimulusNodeKeepsACommandAgainstLaterStimuli) {
  Behavior* root = set_.NewBehavior("mind", BehaviorKind::kStimulus);
  root->SetCondition(Behavior::kAttentive);
  root->SetValue(2);
  const char* names[] = {"idle", "come", "sit", "play"};
  const char* stimuli[] = {"", "TrainCome", "TrainSit", "PlayBall"};
  for (int i = 0; i < 4; ++i) {
    Behavior* child = set_.NewBehavior(names[i], BehaviorKind::kSequence);
    child->SetStimulusName(stimuli[i]);
    Action* act = Step(std::string(names[i]) + "_act");
    act->SetMode(Action::kLoop);
    act->SetValue(i == 1 ? 1.0f : -1.0f);  // come takes one second
    child->AddChild(act);
    root->AddChild(child);
  }
  Install(root);
  Vec3 at(0, 0, 8);
  auto post_and_tick = [&](const char* name) {
    if (name) TrainingRing().Post(name, &at);
    root->Tick(0.1f, 1.0f, nullptr);
    StimulusList::Get().Clear();
    return root->GetCurrent();
  };
  EXPECT_EQ(post_and_tick("PlayBall"), 3);    // no command runs: play is heard
  EXPECT_EQ(post_and_tick("TrainCome"), 1);   // a command breaks off play
  EXPECT_EQ(post_and_tick("PlayBall"), 1);    // play waits while the command runs
  EXPECT_EQ(post_and_tick("TrainSit"), 2);    // a newer command takes over
  EXPECT_EQ(post_and_tick("TrainCome"), 1);
  for (int i = 0; i < 12; ++i) post_and_tick(nullptr);  // come is done after its second
  EXPECT_EQ(post_and_tick("PlayBall"), 3);

  root->SetCondition(Behavior::kByChildren);  // the plain node: any stimulus breaks in
  EXPECT_EQ(post_and_tick("TrainCome"), 1);
  EXPECT_EQ(post_and_tick("PlayBall"), 3);
}

TEST_F(BehaviorTest, SoundPlaysOnceAndKeywordNodesFinishAsTheirConditionSays) {
  std::vector<std::string> played;
  SetSoundRequestHandler([&](std::string_view path, int mode) {
    EXPECT_EQ(mode, 2);
    played.emplace_back(path);
  });
  Behavior* seq = set_.NewBehavior("bark", BehaviorKind::kSequence);
  Behavior* sound = set_.NewBehavior("woof", BehaviorKind::kSound);
  sound->SetSoundPath("Sounds\\bark.wav");
  seq->AddChild(sound);
  seq->AddChild(Step("after", "Tail"));
  Install(seq);
  seq->Tick(0.1f, 1.0f, nullptr);
  EXPECT_EQ(played.size(), 1u);
  EXPECT_TRUE(creature_.drives.empty());
  seq->Tick(0.1f, 1.0f, nullptr);
  EXPECT_EQ(played.size(), 1u);
  EXPECT_FLOAT_EQ(DriveOn(2), 1.0f);
  SetSoundRequestHandler(nullptr);

  Behavior* idle = set_.NewBehavior("nothing", BehaviorKind::kKeyword);
  Install(idle);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(idle->Tick(0.1f, 1.0f, nullptr), 0);
  EXPECT_FALSE(idle->IsDone(nullptr));

  KeywordEvaluator::Get().ClearPraiseRequest();
  Behavior* praise = set_.NewBehavior("praise", BehaviorKind::kKeyword);
  praise->SetKeyword(kActivePR);
  Install(praise);
  praise->Tick(0.1f, 1.0f, nullptr);
  EXPECT_TRUE(KeywordEvaluator::Get().PraiseRequested());
  EXPECT_TRUE(praise->IsDone(nullptr));
  KeywordEvaluator::Get().ClearPraiseRequest();
}

TEST_F(BehaviorTest, MissingCreatureWarnsOncePerBehaviorMade) {
  std::vector<std::string> shown;
  SetMessageBoxHandler([&](std::string_view title, std::string_view text) {
    shown.push_back(std::string(title) + "|" + std::string(text));
  });
  Behavior* lonely = set_.NewBehavior("lonely", BehaviorKind::kSequence);
  lonely->AddChild(Step("s"));
  lonely->Tick(0.1f, 1.0f, nullptr);
  lonely->Tick(0.1f, 1.0f, nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Behavior Tree Error|Hey!!! no creature here!Report to Ri dozuvive Dav.");
  set_.NewBehavior("another", BehaviorKind::kSequence);
  lonely->Tick(0.1f, 1.0f, nullptr);
  EXPECT_EQ(shown.size(), 2u);
  SetMessageBoxHandler(nullptr);
  EXPECT_EQ(lonely->SetCreature(nullptr), 1);
}

}  // namespace
}  // namespace tovik
