// Benchmarks of the frame's byte-level drawing at 640 x 480 and 1920 x 1080.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "graphics/masked_surface.h"
#include "platform/text/sdl_font_rasterizer.h"

namespace tovik {
namespace {

// A 24-sided ellipse outline like a body part's, of radius r around (cx, cy).
std::vector<ScreenPoint> Ellipse(int cx, int cy, int rx, int ry) {
  std::vector<ScreenPoint> p;
  for (int i = 0; i < 24; ++i) {
    const float t = float(i) * 0.2617994f;
    p.push_back({cx + int(rx * std::sin(t)), cy + int(ry * std::cos(t))});
  }
  return p;
}

void Frame(MaskedSurface& s, const benchmark::State& state) {
  s.Resize(int(state.range(0)), int(state.range(1)));
  s.Fill(64);
}

// A body part a quarter of the window high, filled and then lit (two polygons per part).
void BM_FillPolygonPart(benchmark::State& state) {
  MaskedSurface s;
  Frame(s, state);
  const auto p = Ellipse(s.Width() / 2, s.Height() / 2, s.Height() / 6, s.Height() / 8);
  for (auto _ : state) {
    s.FillPolygon(p.data(), 24, 169, -20.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// A shadow (draw mode OR) covering the whole window.
void BM_FillPolygonWholeWindowOr(benchmark::State& state) {
  MaskedSurface s;
  Frame(s, state);
  const auto p = Ellipse(s.Width() / 2, s.Height() / 2, s.Width(), s.Height());
  s.SetDrawMode(16, kDrawOr);
  for (auto _ : state) {
    s.FillPolygon(p.data(), 24, 16, -20.0f);
    benchmark::ClobberMemory();
  }
}

void BM_CopyWholeFrame(benchmark::State& state) {
  MaskedSurface a, b;
  Frame(a, state);
  Frame(b, state);
  for (auto _ : state) {
    a.CopyTo(b, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * a.Width() * a.Height());
}

// Tool-bar-sized sprites with a transparent key, tiled across the window.
void BM_CopyWithKeySprites(benchmark::State& state) {
  MaskedSurface frame, sprite;
  Frame(frame, state);
  sprite.Resize(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) sprite.RowPointer(y)[x] = uint8_t((x + y) % 3 == 0 ? 0 : 20);
  }
  for (auto _ : state) {
    for (int y = 0; y < frame.Height(); y += 64) {
      for (int x = 0; x < frame.Width(); x += 64) sprite.CopyWithKey(frame, 0, x, y);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * frame.Width() * frame.Height());
}

void BM_FillWholeFrame(benchmark::State& state) {
  MaskedSurface s;
  Frame(s, state);
  for (auto _ : state) {
    s.Fill(7);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * s.Width() * s.Height());
}

// A panel's line of text, as drawn every frame (the rendered string is cached).
void BM_DrawTextCentered(benchmark::State& state) {
  static bool installed = false;
  if (!installed) {
    SetFontRasterizer(std::make_unique<SdlFontRasterizer>());
    installed = true;
  }
  MaskedSurface s;
  Frame(s, state);
  if (s.SetFont(int(state.range(1)) / 24) != 0) {
    state.SkipWithError("no font");
    return;
  }
  for (auto _ : state) {
    s.DrawTextCentered("Rover is three days old", s.Width() / 2, s.Height() / 2, 250);
    benchmark::ClobberMemory();
  }
}

#define SIZES ->Args({640, 480})->Args({1920, 1080})
BENCHMARK(BM_FillPolygonPart) SIZES;
BENCHMARK(BM_FillPolygonWholeWindowOr) SIZES;
BENCHMARK(BM_CopyWholeFrame) SIZES;
BENCHMARK(BM_CopyWithKeySprites) SIZES;
BENCHMARK(BM_FillWholeFrame) SIZES;
BENCHMARK(BM_DrawTextCentered) SIZES;

}  // namespace
}  // namespace tovik
