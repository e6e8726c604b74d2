// Scene: the countdown rule, the flashlight and bone gadgets, heel placing, drag with depth,
// scene kinds and their sky, and the backdrop cache.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "behavior/stimulus.h"
#include "math/quat.h"
#include "math/random.h"
#include "dog/countdown_timer.h"
#include "dog/floor_marker.h"
#include "dog/football_toy.h"
#include "dog/program_state.h"
#include "dog/scene.h"
#include "platform/data_files.h"

namespace tovik {
namespace {

// Twenty-four steps make one second of scene time, so loops below written as 24 * n tick for n
// seconds.
constexpr float kStep = 1.0f / 24.0f;

// Poll both answers and stops: asking while time is left returns 0 and ends the countdown, so the
// next ask returns 1 without further ticks. The flashlight test below depends on this.
TEST(CountdownTimer, PollingARunningTimerAlwaysStopsIt) {
  CountdownTimer t(1);
  EXPECT_EQ(t.Poll(), 1);  // stopped
  t.Start(3.0f);
  t.Tick(1.0f);
  EXPECT_EQ(t.Poll(), 0);  // asked early: stops it
  EXPECT_EQ(t.Poll(), 1);  // so the next ask answers yes
  // Ticking exactly the started time leaves nothing over, and that boundary counts as run out.
  t.Start(0.1f);
  t.Tick(0.1f);
  EXPECT_EQ(t.Poll(), 1);  // exactly run out
}

// Sets up a 320 x 240 scene with a real ball, and records what the scene asks of its host through
// hooks: the last cursor shape and the number of heel commands.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataRoot(TOVIK_DATA_DIR);
    // The program state is shared by the whole process, so the gadget and time of day set by an
    // earlier test must be cleared first.
    GetProgramState().Reset();
    Scene::Hooks hooks;
    hooks.create_toys = [this](int32_t kind) {
      if (kind < 1 || kind > 3) return 1;
      // The scene is given a raw pointer while ball_ keeps ownership, so the old ball has to leave
      // the scene before the assignment below destroys it.
      if (ball_) scene_.RemoveObject(ball_.get());
      ball_ = std::make_unique<FootballToy>();
      ball_->Setup();
      scene_.AddCreature(ball_.get());
      return 0;
    };
    hooks.set_cursor = [this](CursorShape shape) { cursor_ = shape; };
    hooks.heel_command = [this] { ++heel_; };
    // Hooks go in before Start: the drag test expects ball_ to exist when SetUp ends, and only
    // create_toys makes one.
    scene_.SetHooks(hooks);
    scene_.Start();
    scene_.SetSize(320, 240);
    scene_.GetSceneCamera().SetViewportSize(320, 240);
    // JumpTo sets the view without a glide and Apply carries it into the camera, so tests start
    // from a known pose without ticking.
    scene_.GetSceneCamera().Director().JumpTo(0, 0, 0, 20, 10, 90, 120);
    scene_.GetSceneCamera().Director().Apply(scene_.GetSceneCamera());
    frame_.Resize(320, 240);
    Frame();
  }
  // The floor marker is global too; left active, it would turn another test's flashlight press
  // into a heel command.
  void TearDown() override { GetFloorMarker().SetActive(0); }

  void Frame() {
    RectList previous, repaint;
    previous.SetBounds(Rect{0, 0, 320, 240});
    repaint.SetBounds(Rect{0, 0, 320, 240});
    scene_.PrepareFrame(previous, repaint);
    scene_.Draw(frame_, repaint);
  }
  // The list is cleared first so that an older stimulus can't count, and read before the release
  // so that only the press itself is judged.
  bool PressPosts(const char* name, int x, int y) {
    StimulusList::Get().Clear();
    scene_.PointerPress(x, y);
    bool posted = StimulusList::Get().Find(name) != nullptr;
    scene_.PointerRelease(x, y);
    return posted;
  }

  Scene scene_;
  std::unique_ptr<FootballToy> ball_;
  Surface frame_;
  // Starts at a shape that no test expects, so a passing cursor check shows that the hook was
  // called.
  CursorShape cursor_ = CursorShape::kBusy;
  int heel_ = 0;
};

