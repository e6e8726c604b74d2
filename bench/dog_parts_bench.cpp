// Benchmarks of a dog's worth of small parts: 140 polygons of 24 corners a few to twenty pixels
// across, filled in each draw mode a frame uses, and a mesh refitted on every move of its part.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "body/mesh.h"
#include "graphics/masked_surface.h"
#include "math/quat.h"

namespace tovik {
namespace {

constexpr int kParts = 140;

// Outlines like a creature's parts: ellipses of radius 3 to 20 pixels scattered over a patch
// of a 640 x 480 frame, as the dog fills it in the home shot.
std::vector<std::vector<ScreenPoint>> PartOutlines() {
  std::vector<std::vector<ScreenPoint>> parts;
  for (int k = 0; k < kParts; ++k) {
    const int cx = 260 + (k * 37) % 120, cy = 200 + (k * 53) % 110;
    const float rx = 3.0f + float((k * 7) % 18), ry = 3.0f + float((k * 11) % 15);
    std::vector<ScreenPoint> p;
    for (int i = 0; i < 24; ++i) {
      const float t = float(i) * 0.2617994f;
      p.push_back({int(float(cx) + rx * std::sin(t)), int(float(cy) + ry * std::cos(t))});
    }
    parts.push_back(p);
  }
  return parts;
}

// mode: 0 fill (set), 1 lit pass (clear bit 0), 2 shadow (shade).
void BM_SmallPartPolygons(benchmark::State& state) {
  MaskedSurface s;
  s.Resize(640, 480);
  s.Fill(64);
  const auto parts = PartOutlines();
  const int mode = static_cast<int>(state.range(0));
  if (mode == 1) s.SetDrawMode(1, kDrawAndNot);
  if (mode == 2) s.SetDrawMode(kShadowValue, kDrawShade);
  const uint8_t colour = mode == 0 ? 41 : mode == 1 ? 254 : 16;
  for (auto _ : state) {
    for (const auto& p : parts) s.FillPolygon(p.data(), 24, colour, -20.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_SmallPartPolygons)->Arg(0)->Arg(1)->Arg(2);

// A sphere of 8 x 16 quads, as a textured part's mesh.
void BuildSphere(Mesh& mesh) {
  auto at = [](int i, int j) {
    const float a = 3.1415927f * float(i) / 8.0f, b = 6.2831853f * float(j) / 16.0f;
    return Vec3(std::sin(a) * std::cos(b), std::cos(a), std::sin(a) * std::sin(b));
  };
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 16; ++j) {
      mesh.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      mesh.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

// The part moves every step and the mesh is refitted each time (its radii stay).
void BM_MeshRefitOnMove(benchmark::State& state) {
  Mesh mesh;
  BuildSphere(mesh);
  Placement part;
  const Vec3 radii(0.4f, 0.3f, 0.5f);
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.01f;
    part.p = Vec3(t, 1.0f, -t);
    part.q = Quat::FromAxisLetter('y', t * 10.0f);
    mesh.Fit(radii, part);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshRefitOnMove);

}  // namespace
}  // namespace tovik
