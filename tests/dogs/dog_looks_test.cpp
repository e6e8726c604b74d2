// How the dogs look: the three breeds tell apart at a glance by colouring and coat at every
// age, the ages have their proportions, and what decorates a dog stays off the floor, where it
// would change how the feet carry the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "body/limb.h"
#include "graphics/masked_surface.h"
#include "tests/dogs/kit/dog_view.h"
#include "tests/dogs/kit/live_dog.h"

namespace tovik::testing {
namespace {

constexpr int kW = 160, kH = 120;
constexpr int kBins = 7;  // brightness in steps of 40

// What a person sees of a dog in one picture: how its pixels spread over brightness, how much
// of it is pale or dark, and how busy it is inside: the share of neighbouring dog pixels that
// belong to different colours, which the curls of a clipped coat raise.
struct Look {
  float bins[kBins] = {};
  float pale = 0, dark = 0, busy = 0;
};

Look LookOf(LiveDog& d, Side side) {
  Dog& dog = d.GetDog();
  MaskedSurface view;
  const float size = dog.Part(0)->GetRadii().x * 2.6f;
  DrawDogFrom(dog, view, kW, kH, d.ChestPosition(), 6.0f * size, side);
  ColorEntry colours[256];
  view.GetColors(colours, 0, 256);
  const int end = kViewFirstColour + dog.ColourCount();
  auto is_dog = [end](uint8_t p) { return p >= kViewFirstColour && p < end; };
  Look look;
  int pixels = 0, pairs = 0, changes = 0;
  for (int y = 0; y < kH; ++y) {
    const uint8_t* row = view.RowPointer(y);
    for (int x = 0; x < kW; ++x) {
      if (!is_dog(row[x])) continue;
      ++pixels;
      // The colour itself, whichever of its two shades the light left on the pixel.
      const ColorEntry& c = colours[row[x] & ~1];
      const float luma = 0.3f * c.red + 0.59f * c.green + 0.11f * c.blue;
      look.bins[std::min(kBins - 1, static_cast<int>(luma / 40.0f))] += 1.0f;
      look.pale += luma > 200.0f;
      look.dark += luma < 60.0f;
      if (x + 1 < kW && is_dog(row[x + 1])) {
        ++pairs;
        changes += (row[x + 1] >> 1) != (row[x] >> 1);
      }
    }
  }
  if (pixels == 0) return look;
  for (float& b : look.bins) b /= static_cast<float>(pixels);
  look.pale /= static_cast<float>(pixels);
  look.dark /= static_cast<float>(pixels);
  look.busy = pairs ? static_cast<float>(changes) / static_cast<float>(pairs) : 0.0f;
  return look;
}

float Difference(const Look& a, const Look& b) {
  float sum = 0.0f;
  for (int i = 0; i < kBins; ++i) sum += std::fabs(a.bins[i] - b.bins[i]);
  return sum;
}

// What each breed shows at a glance, by breed, view and measure.
struct Trait {
  int breed;
  Side side;
  const char* what;
  float Look::*measure;
  float low, high;
};
const Trait kTraits[] = {
    {1, Side::kSide, "white patches on a brown coat", &Look::pale, 0.1f, 0.4f},
    {2, Side::kFront, "the black mask", &Look::dark, 0.1f, 1.0f},
    {2, Side::kFront, "the white chest", &Look::pale, 0.15f, 1.0f},
    {2, Side::kSide, "a fawn coat", &Look::pale, 0.0f, 0.15f},
    {3, Side::kSide, "a white coat", &Look::pale, 0.35f, 1.0f},
};

TEST(DogLooks, BreedsTellApartAtAGlanceAtEveryAge) {
  for (int age = 1; age <= 3; ++age) {
    Look front[3], side[3];
    for (int breed = 1; breed <= 3; ++breed) {
      LiveDog d(breed, age);
      ASSERT_TRUE(d.Loaded());
      d.GetDog().SetBehaviorEnabled(0);
      d.Step(24);
      front[breed - 1] = LookOf(d, Side::kFront);
      side[breed - 1] = LookOf(d, Side::kSide);
    }
    for (const Trait& t : kTraits) {
      const Look& l = t.side == Side::kFront ? front[t.breed - 1] : side[t.breed - 1];
      EXPECT_GE(l.*t.measure, t.low) << "age " << age << ", breed " << t.breed << ": " << t.what;
      EXPECT_LE(l.*t.measure, t.high) << "age " << age << ", breed " << t.breed << ": " << t.what;
    }
    // Any two breeds spread their colours over brightness differently, seen from either side.
    for (int a = 0; a < 3; ++a) {
      for (int b = a + 1; b < 3; ++b) {
        EXPECT_GT(Difference(front[a], front[b]), 1.0f) << "age " << age << ", breeds " << a + 1 << " " << b + 1;
        EXPECT_GT(Difference(side[a], side[b]), 1.0f) << "age " << age << ", breeds " << a + 1 << " " << b + 1;
      }
    }
    // The poodle's coat is clusters of curls: from the side it is far busier than the others.
    EXPECT_GT(side[2].busy, 1.8f * std::max(side[0].busy, side[1].busy)) << "age " << age;
  }
}

// Proportions as the model stands: the head against the height of the back, and how high the
// belly stands above the floor against the depth of the trunk (long legs stand it high).
struct Build {
  float head = 0, legs = 0;
};

Build BuildOf(int breed, int age) {
  LiveDog d(breed, age);
  EXPECT_TRUE(d.Loaded());
  if (!d.Loaded()) return {};
  const Limb& chest = *d.GetDog().GetChest();
  const float depth = 2.0f * chest.GetRadii().y;
  const float back = chest.Pose().p.y + 0.5f * depth;
  return {d.GetDog().FindPart("Head")->GetRadii().y / back, (back - depth) / depth};
}

TEST(DogLooks, AgesHaveTheProportionsOfTheirAge) {
  Build adults[3];
  for (int breed = 1; breed <= 3; ++breed) {
    SCOPED_TRACE("breed " + std::to_string(breed));
    const Build puppy = BuildOf(breed, 1), teen = BuildOf(breed, 2), adult = BuildOf(breed, 3);
    adults[breed - 1] = adult;
    EXPECT_GT(puppy.head, 1.3f * adult.head) << "a puppy's large head";
    EXPECT_LT(puppy.legs, 0.8f * adult.legs) << "a puppy's short legs";
    EXPECT_GT(teen.legs, 1.15f * adult.legs) << "a lanky teen";
  }
  EXPECT_GT(adults[2].legs, 1.2f * std::max(adults[0].legs, adults[1].legs)) << "the poodle's long legs";
}

TEST(DogLooks, OnlyTheTrunkAndTheLegsTouchTheFloorStandingAndLying) {
  for (int breed = 1; breed <= 3; ++breed) {
    for (int age = 1; age <= 3; ++age) {
      for (const char* pose : {"stand", "Sleep"}) {
        LiveDog d(breed, age);
        ASSERT_TRUE(d.Loaded());
        SCOPED_TRACE(d.Name() + " " + pose);
        Dog& dog = d.GetDog();
        const bool stand = std::string(pose) == "stand";
        if (stand) dog.SetBehaviorEnabled(0);
        d.Step(12);
        if (!stand) d.Post(pose, nullptr);
        float lowest = 1e9f;
        std::string which;
        for (int step = 0; step < (stand ? 48 : 144); ++step) {
          d.Step();
          for (int i = 0; i < dog.PartCount(); ++i) {
            Limb& p = *dog.Part(i);
            // What rides on a leg goes down with it; of the trunk's own parts, the chest, the
            // rear and the shoulders are what a dog lies on.
            if (p.Root() != dog.GetChest() || p.Name() == "Chest" || p.Name() == "Rear" ||
                p.Name() == "Shoulders") {
              continue;
            }
            const float y = p.LowestPoint().y;
            if (y < lowest) lowest = y, which = p.Name();
          }
        }
        EXPECT_GE(lowest, 0.0f) << which;
      }
    }
  }
}

}  // namespace
}  // namespace tovik::testing