TEST_F(SceneTest, FlashlightPostsCatsHeadThenNotAgainWithinThreeSeconds) {
  GetProgramState().gadget = 0;
  EXPECT_TRUE(PressPosts("CatsHead", 40, 220));
  EXPECT_EQ(cursor_, CursorShape::kArrow);  // back to the arrow on release
  // One second passes, leaving about two of the three, so the next press finds the timer still
  // running.
  for (int i = 0; i < 24; ++i) scene_.Tick(kStep);
  EXPECT_FALSE(PressPosts("CatsHead", 40, 220));  // within 3 s, and the timer stops
  EXPECT_TRUE(PressPosts("CatsHead", 40, 220));   // the next press posts again, however soon
  Stimulus* s = nullptr;
  StimulusList::Get().Clear();
  scene_.PointerPress(60, 230);
  scene_.PointerMove(60, 200);
  // Four seconds outlast the three-second wait, so the press after the release must post whether
  // the timer was stopped or ran out.
  for (int i = 0; i < 24 * 4; ++i) scene_.Tick(kStep);
  scene_.PointerRelease(60, 200);
  StimulusList::Get().Clear();
  scene_.PointerPress(60, 200);
  s = StimulusList::Get().Find("CatsHead");
  ASSERT_NE(s, nullptr);
  // Compares addresses, not coordinates: the stimulus refers to the scene's own spot, so its
  // readers follow the spot as it moves.
  EXPECT_EQ(s->position, &scene_.SpotPosition());
  EXPECT_NEAR(s->position->y, 0.0f, 1e-4f);  // on the floor
  scene_.PointerRelease(60, 200);
}

TEST_F(SceneTest, SpotSlidesAwayFromTheViewerAsThePointerRises) {
  GetProgramState().gadget = 0;
  scene_.PointerPress(160, 239);
  Vec3 bottom = scene_.SpotPosition();
  scene_.PointerMove(160, 120);
  Vec3 middle = scene_.SpotPosition();
  scene_.PointerRelease(160, 120);
  Vec3 eye = scene_.GetCamera()->Position();
  // Distance along the ground only; the height difference to the camera would blur how far the
  // spot has slid. Screen y grows downwards, so 239 is the nearest row and 120 the middle.
  auto flat = [&](const Vec3& p) { return std::hypot(p.x - eye.x, p.z - eye.z); };
  EXPECT_GT(flat(middle), flat(bottom) + 1.0f);
}

TEST_F(SceneTest, BoneGadgetHoldsTheCameraStillUntilRelease) {
  GetProgramState().gadget = 1;
  scene_.PointerPress(20, 230);
  EXPECT_EQ(scene_.BoneHeld(), 1);
  EXPECT_EQ(cursor_, CursorShape::kBone);
  scene_.PointerRelease(20, 230);
  EXPECT_EQ(scene_.BoneHeld(), 0);
}

TEST_F(SceneTest, HeelModePlacesTheMarkerAndGivesTheCommand) {
  GetFloorMarker().SetActive(1);
  // The flashlight gadget is chosen on purpose: active heel mode must take the press before the
  // gadget does, so neither a CatsHead nor a lit spot may result.
  GetProgramState().gadget = 0;
  EXPECT_FALSE(PressPosts("CatsHead", 30, 230));
  EXPECT_EQ(heel_, 1);
  EXPECT_EQ(GetFloorMarker().IsPlaced(), 1);
  EXPECT_FALSE(scene_.Spot().IsActive());
}

