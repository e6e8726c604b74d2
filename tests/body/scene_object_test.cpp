// SceneObject base: flags, palette answers and the depth order the world sorts by.
#include <gtest/gtest.h>

#include "body/object_list.h"
#include "body/scene_object.h"
#include "graphics/camera.h"

namespace tovik {
namespace {

TEST(SceneObject, BaseAnswers) {
  SceneObject o;
  EXPECT_EQ(o.ColourCount(), 1);
  EXPECT_EQ(o.HasShadow(), 0);
  EXPECT_EQ(o.IsChanged(), 0);
  EXPECT_EQ(o.SetShadow(5), 1);
  EXPECT_EQ(o.HasShadow(), 1);
  EXPECT_EQ(o.SetShadow(0), 0);
  o.SetRgb(0x123456);
  EXPECT_EQ(o.GetPaletteEntry(0), 0x123456u);
  EXPECT_EQ(o.GetPaletteEntry(7), 0x123456u);
  o.MarkChanged();
  EXPECT_EQ(o.IsChanged(), 1);
  o.ClearChanged();
  EXPECT_EQ(o.IsChanged(), 0);
  EXPECT_EQ(o.HitTest(0, 0), nullptr);
  EXPECT_EQ(o.GetBounds(), Rect{});
}

TEST(SceneObject, DepthOrderIsFarthestFirstAndTiesAreStable) {
  Camera cam;  // on +z looking at the origin
  SceneObject objs[4];
  objs[0].MutablePlacement().p = {0, 0, 10};
  objs[1].MutablePlacement().p = {0, 0, -30};
  objs[2].MutablePlacement().p = {5, 0, 10};  // same depth as 0
  objs[3].MutablePlacement().p = {0, 0, 1000};  // behind the eye: still gets a depth
  ObjectList list;
  for (int i : {3, 2, 0, 1}) {
    objs[i].ComputeDepth(cam);
    list.Add(&objs[i]);
  }
  EXPECT_NEAR(objs[1].GetDepth(), -487.142857f, 1e-3f);
  EXPECT_GT(objs[3].GetDepth(), 0.0f);
  for (int frame = 0; frame < 3; ++frame) {
    list.Sort(&SceneObject::CompareDepth);
    EXPECT_EQ(list.Get(0), &objs[1]);
    EXPECT_EQ(list.Get(1), &objs[0]);  // equal depths: lower address first
    EXPECT_EQ(list.Get(2), &objs[2]);
    EXPECT_EQ(list.Get(3), &objs[3]);
    list.Assign(ObjectList(list));
    SceneObject* last = list.Pop();
    list.InsertAt(last, 0);  // shuffle a little before the next frame
  }
}

}  // namespace
}  // namespace tovik
