// Mesh fitting: integer vertex copies, world points, texel coordinates with the seam rule, and blend weights.
#include "body/ellipsoid_mesh_fit.h"

#include <cmath>

namespace tovik {

FittedVertex FitVertex(const Vec3& model, const Vec3& radii, const Placement* part) {
  FittedVertex f;
  Vec3 s = MulComponents(model, radii);
  f.local[0] = TruncFixed(s.x * 256.0f);
  f.local[1] = TruncFixed(s.y * 256.0f);
  f.local[2] = TruncFixed(s.z * 256.0f);
  f.world = part ? part->LocalToWorld(s) : s;
  return f;
}

Texel TexelFor(const Vec3& model, int32_t seam, int32_t width, int32_t height) {
  float u = (1.0f - std::atan2(model.z, model.x) / 3.1415927f) * 0.5f;
  float v = (1.0f - model.y) * 0.5f;
  if (seam > 0 && u > 0.75f) u = 0.0f;
  if (seam < 0 && u < 0.25f) u = 1.0f;
  Texel t;
  t.u = TruncFixed(static_cast<double>(width - 1) * u * 65536.0 + 32768.0);
  t.v = TruncFixed(static_cast<double>(height - 1) * v * 65536.0 + 32768.0);
  return t;
}

bool BlendWeights(const float* d2, int count, int32_t* weights) {
  constexpr int kMaxParts = 64;
  if (count <= 0 || count > kMaxParts) return false;
  double w[kMaxParts], sum = 0.0;
  for (int i = 0; i < count; ++i) {
    w[i] = d2[i] <= 10.0f ? std::exp(-static_cast<double>(d2[i])) : 0.0;
    sum += w[i];
  }
  if (!(sum > 0.0)) {
    for (int i = 0; i < count; ++i) weights[i] = 0;
    return false;
  }
  double kept = 0.0;
  for (int i = 0; i < count; ++i) {
    w[i] /= sum;
    if (!(w[i] > 0.04)) w[i] = 0.0;
    kept += w[i];
  }
  // The largest share is at least 1 / count > 0.04 for up to 24 parts; beyond that all may drop.
  if (!(kept > 0.0)) {
    for (int i = 0; i < count; ++i) weights[i] = 0;
    return false;
  }
  for (int i = 0; i < count; ++i) weights[i] = TruncFixed(w[i] / kept * 65536.0);
  return true;
}

}  // namespace tovik
