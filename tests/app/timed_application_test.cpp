// The fixed-step tick, timer nesting and the paint pass, on the headless platform.
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "app/timed_application.h"
#include "platform/headless/headless_platform.h"

namespace tovik {
namespace {

class CountingApp : public TimedApplication {
 public:
  int Step(float step_seconds) override {
    EXPECT_FLOAT_EQ(step_seconds, 1.0f / 24.0f);
    ++steps;
    return 0;
  }
  int PrepareFrame() override {
    ++frames;
    return 0;
  }
  int steps = 0;
  int frames = 0;
};

// A started application with its window, the tick clock at the platform's time.
struct Rig {
  Rig() {
    WindowParams w;
    platform.CreateMainWindow(w);
    app.SetInstance(&platform);
    app.SetWindow(&platform);
    app.OnSize(640, 480);
    app.Start();
    app.GetElapsedSeconds();
  }
  HeadlessPlatform platform;
  CountingApp app;
};

TEST(Tick, CatchesUpByAtMostTwoStepsThenOneAndPaintsOnlyAfterAStep) {
  struct Case {
    uint32_t pause_ms;
    int first, second, third;  // steps taken by three ticks in a row, no time between them
  } cases[] = {
      {0, 0, 0, 0},      {41, 0, 0, 0},      {42, 1, 0, 0},    {83, 1, 0, 0},
      {84, 2, 0, 0},     {100, 2, 0, 0},     {200, 2, 1, 0},   {5000, 2, 1, 0},
      {4000000, 2, 1, 0},
  };
  for (const Case& c : cases) {
    Rig r;
    r.platform.AdvanceClock(c.pause_ms);
    int frames = r.app.frames;
    const int want[3] = {c.first, c.second, c.third};
    for (int t = 0; t < 3; ++t) {
      int before = r.app.steps;
      r.app.Tick();
      EXPECT_EQ(r.app.steps - before, want[t]) << c.pause_ms << " ms, tick " << t;
      frames += want[t] > 0 ? 1 : 0;
      EXPECT_EQ(r.app.frames, frames) << c.pause_ms << " ms, tick " << t;
    }
    EXPECT_LT(r.app.GetAccumulator(), TimedApplication::kStepSeconds);
  }
}

TEST(Tick, KeepsTwentyFourStepsPerSecondOverSmallIrregularTicks) {
  Rig r;
  const uint32_t gaps[] = {5, 17, 41, 1, 30, 60, 12};
  uint32_t total = 0;
  for (int i = 0; total < 12000; ++i) {
    uint32_t g = gaps[i % 7];
    r.platform.AdvanceClock(g);
    total += g;
    r.app.Tick();
  }
  EXPECT_NEAR(r.app.steps, total * 24 / 1000, 1);
}

TEST(TimerNesting, TimerExistsExactlyWhileTheCountIsNotNegative) {
  Rig r;
  EXPECT_EQ(r.app.GetTimerCount(), 0);
  EXPECT_FALSE(r.platform.IsTimerSet(1));
  struct Op {
    char op;  // Activate, Deactivate, Suspend (a dialog opens), Resume (it closes)
    int count;
  } ops[] = {{'A', -1}, {'D', 0}, {'S', -1}, {'R', 0}, {'A', -1}, {'S', -2}, {'D', -1},
             {'R', 0},  {'S', -1}, {'S', -2}, {'R', -1}, {'R', 0}, {'R', 1}, {'S', 0}};
  for (const Op& o : ops) {
    switch (o.op) {
      case 'A': r.app.OnActivate(); break;
      case 'D': r.app.OnDeactivate(); break;
      case 'S': r.app.SuspendTimer(); break;
      case 'R': r.app.ResumeTimer(); break;
    }
    EXPECT_EQ(r.app.GetTimerCount(), o.count) << o.op;
    EXPECT_EQ(r.platform.IsTimerSet(TimedApplication::kTimerId), o.count >= 0) << o.op << o.count;
    EXPECT_EQ(r.app.HasTimer(), o.count >= 0);
    EXPECT_EQ(r.app.IsTimerEnabled(), o.count >= 0);
  }
  EXPECT_EQ(r.app.IsActive(), 0);
}

TEST(TimerNesting, ResumeWithoutAWindowFails) {
  HeadlessPlatform p;
  CountingApp app;
  app.SetInstance(&p);
  EXPECT_EQ(app.ResumeTimer(), 1);
  EXPECT_FALSE(app.HasTimer());
}

// Runs the loop as the real program does for `ms` of virtual time.
void RunFor(HeadlessPlatform& p, MainLoop& loop, uint32_t ms) {
  p.SetWaitBudget(ms);
  while (loop.Pass() && p.GetWaitBudget() > 0) loop.Wait();
}

TEST(MainLoop, StepsTwentyFourTimesASecondActiveOrInactiveAndNotWhileSuspended) {
  HeadlessPlatform p;
  CountingApp app;
  MainLoop loop(p, app);
  std::string why;
  ASSERT_TRUE(loop.Enter("", &why)) << why;
  loop.Pass();  // takes the activation of the shown window
  ASSERT_TRUE(app.IsActive());

  int before = app.steps;
  RunFor(p, loop, 1000);
  EXPECT_EQ(app.steps - before, 24) << "active";

  PlatformEvent e;
  e.type = EventType::kDeactivate;
  p.Inject(e);
  loop.Pass();
  before = app.steps;
  RunFor(p, loop, 1000);
  // The 41 ms timer: 24 ticks in a second carry 0.984 s, so 23 steps.
  EXPECT_GE(app.steps - before, 23) << "inactive";
  EXPECT_LE(app.steps - before, 24) << "inactive";

  app.SuspendTimer();  // a dialog is open
  before = app.steps;
  RunFor(p, loop, 1000);
  EXPECT_EQ(app.steps - before, 0) << "suspended";
}

TEST(MainLoop, WindowThatIsNeverActivatedIsSteppedByTheTimer) {
  HeadlessPlatform p;
  p.SetActivateOnShow(false);  // a window manager that keeps the focus elsewhere
  CountingApp app;
  MainLoop loop(p, app);
  std::string why;
  ASSERT_TRUE(loop.Enter("", &why)) << why;
  EXPECT_EQ(app.GetTimerCount(), 0);
  EXPECT_TRUE(p.IsTimerSet(TimedApplication::kTimerId));
  const int before = app.steps;
  RunFor(p, loop, 1000);
  EXPECT_GE(app.steps - before, 23);
  // Activated later, it steps from the loop and the timer goes.
  PlatformEvent e;
  e.type = EventType::kActivate;
  p.Inject(e);
  loop.Pass();
  EXPECT_FALSE(p.IsTimerSet(TimedApplication::kTimerId));
  EXPECT_EQ(app.GetTimerCount(), -1);
}

TEST(MainLoop, WaitsForTheNextStepInsteadOfPolling) {
  HeadlessPlatform p;
  CountingApp app;
  MainLoop loop(p, app);
  std::string why;
  ASSERT_TRUE(loop.Enter("", &why)) << why;
  p.SetWaitBudget(1000);
  int passes = 0;
  while (loop.Pass() && p.GetWaitBudget() > 0) {
    ++passes;
    loop.Wait();
  }
  // One pass per step, give or take the rounding of the deadline to milliseconds.
  EXPECT_LE(passes, 2 * 24 + 2);
}

TEST(PaintPass, MovesAreMergedOrKeptApartAndOnlyTheRepaintListIsPresented) {
  Rig r;
  r.platform.AdvanceClock(50);
  r.app.Tick();  // the first full paint clears the lists
  ASSERT_EQ(r.app.GetRepaintList().Count(), 0);
  // Overlapping: merged into one; far apart: kept as two.
  r.app.InvalidateMove({10, 10, 50, 50}, {12, 12, 52, 52});
  r.app.InvalidateMove({300, 300, 310, 310}, {400, 400, 410, 410});
  ASSERT_EQ(r.app.GetRepaintList().Count(), 3);
  EXPECT_EQ(r.app.GetRepaintList().Item(0), (Rect{10, 10, 52, 52}));
  EXPECT_EQ(r.app.GetPreviousList().Count(), 2);
  // The timed level repaints every tick, so nothing told the window yet.
  EXPECT_FALSE(r.app.HasUpdateRegion());
  r.platform.AdvanceClock(42);
  r.app.Tick();
  const auto& shown = r.platform.GetLastPresentRects();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].left, 10);
  EXPECT_EQ(shown[0].right, 52);
  EXPECT_EQ(shown[2].left, 400);
  EXPECT_EQ(r.app.GetRepaintList().Count(), 0);
  EXPECT_EQ(r.app.GetPreviousList().Count(), 0);
  EXPECT_FALSE(r.app.HasUpdateRegion());
}

TEST(PaintPass, PresenterLevelTellsTheWindowAndEraseRepaintsEverything) {
  HeadlessPlatform p;
  p.CreateMainWindow({});
  PalettePresenter app;
  app.SetInstance(&p);
  app.SetWindow(&p);
  app.OnSize(640, 480);
  app.Start();
  app.OnPaint();
  EXPECT_FALSE(app.HasUpdateRegion());
  app.InvalidateMove({0, 0, 10, 10}, {100, 100, 110, 110});
  EXPECT_EQ(app.GetUpdateRegion().Count(), 2);
  app.OnPaint();
  EXPECT_EQ(p.GetLastPresentRects().size(), 2u);
  app.OnEraseBackground();
  app.OnPaint();
  ASSERT_EQ(p.GetLastPresentRects().size(), 1u);
  EXPECT_EQ(p.GetLastPresentRects()[0].right, 640);
  EXPECT_EQ(p.GetLastPresentRects()[0].bottom, 480);
}

}  // namespace
}  // namespace tovik
