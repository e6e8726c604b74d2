// SceneObject base behaviour: colour, bounds, depth, flags, and the empty mouse operations.
#include "body/scene_object.h"

#include <functional>

#include "graphics/camera.h"

namespace tovik {

int32_t SceneObject::ColourCount() const { return colour_count_; }

int32_t SceneObject::SetColour(uint8_t first_index) {
  colour_ = first_index;
  return 0;
}

uint8_t SceneObject::GetColour() const { return colour_; }
// The index is ignored: every entry is the object's single colour.
uint32_t SceneObject::GetPaletteEntry(int32_t) const { return rgb_; }
int32_t SceneObject::Project(const Camera&) { return 0; }
// Returns the stored rectangle; the base Project does not update it.
Rect SceneObject::GetBounds() const { return bounds_; }
int32_t SceneObject::Draw(Surface&, const Rect&) { return 0; }
int32_t SceneObject::DrawShadow(Surface&, const Rect&) { return 0; }

// Stores the depth for GetDepth and CompareDepth, so it has to run again after the object or the
// camera moves and before a sort that relies on it.
int32_t SceneObject::ComputeDepth(const Camera& camera) {
  Vec3 view;
  // Behind the eye ToView writes nothing; the view z is still the right sort key.
  if (camera.ToView(&placement_.p, 1, &view) == 0)
    depth_ = view.z;
  else
    depth_ = camera.Pose().WorldToLocal(placement_.p).z;
  return 0;
}

float SceneObject::GetDepth() const { return depth_; }
// The base has no shape to hit, so it answers null for every pixel.
SceneObject* SceneObject::HitTest(int32_t, int32_t) { return nullptr; }
Vec3 SceneObject::GetPosition() const { return placement_.p; }
int32_t SceneObject::PressRay(int32_t, int32_t, const Vec3&, const Vec3&) { return 0; }
int32_t SceneObject::PressPoint(int32_t, int32_t, const Vec3&) { return 0; }
int32_t SceneObject::DragRay(int32_t, int32_t, const Vec3&, const Vec3&) { return 0; }
int32_t SceneObject::DragPoint(int32_t, int32_t, const Vec3&) { return 0; }
int32_t SceneObject::ReleaseRay(int32_t, int32_t, const Vec3&, const Vec3&) { return 0; }
int32_t SceneObject::ReleasePoint(int32_t, int32_t, const Vec3&) { return 0; }
int32_t SceneObject::GrabTick(float) { return 0; }

// Any non-zero flag is stored and returned as 1, so SetShadow(5) gives 1.
int32_t SceneObject::SetShadow(int32_t flag) {
  shadow_ = flag != 0 ? 1 : 0;
  return shadow_;
}

int32_t SceneObject::HasShadow() const { return shadow_; }
int32_t SceneObject::IsChanged() const { return changed_; }
// The mark stays set, however often it is made, until ClearChanged.
void SceneObject::MarkChanged() { changed_ = 1; }
void SceneObject::ClearChanged() { changed_ = 0; }

// Orders by ascending depth, so 2 comes before 5, and fits the Compare type of PointerList. Equal
// depths, or a NaN that fails both tests, fall through to the pointer order, so two distinct
// objects never compare equal.
int SceneObject::CompareDepth(SceneObject* a, SceneObject* b) {
  float da = a->GetDepth(), db = b->GetDepth();
  if (da < db) return -1;
  if (da > db) return 1;
  // std::less gives a total order on unrelated pointers, where < would not.
  if (std::less<SceneObject*>()(a, b)) return -1;
  return a == b ? 0 : 1;
}

}  // namespace tovik
