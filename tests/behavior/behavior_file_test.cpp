// Tests of behavior files: the text form's blocks and keywords, the tree form's build order,
// round trips between the forms, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "behavior/behavior_set.h"
#include "behavior/keyword_evaluator.h"
#include "platform/error_log.h"
#include "tests/lib/scratch_dir.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

// Exercises a BehaviorSet through its two file forms, the brace-delimited text and the tagged tree
// document. The tests write text, build a tree by hand or make objects in code, load or save them
// in a scratch directory, and then look at the objects, the findings with their line numbers and
// the logged messages. Names tie everything together: poses, actions and behaviors refer to one
// another by name, so the order of definition and duplicate names decide what a reference finds.
// The last behavior that survives loading becomes the root.
class BehaviorFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorLog::Get().SetSink([this](std::string_view m) { log_.emplace_back(m); });
  }
  // The sink captures this fixture, so it has to be removed before the fixture is destroyed, or a
  // later message would be written into a dead object.
  void TearDown() override { ErrorLog::Get().SetSink(nullptr); }
  std::string Write(const char* name, const std::string& text) { return dir_.Write(name, text); }
  std::string Path(const char* name) { return dir_.File(name); }
  std::string Read(const std::string& path) { return testing::ScratchDir::Read(path); }
  bool Logged(const std::string& part) const {
    for (const auto& m : log_) {
      if (m.find(part) != std::string::npos) return true;
    }
    return false;
  }
  testing::ScratchDir dir_;
  // Messages pile up over all loads of a test; a test that judges one load alone clears the list
  // first.
  std::vector<std::string> log_;
};

const char* kSample = R"(SoftPoses 0.1 {
Pose Sit {
  Command Head r 0.5 0 0
  Command Tail t 0 1
}
Pose Stand
{
  Comm Body r 0 0 0
  Unknown {
    Command Body r 9 9 9
  }
}
Action sit {
  Speed 8
  Pose Sit
  Pose Nope
  Reset 1
  Cond 1
  Valu 2.5
}
Behavior leaf {
  Type 5
  Keyword Close_enough
}
Behavior lower {
  Keyword close_enough
}
Stray {
  Behavior hidden {
  }
}
Beha root {
  Type 3
  Stimulus TrainSit
  Child leaf
  Child sit
  Child ghost
  Attach Tail 0.5
  Path Sounds\bark.wav
}
}
)";

TEST_F(BehaviorFileTest, TextFormReadsBlocksByFourCharacterKeywords) {
  BehaviorSet set;
  Behavior* root = set.LoadText(Write("s.txt", kSample));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), "root");
  EXPECT_EQ(root->GetKind(), BehaviorKind::kStimulus);
  EXPECT_EQ(root->GetStimulusName(), "TrainSit");
  EXPECT_EQ(root->GetSoundPath(), "Sounds\\bark.wav");
  // Three children are listed, but ghost is defined nowhere and is left out without spoiling the
  // other two.
  ASSERT_EQ(root->GetChildren().size(), 2u);
  EXPECT_EQ(root->GetChildren()[0]->GetName(), "leaf");
  EXPECT_EQ(root->GetChildren()[1]->GetName(), "sit");
  ASSERT_EQ(root->GetAttachments().size(), 1u);
  EXPECT_FLOAT_EQ(root->GetAttachments()[0].factor, 0.5f);

  ASSERT_EQ(set.Poses().size(), 2u);
  const Pose& sit = *set.Poses()[0];
  ASSERT_EQ(sit.commands.size(), 2u);
  EXPECT_EQ(sit.commands[1].mode, 't');
  EXPECT_EQ(sit.commands[1].vector, Vec3(0, 1, 0));  // a missing number reads as 0
  EXPECT_EQ(set.Poses()[1]->commands.size(), 1u);  // the nested block was skipped

  ASSERT_EQ(set.Actions().size(), 1u);
  const Action& act = *set.Actions()[0];
  EXPECT_EQ(act.GetPoses().size(), 1u);
  // The period is one over the speed: 1 / 8 = 0.125 s.
  EXPECT_FLOAT_EQ(act.GetPeriod(), 0.125f);
  EXPECT_EQ(act.GetResetOnStart(), 1);
  // For an action, Cond sets the mode.
  EXPECT_EQ(act.GetMode(), 1);
  EXPECT_FLOAT_EQ(act.GetValue(), 2.5f);

  ASSERT_EQ(set.Behaviors().size(), 3u);  // "hidden" sat inside a skipped block
  EXPECT_EQ(set.Behaviors()[0]->GetKeyword(), kCloseEnough);
  EXPECT_EQ(set.Behaviors()[1]->GetKeyword(), -1);  // keyword names compare exactly

  std::vector<int> lines;
  for (const auto& f : set.Findings()) lines.push_back(f.line);
  EXPECT_EQ(lines, (std::vector<int>{16, 26, 37}));
  EXPECT_TRUE(Logged("s.txt line 37"));
  // An object's line is that of its opening keyword, here "Beha root {".
  EXPECT_EQ(set.SourceLine(root), 32);
  EXPECT_EQ(set.CommandLine(&sit, 1), 4);
}

