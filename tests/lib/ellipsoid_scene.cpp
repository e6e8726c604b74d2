// The shaded-ellipsoid test scene: palette, camera, parts and the drawing order of a frame.
#include "tests/lib/ellipsoid_scene.h"

#include <cmath>

#include "body/object_list.h"
#include "graphics/color_entry.h"

namespace tovik {
namespace {

// Builds a repeatable scene and paints it using palette indices as data. Entries are laid out so
// that one bit changes the shade: setting bit 16 turns floor 64 into 80, and clearing bit 1 turns
// an odd part entry into its brighter even twin. MakeEllipsoidScene sets the palette and camera
// and fills the parts. DrawEllipsoidScene then repaints the same surface, and its passes depend on
// their order because each bit operation acts on the indices already there.
void MakePalette(MaskedSurface& s) {
  ColorEntry colors[256];
  for (int i = 0; i < 256; ++i) colors[i] = MakeColor(i, i, i);
  colors[0] = MakeColor(0, 0, 0);
  colors[255] = MakeColor(255, 255, 255);
  colors[EllipsoidScene::kFloor] = MakeColor(120, 170, 90);
  colors[EllipsoidScene::kFloorShadow] = MakeColor(70, 100, 55);
  const ColorEntry bright[] = {MakeColor(220, 160, 90), MakeColor(120, 150, 230), MakeColor(230, 110, 110),
                               MakeColor(240, 220, 120)};
  // Eight pairs take entries 40 to 55, below the floor at 64. The four base colours repeat, so
  // pair 4 (48 and 49) looks like pair 0.
  for (int i = 0; i < 8; ++i) {
    ColorEntry c = bright[i % 4];
    colors[EllipsoidScene::kFirstPart + 2 * i] = c;
    colors[EllipsoidScene::kFirstPart + 2 * i + 1] = ScaleColor(0.8f, c);
  }
  s.SetColors(colors, 0, 256);
}

// The pair number wraps at eight, so part 9 gets entry 42. The scene owns the part from here on.
void AddPart(EllipsoidScene& scene, Vec3 at, Vec3 radii, Quat q, int pair) {
  auto e = std::make_unique<Ellipsoid>();
  e->SetRadii(radii.x, radii.y, radii.z);
  e->SetPlacement({at, q});
  e->SetColour(static_cast<uint8_t>(EllipsoidScene::kFirstPart + 2 * (pair % 8)));
  e->SetLit(1);
  e->SetShadow(1);
  scene.parts.push_back(std::move(e));
}

}  // namespace

std::unique_ptr<EllipsoidScene> MakeEllipsoidScene(int count, int width, int height) {
  auto scene = std::make_unique<EllipsoidScene>();
  scene->surface.Resize(width, height);
  MakePalette(scene->surface);
  scene->camera.SetViewportSize(width, height);
  scene->camera.SetFocal(40.0f);
  Placement& pose = scene->camera.Pose();
  // The default pose is away from the origin, so without the reset the move would not end 4.5 up
  // and 16 back. The negative turn about x then tilts the view down.
  pose.Reset();
  pose.MoveWorld({0.0f, 4.5f, 16.0f});
  pose.TurnLocal(Quat::FromAxisLetter('x', -15.0f));
  const Vec3 firsts[4][2] = {
      {{-4.5f, 1.2f, 0.0f}, {1.2f, 1.2f, 1.2f}},  // sphere
      {{-1.5f, 0.5f, 1.0f}, {1.6f, 0.5f, 1.2f}},  // flattened
      {{1.5f, 1.5f, 0.0f}, {1.8f, 0.7f, 0.7f}},   // tilted
      {{4.5f, 1.6f, -1.0f}, {0.6f, 1.5f, 0.8f}},  // tilted the other way
  };
  const Quat turns[4] = {Quat(), Quat::FromAxisLetter('y', 20.0f), Quat::FromAxisLetter('z', 35.0f),
                         Quat::FromAxisLetter('x', 30.0f) * Quat::FromAxisLetter('z', -25.0f)};
  for (int i = 0; i < count && i < 4; ++i) AddPart(*scene, firsts[i][0], firsts[i][1], turns[i], i);
  // The rest follow from the index alone, so equal counts give equal scenes. Part 4 has angle 2.8
  // and radius 3.4, which puts it near (-3.2, 0.8, -3.0).
  for (int i = 4; i < count; ++i) {
    float a = static_cast<float>(i) * 0.7f;
    Vec3 at(std::cos(a) * (3.0f + 0.1f * i), 0.6f + 0.05f * (i % 7), -2.0f - std::sin(a) * 3.0f);
    Vec3 radii(0.3f + 0.05f * (i % 5), 0.25f + 0.04f * (i % 3), 0.3f + 0.03f * (i % 4));
    AddPart(*scene, at, radii, Quat::FromAxis({1.0f, 2.0f, 0.5f}, 17.0f * i), i);
  }
  return scene;
}

void DrawEllipsoidScene(EllipsoidScene& scene, bool outlines) {
  MaskedSurface& s = scene.surface;
  Rect all{0, 0, s.Width(), s.Height()};
  s.Fill(EllipsoidScene::kFloor);
  // The list borrows pointers that scene.parts owns. Depths must be computed for this camera
  // before the sort compares them.
  ObjectList order;
  for (auto& e : scene.parts) {
    e->Project(scene.camera);
    e->ComputeDepth(scene.camera);
    order.Add(e.get());
  }
  order.Sort(&SceneObject::CompareDepth);
  // Shadows go down before the parts, since the same OR over a part would turn 40 into 56, outside
  // the pairs. Overlapping shadows still give 80.
  s.SetDrawMode(16, kDrawOr);
  for (auto& e : scene.parts) e->DrawShadow(s, all);
  s.ResetDrawMode();
  for (SceneObject* o : order) o->Draw(s, all);
  // Clearing bit 1 turns 41 into 40 and leaves both floor entries, 64 and 80, as they are.
  s.SetDrawMode(1, kDrawAndNot);
  for (auto& e : scene.parts) e->DrawLit(s, all);
  s.ResetDrawMode();
  // The cast holds because the list was filled only from scene.parts.
  if (outlines)
    for (SceneObject* o : order) static_cast<Ellipsoid*>(o)->DrawOutline(s, all);
}

}  // namespace tovik
