// The built-in mesh shape: a closed ball of rings, for a textured part without a mesh file.
#include <cmath>

#include "body/mesh.h"
#include "creature/dxf_reader.h"

namespace tovik {
namespace {

constexpr int kRingPoints = 12;
// Ring heights, degrees from the equator, pole to pole.
constexpr float kRings[] = {-90.0f, -68.0f, -40.0f, 0.0f, 40.0f, 68.0f, 90.0f};

Vec3 RingPoint(float elevation_degrees, int k) {
  const float e = elevation_degrees * 0.017453292f;
  const float a = static_cast<float>(k % kRingPoints) * (6.2831853f / kRingPoints);
  // The poles are one point each.
  if (std::fabs(elevation_degrees) == 90.0f) return {0.0f, elevation_degrees > 0.0f ? 1.0f : -1.0f, 0.0f};
  return {std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)};
}

// Faces turned toward the viewer are those wound clockwise as the viewer sees them.
void AddOutward(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c) {
  if (Dot(Cross(b - a, c - a), a + b + c) > 0.0f)
    mesh.AddTriangle(a, c, b);
  else
    mesh.AddTriangle(a, b, c);
}

}  // namespace

void MakeDefaultMeshShape(Mesh& mesh) {
  mesh.Clear();
  const int rings = static_cast<int>(sizeof kRings / sizeof kRings[0]);
  for (int r = 0; r + 1 < rings; ++r) {
    for (int k = 0; k < kRingPoints; ++k) {
      const Vec3 a = RingPoint(kRings[r], k), b = RingPoint(kRings[r], k + 1);
      const Vec3 c = RingPoint(kRings[r + 1], k), d = RingPoint(kRings[r + 1], k + 1);
      if (r > 0) AddOutward(mesh, a, b, c);
      if (r + 2 < rings) AddOutward(mesh, b, d, c);
    }
  }
  mesh.SetExtent(Vec3(), Vec3(1.0f, 1.0f, 1.0f));
}

}  // namespace tovik
