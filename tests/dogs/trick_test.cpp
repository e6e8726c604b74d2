// Tricks given at any moment: after half a second alone or after a while of idle life, when the
// dog may be sitting, lying, mid-step or mid-yawn, every trick of its age still succeeds by the
// same measure as when it is given to a dog standing ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "body/limb.h"
#include "tests/dogs/kit/live_dog.h"
#include "tools/doggen/trick_table.h"

namespace tovik::testing {
namespace {

constexpr int kPerSecond = 24;

// Whether the rear is clearly lower than the chest, as in a sit.
bool RearDown(const LiveDog& d) {
  return d.RearPosition().y < d.ChestPosition().y - 0.08f * d.ChestPosition().y - 0.02f;
}

// The angle in radians between the jaw and the head.
float JawOpening(LiveDog& d) {
  const Quat& j = d.GetDog().FindPart("Jaw")->Pose().q;
  const Quat& h = d.GetDog().FindPart("Head")->Pose().q;
  const float dot = std::fabs(j.x * h.x + j.y * h.y + j.z * h.z + j.w * h.w);
  return 2.0f * std::acos(std::fmin(1.0f, dot));
}

// The lowest point of the two front paws.
float FrontPawsBottom(LiveDog& d) {
  return std::fmin(d.GetDog().FindPart("FrontLeftPaw")->LowestPoint().y,
                   d.GetDog().FindPart("FrontRightPaw")->LowestPoint().y);
}

using doggen::TrickCheck;
using doggen::TrickRow;
constexpr float kAlone[] = {0.5f, 10, 20, 30, 45};

class DogTricks : public ::testing::TestWithParam<DogCase> {
 protected:
  // The chest's height on a dog settled on its paws.
  static float StandingHeight() {
    LiveDog d(GetParam().breed, GetParam().age);
    d.Step(kPerSecond / 2);
    return d.ChestPosition().y;
  }

  // Gives the trick after the seconds alone; answers what failed, empty when it succeeded.
  static std::string Perform(const TrickRow& trick, float alone, float standing) {
    LiveDog d(GetParam().breed, GetParam().age);
    if (!d.Loaded()) return "not loaded";
    d.Step(static_cast<int>(alone * kPerSecond));
    const bool heel = trick.check == TrickCheck::kHeels;
    // Heel is called to a floor point beside the dog; the rest face a viewer in front.
    const Vec3 chest = d.ChestPosition();
    const Vec3 at = heel ? Vec3(chest.x, 0, chest.z + 8) : Vec3(0, 2, 10);
    d.TakePraise();
    d.Post(trick.stimulus, &at);
    bool praised = false;
    int sitting = 0, longest_sit = 0, reached = -1;
    float lowest_chest = 1e9f, highest_paws = -1.0f, highest_front = -1.0f, widest_jaw = 0.0f;
    const int seconds = heel ? 20 : 6;
    for (int i = 0; i < seconds * kPerSecond; ++i) {
      d.Step();
      if (!d.Finite()) return "not finite at step " + std::to_string(i);
      const bool asked = d.TakePraise();
      if (heel) {
        // The sit and the praise count once the dog is there.
        if (reached < 0 && (d.ChestPosition() - at).Length() < 2.0f) reached = i;
        if (reached < 0) continue;
      }
      praised = praised || asked;
      sitting = RearDown(d) ? sitting + 1 : 0;
      // A sit that began within 4 s (for Heel, any sit once there).
      if (heel || i + 1 - sitting <= 4 * kPerSecond) longest_sit = std::max(longest_sit, sitting);
      if (i < 5 * kPerSecond) lowest_chest = std::fmin(lowest_chest, d.ChestPosition().y);
      if (i < 4 * kPerSecond) {
        highest_paws = std::fmax(highest_paws, d.HighestPawBottom());
        highest_front = std::fmax(highest_front, FrontPawsBottom(d));
      }
      if (i < 3 * kPerSecond) widest_jaw = std::fmax(widest_jaw, JawOpening(d));
    }
    std::string failed;
    auto expect = [&failed](bool ok, const std::string& what) {
      if (!ok) failed += (failed.empty() ? "" : "; ") + what;
    };
    switch (trick.check) {
      case TrickCheck::kSits:
        expect(longest_sit >= 2 * kPerSecond, "sat " + std::to_string(longest_sit) + " steps");
        break;
      case TrickCheck::kLies:
        expect(lowest_chest < 0.5f * standing, "chest down to " + std::to_string(lowest_chest / standing));
        break;
      case TrickCheck::kJumps:
        expect(highest_paws > 0.0f, "paws at best " + std::to_string(highest_paws) + " off the floor");
        break;
      case TrickCheck::kSpeaks:
        expect(widest_jaw > 0.3f, "jaw open " + std::to_string(widest_jaw));
        break;
      case TrickCheck::kDances:
        expect(highest_front > 0.0f, "front paws at best " + std::to_string(highest_front) + " off the floor");
        break;
      case TrickCheck::kHeels:
        expect(reached >= 0 && reached < 15 * kPerSecond, "reached at step " + std::to_string(reached));
        expect(longest_sit >= kPerSecond, "sat " + std::to_string(longest_sit) + " steps there");
        break;
      case TrickCheck::kComes:
      case TrickCheck::kReaches:
        break;  // the calls checks measure these
    }
    expect(praised, "no praise asked for");
    return failed;
  }
};

// Every trick of the dog's age, given after half a second and after 10 to 45 s alone.
TEST_P(DogTricks, SucceedsFromWhateverTheDogWasDoing) {
  const float standing = StandingHeight();
  for (const TrickRow& trick : doggen::kTrickTable) {
    // The calls checks time the approaches.
    if (trick.check == TrickCheck::kComes || trick.check == TrickCheck::kReaches) continue;
    if (GetParam().age < Number(trick.first_age)) continue;
    for (float alone : kAlone) {
      EXPECT_EQ(Perform(trick, alone, standing), "") << trick.stimulus << " after " << alone << " s alone";
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<DogCase>& info) { return DogName(info.param); }

INSTANTIATE_TEST_SUITE_P(AllDogs, DogTricks, ::testing::ValuesIn(AllDogs()), CaseName);

}  // namespace
}  // namespace tovik::testing
