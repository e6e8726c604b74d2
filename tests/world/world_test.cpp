// World: projection and dirty areas, depth order, grabbing and dragging, keys and cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "math/quat.h"
#include "body/scene_object.h"
#include "world/world.h"
#include "tests/lib/test_creatures.h"

namespace tovik {
namespace {

// A square marker of half-size 10 pixels around its projected position that records drags.
class Marker : public SceneObject {
 public:
  // placement_ is written directly, so changed_ is set by hand to mark the marker as waiting for
  // its first projection.
  explicit Marker(Vec3 p) { placement_.p = p; changed_ = 1; }
  // Counting the calls shows the tests which objects a PrepareFrame pass projected again. The
  // bounds written here are what HitTest reads, so a marker must be projected before it can be
  // hit. A centre at (160, 120) gives the rectangle 150 to 170 by 110 to 130.
  int32_t Project(const Camera& camera) override {
    ++projections;
    ScreenPoint s{};
    camera.ToScreen(&placement_.p, 1, &s);
    bounds_ = Rect{s.x - 10, s.y - 10, s.x + 10, s.y + 10};
    return 0;
  }
  // The left and top edges count as inside, the right and bottom edges do not. With bounds of 150
  // to 170, x = 150 hits and x = 170 misses.
  SceneObject* HitTest(int32_t x, int32_t y) override {
    return x >= bounds_.left && x < bounds_.right && y >= bounds_.top && y < bounds_.bottom ? this
                                                                                            : nullptr;
  }
  int32_t DragPoint(int32_t, int32_t, const Vec3& point) override {
    dragged_to = point;
    return 0;
  }
  int32_t ReleasePoint(int32_t, int32_t, const Vec3& point) override {
    released_at = point;
    return 0;
  }
  int projections = 0;
  Vec3 dragged_to{};
  Vec3 released_at{};
};

// Each test gets a fresh, started world with a 320 by 240 view. The camera stands at height 2, 20
// units out on +z, so markers with a larger z are nearer to it; the depths in the tests below
// count on that.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Start();
    world_.GetCamera()->SetViewportSize(320, 240);
    // The pose is reset first because MoveLocal moves relative to the pose it finds.
    world_.GetCamera()->Pose().Reset();
    world_.GetCamera()->Pose().MoveLocal({0.0f, 2.0f, 20.0f});
    world_.GetCamera()->SetFocal(200.0f);
  }
  World world_;
  RectList previous_, repaint_;
};

TEST_F(WorldTest, FullRedrawProjectsEverythingOnceThenOnlyWhatChanged) {
  Marker a({0, 1, 0}), b({2, 1, -3});
  auto dog = testing::MakeTestDog();
  world_.AddObject(&a, 0);
  world_.AddObject(&b, 1);
  world_.AddCreature(dog.get());
  // Both lists are bounded by the whole viewport, the rectangle the first, full pass is expected
  // to return as its single item.
  previous_.SetBounds(Rect{0, 0, 320, 240});
  repaint_.SetBounds(Rect{0, 0, 320, 240});
  world_.PrepareFrame(previous_, repaint_);
  EXPECT_EQ(repaint_.Count(), 1);
  EXPECT_EQ(repaint_.Item(0), (Rect{0, 0, 320, 240}));
  EXPECT_EQ(a.projections, 1);
  EXPECT_EQ(b.projections, 1);
  Surface frame;
  frame.Resize(320, 240);
  world_.Draw(frame, repaint_);
  // Draw has ended the full redraw, so the next PrepareFrame may project changed objects only. The
  // second half of the test depends on this.
  EXPECT_EQ(world_.IsFullRedraw(), 0);
  // Emptied so that whatever repaint_ holds below comes from the second pass alone.
  previous_.Clear();
  repaint_.Clear();
  a.MarkChanged();
  world_.PrepareFrame(previous_, repaint_);
  EXPECT_EQ(a.projections, 2);
  EXPECT_EQ(b.projections, 1);
  EXPECT_FALSE(IsEmpty(repaint_.Item(0)));
}

// Along z the camera is 15 units from near_one, 20 from each twin and 30 from far_one, so the
// expected order is far_one, the twins in slots 1 and 2, then near_one. The twins mirror each
// other at x = 3 and x = -3, which makes their depths equal.
TEST_F(WorldTest, FarthestDrawnFirstAndEqualDepthsKeepOneOrder) {
  Marker near_one({0, 1, 5}), far_one({0, 1, -10}), twin1({3, 1, 0}), twin2({-3, 1, 0});
  // Added neither in depth order nor in its reverse, so the expected result has to come from
  // sorting.
  for (Marker* m : {&near_one, &twin1, &far_one, &twin2}) world_.AddObject(m, 0);
  world_.PrepareFrame(previous_, repaint_);
  EXPECT_EQ(world_.Drawables().Get(0), &far_one);
  EXPECT_EQ(world_.Drawables().Get(3), &near_one);
  // Which twin comes first is left open. The test only asks that the choice stays the same from
  // frame to frame.
  SceneObject* first_twin = world_.Drawables().Get(1);
  for (int frame = 0; frame < 3; ++frame) {
    world_.SetFullRedraw();
    world_.PrepareFrame(previous_, repaint_);
    EXPECT_EQ(world_.Drawables().Get(1), first_twin);
  }
}