TEST_F(SceneTest, DraggingUpPushesTheBallAwayAndDownBringsItCloser) {
  Frame();
  ScreenPoint s{};
  Vec3 p = ball_->Ball()->GetPlacement().p;
  // Projects the ball's centre to a pixel, so the press lands on the ball wherever the camera
  // shows it.
  scene_.GetCamera()->ToScreen(&p, 1, &s);
  ASSERT_EQ(scene_.PointerPress(s.x, s.y), 1);
  ASSERT_EQ(scene_.Held(), ball_->Ball());
  EXPECT_EQ(cursor_, CursorShape::kGrab);
  Vec3 eye = scene_.GetCamera()->Position();
  auto dist = [&](const Vec3& q) { Vec3 d = q - eye; return std::sqrt(Dot(d, d)); };
  // DragTarget turns a pointer pixel into a world point for the held part, so it is asked before
  // the release. Forty pixels up must add over 1 unit of distance, forty down must take off over
  // 0.5.
  float start = dist(scene_.DragTarget(s.x, s.y));
  EXPECT_GT(dist(scene_.DragTarget(s.x, s.y - 40)), start + 1.0f);
  EXPECT_LT(dist(scene_.DragTarget(s.x, s.y + 40)), start - 0.5f);
  scene_.PointerRelease(s.x, s.y);
}

TEST_F(SceneTest, SceneKindsLoadTheirPicturesAndSky) {
  if (!std::filesystem::exists(std::filesystem::path(TOVIK_DATA_DIR) / "Bitmaps" / "smip.bmp")) {
    GTEST_SKIP() << "pictures not generated";
  }
  EXPECT_EQ(scene_.SetScene(2), 0);
  ASSERT_NE(scene_.GetBackdrop()->Floor(), nullptr);
  EXPECT_EQ(scene_.GetBackdrop()->Floor()->TileX(), 3.0f);
  ASSERT_NE(scene_.GetBackdrop()->Panorama(), nullptr);
  PaletteEntries entries{};
  scene_.FillPalette(entries, 0);
  EXPECT_EQ(entries[160], MakeColor(49, 173, 189));
  EXPECT_EQ(entries[167], MakeColor(132, 206, 199));
  // An unknown kind is refused with 1 and the scene keeps the one it had, here the beach set
  // above.
  EXPECT_EQ(scene_.SetScene(4), 1);
  EXPECT_EQ(scene_.Kind(), SceneKind::kBeach);
}

// The backdrop drawn straight into a fresh surface of the view's size.
std::vector<uint8_t> DirectBackdrop(Scene& scene, int w, int h) {
  // Bypasses the scene's cached picture, giving the reference that the cache is compared with byte
  // by byte.
  Surface s;
  s.Resize(w, h);
  scene.GetBackdrop()->Draw(s, Rect{0, 0, w, h});
  return std::vector<uint8_t>(s.Bits(), s.Bits() + s.ImageSize());
}

std::vector<uint8_t> Pixels(const Surface& s) {
  return std::vector<uint8_t>(s.Bits(), s.Bits() + s.ImageSize());
}

// The spot is drawn in the frames where the camera moves (whole redraws) as in any other.
TEST_F(SceneTest, TheFlashlightSpotShowsWhileTheCameraMoves) {
  GetProgramState().gadget = 0;
  scene_.PointerPress(160, 200);
  // The camera turns while the spot is lit and stays put afterwards, so the lit and dark frames
  // share one view and differ by the spot alone.
  scene_.GetCamera()->Pose().TurnLocal(Quat::FromAxisLetter('y', 2.0f));
  scene_.GetSceneCamera().Refresh();
  Frame();
  const std::vector<uint8_t> lit = Pixels(frame_);
  scene_.PointerRelease(160, 200);
  // Without a full redraw, the dark frame could keep pixels from the lit one.
  scene_.SetFullRedraw();
  Frame();
  const std::vector<uint8_t> dark = Pixels(frame_);
  int differ = 0;
  for (size_t i = 0; i < lit.size(); ++i) differ += lit[i] != dark[i];
  EXPECT_GT(differ, 50);
  EXPECT_EQ(scene_.Spot().IsActive(), 0);
}

