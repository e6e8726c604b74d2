// Floor contact: touching and not, upward motion, anchors and drag, merging two contacts.
#include <gtest/gtest.h>

#include <cmath>

#include "body/floor_contact.h"
#include "body/massy.h"

namespace tovik {
namespace {

struct Single {
  Massy part;
  ContactRecord record;
  ContactMemory memory;
  void Resolve() {
    Limb* parts[1] = {&part};
    ResolveFloorContact(parts, 1, &record, &memory);
  }
};

TEST(ContactFloor, LowestPointExactlyOnTheFloorMakesNoContact) {
  Single s;
  s.part.PlaceAt(Placement({0, 1, 0}, Quat()));  // radius 1: lowest point y = 0
  s.part.SetVelocity({0, -1, 0});
  s.memory.count = 2;
  s.Resolve();
  EXPECT_EQ(s.memory.count, 0);
  EXPECT_EQ(s.part.Velocity(), Vec3(0, -1, 0));
}

TEST(ContactFloor, UpwardMotionGetsNoDragAndResetsTheCountButIsStillLifted) {
  Single s;
  s.part.PlaceAt(Placement({0, 0.9f, 0}, Quat()));
  s.part.SetVelocity({0.5f, 1, 0});
  s.memory = ContactMemory{2, {0, -1, 0}, {-3, 0, 0}};
  s.Resolve();
  EXPECT_EQ(s.memory.count, 0);
  EXPECT_EQ(s.record.drag, Vec3());
  EXPECT_NEAR(s.part.Pose().p.y, 1.0f, 1e-6f);
}

TEST(ContactFloor, AMovingBallRollsWithItsContactPointAtRest) {
  Single s;
  s.part.PlaceAt(Placement({0, 0.95f, 0}, Quat()));
  s.part.SetVelocity({3, -0.1f, 0});
  for (int i = 0; i < 48; ++i) {
    s.part.ApplyGravity(10, 1.0f / 24.0f);
    s.part.Update(1.0f / 24.0f);
    s.Resolve();
  }
  EXPECT_NEAR(s.part.Pose().p.y, 1.0f, 1e-4f);
  EXPECT_EQ(s.memory.count, 2);
  // Friction stops the touching point; the ball keeps going by turning.
  EXPECT_GT(s.part.Velocity().x, 0.5f);
  EXPECT_NEAR(s.part.VelocityAt(s.part.LowestPoint()).x, 0.0f, 0.05f);
}

TEST(ContactFloor, ASlidPartIsDraggedBackTowardItsAnchorAlongTheFloor) {
  Single s;
  s.part.PlaceAt(Placement({0, 0.9f, 0}, Quat()));
  s.part.SetVelocity({0, -1, 0});
  s.memory = ContactMemory{2, {0, -1, 0}, {-0.3f, -0.5f, 0}};
  s.Resolve();
  EXPECT_NEAR(s.record.drag.x, -0.1f, 1e-6f);
  EXPECT_EQ(s.record.drag.y, 0.0f);  // the pull is along the floor only
  EXPECT_EQ(s.memory.count, 2);
  EXPECT_NEAR(s.memory.anchor_local.y, -1.0f, 1e-6f);
}

TEST(ContactMerge, KeepsTheLowerContactUnlessTheBodyPivotsBetweenThem) {
  ContactRecord a{{0, -0.1f, 0}, {0, -1, 0}, {0, -1, 0}, {}, {}};
  ContactRecord b{{1, -0.05f, 0}, {0, -2, 0}, {1, -1, 0}, {}, {}};
  // Both lever projections on one side of t0: a stays as it is.
  ContactRecord kept = a;
  kept.lever = Vec3(1, -1, 0);
  MergeContacts(kept, ContactRecord{{2, -0.05f, 0}, {}, {3, -1, 0}, {}, {}}, 0.1f);
  EXPECT_EQ(kept.point, a.point);
  EXPECT_EQ(kept.lever, Vec3(1, -1, 0));
  // Otherwise a moves toward b and takes the spin of the two velocities about the levers.
  ContactRecord lever_a{{-1, -0.1f, 0}, {0, -1, 0}, {-1, -1, 0}, {}, {}};
  ContactRecord merged = lever_a;
  MergeContacts(merged, b, 1.0f);
  EXPECT_GT(merged.point.x, -1.0f);
  EXPECT_LT(merged.point.x, 1.0f);
  EXPECT_TRUE(std::isfinite(merged.spin.z));
  // The same point twice and equal levers give no division by zero.
  ContactRecord twice = a;
  MergeContacts(twice, a, 1.0f);
  EXPECT_EQ(twice.point, a.point);
  ContactRecord same_lever{{0, -0.1f, 0}, {}, {0, -1, 0}, {}, {}};
  ContactRecord other{{0, -0.1f, 1}, {}, {0, -1, 0}, {}, {}};
  MergeContacts(same_lever, other, 0.0f);
  EXPECT_TRUE(std::isfinite(same_lever.point.z));
  EXPECT_EQ(same_lever.spin, Vec3());
}

}  // namespace
}  // namespace tovik
