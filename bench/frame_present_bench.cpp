// Presenting cost: converting frame rectangles to window pixels, and one idle tick of the loop.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "app/timed_application.h"
#include "platform/frame_converter.h"
#include "platform/headless/headless_platform.h"

namespace tovik {
namespace {

// A whole frame of width x height at density scale 1 or 2 (what a full repaint costs), with the
// plain loop (0) or the pair table (1). The picture is a floor-like one: runs of a few pixels.
void BM_ConvertWholeFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int scale = static_cast<int>(state.range(2));
  const bool pairs = state.range(3) != 0;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(64 + (i / 3 + i / static_cast<size_t>(w)) % 48);
  std::vector<uint8_t> palette(1024, 128);
  std::array<uint32_t, 256> lut{};
  for (uint32_t i = 0; i < 256; ++i) lut[i] = i * 0x010101u;
  FrameConverter converter;
  converter.SetColors(lut);
  std::vector<uint32_t> dst(static_cast<size_t>(w) * scale * h * scale);
  FrameView frame{pixels.data(), w, w, h, palette.data()};
  for (auto _ : state) {
    uint8_t* out = reinterpret_cast<uint8_t*>(dst.data());
    if (pairs) converter.Convert(frame, {0, 0, w, h}, scale, out, w * scale * 4);
    else ConvertFrameRect(frame, lut, {0, 0, w, h}, scale, out, w * scale * 4);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_ConvertWholeFrame)
    ->Args({640, 480, 1, 0})->Args({640, 480, 1, 1})->Args({1920, 1080, 1, 0})
    ->Args({1920, 1080, 1, 1})->Args({640, 480, 2, 1});

// One step and frame with nothing dirty: the per-tick cost of an idle window.
void BM_IdleTick(benchmark::State& state) {
  HeadlessPlatform platform;
  platform.CreateMainWindow({});
  TimedApplication app;
  app.SetInstance(&platform);
  app.SetWindow(&platform);
  app.OnSize(640, 480);
  app.Start();
  for (auto _ : state) {
    platform.AdvanceClock(42);
    app.Tick();
  }
}
BENCHMARK(BM_IdleTick);

}  // namespace
}  // namespace tovik
