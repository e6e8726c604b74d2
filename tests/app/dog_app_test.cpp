// The program's level on the headless platform: title image, plain frame, cursor shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/dog_app.h"
#include "app/main_loop.h"
#include "app/scenario_runner.h"
#include "platform/data_files.h"
#include "platform/error_log.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_platform.h"
#include "platform/resources.h"
#include "resources/builtin_resources.h"
#include "tests/lib/bmp_fixture.h"
#include "tests/sound/sound_fixtures.h"

namespace tovik {
namespace {

// Drives the whole program on a headless platform and judges it by screen pixels, log text and the
// tick counter. The fixture gives each test its own temporary data folder, so a test decides which
// files exist by writing them before it calls Enter. After that, RunSteps moves the program on by
// an exact number of steps, which lets timing be checked to the step. The closing test builds its
// own programs instead of using the fixture's.
constexpr uint32_t kTitleRed = 0xC83214;

class DogAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltinResources();
    // The test's name is part of the folder name, so tests running side by side do not delete each
    // other's files.
    root_ = std::filesystem::temp_directory_path() /
            ("tovik_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(root_ / "Bitmaps");
    SetDataRoot(root_);
    ErrorLog::Get().SetSink([this](std::string_view m) { log_ += std::string(m) + "\n"; });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture is destroyed.
    ErrorLog::Get().SetSink(nullptr);
    app_.SetWindow(nullptr);
    app_.SetInstance(nullptr);
    std::filesystem::remove_all(root_);
  }
  // Each pixel has palette index 1, so the image is one flat red that a single pixel can identify.
  void WriteTitle() {
    testing::WriteFile(root_ / "Bitmaps" / "TovikSS.bmp",
                       testing::MakeBmp8(64, 32, {0x000000, kTitleRed},
                                         [](int x, int y) { return uint8_t{1}; }));
  }
  // A failed ASSERT in here returns only from this helper; the calling test goes on.
  void Enter() {
    RunOptions o;
    o.seed = 7;
    o.width = 640;
    o.height = 480;
    app_.SetRunOptions(o);
    std::string why;
    ASSERT_TRUE(loop_.Enter("", &why)) << why;
  }
  // Rows of 640 pixels follow one another, so (5, 5) is index 3205. The width must match the one
  // set in Enter.
  uint32_t Pixel(int x, int y) { return platform_.GetScreen()[static_cast<size_t>(y) * 640 + x]; }

