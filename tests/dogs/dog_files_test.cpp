// The nine generated dog files: each loads, has the parts the program needs, faces +x and has
// the size of its age.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "body/limb.h"
#include "tests/dogs/kit/live_dog.h"

namespace tovik::testing {
namespace {

// Extent along x of every part, nose to tail, in world units.
float NoseToTail(const Dog& dog) {
  float front = -1e9f, back = 1e9f;
  for (int i = 0; i < dog.PartCount(); ++i) {
    const Limb& p = *dog.Part(i);
    const float reach = std::fmax(p.GetRadii().x, p.GetRadii().y);
    front = std::fmax(front, p.Pose().p.x + reach);
    back = std::fmin(back, p.Pose().p.x - reach);
  }
  return front - back;
}

TEST(DogFiles, EveryBreedAndAgeLoadsWithTheNamedPartsAndItsSize) {
  for (int breed = 1; breed <= 3; ++breed) {
    float adult = 0.0f;
    for (int age = 3; age >= 1; --age) {
      LiveDog d(breed, age);
      SCOPED_TRACE(d.Name());
      ASSERT_TRUE(d.Loaded());
      Dog& dog = d.GetDog();
      EXPECT_EQ(dog.Part(0), dog.GetChest());
      EXPECT_NE(dog.GetJaw(), nullptr);
      EXPECT_NE(dog.GetTag(), nullptr);
      for (const char* name : {"LeftEye", "RightEye", "LeftIris", "RightIris", "Head", "Tail"}) {
        EXPECT_NE(dog.FindPart(name), nullptr) << name;
      }
      // Facing +x: the nose is ahead of the chest, the tail behind it.
      EXPECT_GT(dog.FindPart("Nose")->Pose().p.x, dog.GetChest()->Pose().p.x);
      EXPECT_LT(dog.FindPart("Tail")->Pose().p.x, dog.GetChest()->Pose().p.x);
      // Two palette entries a colour, within the dog's share of the creature band.
      EXPECT_LE(dog.ColourCount(), 2 * 28);
      const float length = NoseToTail(dog);
      if (age == 3) {
        adult = length;
        EXPECT_NEAR(length, 2.5f, 0.5f);
      } else if (age == 1) {
        EXPECT_NEAR(length / adult, 0.5f, 0.12f);
      }
    }
  }
}

}  // namespace
}  // namespace tovik::testing
