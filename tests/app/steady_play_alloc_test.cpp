// Steady play allocates nothing per frame: after start-up, the frames of a dog at play (its
// polygons, the backdrop picture, presenting) reuse what they grew.
#include <gtest/gtest.h>

#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "app/dog_app.h"
#include "app/main_loop.h"
#include "app/scenario_runner.h"
#include "dog/scene.h"
#include "platform/data_files.h"
#include "platform/headless/headless_platform.h"
#include "resources/builtin_resources.h"

namespace {
bool g_counting = false;
std::atomic<int> g_allocations{0};
void* g_where[64];
int g_where_count = 0;
}  // namespace

// The replacements pair malloc with free themselves; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// AddressSanitizer keeps its own allocator, which a replacement here would mix with free: the
// count is taken only in builds without it.
#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t size) {
  if (g_counting) {
    ++g_allocations;
    if (g_where_count == 0) {
      g_counting = false;
      g_where_count = backtrace(g_where, 64);
      g_counting = true;
    }
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace tovik {
namespace {

// The program with its tick taken apart: a step, then the frame that follows it.
class SteppedApp : public DogApp {
 public:
  void Frame() {
    full_redraw_ = 1;
    OnPaint();
    repaint_.Clear();
  }
};

TEST(SteadyPlay, FramesAllocateNothing) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "allocations are counted only without AddressSanitizer";
#endif
  RegisterBuiltinResources();
  SetDataRoot(TOVIK_DATA_DIR);
  HeadlessPlatform platform;
  SteppedApp app;
  MainLoop loop{platform, app};
  ScenarioRun run{platform, app, loop, "test"};
  RunOptions o;
  o.seed = 7;
  o.width = 640;
  o.height = 480;
  app.SetRunOptions(o);
  std::string why;
  ASSERT_TRUE(loop.Enter("", &why)) << why;
  ASSERT_TRUE(run.RunSteps(24 * 20, &why)) << why;  // past the title and the first shots
  ASSERT_GT(GetScene().Creatures().Count(), 1);  // the dog and its toy
  int repainted = 0;
  for (int i = 0; i < 24 * 20; ++i) {
    app.Step(1.0f / 24.0f);  // the simulation's own allocations are not the frame's
    g_counting = true;
    app.Frame();
    g_counting = false;
    repainted += !platform.GetLastPresentRects().empty();
  }
  EXPECT_GT(repainted, 24 * 10);
  if (g_where_count > 0) backtrace_symbols_fd(g_where, g_where_count, 2);
  EXPECT_EQ(g_allocations.load(), 0);
  app.SetWindow(nullptr);
  app.SetInstance(nullptr);
}

}  // namespace
}  // namespace tovik