  std::filesystem::path root_;
  std::string log_;
  HeadlessPlatform platform_;
  DogApp app_;
  // The loop and the scenario run are built from the platform and the app, so they have to be
  // declared after them.
  MainLoop loop_{platform_, app_};
  ScenarioRun run_{platform_, app_, loop_, "test"};
};

TEST_F(DogAppTest, TitleImageShowsForPointEightSecondsThenTheWholeWindowRepaints) {
  WriteTitle();
  Enter();
  EXPECT_EQ(platform_.GetTitle(), "Tovik Zubrel");
  std::string why;
  ASSERT_TRUE(run_.RunSteps(1, &why)) << why;
  ASSERT_TRUE(app_.HasTitleImage());
  EXPECT_EQ(Pixel(320, 240), kTitleRed);
  // A 64 x 32 image centred in 640 x 480 starts at (288, 224).
  EXPECT_EQ(Pixel(320 - 32, 240 - 16), kTitleRed);  // its top-left corner
  EXPECT_NE(Pixel(320 - 33, 240), kTitleRed);       // just left of it: the plain frame
  // Kept from a spot outside the image, to show later that the full repaint draws the same
  // background.
  const uint32_t sky = Pixel(5, 5);
  // 0.8 s is 19.2 steps: still there after 19, gone at the 20th.
  ASSERT_TRUE(run_.RunSteps(18, &why)) << why;
  // One step and then 18 make 19; the next call runs the 20th.
  EXPECT_TRUE(app_.HasTitleImage());
  ASSERT_TRUE(run_.RunSteps(1, &why)) << why;
  EXPECT_FALSE(app_.HasTitleImage());
  // A single rectangle reaching 640 and 480 shows that more than the image's own area was
  // presented.
  ASSERT_EQ(platform_.GetLastPresentRects().size(), 1u);
  EXPECT_EQ(platform_.GetLastPresentRects()[0].right, 640);
  EXPECT_EQ(platform_.GetLastPresentRects()[0].bottom, 480);
  EXPECT_EQ(Pixel(5, 5), sky);
  EXPECT_NE(Pixel(320, 240), kTitleRed);
  // A build without bitmap 210 has no splash to show, so its absence is accepted.
  EXPECT_TRUE(platform_.WasSplashShown() || FindResource(ResourceKind::kBitmap, 210).empty());
  EXPECT_FALSE(platform_.IsSplashShown());
}

TEST_F(DogAppTest, MissingTitleImageGivesThePlainFrameAndSaysWhy) {
  Enter();
  std::string why;
  ASSERT_TRUE(run_.RunSteps(1, &why)) << why;
  EXPECT_FALSE(app_.HasTitleImage());
  EXPECT_NE(log_.find("TovikSS.bmp"), std::string::npos) << log_;
  // Two pixels of one row match, while the top and bottom rows differ below. Together they tell
  // the drawn background from a blank screen.
  EXPECT_EQ(Pixel(320, 240), Pixel(0, 240));  // the sky runs in rows
  EXPECT_NE(Pixel(0, 0), Pixel(0, 479));
}

TEST_F(DogAppTest, DamagedTitleImageIsRefusedNotShown) {
  auto bmp = testing::MakeBmp8(64, 32, {0, kTitleRed}, [](int, int) { return uint8_t{1}; });
  // The headers are left whole and still promise 64 x 32 pixels, so the loader has to notice that
  // the data is too short.
  bmp.resize(70);  // cut inside the pixels
  testing::WriteFile(root_ / "Bitmaps" / "TovikSS.bmp", bmp);
  Enter();
  std::string why;
  ASSERT_TRUE(run_.RunSteps(2, &why)) << why;
  EXPECT_FALSE(app_.HasTitleImage());
  EXPECT_NE(Pixel(320, 240), kTitleRed);
}

TEST_F(DogAppTest, CursorShapesTakeIndicesZeroToSixOnly) {
  Enter();
  EXPECT_EQ(app_.SetCursorShape(-1), 1);
  EXPECT_EQ(app_.SetCursorShape(7), 1);
  // The expected results follow from whether cursor 137 is built in, so the test holds either way.
  // Without it, the shown cursor stays -1.
  const bool have = !FindResource(ResourceKind::kCursor, 137).empty();
  EXPECT_EQ(app_.SetCursorShape(1), have ? 0 : 1);
  EXPECT_EQ(app_.GetShownCursor(), have ? 1 : -1);
}

// The goodbye sound plays only while the window is active (the dog is quiet in the
// background), and closing waits for it only when it plays.
TEST_F(DogAppTest, ClosingWaitsTwoSecondsForTheGoodbyeSoundOnlyWhenItPlays) {
  HeadlessAudio::Get().Install();
  std::filesystem::create_directories(root_ / "Sounds");
  // The samples are silent because only the fact that the sound plays matters.
  testing::WriteFile(root_ / "Sounds" / "exitapp.wav", test::MakeWav(11025, 1, 8, 22050, [](int, int) { return 0.0; }));
  for (bool active : {true, false}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    // Closing ends a program for good, so each pass builds a new one. These locals hide nothing
    // the pass needs: the data folder and its sound file are shared.
    HeadlessPlatform platform;
    DogApp app;
    MainLoop loop(platform, app);
    ScenarioRun run{platform, app, loop, "test"};
    std::string why;
    ASSERT_TRUE(loop.Enter("", &why)) << why;
    ASSERT_TRUE(run.RunSteps(3, &why)) << why;
    if (!active) {
      PlatformEvent e;
      e.type = EventType::kDeactivate;
      platform.Inject(e);
      // The injected event takes effect only when the loop runs, so one step comes before closing.
      ASSERT_TRUE(run.RunSteps(1, &why)) << why;
    }
    // Taken after the start-up steps, so the difference covers closing alone.
    const uint32_t before = platform.GetTicks();
    ASSERT_TRUE(run.Close(&why)) << why;
    EXPECT_TRUE(loop.Ended());
    EXPECT_EQ(loop.ExitCode(), 0);
    EXPECT_FALSE(platform.HasMainWindow());
    if (active)
      EXPECT_GE(platform.GetTicks() - before, DogApp::kExitPauseMs) << log_;
    else
      EXPECT_LT(platform.GetTicks() - before, 100u);
    // TearDown detaches only the fixture's app, so this one is detached here.
    app.SetWindow(nullptr);
    app.SetInstance(nullptr);
  }
}

}  // namespace
}  // namespace tovik