TEST_F(BehaviorFileTest, ChildNamesPreferBehaviorsOverActions) {
  BehaviorSet set;
  // The action is defined first, so a lookup that simply took the earliest x would return the
  // wrong kind.
  Behavior* root = set.LoadText(Write("c.txt",
      "SoftPoses {\nAction x {\n}\nBehavior x {\n}\nBehavior root {\n Child x\n}\n}\n"));
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetChildren().size(), 1u);
  EXPECT_NE(dynamic_cast<Behavior*>(root->GetChildren()[0]), nullptr);
}

TEST_F(BehaviorFileTest, TreeFormBuildsInFileOrderAndDropsWhatItCannotResolve) {
  auto root = std::make_unique<TreeNode>(BehaviorSet::kRootTag);
  root->AddString("0.1");
  // Holds root by reference, so it may be called only until root is moved into the document.
  auto behavior = [&](const char* name, const char* child) {
    TreeNode* b = root->AddValue(BehaviorSet::kBehaviorTag, name);
    b->AddValue(BehaviorSet::kTypeTag, "1");
    if (child) b->AddValue(BehaviorSet::kChildTag, child);
  };
  TreeNode* act = root->AddValue(BehaviorSet::kActionTag, "lost");
  // One unresolved pose drops the whole action here, whereas the text form keeps the action with
  // the poses it did find.
  act->AddValue(BehaviorSet::kActionPoseTag, "no such pose");
  root->AddValue(99, "ignored");
  behavior("mid", "leaf");  // lists its child before it: dropped
  behavior("leaf", nullptr);
  behavior("top", "mid");   // names the dropped one: dropped in turn
  TreeDocument doc;
  doc.SetSource(Path("order.bbe"), 1);
  doc.SetRoot(std::move(root));
  ASSERT_EQ(doc.Save(), 0);

  BehaviorSet set;
  Behavior* loaded = set.LoadSet(Path("order.bbe"));
  ASSERT_NE(loaded, nullptr);
  // Both mid and top are gone, so leaf is the last behavior left and becomes the root.
  EXPECT_EQ(loaded->GetName(), "leaf");
  EXPECT_EQ(loaded->GetKind(), BehaviorKind::kParallel);
  EXPECT_TRUE(set.Actions().empty());
  // One finding each for lost, mid and top; the unknown tag 99 is passed over without one.
  EXPECT_EQ(set.Findings().size(), 3u);

  // A root of another tag, or no behavior at all, gives no root.
  auto wrong = std::make_unique<TreeNode>(1);
  // Saved over the same path, so the next load meets a readable document whose root has the wrong
  // tag.
  doc.SetRoot(std::move(wrong));
  ASSERT_EQ(doc.Save(), 0);
  EXPECT_EQ(set.LoadSet(Path("order.bbe")), nullptr);
  EXPECT_EQ(set.LoadSet(Path("missing.bbe")), nullptr);
}

