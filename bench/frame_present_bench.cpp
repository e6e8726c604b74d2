// Presenting cost: converting frame rectangles to window pixels, and one idle tick of the loop.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "app/timed_application.h"
#include "platform/frame_converter.h"
#include "platform/shown_frame.h"
#include "platform/headless/headless_platform.h"

namespace tovik {
namespace {

// A floor-like picture (runs of a few pixels) of width x height, grey colours, a converter.
struct TestFrame {
  TestFrame(int w, int h) : pixels(static_cast<size_t>(w) * h), palette(1024, 128) {
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<uint8_t>(64 + (i / 3 + i / static_cast<size_t>(w)) % 48);
    for (uint32_t i = 0; i < 256; ++i) lut[i] = i * 0x010101u;
    converter.SetColors(lut);
    view = FrameView{pixels.data(), w, w, h, palette.data()};
  }
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> palette;
  std::array<uint32_t, 256> lut{};
  FrameConverter converter;
  FrameView view;
};

// A whole frame of width x height at density scale 1 or 2 (what a full repaint costs), with the
// plain loop (0) or the pair table (1). The picture is a floor-like one: runs of a few pixels.
void BM_ConvertWholeFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int scale = static_cast<int>(state.range(2));
  const bool pairs = state.range(3) != 0;
  TestFrame f(w, h);
  const FrameView& frame = f.view;
  FrameConverter& converter = f.converter;
  std::vector<uint32_t> dst(static_cast<size_t>(w) * scale * h * scale);
  for (auto _ : state) {
    uint8_t* out = reinterpret_cast<uint8_t*>(dst.data());
    if (pairs) converter.Convert(frame, {0, 0, w, h}, scale, out, w * scale * 4);
    else ConvertFrameRect(frame, f.lut, {0, 0, w, h}, scale, out, w * scale * 4);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_ConvertWholeFrame)
    ->Args({640, 480, 1, 0})->Args({640, 480, 1, 1})->Args({1920, 1080, 1, 0})
    ->Args({1920, 1080, 1, 1})->Args({640, 480, 2, 1});

// A present of the whole frame through the copy of what the window shows, against converting
// it all: `changed` per mille of the rows differ from the last present (0: an idle frame; 1000:
// a glide, where every row differs and the copy is pure cost). Arg 2 is 0 for the plain
// conversion, 1 for the one through ShownFrame.
void BM_PresentChangedRows(benchmark::State& state) {
  const int w = 1920, h = 1080;
  const int changed = static_cast<int>(state.range(0));
  const bool shown_frame = state.range(1) != 0;
  TestFrame f(w, h);
  std::vector<uint8_t>& pixels = f.pixels;
  const FrameView& frame = f.view;
  FrameConverter& converter = f.converter;
  converter.SetStreaming(true);  // as for a window
  std::vector<uint32_t> dst(static_cast<size_t>(w) * h);
  uint8_t* out = reinterpret_cast<uint8_t*>(dst.data());
  const PlatformRect all{0, 0, w, h};
  ShownFrame shown;
  shown.Update(frame, all, [&](const PlatformRect& r, uint8_t* keep) { converter.Convert(frame, r, 1, out, w * 4, keep, 0); });
  shown.Confirm(true);
  uint8_t flip = 0;
  for (auto _ : state) {
    // The rows that change this frame: a few pixels of each, or every pixel in a glide.
    ++flip;
    for (int y = 0; y < h; ++y) {
      if ((y * 1000) / h >= changed) break;
      uint8_t* row = pixels.data() + static_cast<size_t>(y) * w;
      if (changed == 1000) for (int x = 0; x < w; ++x) row[x] = static_cast<uint8_t>(row[x] ^ 1);
      else row[w / 2] = flip;
    }
    if (shown_frame) {
      shown.Update(frame, all, [&](const PlatformRect& r, uint8_t* keep) {
        converter.ConvertRow(frame, r, 1, out, w * 4, keep);
      });
      converter.Finish();
      shown.Confirm(true);
    } else {
      converter.Convert(frame, all, 1, out, w * 4);
    }
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_PresentChangedRows)
    ->Args({0, 0})->Args({0, 1})->Args({100, 0})->Args({100, 1})->Args({1000, 0})->Args({1000, 1});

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
