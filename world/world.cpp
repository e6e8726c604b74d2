// World: start-up, the lists, per-frame projection and drawing, the step, and grabbing.
#include "world/world.h"

#include "behavior/stimulus.h"
#include "math/quat.h"
#include "body/limb.h"
#include "body/scene_object.h"
#include "creature/soft_animal.h"
#include "graphics/masked_surface.h"

namespace tovik {
namespace {

// The cast is unchecked. Use it just on entries of creatures_, which AddCreature fills with
// SoftAnimal objects.
SoftAnimal* AsCreature(SceneObject* object) { return static_cast<SoftAnimal*>(object); }

}  // namespace

World::World() = default;

World::~World() = default;

std::unique_ptr<Camera> World::CreateCamera() {
  auto camera = std::make_unique<Camera>();
  camera->Pose().Reset();
  // From the reset pose the two moves add up to a camera at (0, 2, 20).
  camera->Pose().MoveLocal({0.0f, 2.0f, 0.0f});
  camera->Pose().MoveLocal({0.0f, 0.0f, 20.0f});
  camera->SetFocal(200.0f);
  return camera;
}

int32_t World::Start() {
  auto camera = CreateCamera();
  if (camera) {
    // The default pose whatever the camera's maker did.
    camera->Pose().Reset();
    camera->Pose().MoveLocal({0.0f, 2.0f, 0.0f});
    camera->Pose().MoveLocal({0.0f, 0.0f, 20.0f});
    camera->SetFocal(200.0f);
  }
  // The list holds plain pointers, so the old camera must leave it before the next line destroys
  // that camera.
  if (own_camera_) cameras_.Remove(own_camera_.get());
  own_camera_ = std::move(camera);
  camera_ = own_camera_.get();
  full_redraw_ = 1;
  AddCamera(camera_);
  StimulusList::Get().Clear();
  backdrop_ = std::make_unique<Backdrop>();
  // The builder keeps a pointer to this backdrop, so whoever replaces the backdrop must make a new
  // builder as well.
  palette_builder_ = std::make_unique<PaletteBuilder>(drawables_, *backdrop_);
  return 0;
}

int32_t World::AddCamera(Camera* camera) {
  if (!camera) return 1;
  cameras_.Add(camera);
  return 0;
}

int32_t World::AddPassive(SceneObject* object) {
  if (!object) return 1;
  // Passive objects go into neither projected_ nor drawables_, so PrepareFrame, Draw and
  // PointerPress do not reach them.
  passive_.Add(object);
  passive_draw_.Add(object);
  return 0;
}

int32_t World::AddObject(SceneObject* object, int32_t flag) {
  if (!object) return 1;
  // projected_ gets the object its screen bounds in PrepareFrame; drawables_ gets it palette
  // space, sorting, painting and hit tests. An object needs both.
  projected_.Add(object);
  drawables_.Add(object);
  if (flag) flagged_.Add(object);
  return 0;
}

int32_t World::PlaceObject(SceneObject* object, int32_t flag) { return AddObject(object, flag); }

int32_t World::AddCreature(SoftAnimal* creature) {
  if (!creature) return 1;
  // PrepareFrame projects creatures_ as a list of its own, so a creature is not added to
  // projected_ too.
  creatures_.Add(creature);
  drawables_.Add(creature);
  // Texture images of textured parts are listed only so that palette building gives them a
  // band; their meshes draw them.
  for (int32_t i = 0; i < creature->PartCount(); ++i) {
    if (TextureImage* texture = creature->Part(i)->GetTextureImage()) drawables_.Add(texture);
  }
  return 0;
}

int32_t World::SelectCamera(int32_t i) {
  Camera* c = cameras_.Get(i);
  if (!c) return 1;
  camera_ = c;
  // Screen bounds depend on the camera, so even unchanged objects must be projected again.
  full_redraw_ = 1;
  return 0;
}

int32_t World::ClearFullRedraw() {
  full_redraw_ = 0;
  return 0;
}

int32_t World::FillPalette(PaletteEntries& entries, int32_t phase) {
  if (!palette_builder_) return 1;
  palette_builder_->BuildPalette(entries, phase);
  return 0;
}

int32_t World::PrepareFrame(RectList& previous, RectList& repaint) {
  if (full_redraw_) {
    previous.SetAll();
    repaint.SetAll();
    if (backdrop_ && camera_) backdrop_->Prepare(*camera_);
  }
  if (!camera_) return 0;
  auto project = [&](const ObjectList& list) {
    for (int32_t i = 0; i < list.Count(); ++i) {
      SceneObject* o = list.Get(i);
      // On a full redraw the changed flag is ignored, because a new view moves objects on screen
      // that stand still in the world.
      if (!full_redraw_ && !o->IsChanged()) continue;
      Rect before = o->GetBounds();
      o->Project(*camera_);
      Rect after = o->GetBounds();
      previous.Add(before);
      // The repaint covers the old place as well as the new one, or the old picture would remain.
      // Bounds from 10 to 20 that move to 15 to 25 repaint 10 to 25.
      repaint.Add(Union(before, after));
      o->ClearChanged();
    }
  };
  project(projected_);
  project(creatures_);
  // Depths are refreshed for unchanged objects too, so the sort compares values taken from the
  // same camera pose.
  for (int32_t i = 0; i < drawables_.Count(); ++i) drawables_.Get(i)->ComputeDepth(*camera_);
  SortDrawables();
  return 0;
}

void World::SortDrawables() {
  // Insertion sort: the order changes little from frame to frame, and it keeps ties stable.
  for (int32_t i = 1; i < drawables_.Count(); ++i) {
    SceneObject* item = drawables_.Get(i);
    int32_t j = i;
    while (j > 0 && SceneObject::CompareDepth(drawables_.Get(j - 1), item) > 0) --j;
    if (j != i) {
      // Taking the item out shifts only what follows it, and j lies before i, so j is still the
      // right place. In A, B, C with C farthest, j falls to 0 and the order becomes C, A, B.
      drawables_.Remove(item);
      drawables_.InsertAt(item, j);
    }
  }
}

int32_t World::Draw(Surface& surface, const RectList& repaint) {
  DrawBackground(surface, repaint);
  DrawShadows(surface, repaint);
  // Bodies draw whole whatever the clip, and every draw mode gives the same pixels when repeated,
  // so one pass over the rectangles' hull paints what a pass per rectangle would, once.
  if (repaint.Count() > 0) {
    // Rectangles (0, 0, 10, 10) and (50, 50, 60, 60) give the hull (0, 0, 60, 60).
    Rect hull = repaint.Item(0);
    for (int r = 1; r < repaint.Count(); ++r) hull = Union(hull, repaint.Item(r));
    for (int32_t i = 0; i < drawables_.Count(); ++i) drawables_.Get(i)->Draw(surface, hull);
  }
  // Cleared after painting, so a PrepareFrame with no Draw after it leaves the full redraw
  // pending.
  ClearFullRedraw();
  return 0;
}

int32_t World::DrawBackground(Surface& surface, const RectList& repaint) {
  int32_t result = 0;
  for (int r = 0; r < repaint.Count(); ++r) result |= DrawBackdrop(surface, repaint.Item(r));
  return result;
}

int32_t World::DrawShadows(Surface& surface, const RectList& repaint) {
  surface.SetDrawMode(kShadowValue, kDrawShade);
  const Rect everything{0, 0, surface.Width(), surface.Height()};
  for (int32_t i = 0; i < drawables_.Count(); ++i) drawables_.Get(i)->DrawShadow(surface, everything);
  // Without the reset the bodies drawn next would be painted in shade mode.
  surface.ResetDrawMode();
  return 0;
}

int32_t World::DrawBackdrop(Surface& surface, const Rect& rect) {
  if (backdrop_) {
    backdrop_->Draw(surface, rect);
    return 0;
  }
  if (!camera_) return 0;
  // The horizon splits the rectangle. For rows 50 to 150 and a horizon at 100, sky fills 50 to 100
  // and ground 100 to 150; with the horizon at 30 the ground fills it all.
  int32_t h = camera_->HorizonRow();
  if (h > rect.top) {
    Rect sky{rect.left, rect.top, rect.right, std::min(rect.bottom, h)};
    surface.Fill(kFallbackSky, &sky);
  }
  if (h < rect.bottom) {
    Rect ground{rect.left, std::max(rect.top, h), rect.right, rect.bottom};
    surface.Fill(kFallbackGround, &ground);
  }
  for (int i = -5; i <= 5; ++i) {
    float f = static_cast<float>(i);
    const Vec3 lines[2][2] = {{{-5, 0, f}, {5, 0, f}}, {{f, 0, -5}, {f, 0, 5}}};
    for (const auto& line : lines) {
      ScreenPoint out[2];
      // A segment the camera cannot project is left out rather than drawn from stale points.
      if (camera_->ToScreen(line, 2, out) == 0) surface.Polyline(out, 2, kFallbackGrid);
    }
  }
  return 0;
}

int32_t World::Tick(float step) {
  if (held_ && camera_) {
    // The grab point is kept in camera space, so a held part follows when the camera turns while
    // the pointer rests.
    grab_world_ = camera_->Pose().LocalToWorld(grab_local_);
    held_->DragPoint(grab_x_, grab_y_, grab_world_);
    Ray ray = PointerRay(grab_x_, grab_y_);
    held_->DragRay(grab_x_, grab_y_, ray.origin, ray.dir);
    held_->GrabTick(step);
  }
  const int32_t n = creatures_.Count();
  // Each phase runs over all creatures before the next begins, so none is animated while another
  // still waits for its physics step. The list must not change during the step, since n is read
  // once.
  for (int32_t i = 0; i < n; ++i) AsCreature(creatures_.Get(i))->PhysicsStepAll(step);
  if (gravity_) {
    for (int32_t i = 0; i < n; ++i) GravityStep(*AsCreature(creatures_.Get(i)), step);
  }
  for (int32_t i = 0; i < n; ++i) AsCreature(creatures_.Get(i))->Animate(step);
  // The gravity flag also governs floor contact: with it off, neither pull nor floor acts.
  if (gravity_) {
    for (int32_t i = 0; i < n; ++i) FloorStep(*AsCreature(creatures_.Get(i)), step);
  }
  // Comes after the floor step, so bodies are judged where this step finally left them.
  rescue_.Check(creatures_, held_, step);
  StimulusList::Get().Clear();
  // The sound server's tick has nothing to do per step; the application ticks it.
  return 0;
}

int32_t World::SetGravity(int32_t flag) {
  gravity_ = flag;
  return flag;
}

void World::GravityStep(SoftAnimal& creature, float step) { creature.ApplyGravityAll(10.0f, step); }

void World::FloorStep(SoftAnimal& creature, float step) { creature.FloorContact(nullptr, step); }

// camera_ must be set before this is called.
Ray World::PointerRay(int32_t x, int32_t y) const {
  return Ray(camera_->Position(), camera_->PixelRay(static_cast<float>(x), static_cast<float>(y)));
}

int32_t World::PointerMove(int32_t x, int32_t y) {
  if (!held_) return 0;
  // Only records the target; the part is dragged there by the next Tick.
  UpdateGrabPoint(x, y);
  return 1;
}

int32_t World::PointerPress(int32_t x, int32_t y) {
  // Nearest first, so the press takes what the user sees in front (drawables are sorted
  // farthest first).
  for (int32_t i = drawables_.Count() - 1; i >= 0; --i) {
    // The hit may be one part of a creature, and that part, not the whole creature, is then held.
    SceneObject* part = drawables_.Get(i)->HitTest(x, y);
    if (part) return StartGrab(x, y, part);
  }
  return 0;
}

int32_t World::StartGrab(int32_t x, int32_t y, SceneObject* part) {
  held_ = part;
  if (!part || !camera_) return 0;
  Ray ray = PointerRay(x, y);
  // The point under the pointer that is nearest the part's centre, so the grab starts at about the
  // part's own depth.
  Vec3 g = ray.ClosestPoint(part->GetPosition());
  const Placement& pose = camera_->Pose();
  // The drag plane faces along the ray and is stored in camera space. A part grabbed 20 units
  // straight ahead therefore stays 20 units ahead as the pointer moves, even after the camera
  // turns.
  grab_plane_ = Plane(pose.WorldToLocal(g), pose.WorldDirToLocal(ray.dir));
  // Must follow the plane, which DragTarget intersects, and precede PressPoint, which passes on
  // the grab_world_ set here.
  UpdateGrabPoint(x, y);
  part->PressPoint(x, y, grab_world_);
  part->PressRay(x, y, ray.origin, ray.dir);
  return 1;
}

void World::UpdateGrabPoint(int32_t x, int32_t y) {
  grab_x_ = x;
  grab_y_ = y;
  grab_world_ = DragTarget(x, y);
  if (camera_) grab_local_ = camera_->Pose().WorldToLocal(grab_world_);
}

Vec3 World::DragTarget(int32_t x, int32_t y) {
  // Without a camera there is no ray to cast, so the last point stands.
  if (!camera_) return grab_world_;
  const Placement& pose = camera_->Pose();
  Plane plane(pose.LocalToWorld(grab_plane_.point), pose.LocalDirToWorld(grab_plane_.normal));
  return plane.Intersect(PointerRay(x, y));
}

int32_t World::PointerRelease(int32_t x, int32_t y) {
  if (!held_) return 0;
  UpdateGrabPoint(x, y);
  SceneObject* part = held_;
  // Cleared before the release calls, so code they run finds nothing held.
  held_ = nullptr;
  part->ReleasePoint(grab_x_, grab_y_, grab_world_);
  Ray ray = PointerRay(grab_x_, grab_y_);
  part->ReleaseRay(grab_x_, grab_y_, ray.origin, ray.dir);
  return 1;
}

int32_t World::KeyDown(int32_t key, int32_t count) {
  // Creatures are offered keys first; none of ours takes any.
  if (!camera_ || key < 0x25 || key > 0x28) return 0;
  Placement& pose = camera_->Pose();
  // The angle grows with the count: 3 gives 6, negative for left and up.
  const float angle = 2.0f * static_cast<float>(count);
  Quat turn;
  if (key == 0x25 || key == 0x27) {
    turn = Quat::FromAxisLetter('y', key == 0x25 ? -angle : angle);
  } else {
    // The tilt axis is the camera's own x axis in world terms, so up and down still tilt the view
    // after it has been turned sideways.
    turn = Quat::FromAxis(pose.LocalDirToWorld({1.0f, 0.0f, 0.0f}), key == 0x26 ? -angle : angle);
  }
  // Turning about the world's origin makes the camera circle the middle instead of spinning in
  // place.
  pose.TurnAbout({0.0f, 0.0f, 0.0f}, turn);
  full_redraw_ = 1;
  return 0;
}

// Call this before an object is destroyed, since the lists hold plain pointers. It drops just the
// object given; texture images that AddCreature listed are entries of their own.
void World::ForgetObject(SceneObject* object) {
  for (ObjectList* list : {&creatures_, &projected_, &drawables_, &passive_, &passive_draw_, &flagged_}) {
    // An object can stand in a list more than once, so removal repeats until none is found.
    while (list->Remove(object)) {
    }
  }
  if (held_ == object) held_ = nullptr;
  rescue_.Forget(object);
}

}  // namespace tovik
