// Jointed: drive signs and limits, radii limits, rest pose, following a moving parent.
#include <gtest/gtest.h>

#include <cmath>

#include "body/jointed.h"
#include "body/massy.h"

namespace tovik {
namespace {

// Each row starts from a fresh joint. A drive is scaled by its limit and negated, so 'X' at 1
// gives -60 degrees (1.0471976 rad) about x, and 'x' at 1 gives a shift of -0.5.
TEST(JointDrive, SignsAndLimitsPerLetter) {
  const float limit = 1.0471976f;
  struct Case {
    char letter;
    float value;
    Vec3 rotation;
    Vec3 translation;
  } cases[] = {
      {'X', 1.0f, {-limit, 0, 0}, {}},
      {'X', -1.0f, {limit, 0, 0}, {}},
      {'Y', 0.5f, {0, -0.5f * limit, 0}, {}},
      {'Z', -0.0f, {0, 0, -0.0f}, {}},
      {'x', 1.0f, {}, {-0.5f, 0, 0}},
      {'z', -0.5f, {}, {0, 0, 0.25f}},
  };
  for (const Case& c : cases) {
    Jointed j;
    // Computing the joint first makes it valid, so the check at the end of the loop shows that the
    // drive itself cleared that state.
    j.ComputeJoint();
    j.SetDrive(c.letter, c.value);
    EXPECT_FLOAT_EQ(j.Rotation().x, c.rotation.x) << c.letter << c.value;
    EXPECT_FLOAT_EQ(j.Rotation().y, c.rotation.y) << c.letter << c.value;
    EXPECT_FLOAT_EQ(j.Rotation().z, c.rotation.z) << c.letter << c.value;
    EXPECT_FLOAT_EQ(j.Translation().x, c.translation.x) << c.letter << c.value;
    EXPECT_FLOAT_EQ(j.Translation().z, c.translation.z) << c.letter << c.value;
    EXPECT_FALSE(j.JointValid());
  }
  // An unknown letter or a NaN value must change nothing: the joint stays valid and the rotation
  // stays zero.
  Jointed j;
  j.ComputeJoint();
  j.SetDrive('q', 0.5f);
  j.SetDrive('X', std::nanf(""));
  EXPECT_TRUE(j.JointValid());
  EXPECT_EQ(j.Rotation(), Vec3());
}

TEST(JointDrive, RadiiSetTheTranslationLimitsAndTheGyration) {
  Jointed j;
  j.SetRadii(2, 4, 6);
  j.SetDrive('x', 1.0f);
  j.SetDrive('y', -1.0f);
  j.SetDrive('z', 1.0f);
  // Each limit is half the radius on that axis, here 1, 2 and 3; the flipped signs turn drives 1,
  // -1, 1 into -1, 2, -3.
  EXPECT_EQ(j.Translation(), Vec3(-1, 2, -3));
  // 56 is 4 + 16 + 36, the squared length of the radii.
  EXPECT_NEAR(j.GyrationRadius(), std::sqrt(56.0f) * 0.58582306f, 1e-5f);
}

TEST(JointRest, ZeroJointValuesKeepThePlacementRelativeToAMovingParent) {
  for (int kind = 0; kind < 2; ++kind) {
    Massy parent;
    std::unique_ptr<Attached> child = kind ? std::make_unique<Jointed>() : std::make_unique<Attached>();
    // Placed before attaching, so this pose becomes the rest pose relative to the parent, which
    // moves only afterwards.
    child->PlaceAt(Placement({1, -1, 0}, Quat::FromAxis({0, 0, 1}, 20.0f)));
    child->Attach(&parent);
    parent.PlaceAt(Placement({5, 2, 0}, Quat::FromAxis({0, 1, 0}, 90.0f)));
    child->Update(1.0f / 24.0f);
    // In world space the part ends near (5, 1, -1); only in the parent's frame is it still at (1,
    // -1, 0).
    Placement relative = InverseCompose(parent.Pose(), child->Pose());
    EXPECT_NEAR(relative.p.x, 1.0f, 1e-5f) << kind;
    EXPECT_NEAR(relative.p.y, -1.0f, 1e-5f) << kind;
    EXPECT_NEAR(relative.q.z, Quat::FromAxis({0, 0, 1}, 20.0f).z, 1e-5f) << kind;
  }
}

TEST(JointRest, ARotationTurnsThePartAboutItsPivot) {
  Massy parent;
  Jointed leg;
  leg.PlaceAt(Placement({0, -1, 0}, Quat()));
  leg.SetPivot({0, 1, 0});  // the hip, at the parent's centre
  leg.Attach(&parent);
  leg.SetDrive('Z', -0.5f);  // +30 degrees about z
  leg.Update(1.0f / 24.0f);
  Vec3 hip = leg.Pose().LocalToWorld(leg.LocalPivot());
  EXPECT_NEAR(hip.Length(), 0.0f, 1e-5f);
  // The centre hangs one unit from the hip, so 30 degrees swings it sideways by sin 30 = 0.5; the
  // absolute value accepts either side.
  EXPECT_NEAR(std::fabs(leg.Pose().p.x), std::sin(3.14159265f / 6.0f), 1e-4f);
  EXPECT_NEAR(leg.MeasuredRotation().LengthSquared(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace tovik