TEST_F(BehaviorFileTest, FormsRoundTripToTheSameTree) {
  BehaviorSet text_set;
  Behavior* root = text_set.LoadText(Write("s.txt", kSample));
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(text_set.SaveSet(root, Path("a.bbe")), 0);

  BehaviorSet tree_set;
  Behavior* loaded = tree_set.LoadSet(Path("a.bbe"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->GetAttachments().empty());  // the tree form has no attachments
  ASSERT_EQ(tree_set.SaveText(loaded, Path("b.txt")), 0);

  BehaviorSet again;
  Behavior* reread = again.LoadText(Path("b.txt"));
  ASSERT_NE(reread, nullptr);
  ASSERT_EQ(again.SaveSet(reread, Path("c.bbe")), 0);
  // The set went from text to tree, back to text and to tree again. The two tree files are
  // compared, not the texts, because the first text holds attachments that the tree form cannot
  // carry.
  EXPECT_EQ(Read(Path("a.bbe")), Read(Path("c.bbe")));
  EXPECT_EQ(again.Behaviors().back()->GetSoundPath(), "");  // a path is kept for sound nodes only
}

TEST_F(BehaviorFileTest, SharedObjectsAreWrittenPerUseAndOwnedOnce) {
  BehaviorSet set;
  Pose* pose = set.NewPose("p");
  pose->AddCommand("Body", 'r', Vec3(0.123456789f, -2, 1e-7f));
  Action* walk = set.NewAction("walk");
  walk->AddPose(pose);
  Action* wag = set.NewAction("wag");
  wag->AddPose(pose);
  Behavior* left = set.NewBehavior("left", BehaviorKind::kSequence);
  left->AddChild(walk);
  left->AddChild(wag);
  Behavior* root = set.NewBehavior("root", BehaviorKind::kParallel);
  root->AddChild(left);
  root->AddChild(walk);
  ASSERT_EQ(set.SaveSet(root, Path("shared.bbe")), 0);
  // Saving also rewrites the set's own lists in written order: walk is reached under left and
  // again under root, so it is listed twice, though only two actions were made.
  EXPECT_EQ(set.Actions().size(), 3u);  // walk, wag, walk
  EXPECT_EQ(set.Poses().size(), 1u);
  ASSERT_EQ(set.Behaviors().size(), 2u);
  // Children come before their parents, as the tree loader drops a behavior that names a child not
  // yet read.
  EXPECT_EQ(set.Behaviors().back(), root);

  BehaviorSet back;
  Behavior* loaded = back.LoadSet(Path("shared.bbe"));
  ASSERT_NE(loaded, nullptr);
  // The file holds walk twice, and a lookup by name stops at the first.
  EXPECT_EQ(loaded->GetChildren()[1], back.Actions()[0]);  // the first "walk" is found
  EXPECT_FLOAT_EQ(back.Poses()[0]->commands[0].vector.x, 0.123457f);  // six digits
}

TEST_F(BehaviorFileTest, DamagedTextIsReadAsFarAsItGoes) {
  // The braces at the end of this over-long line belong to the stimulus text and must not keep the
  // root from being found.
  std::string long_line = "  Stimulus " + std::string(10000, 'x') + " {{{{";
  std::string long_word = "  Child " + std::string(100, 'w');
  // The binary case passes its length of 7 because it starts with a zero byte, where a string
  // built from the pointer alone would end.
  struct Case {
    const char* name;
    std::string text;
    bool has_root;
  } cases[] = {
      {"empty", "", false},
      {"no header", "Behavior root {\n}\n", false},
      {"header without brace", "SoftPoses\nBehavior root {\n}\n", false},
      {"binary", std::string("\0\1\2{\xff\n}", 7), false},
      {"no behavior", "SoftPoses {\nPose p {\n}\n}\n", false},
      {"ends inside a block", "SoftPoses {\nBehavior root {\n  Type 1\n", true},
      {"long line", "SoftPoses {\nBehavior root {\n" + long_line + "\n}\n}\n", true},
      {"long word", "SoftPoses {\nBehavior " + std::string(40, 'w') + " {\n}\n"
                    "Behavior root {\n" + long_word + "\n}\n}\n", true},
      {"missing numbers", "SoftPoses {\nBehavior root {\n Type\n Valu\n Cond\n}\n}\n", true},
      {"huge numbers", "SoftPoses {\nBehavior root {\n Type 99999999999999\n"
                       " Valu 1e999\n}\n}\n", true},
  };
  for (const Case& c : cases) {
    BehaviorSet set;
    // Cleared so that a message from an earlier case cannot satisfy the check below.
    log_.clear();
    Behavior* root = set.LoadText(Write("bad.txt", c.text));
    EXPECT_EQ(root != nullptr, c.has_root) << c.name;
    if (!c.has_root) {
      EXPECT_FALSE(log_.empty()) << c.name;
    }
  }
  // The table shows only that a root comes back; this load shows that a name of 40 letters and a
  // reference of 100 still meet after both are cut.
  BehaviorSet set;
  Behavior* root = set.LoadText(Write("w.txt", "SoftPoses {\nBehavior " + std::string(40, 'w') +
                                      " {\n}\nBehavior root {\n" + long_word + "\n}\n}\n"));
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetChildren().size(), 1u);  // both names were cut to 32 characters
  EXPECT_EQ(root->GetChildren()[0]->GetName(), std::string(32, 'w'));
  EXPECT_EQ(set.LoadText(Path("absent.txt")), nullptr);
}

