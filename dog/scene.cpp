// Scene: scene kinds, palette, per-step order, the mouse gadgets, keys and the backdrop cache.
#include "dog/scene.h"

#include <cmath>
#include <string>

#include "behavior/behavior.h"
#include "behavior/stimulus.h"
#include "dog/activity_clock.h"
#include "dog/dog.h"
#include "dog/floor_marker.h"
#include "dog/floor_point.h"
#include "dog/program_state.h"
#include "sound/sound_server.h"

namespace tovik {
namespace {

// One row per scene kind, found at index kind - 1. The sky triples are red, green and blue for
// palette entries 160 to 167.
struct KindTable {
  const char* floor;
  float tile_x, tile_z;
  const char* panorama;
  uint8_t sky[8][3];
};

const KindTable kKinds[3] = {
    {"Bitmaps\\fieldmip.bmp", 20.0f, 16.0f, "Bitmaps\\playfield.bmp",
     {{93, 132, 178}, {99, 157, 198}, {24, 98, 123}, {24, 91, 115}, {0, 149, 198}, {24, 91, 115},
      {24, 91, 115}, {24, 91, 115}}},
    {"Bitmaps\\smip.bmp", 3.0f, 3.0f, "Bitmaps\\beach.bmp",
     {{49, 173, 189}, {144, 192, 220}, {0, 74, 123}, {57, 147, 165}, {220, 241, 247},
      {223, 243, 249}, {46, 166, 221}, {132, 206, 199}}},
    {"Bitmaps\\floor3d.bmp", 3.0f, 3.0f, "Bitmaps\\ballroom.bmp",
     {{203, 240, 239}, {171, 214, 199}, {81, 147, 144}, {67, 110, 119}, {140, 189, 165},
      {159, 198, 181}, {173, 206, 181}, {171, 214, 199}}},
};

// Windows virtual-key codes. KeyUp relies on the four arrows being the unbroken range 37 to 40.
constexpr int32_t kEnter = 13, kShift = 16, kSpace = 32, kHome = 36, kLeft = 37, kUp = 38,
                  kRight = 39, kDown = 40, kF1 = 112, kF2 = 113;

}  // namespace

Scene::Scene() = default;
Scene::~Scene() = default;

// GetSceneCamera casts the world's camera to SceneCamera without a check, so this must go on
// returning that type or one derived from it.
std::unique_ptr<Camera> Scene::CreateCamera() { return std::make_unique<SceneCamera>(); }

int32_t Scene::Start() {
  World::Start();
  // The dog's sound nodes play through the sound server.
  SetSoundRequestHandler([](std::string_view path, int mode) {
    // A string_view need not end in a null character, so the path is copied into a string before
    // it is passed on as a C string.
    SoundServer::Get().PlayWAV(std::string(path).c_str(), mode);
  });
  SetGravity(1);
  SetScene(Number(GetProgramState().background));
  // Emptied first, so that a second Start does not list the flashlight timer twice and make it run
  // at double speed.
  tick_list_.clear();
  tick_list_.push_back(&flashlight_timer_);
  GetActivityClock().SetCameraPosition(&GetCamera()->Pose().p);
  return 0;
}

int32_t Scene::SetScene(int32_t kind) {
  if (hooks_.create_toys) hooks_.create_toys(kind);
  // A refused kind leaves kind_, the backdrop and the cached picture as they were. Passing this
  // test also keeps the kKinds index in range, here and in FillSkyColours.
  if (!IsSceneKind(kind)) return 1;
  kind_ = static_cast<SceneKind>(kind);
  const KindTable& k = kKinds[kind - 1];
  if (Backdrop* b = GetBackdrop()) {
    b->LoadFloor(k.floor);
    b->SetFloorTile(k.tile_x, k.tile_z);
    b->LoadPanorama(k.panorama);
  }
  cache_valid_ = 0;
  SetFullRedraw();
  return 0;
}

int32_t Scene::SetSize(int32_t width, int32_t height) {
  GetSceneCamera().SetSize(width, height);
  cache_.Resize(width, height);
  cache_valid_ = 0;
  SetFullRedraw();
  return 0;
}

int32_t Scene::FillInterfaceColours(PaletteEntries& entries) {
  if (hooks_.fill_interface) hooks_.fill_interface(entries);
  // Written after the hook, so entry 245 is black whatever the hook put there.
  entries[245] = MakeColor(0, 0, 0);
  return 0;
}

int32_t Scene::FillSkyColours(PaletteEntries& entries) const {
  const KindTable& k = kKinds[Number(kind_) - 1];
  for (int i = 0; i < 8; ++i) entries[160 + i] = MakeColor(k.sky[i][0], k.sky[i][1], k.sky[i][2]);
  return 0;
}

int32_t Scene::FillPalette(PaletteEntries& entries, int32_t) {
  // The palette build may move the backdrop's bands.
  cache_valid_ = 0;
  FillInterfaceColours(entries);
  World::FillPalette(entries, 0);
  // The sky goes in last, so entries 160 to 167 hold this scene's colours even if the world's fill
  // has written to them.
  FillSkyColours(entries);
  return 0;
}

int32_t Scene::PrepareFrame(RectList& previous, RectList& repaint) {
  // The camera is always asked, which clears its flag.
  bool changed = GetSceneCamera().TakeChanged() != 0;
  changed = IsFullRedraw() || changed;
  if (changed) {
    previous.SetAll();
    repaint.SetAll();
    SetFullRedraw();
  }
  // With the flag set the world prepares the backdrop for the camera as it now stands.
  World::PrepareFrame(previous, repaint);
  const Camera& camera = *GetCamera();
  if (spot_.IsActive()) {
    // The old bounds must be read before Prepare replaces them, or the place the light has left
    // would not be repainted. The new bounds go into the repaint list only.
    previous.Add(spot_.GetBounds());
    repaint.Add(spot_.GetBounds());
    spot_.Prepare(camera);
    repaint.Add(spot_.GetBounds());
  }
  FloorMarker& marker = GetFloorMarker();
  // The marker is handled even when inactive: after it is switched off its bounds still cover the
  // old hexagon, and Project then empties them. Testing IsActive here would leave the hexagon on
  // the screen.
  previous.Add(marker.Bounds());
  repaint.Add(marker.Bounds());
  marker.Project(camera);
  repaint.Add(marker.Bounds());
  return 0;
}

int32_t Scene::DrawBackdrop(Surface& surface, const Rect& rect) {
  if (GetBackdrop()) return GetBackdrop()->Draw(surface, rect);
  return World::DrawBackdrop(surface, rect);
}

bool Scene::UpdateCache(int32_t width, int32_t height) {
  if (cache_.Width() != width || cache_.Height() != height) {
    cache_.Resize(width, height);
    cache_valid_ = 0;
  }
  if (!cache_.HasPixels()) return false;
  // With a backdrop the picture stays good while the backdrop's stamp does, through any
  // number of full redraws; the stand-in drawing without one follows the camera directly.
  const Backdrop* backdrop = GetBackdrop();
  if (cache_valid_ && backdrop && backdrop->Stamp() == cache_stamp_) return true;
  if (cache_valid_ && !backdrop && !IsFullRedraw()) return true;
  RectList everything;
  everything.SetBounds(Rect{0, 0, width, height});
  everything.SetAll();
  // The base version is named explicitly. The override in this class would call UpdateCache again.
  World::DrawBackground(cache_, everything);
  if (backdrop) cache_stamp_ = backdrop->Stamp();
  cache_valid_ = 1;
  return true;
}

// Call this once per frame, as it remembers whether the view moved. If successive full redraws
// show stamps A, B, C, C after a still frame at A, then B is a first move and answers false, C
// continues it and answers true, and the second C is still and answers false. A partial redraw
// ends the run.
bool Scene::Gliding() {
  const Backdrop* backdrop = GetBackdrop();
  if (!backdrop || !IsFullRedraw()) {
    moved_last_frame_ = false;
    return false;
  }
  const bool moved = !(backdrop->Stamp() == last_stamp_);
  const bool gliding = moved && moved_last_frame_;
  moved_last_frame_ = moved;
  return gliding;
}

int32_t Scene::DrawBackground(Surface& surface, const RectList& repaint) {
  // A view that moves frame after frame draws its backdrop straight into the frame: a picture
  // of it would serve no second frame. The first frame of a move, and the first still one
  // after it, make the picture, so a single move costs one drawing and a glide one more.
  const bool direct = Gliding();
  if (direct || !UpdateCache(surface.Width(), surface.Height())) {
    World::DrawBackground(surface, repaint);
    cache_valid_ = 0;
  } else {
    for (int i = 0; i < repaint.Count(); ++i) {
      const Rect& r = repaint.Item(i);
      cache_.CopyTo(surface, 0, 0, &r);
    }
  }
  if (GetBackdrop()) last_stamp_ = GetBackdrop()->Stamp();
  // The gadgets are laid over whatever backdrop was drawn, the whole one included: both are
  // projected for the camera of this frame, and the camera follows the dog that chases the
  // spot, so leaving them out of whole redraws hid the light for as long as the view moved.
  if (GetFloorMarker().IsActive()) GetFloorMarker().Draw(surface);
  else if (spot_.IsActive()) spot_.Draw(surface);
  return 0;
}

int32_t Scene::Tick(float seconds) {
  if (!Held() && !bone_held_) GetSceneCamera().Reframe();
  // PointerRelease sets the count to 16, so a held creature is steadied for 15 more ticks and
  // forgotten on the 16th. At 0 no countdown runs, and the creature stays held.
  if (hold_countdown_ > 0 && --hold_countdown_ == 0) held_creature_ = nullptr;
  if (held_creature_) held_creature_->Steady(seconds);
  World::Tick(seconds);
  GetActivityClock().Tick(seconds);
  for (CountdownTimer* t : tick_list_) t->Tick(seconds);
  return 0;
}

// The first taker wins: a part with a shadow, then the world's own handling, then the heel marker
// if active, and last the bone or the flashlight. Each path answers 1, so a press is always
// reported as handled.
int32_t Scene::PointerPress(int32_t x, int32_t y) {
  // Grab-able parts first, nearest first.
  const ObjectList& objects = Drawables();
  for (int32_t i = objects.Count() - 1; i >= 0; --i) {
    SceneObject* h = objects.Get(i)->HitTest(x, y);
    if (h && h->HasShadow()) {
      StartGrab(x, y, h);
      SetCursor(CursorShape::kGrab);
      return 1;
    }
  }
  if (World::PointerPress(x, y)) {
    SetCursor(CursorShape::kGrab);
    return 1;
  }
  FloorMarker& marker = GetFloorMarker();
  if (marker.IsActive()) {
    // The place is set before the command is given, so the hook can already read it from the
    // marker.
    marker.PlaceAt(static_cast<float>(x), static_cast<float>(y), *GetCamera());
    if (hooks_.heel_command) hooks_.heel_command();
    return 1;
  }
  if (GetProgramState().gadget == 1) {
    bone_held_ = 1;
    SetCursor(CursorShape::kBone);
    PointerMove(x, y);
    return 1;
  }
  // Shown before PointerMove is called, because that moves the spot only while it is active.
  spot_.SetVisible(1);
  SetCursor(CursorShape::kFlashlight);
  PointerMove(x, y);
  if (flashlight_timer_.Poll()) {
    // The ring is given the address of a member, not of a local, so the position outlives this
    // call. Restarting the timer after each post keeps quick repeated presses from posting every
    // time.
    TrainingRing().Post("CatsHead", &spot_position_);
    flashlight_timer_.Start(3.0f);
  }
  return 1;
}

int32_t Scene::PointerMove(int32_t x, int32_t y) {
  // A move the world has taken, answered with nonzero, does not reach the flashlight spot.
  if (World::PointerMove(x, y)) return 1;
  if (spot_.IsActive()) {
    spot_position_ = FloorPointUnder(*GetCamera(), static_cast<float>(x), static_cast<float>(y));
    spot_.SetPosition(spot_position_);
    SoundServer::Get().PlayWAV("Sounds\\kitty.wav", 3);
  }
  return 0;
}

int32_t Scene::PointerRelease(int32_t x, int32_t y) {
  spot_.SetVisible(0);
  hold_countdown_ = 16;
  bone_held_ = 0;
  SetCursor(CursorShape::kArrow);
  return World::PointerRelease(x, y);
}

Vec3 Scene::DragTarget(int32_t x, int32_t y) {
  const Camera& camera = *GetCamera();
  const Placement& pose = camera.Pose();
  Vec3 g = World::DragTarget(x, y);
  const Vec3& a = GrabStartLocal();
  Vec3 m = pose.WorldToLocal(g) - a;
  Vec3 X = pose.LocalDirToWorld({1.0f, 0.0f, 0.0f});
  Vec3 F = Cross(Vec3{0.0f, 1.0f, 0.0f}, X);
  // Raising the pointer pushes the object into the scene (and a little up); lowering it
  // pulls the object toward the viewer.
  Vec3 W = m.y > 0.0f ? (F + Vec3{0.0f, 0.3f, 0.0f}).Normalized() * 3.0f
                      : (F + Vec3{0.0f, -0.2f, 0.0f}).Normalized() * 1.5f;
  return pose.LocalToWorld(a) + X * m.x + W * m.y;
}

// The arrows switch the automatic camera off before they move the view. Every other key switches
// it on again, but only while the tool bar is shown. Keys not listed go on to the world, whose
// answer is returned.
int32_t Scene::KeyDown(int32_t key, int32_t repeat) {
  SceneCamera& cam = GetSceneCamera();
  const bool shown = ToolBarShown();
  switch (key) {
    case kEnter: if (shown) cam.SetAuto(1); cam.NewShot(); return 1;
    case kShift: if (shown) cam.SetAuto(1); cam.ResetIdle(); return 1;
    case kSpace: if (shown) cam.SetAuto(1); cam.ToyShot(); return 1;
    case kHome: if (shown) cam.SetAuto(1); cam.HomeShot(); return 1;
    case kLeft: cam.SetAuto(0); cam.TurnLeft(repeat); return 1;
    case kUp: cam.SetAuto(0); cam.RaiseView(repeat); return 1;
    case kRight: cam.SetAuto(0); cam.TurnRight(repeat); return 1;
    case kDown: cam.SetAuto(0); cam.LowerView(repeat); return 1;
    case kF1: if (shown) cam.SetAuto(1); return 1;
    case kF2:
      if (shown) cam.SetAuto(1);
      GetProgramState().dog_time = 0.0f;
      return 1;
    default:
      if (shown) cam.SetAuto(1);
      return World::KeyDown(key, repeat);
  }
}

int32_t Scene::KeyUp(int32_t key, int32_t) {
  if (key >= kLeft && key <= kDown) {
    GetSceneCamera().EndTurn();
    return 1;
  }
  return 0;
}

int32_t Scene::RemoveObject(SceneObject* object) {
  if (!object) return 1;
  ForgetObject(object);
  // Without this, the next Tick would still call Steady on a creature that has been taken out of
  // the world.
  if (held_creature_ == object) held_creature_ = nullptr;
  return 0;
}

int32_t Scene::DropIfDragged(SceneObject* object) {
  // Only a drag of this very object ends; one of another object goes on.
  if (object && Held() == object) SetHeld(nullptr);
  return 0;
}

int32_t Scene::SetHeldCreature(Dog* creature) {
  held_creature_ = creature;
  return 0;
}

Scene& GetScene() {
  static Scene scene;
  return scene;
}

}  // namespace tovik
