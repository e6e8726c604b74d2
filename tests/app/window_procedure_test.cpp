// Window events reaching the application: the mouse filter, capture and the release position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "app/window_procedure.h"
#include "platform/headless/headless_platform.h"

namespace tovik {
namespace {

// Sends platform events through a WindowProcedure and compares the application callbacks that come
// out of it, kept as text such as "move 12,12" in order of arrival. A rig joins the headless
// platform, the recording application and the procedure, and dispatches a 640 by 480 resize first,
// because inside and outside are judged against that size. The stored mouse position links the
// tests: it decides which moves are dropped and which place an outside release reports.
class RecordingApp : public Application {
 public:
  void OnMouseDown(uint32_t, int x, int y) override { Note("down", x, y); }
  void OnMouseUp(uint32_t, int x, int y) override { Note("up", x, y); }
  void OnMouseMove(uint32_t, int x, int y) override { Note("move", x, y); }
  void OnMouseMoveOutside(uint32_t, int x, int y) override { Note("outside", x, y); }
  void Note(const char* what, int x, int y) {
    calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  std::vector<std::string> calls;
};

PlatformEvent Mouse(EventType t, int x, int y) {
  PlatformEvent e;
  e.type = t;
  e.x = x;
  e.y = y;
  return e;
}

// The procedure is built from the application, so it must stay declared after it.
struct Rig {
  Rig() {
    platform.CreateMainWindow({});
    app.SetInstance(&platform);
    app.SetWindow(&platform);
    PlatformEvent size;
    size.type = EventType::kResize;
    size.width = 640;
    size.height = 480;
    procedure.Dispatch(size);
  }
  HeadlessPlatform platform;
  RecordingApp app;
  WindowProcedure procedure{app};
};

TEST(WindowProcedure, MouseMovesOfOnePixelAreDroppedUntilTheyAddUp) {
  struct Case {
    std::vector<std::pair<int, int>> moves;
    std::vector<std::string> calls;
  } cases[] = {
      {{{10, 10}}, {}},                                     // the first move only records
      {{{10, 10}, {11, 11}}, {}},                           // one pixel both ways: dropped
      {{{10, 10}, {11, 11}, {12, 12}}, {"move 12,12"}},     // two from the stored position
      {{{10, 10}, {12, 10}}, {"move 12,10"}},
      {{{10, 10}, {10, 8}, {10, 7}}, {"move 10,8"}},
      {{{10, 10}, {700, 10}}, {"outside 700,10"}},          // x == width and beyond: outside
      {{{10, 10}, {640, 10}}, {"outside 640,10"}},
      {{{10, 10}, {10, 480}}, {"move 10,480"}},             // y == height counts as inside
      {{{10, 10}, {-5, 10}}, {"outside -5,10"}},
  };
  for (const Case& c : cases) {
    // A new rig for each case, since a stored position left by the case before would change which
    // moves count as small.
    Rig r;
    // A dropped move leaves the stored position alone, a reported one replaces it. From 10,10 the
    // move to 11,11 is dropped and 12,12 is still two away, so it is reported; after 10,8 is
    // reported, 10,7 is only one away and is dropped.
    for (auto [x, y] : c.moves) r.procedure.Dispatch(Mouse(EventType::kMouseMove, x, y));
    EXPECT_EQ(r.app.calls, c.calls) << c.moves.size() << " moves to " << c.moves.back().first;
  }
}

TEST(WindowProcedure, ReleaseOutsideReportsTheLastInsidePositionAndFreesTheCapture) {
  Rig r;
  r.procedure.Dispatch(Mouse(EventType::kMouseDown, 100, 100));
  EXPECT_TRUE(r.platform.IsMouseCaptured());
  r.procedure.Dispatch(Mouse(EventType::kMouseMove, 200, 150));
  r.procedure.Dispatch(Mouse(EventType::kMouseMove, 900, -40));  // dragged out of the window
  r.procedure.Dispatch(Mouse(EventType::kMouseUp, 900, -40));
  EXPECT_FALSE(r.platform.IsMouseCaptured());
  EXPECT_EQ(r.app.calls, (std::vector<std::string>{"down 100,100", "move 200,150",
                                                   "outside 900,-40", "up 900,-40"}));
  // The stored position is the outside one (moves update it); a release at y == height
  // is inside and reported as it is.
  Rig s;
  s.procedure.Dispatch(Mouse(EventType::kMouseDown, 30, 40));
  // With x equal to the width the release is outside, and no move followed the press, so the press
  // position 30,40 is reported instead.
  s.procedure.Dispatch(Mouse(EventType::kMouseUp, 640, 10));
  s.procedure.Dispatch(Mouse(EventType::kMouseDown, 30, 40));
  s.procedure.Dispatch(Mouse(EventType::kMouseUp, 50, 480));
  EXPECT_EQ(s.app.calls, (std::vector<std::string>{"down 30,40", "up 30,40", "down 30,40",
                                                   "up 50,480"}));
}

TEST(WindowProcedure, QuitEndsWithItsCodeAndRaiseBringsTheWindowForward) {
  Rig r;
  PlatformEvent raise;
  raise.type = EventType::kRaise;
  EXPECT_TRUE(r.procedure.Dispatch(raise));
  EXPECT_EQ(r.platform.GetRaiseCount(), 1);
  PlatformEvent quit;
  quit.type = EventType::kQuit;
  quit.exit_code = 3;
  // False tells the caller to stop; the exit code has to be stored by then, as it is read
  // afterwards.
  EXPECT_FALSE(r.procedure.Dispatch(quit));
  EXPECT_EQ(r.procedure.ExitCode(), 3);
}

}  // namespace
}  // namespace tovik