TEST_F(SceneTest, TheBackdropPictureFollowsEveryChangeOfTheView) {
  // The first, full, frame drew the backdrop once, into its picture.
  ASSERT_EQ(scene_.CacheValid(), 1);
  EXPECT_EQ(Pixels(scene_.BackdropCache()), DirectBackdrop(scene_, 320, 240));
  EXPECT_EQ(frame_.RowPointer(2)[2], scene_.BackdropCache().RowPointer(2)[2]);
  // A full redraw with the same view shows the same frame.
  std::vector<uint8_t> before = Pixels(frame_);
  scene_.SetFullRedraw();
  Frame();
  EXPECT_EQ(Pixels(frame_), before);
  struct Change {
    const char* what;
    std::function<void(Scene&)> apply;
  };
  // Changes build on one another, as the scene isn't reset between them. The last one leaves out
  // SetFullRedraw, so the cache has to notice the new sky index by itself.
  const Change changes[] = {
      {"camera turned", [](Scene& s) {
         s.GetCamera()->Pose().TurnLocal(Quat::FromAxisLetter('y', 3.0f));
         s.GetSceneCamera().Refresh();
       }},
      {"camera raised", [](Scene& s) {
         s.GetCamera()->Pose().MoveWorld({0.0f, 0.5f, 0.0f});
         s.GetSceneCamera().Refresh();
       }},
      {"beach", [](Scene& s) { s.SetScene(2); }},
      {"bands moved", [](Scene& s) {
         s.GetBackdrop()->SetBands(70);
         s.SetFullRedraw();
       }},
      {"tiles", [](Scene& s) {
         s.GetBackdrop()->SetFloorTile(5.0f, 7.0f);
         s.SetFullRedraw();
       }},
      {"sky index without a full redraw", [](Scene& s) { s.GetBackdrop()->SetSkyIndex(3); }},
  };
  for (const Change& c : changes) {
    c.apply(scene_);
    Frame();
    // The second frame has an unchanged view, so the picture must be up to date by then even if
    // the first was drawn without it.
    Frame();
    EXPECT_EQ(Pixels(scene_.BackdropCache()), DirectBackdrop(scene_, 320, 240)) << c.what;
  }
  // A glide: every frame a new view, drawn straight into the frame (its top rows, where nothing
  // stands, show it); the first still frame after it makes the picture again.
  for (int i = 0; i < 5; ++i) {
    changes[0].apply(scene_);
    Frame();
    std::vector<uint8_t> direct = DirectBackdrop(scene_, 320, 240);
    // Rows are stored bottom up, so the top 20 rows of the screen are the last 20 strides in
    // memory.
    const size_t top_rows = 20 * static_cast<size_t>(frame_.Stride());
    ASSERT_TRUE(std::equal(direct.end() - top_rows, direct.end(), Pixels(frame_).end() - top_rows))
        << "glide frame " << i;
    // The first move after a still frame leaves the picture valid; from the second moving frame on
    // it is bypassed and marked stale, which saves remaking it for each view.
    EXPECT_EQ(scene_.CacheValid(), i == 0 ? 1 : 0) << "glide frame " << i;
  }
  Frame();
  EXPECT_EQ(scene_.CacheValid(), 1);
  EXPECT_EQ(Pixels(scene_.BackdropCache()), DirectBackdrop(scene_, 320, 240));
}

TEST_F(SceneTest, KeysDriveTheCameraAndF2ResetsTheDogsTime) {
  GetProgramState().dog_time = 0.5f;
  // Keys are Windows virtual-key codes: 113 is F2, 37 the left arrow, 65 the letter A. The second
  // argument is a repeat count.
  EXPECT_EQ(scene_.KeyDown(113, 1), 1);
  EXPECT_EQ(GetProgramState().dog_time, 0.0f);
  float h = scene_.GetSceneCamera().Director().heading.GetTarget();
  EXPECT_EQ(scene_.KeyDown(37, 2), 1);
  // Two repeats at 10 degrees each lower the heading by 20. The target is checked because the
  // value itself glides there over later steps.
  EXPECT_NEAR(scene_.GetSceneCamera().Director().heading.GetTarget(), h - 20.0f, 1e-3f);
  EXPECT_EQ(scene_.KeyUp(37, 1), 1);
  // A key the scene has no use for returns 0, unlike the arrow above.
  EXPECT_EQ(scene_.KeyUp(65, 1), 0);
}

}  // namespace
}  // namespace tovik