// Both markers lie at x = 0 and at the camera's height, so they project to the same spot and only
// depth can decide which one the press takes.
TEST_F(WorldTest, PressTakesTheNearestObjectUnderThePointerAndDragsInItsPlane) {
  Marker front({0, 2, 4}), behind({0, 2, -4});
  world_.AddObject(&behind, 0);
  world_.AddObject(&front, 0);
  // HitTest reads bounds that Project fills in, so a frame has to be prepared before the press.
  world_.PrepareFrame(previous_, repaint_);
  ScreenPoint s{};
  world_.GetCamera()->ToScreen(&front.GetPlacement().p, 1, &s);
  ASSERT_EQ(world_.PointerPress(s.x, s.y), 1);
  EXPECT_EQ(world_.Held(), &front);
  // Drag 20 pixels right: the target moves right in the plane through the part facing the eye.
  EXPECT_EQ(world_.PointerMove(s.x + 20, s.y), 1);
  // The held object receives its target point during Tick, so dragged_to is read only after one.
  world_.Tick(1.0f / 24.0f);
  EXPECT_GT(front.dragged_to.x, 0.05f);
  EXPECT_NEAR(front.dragged_to.z, 4.0f, 0.05f);
  // The plane is kept in the camera's frame: moving the camera carries the target along.
  world_.GetCamera()->Pose().MoveWorld({1.0f, 0.0f, 0.0f});
  // The camera has already moved, but dragged_to still holds the point from the last Tick. The
  // difference measured below is therefore the camera's own shift of 1 unit.
  Vec3 before = front.dragged_to;
  world_.Tick(1.0f / 24.0f);
  EXPECT_NEAR(front.dragged_to.x - before.x, 1.0f, 1e-3f);
  // A release answers 1 while something is held and lets go of it, so the second release finds
  // nothing and answers 0.
  EXPECT_EQ(world_.PointerRelease(s.x + 20, s.y), 1);
  EXPECT_EQ(world_.Held(), nullptr);
  EXPECT_EQ(world_.PointerRelease(s.x, s.y), 0);
}

TEST_F(WorldTest, ArrowKeysTurnTheCameraAboutTheOriginAndCamerasAreChecked) {
  Camera* cam = world_.GetCamera();
  Vec3 before = cam->Position();
  // Cleared so that the flag checked after the key press can only have been set by that key.
  world_.ClearFullRedraw();
  EXPECT_EQ(world_.KeyDown(0x27, 3), 0);
  Vec3 after = cam->Position();
  // Turning about the origin must keep the camera's distance from it. The angle is then taken in
  // the xz plane and converted from radians to degrees. Its absolute value is compared with 6, so
  // the test does not fix the direction of the turn.
  EXPECT_NEAR(std::sqrt(Dot(after, after)), std::sqrt(Dot(before, before)), 1e-4f);
  float turned = std::atan2(after.x, after.z) - std::atan2(before.x, before.z);
  EXPECT_NEAR(std::fabs(turned) * 57.29578f, 6.0f, 1e-3f);
  EXPECT_EQ(world_.IsFullRedraw(), 1);
  EXPECT_EQ(world_.KeyUp(0x27, 1), 0);
  // An index equal to the count is one past the last camera and is refused with 1, as null objects
  // and null creatures are below.
  EXPECT_EQ(world_.SelectCamera(world_.CameraCount()), 1);
  EXPECT_EQ(world_.SelectCamera(0), 0);
  EXPECT_EQ(world_.AddObject(nullptr, 0), 1);
  EXPECT_EQ(world_.AddCreature(nullptr), 1);
}

TEST_F(WorldTest, ACreatureDroppedInTheWorldLandsAndStaysSane) {
  auto dog = testing::MakeTestDog(3.0f);
  world_.AddCreature(dog.get());
  world_.SetGravity(1);
  // 24 * 5 steps of 1/24 s make 120 ticks, or 5 simulated seconds.
  for (int i = 0; i < 24 * 5; ++i) world_.Tick(1.0f / 24.0f);
  EXPECT_TRUE(testing::CreatureIsSane(*dog));
  EXPECT_LT(dog->ReferencePosition().y, 2.5f);
  EXPECT_GT(dog->ReferencePosition().y, 0.0f);
}

}  // namespace
}  // namespace tovik
