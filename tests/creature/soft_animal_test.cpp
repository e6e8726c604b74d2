// SoftAnimal: colours, parts by class name, rigid groups, pose drives, hit testing, deletion.
#include <gtest/gtest.h>

#include <cmath>

#include "body/massy.h"
#include "creature/soft_animal.h"
#include "graphics/camera.h"
#include "tests/lib/test_creatures.h"

namespace tovik {
namespace {

// Even entries hold the colour as given and the odd entry after each holds its shade, so three
// colours fill entries 0 to 5.
TEST(SoftAnimalColours, TwoEntriesPerColourTheOddOneShaded) {
  SoftAnimal c;
  c.AddColour(MakeColor(10, 20, 30));
  c.AddColour(MakeColor(100, 200, 255));
  c.AddColour(MakeColor(1, 2, 3));
  EXPECT_EQ(c.ColourCount(), 6);
  // The mask drops the top byte, where the palette flags sit, so that only the colour is compared.
  EXPECT_EQ(c.GetPaletteEntry(2) & 0xffffff, MakeColor(100, 200, 255).Rgb());
  // The shade is four fifths of each channel: 100, 200 and 255 become 80, 160 and 204.
  EXPECT_EQ(c.GetPaletteEntry(3) & 0xffffff, MakeColor(80, 160, 204).Rgb());
  EXPECT_EQ(c.GetPaletteEntry(3) >> 24, kPcReserved);  // the flags byte is kept
  EXPECT_EQ(c.GetPaletteEntry(6), 0u);
  EXPECT_EQ(c.GetPaletteEntry(-1), 0u);
  // The answer is the second colour, as for index 1, which is 257 modulo 256. Wrapping by the
  // three colours would give index 2, whose red is 1.
  EXPECT_EQ(c.ColourAt(257).red, 100);
}

// A part's index is the creature's first index plus twice the number of its colour: 40, 42 and 44
// are the lit entries of the three pairs, each followed by its shade.
TEST(SoftAnimalColours, PartsGetTheirColoursPairFromTheCreaturesFirstIndex) {
  auto dog = testing::MakeTestDog();
  dog->SetColour(40);
  EXPECT_EQ(dog->FindPart("body")->GetColour(), 40);
  EXPECT_EQ(dog->FindPart("front_left")->GetColour(), 42);
  EXPECT_EQ(dog->FindPart("tail")->GetColour(), 44);
}

// "Massive" passes for "Massy" because both begin with "Mass". The comparison minds case, and a
// name that matches nothing, such as "Dyn" or an empty one, yields a plain Limb instead of a
// failure.
TEST(SoftAnimalParts, CreatePartComparesFourCharactersOfTheClassName) {
  SoftAnimal c;
  struct Case {
    const char* class_name;
    const char* made;
  } cases[] = {{"Massy", "Massy"}, {"Massive", "Massy"}, {"Mass", "Massy"},
               {"Dynamic", "Dynamic"}, {"Dyn", "Limb"}, {"Attached", "Attached"},
               {"Jointed", "Jointed"}, {"massy", "Limb"}, {"", "Limb"}, {"Limb", "Limb"}};
  for (const Case& k : cases) {
    EXPECT_STREQ(c.CreatePart(k.class_name, "x")->ClassName(), k.made) << k.class_name;
  }
  EXPECT_EQ(c.FindPart(""), nullptr);
  EXPECT_EQ(c.FindPart("nobody"), nullptr);
}

TEST(SoftAnimalGroups, EachMassyPartRootsAGroupOfTheMasslessPartsOnIt) {
  auto dog = testing::MakeTestDog();
  ASSERT_EQ(dog->GroupCount(), 5);  // the body with head and tail, and four legs
  PartGroup& body = *dog->Group(0);
  EXPECT_EQ(body.RootPart(), dog->FindPart("body"));
  EXPECT_EQ(body.Count(), 3);
  EXPECT_TRUE(body.Contains(dog->FindPart("head")));
  EXPECT_EQ(dog->Group(1)->Count(), 1);
  EXPECT_EQ(body.ContactCapacity(), 3);
  // Deleting the parts takes the groups along: a contact step finds nothing to touch.
  dog->DeleteParts();
  EXPECT_EQ(dog->GroupCount(), 0);
  dog->FloorContact(nullptr, 1.0f / 24.0f);
  EXPECT_EQ(dog->GetPoseDriver()->ApplyDrives(), 0);  // sums all zero: nothing to hand on
  // The driver still takes index 0 after the deletion. It is the nonzero sum that makes
  // ApplyDrives miss the part and answer 1, while the zero sums above passed without a complaint.
  dog->GetPoseDriver()->DriveIndex(0, 'r', {1, 0, 0});
  EXPECT_EQ(dog->GetPoseDriver()->ApplyDrives(), 1);  // part 0 is gone
}

TEST(SoftAnimalDrives, ZeroSumsAreNotPassedOnAndTinyOnesAre) {
  auto dog = testing::MakeTestDog();
  PoseDriver& driver = *dog->GetPoseDriver();
  Jointed& tail = static_cast<Jointed&>(*dog->FindPart("tail"));
  int tail_index = dog->IndexOfPart(&tail);
  // Half a drive turns the joint by half of its 60 degree limit (1.0471976 radians), with the sign
  // reversed.
  tail.SetDrive('Y', 0.5f);
  // The two rotations cancel to zero, and the -0 in z counts as zero too. ApplyDrives therefore
  // leaves the joint alone, and the turn set directly above survives.
  driver.DriveIndex(tail_index, 'r', {0, 0.25f, 0});
  driver.DriveIndex(tail_index, 'r', {0, -0.25f, -0.0f});
  driver.DriveIndex(tail_index, 'q', {1, 1, 1});  // unknown mode: ignored
  EXPECT_EQ(driver.ApplyDrives(), 0);
  EXPECT_FLOAT_EQ(tail.Rotation().y, -0.5f * 1.0471976f);  // kept from before
  // The test for zero is exact, with no threshold, so even 1e-9 must reach the joint.
  driver.Drive(&tail, 't', {0, 0, 1e-9f});
  EXPECT_EQ(driver.ApplyDrives(), 0);
  EXPECT_NE(tail.Translation().z, 0.0f);
  // ApplyDrives empties the sums it has handed on, so drives do not pile up from one frame to the
  // next.
  EXPECT_EQ(driver.TranslationSum(tail_index), Vec3());
}

TEST(SoftAnimalDrives, APlantDrivePlantsAPartUntilItsDrivesAreCleared) {
  auto dog = testing::MakeTestDog();
  PoseDriver& driver = *dog->GetPoseDriver();
  Limb& tail = *dog->FindPart("tail");
  const int i = dog->IndexOfPart(&tail);
  driver.DriveIndex(i, 'p', {0, 1, 1});  // no positive x: nothing
  EXPECT_EQ(driver.ApplyDrives(), 0);
  EXPECT_FALSE(tail.Planting());
  driver.DriveIndex(i, 'p', {1, 0, 0});
  EXPECT_EQ(driver.ApplyDrives(), 0);
  EXPECT_TRUE(tail.Planting());
  EXPECT_EQ(driver.ApplyDrives(), 0);  // a frame without the drive keeps it
  EXPECT_TRUE(tail.Planting());
  dog->ResetParts();
  EXPECT_FALSE(tail.Planting());
}

// The driver accepts just the parts it knew at the last BuildGroups. Later ones are refused with 1
// by index and by pointer alike, as is a part of no creature.
TEST(SoftAnimalDrives, APartAddedAfterBuildGroupsIsRefusedUntilTheyAreRebuilt) {
  auto dog = testing::MakeTestDog();
  Limb* extra = dog->AddPart(std::make_unique<Jointed>());
  int i = dog->IndexOfPart(extra);
  EXPECT_EQ(dog->GetPoseDriver()->DriveIndex(i, 'r', {1, 0, 0}), 1);
  EXPECT_EQ(dog->GetPoseDriver()->Drive(extra, 'r', {1, 0, 0}), 1);
  Massy stranger;
  EXPECT_EQ(dog->GetPoseDriver()->Drive(&stranger, 'r', {1, 0, 0}), 1);
  dog->BuildGroups();
  EXPECT_EQ(dog->GetPoseDriver()->DriveIndex(i, 'r', {1, 0, 0}), 0);
}

TEST(SoftAnimalHit, OverlappingPartsAnswerTheNearerOne) {
  SoftAnimal c;
  // The nearest part is added second, so neither the first nor the last in order of adding can
  // pass for the right answer.
  for (float z : {0.0f, 2.0f, -2.0f}) {
    auto p = std::make_unique<Massy>();
    p->SetRadii(20, 20, 20);
    p->PlaceAt(Placement({0, 0, z}, Quat()));
    c.AddPart(std::move(p));
  }
  Camera camera;
  camera.SetViewport(320, 200, 0.5f, 0.5f);
  c.Project(camera);
  SceneObject* hit = c.HitTest(160, 100);
  EXPECT_EQ(hit, c.Part(1));  // z = 2 is nearest the camera, which looks along -z
  // The draw list runs from far to near, so the part drawn last covers the others and is also the
  // one a press should find.
  EXPECT_EQ(c.DrawList().back(), c.Part(1));
  // Hiding takes effect without another Project, and the hit falls to z = 0, the next nearest, not
  // to z = -2.
  c.Part(1)->Hide();
  EXPECT_EQ(c.HitTest(160, 100), c.Part(0));
}

TEST(SoftAnimalHit, APartThatCannotBeGrabbedHandsThePressToTheNearestThatCan) {
  // Three parts in a row across the view; only the outer two can be grabbed at first.
  SoftAnimal c;
  for (float x : {-60.0f, 0.0f, 70.0f}) {
    auto p = std::make_unique<Massy>();
    p->SetRadii(20, 20, 20);
    p->PlaceAt(Placement({x, 0, 0}, Quat()));
    // The shadow flag doubles as the mark of a part that can be grabbed, so the middle part starts
    // without it. With radii of 20 the outer parts end at -40 and 50, clear of the centre.
    p->SetShadow(x != 0.0f);
    c.AddPart(std::move(p));
  }
  Camera camera;
  camera.SetViewport(320, 200, 0.5f, 0.5f);
  c.Project(camera);
  ScreenPoint mid{};
  const Vec3 centre{0, 0, 0};
  camera.ToScreen(&centre, 1, &mid);
  EXPECT_EQ(c.HitTest(mid.x, mid.y), c.Part(0));  // 60 away against 70
  c.Part(0)->Hide();
  EXPECT_EQ(c.HitTest(mid.x, mid.y), c.Part(2));  // a hidden part holds nothing
  c.Part(2)->SetShadow(0);
  EXPECT_EQ(c.HitTest(mid.x, mid.y), c.Part(1)) << "with none grabbable, the part itself";
  EXPECT_EQ(c.HitTest(0, 0), nullptr);
}

TEST(SoftAnimalAnimate, AnimateAppliesDrivesUpdatesThePartsAndMarksTheCreature) {
  auto dog = testing::MakeTestDog();
  // The mark is cleared first so that the one found below can only come from Animate.
  dog->ClearChanged();
  Limb& tail = *dog->FindPart("tail");
  Placement before = tail.Pose();
  dog->GetPoseDriver()->Drive(&tail, 'r', {0, 1, 0});
  dog->Animate(1.0f / 24.0f);
  EXPECT_TRUE(dog->IsChanged());
  EXPECT_NE(tail.Pose().q, before.q);
}

}  // namespace
}  // namespace tovik