TEST_F(BehaviorFileTest, DeepOrExplosiveTreesAreRefused) {
  // A chain nested deeper than a tree may be, and a lattice where every level names the
  // level below twice, which would stand for 2^40 nodes when ticked or saved.
  std::ostringstream chain, lattice;
  chain << "SoftPoses {\nAction a {\n}\nBehavior b0 {\n Child a\n}\n";
  // The lowest level uses the action twice and each level above doubles that, so 40 levels reach
  // 2^40 uses from a text of a few hundred lines.
  lattice << "SoftPoses {\nAction a {\n}\nBehavior b0 {\n Child a\n Child a\n}\n";
  for (int i = 1; i < 200; ++i) {
    chain << "Behavior b" << i << " {\n Child b" << i - 1 << "\n}\n";
    if (i < 40) {
      lattice << "Behavior b" << i << " {\n Child b" << i - 1 << "\n Child b" << i - 1 << "\n}\n";
    }
  }
  chain << "}\n";
  lattice << "}\n";
  for (const std::string& text : {chain.str(), lattice.str()}) {
    BehaviorSet set;
    log_.clear();
    Behavior* root = set.LoadText(Write("deep.txt", text));
    ASSERT_NE(root, nullptr);
    // The reference that would go over the limit is refused and logged, while the load itself
    // still returns a root.
    EXPECT_TRUE(Logged("too deep or grow too large"));
    // Starting, ticking and saving visit a shared child once per use, so these calls finish only
    // if the loader has cut the tree down.
    root->Start();
    root->Tick(0.1f, 1.0f, nullptr);
    EXPECT_EQ(set.SaveSet(root, Path("deep.bbe")), 0);
    BehaviorSet back;
    EXPECT_NE(back.LoadSet(Path("deep.bbe")), nullptr);
  }
}

TEST_F(BehaviorFileTest, TextWriterRefusesNamesItCannotSpell) {
  BehaviorSet set;
  Behavior* root = set.NewBehavior("has space", BehaviorKind::kSequence);
  EXPECT_EQ(set.SaveText(root, Path("x.txt")), 1);
  // The name is checked before the file is created, so a refusal leaves nothing behind.
  EXPECT_FALSE(fs::exists(Path("x.txt")));
  EXPECT_TRUE(Logged("cannot be written as a word"));
}

// An action and a behavior of one name: the child written for the action would read back as
// the behavior once that is defined, so both writers refuse and keep the old file.
TEST_F(BehaviorFileTest, WritersRefuseNamesThatWouldReadBackAsAnotherObject) {
  BehaviorSet set;
  Behavior* root = set.LoadText(Write("collide.txt",
                                      "SoftPoses 0.1 {\nAction X {\n}\nBehavior B {\n  Child X\n}\n"
                                      "Behavior X {\n}\nBehavior R {\n  Child X\n  Child B\n}\n}\n"));
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetChildren().size(), 2u);
  auto* b = dynamic_cast<Behavior*>(root->GetChildren()[1]);
  ASSERT_NE(b, nullptr);
  // B was read while X was only an action, so it holds the action; R comes after the behavior X
  // and its child X is that behavior.
  ASSERT_NE(dynamic_cast<Action*>(b->GetChildren()[0]), nullptr);
  // Existing content shows that a refused save does not even truncate its target.
  Write("old.txt", "kept");
  Write("old.bbe", "kept");
  EXPECT_EQ(set.SaveText(root, Path("old.txt")), 1);
  EXPECT_EQ(set.SaveSet(root, Path("old.bbe")), 1);
  EXPECT_EQ(Read(Path("old.txt")), "kept");
  EXPECT_EQ(Read(Path("old.bbe")), "kept");
  EXPECT_TRUE(Logged("would read back as another object"));

  // Two poses of one name made in code: the second could never be found again.
  BehaviorSet made;
  Action* a = made.NewAction("a");
  // Making a second pose of the same name is allowed in memory; the clash is caught only on
  // saving.
  a->AddPose(made.NewPose("p"));
  a->AddPose(made.NewPose("p"));
  Behavior* top = made.NewBehavior("top", BehaviorKind::kSequence);
  top->AddChild(a);
  EXPECT_EQ(made.SaveSet(top, Path("poses.bbe")), 1);
  EXPECT_TRUE(Logged("two poses are named"));
}

}  // namespace
}  // namespace tovik
