// Dog: data names, impact sounds by scene, the tag, picking only grab-able parts, steadying.
#include <gtest/gtest.h>

#include <memory>

#include "body/massy.h"
#include "dog/dog.h"
#include "dog/dogtag.h"
#include "graphics/camera.h"
#include "sound/sound_server.h"

namespace tovik {
namespace {

TEST(Dog, DataNamesAndImpactSoundsByScene) {
  EXPECT_STREQ(Dog::ModelFile(1, 1), "Creatures\\YRover.ban");
  EXPECT_STREQ(Dog::ModelFile(3, 2), "Creatures\\MPoodle.ban");
  EXPECT_STREQ(Dog::BehaviorFile(2, 3), "OBoxer.bbe");
  EXPECT_EQ(Dog::ModelFile(0, 1), nullptr);
  EXPECT_EQ(Dog::BehaviorFile(1, 4), nullptr);
  struct Case { int scene; float s; const char* expect; } cases[] = {
      {2, 1.2f, "Sounds\\Sanddog1.wav"}, {3, 3.0f, "Sounds\\blrmtrot.wav"}, {1, 1.0f, nullptr},
      {1, 1.4f, "sounds\\dogthud.wav"},  {1, 2.5f, "sounds\\dogthud2.wav"}, {1, 2.6f, "sounds\\dogtrot.wav"},
      {4, 3.0f, nullptr},
  };
  for (const Case& c : cases) {
    const char* got = Dog::ImpactSound(c.scene, c.s);
    if (!c.expect) {
      EXPECT_EQ(got, nullptr);
    } else {
      ASSERT_NE(got, nullptr);
      EXPECT_STREQ(got, c.expect);
    }
  }
}

// A dog of four parts: a grab-able body and rear, a jaw that is not grab-able, and a tag.
std::unique_ptr<Dog> SmallDog() {
  auto dog = std::make_unique<Dog>();
  auto body = dog->CreatePart("Massy", "Chest");
  body->SetRadii(1.0f, 0.6f, 0.6f);
  body->SetName("Chest");
  body->SetShadow(1);
  Limb* chest = dog->AddPart(std::move(body));
  auto jaw = dog->CreatePart("Attached", "Jaw");
  jaw->SetName("Jaw");
  jaw->SetRadii(0.3f, 0.3f, 0.3f);
  jaw->Pose().p = {2.5f, 0.0f, 0.0f};
  dog->AddPart(std::move(jaw));
  auto rear = dog->CreatePart("Massy", "Rear");
  rear->SetName("Rear");
  rear->SetRadii(0.5f, 0.5f, 0.5f);
  rear->Pose().p = {-3.0f, 0.0f, 0.0f};
  rear->SetShadow(1);
  dog->AddPart(std::move(rear));
  auto tag = dog->CreatePart("Limb", "Dogtag");  // any class keyword still makes a tag
  EXPECT_NE(dynamic_cast<Dogtag*>(tag.get()), nullptr);
  tag->SetName("Dogtag");
  tag->SetRadii(0.1f, 0.1f, 0.1f);
  tag->Pose().p = {0.9f, -0.3f, 0.0f};
  dog->AddPart(std::move(tag));
  dog->AddColour(MakeColor(150, 100, 50));
  dog->BuildGroups();
  (void)chest;
  return dog;
}

// A landing is heard once, when a part comes down from clear of the floor: resting there, a
// part pressed into the floor every step (as a leg's spring presses its paw) or shivering about
// its surface is silent; lifted clear and dropped again, it is heard again.
TEST(Dog, APartIsHeardLandingOnlyWhenItComesDownFromClearOfTheFloor) {
  Dog dog;
  auto chest = dog.CreatePart("Massy", "Chest");
  chest->SetRadii(0.5f, 0.5f, 0.5f);
  Limb* part = dog.AddPart(std::move(chest));
  dog.BuildGroups();
  dog.SetSceneKind(1);
  int heard = 0;
  SoundServer::Get().SetRequestObserver([&heard](const char*, int32_t) { ++heard; });
  auto step = [&](float height, float fall) {
    part->Pose().p = {0.0f, height, 0.0f};
    part->SetVelocity({0.0f, -fall, 0.0f});
    dog.FloorContact(nullptr, 1.0f / 24.0f);
  };
  step(0.49f, 3.0f);
  EXPECT_EQ(heard, 1);
  for (int i = 0; i < 24; ++i) step(i % 2 ? 0.49f : 0.505f, 3.0f);  // pressed down, shivering
  EXPECT_EQ(heard, 1);
  step(0.6f, 0.0f);  // lifted clear
  step(0.49f, 3.0f);
  EXPECT_EQ(heard, 2);
  step(0.6f, 0.0f);
  step(0.49f, 0.5f);  // set down gently: nothing to hear
  EXPECT_EQ(heard, 2);
  SoundServer::Get().SetRequestObserver(nullptr);
}

TEST(Dog, TagTextAndPickingAnyDrawnPartByTheNearestGrabbableOne) {
  auto dog = SmallDog();
  EXPECT_EQ(dog->LoadModel("no such file"), 1);  // a missing file is refused
  dog = SmallDog();
  // Named parts are remembered after a load; built in code, they are found by name.
  EXPECT_NE(dog->FindPart("Jaw"), nullptr);
  Dog bare;
  EXPECT_EQ(bare.SetTagText("R"), 1);
  EXPECT_EQ(bare.GetTagText(), "");

  Camera cam;
  cam.SetViewportSize(320, 240);
  cam.Pose().Reset();
  cam.Pose().MoveWorld({0, 0, 40});
  cam.SetFocal(200.0f);
  dog->Project(cam);
  int held = 0;
  dog->SetHeldCallback([&](Dog&) { ++held; });
  // Where the press lands, and which part takes hold (null: none, the press reaches the floor).
  struct Case {
    Vec3 at;
    const char* expect;
  } cases[] = {{{2.5f, 0, 0}, "Chest"},   // the jaw has no shadow flag: the chest is nearest
               {{0, 0, 0}, "Chest"},      // by the part itself where it can be grabbed
               {{-3.0f, 0, 0}, "Rear"},
               {{0, 1.5f, 0}, nullptr}};  // beside the dog
  int expect_held = 0;
  for (const Case& c : cases) {
    ScreenPoint px{};
    cam.ToScreen(&c.at, 1, &px);
    SceneObject* hit = dog->HitTest(px.x, px.y);
    Limb* part = dynamic_cast<Limb*>(hit);
    EXPECT_EQ(part ? part->Name() : std::string("none"), c.expect ? c.expect : "none");
    expect_held += c.expect ? 1 : 0;
    EXPECT_EQ(held, expect_held) << "the scene hears of every grab, and only of grabs";
  }
  // A dog without a grabbable part shown lets the press through.
  dog->FindPart("Chest")->Hide();
  dog->FindPart("Rear")->Hide();
  dog->Project(cam);
  ScreenPoint jaw_px{};
  const Vec3 jaw_p{2.5f, 0, 0};
  cam.ToScreen(&jaw_p, 1, &jaw_px);
  EXPECT_EQ(dog->HitTest(jaw_px.x, jaw_px.y), nullptr);
}

TEST(Dog, SteadyingLeavesAStillDogAloneAndCalmsASpinningOne) {
  auto dog = SmallDog();
  Limb* chest = dog->Part(0);
  dog->Steady(1.0f / 24.0f);
  EXPECT_EQ(chest->Velocity(), Vec3());
  EXPECT_EQ(chest->AngularVelocity(), Vec3());
  chest->SetAngularVelocity({0.0f, 10.0f, 0.0f});
  dog->Steady(1.0f / 24.0f);
  EXPECT_NEAR(chest->AngularVelocity().y, 6.0f, 1e-3f);  // -0.4 * min(10 / 5, 1) * w
}

}  // namespace
}  // namespace tovik
