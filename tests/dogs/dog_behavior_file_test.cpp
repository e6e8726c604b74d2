// What the nine behavior files hold for the program: a reaction to every stimulus it posts,
// sounds that exist, and blinking that never stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "behavior/behavior_set.h"
#include "behavior/keyword_evaluator.h"
#include "behavior/stimulus.h"
#include "platform/data_files.h"
#include "tests/dogs/kit/live_dog.h"

namespace tovik::testing {
namespace {

// Sets the data root before resolving, and the sound test's own lookups rely on that root too. A
// file that does not resolve gives an empty string, which goes to LoadSet, whose result the
// callers assert.
std::string BehaviorPath(int breed, int age) {
  SetDataRoot(TOVIK_DATA_DIR);
  auto path = ResolveDataFile(std::string("Behavior\\") + Dog::BehaviorFile(breed, age));
  return path ? path->string() : std::string();
}

TEST(DogBehaviorFiles, EveryStimulusTheProgramPostsHasAReactionInEveryDog) {
  for (int breed = 1; breed <= 3; ++breed) {
    for (int age = 1; age <= 3; ++age) {
      BehaviorSet set;
      ASSERT_NE(set.LoadSet(BehaviorPath(breed, age)), nullptr) << breed << " " << age;
      std::set<std::string> handled;
      for (const Behavior* b : set.Behaviors()) {
        // The stimulus names sit on the children of a stimulus node, not on the node itself;
        // children that are not a Behavior are passed over.
        if (b->GetKind() != BehaviorKind::kStimulus) continue;
        for (const BehaviorNode* child : b->GetChildren()) {
          if (auto* c = dynamic_cast<const Behavior*>(child)) handled.insert(c->GetStimulusName());
        }
      }
      for (std::string_view name : KnownStimulusNames()) {
        EXPECT_TRUE(handled.count(std::string(name))) << name << " in " << Dog::BehaviorFile(breed, age);
      }
    }
  }
}

TEST(DogBehaviorFiles, EverySoundTheDogsPlayIsInTheDataFolder) {
  if (!std::filesystem::exists(std::filesystem::path(TOVIK_DATA_DIR) / "Sounds"))
    GTEST_SKIP() << "the sounds are not built in " TOVIK_DATA_DIR;
  for (int breed = 1; breed <= 3; ++breed) {
    for (int age = 1; age <= 3; ++age) {
      BehaviorSet set;
      ASSERT_NE(set.LoadSet(BehaviorPath(breed, age)), nullptr);
      int sounds = 0;
      for (const Behavior* b : set.Behaviors()) {
        if (b->GetKind() != BehaviorKind::kSound) continue;
        ++sounds;
        EXPECT_TRUE(ResolveDataFile(b->GetSoundPath()).has_value()) << b->GetSoundPath();
      }
      // Without a minimum, a set holding no sound nodes would pass the loop above unchecked. Nodes
      // are counted, so a repeated path counts again.
      EXPECT_GE(sounds, 5);
    }
  }
}

// "Blink" is evaluated every step: its countdown runs out and restarts at most 3 s apart.
TEST(DogBehaviorFiles, TheDogBlinksEveryFewSeconds) {
  LiveDog d(2, 2);
  ASSERT_TRUE(d.Loaded());
  float previous = KeywordEvaluator::Get().BlinkCountdown();
  int since = 0, longest = 0, blinks = 0;
  for (int i = 0; i < 20 * 24; ++i) {
    d.Step();
    const float now = KeywordEvaluator::Get().BlinkCountdown();
    // The countdown falls between blinks, so a rise marks a restart. The restarting step is not
    // counted in `since`: restarts at steps 10 and 15 give 4.
    if (now > previous) {
      ++blinks;
      longest = std::max(longest, since);
      since = 0;
    } else {
      ++since;
    }
    previous = now;
  }
  // 20 s with restarts at most 3 s apart hold at least six.
  EXPECT_GE(blinks, 6);
  // 74 steps: 3 s at 24 steps a second, and two to spare.
  EXPECT_LE(longest, 3 * 24 + 2);
}

}  // namespace
}  // namespace tovik::testing
