// DXF writer: group codes and values for 3DFACE entities, and the collar's band of faces.
#include "dxf_writer.h"

#include <cmath>
#include <cstdio>

namespace tovik::doggen {
namespace {

void Pair(std::string& out, int code, const std::string& value) {
  char b[16];
  std::snprintf(b, sizeof b, "%3d\n", code);
  out += b;
  out += value;
  out += '\n';
}

std::string Number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6f", static_cast<double>(v));
  return b;
}

void Corner(std::string& out, int index, const V3& p) {
  Pair(out, 10 + index, Number(p.x));
  Pair(out, 20 + index, Number(p.y));
  Pair(out, 30 + index, Number(p.z));
}

V3 Sub(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The quad a b c d turned so that, seen from the side `outward` points to, it runs clockwise.
DxfFace Outward(const V3& a, const V3& b, const V3& c, const V3& d, const V3& outward) {
  if (Dot(Cross(Sub(b, a), Sub(c, a)), outward) > 0.0f) return {a, d, c, b};
  return {a, b, c, d};
}

}  // namespace

std::string WriteDxf(const std::vector<DxfFace>& faces, const std::string& layer) {
  std::string out;
  Pair(out, 0, "SECTION");
  Pair(out, 2, "ENTITIES");
  for (const DxfFace& f : faces) {
    Pair(out, 0, "3DFACE");
    Pair(out, 8, layer);
    Corner(out, 0, f.a);
    Corner(out, 1, f.b);
    Corner(out, 2, f.c);
    Corner(out, 3, f.d);
  }
  Pair(out, 0, "ENDSEC");
  Pair(out, 0, "EOF");
  return out;
}

std::vector<DxfFace> CollarFaces() {
  constexpr int kAround = 24;
  // Heights of the band's rows and how far out each stands: rounded like a leather strap.
  const float rows[] = {1.0f, 0.55f, 0.0f, -0.55f, -1.0f};
  const int row_count = static_cast<int>(sizeof rows / sizeof rows[0]);
  auto at = [&](int row, int k) {
    const float a = static_cast<float>(k % kAround) * (6.2831853f / kAround);
    const float r = 1.0f - 0.08f * rows[row] * rows[row];
    return V3{r * std::cos(a), rows[row], r * std::sin(a)};
  };
  std::vector<DxfFace> faces;
  for (int row = 0; row + 1 < row_count; ++row) {
    for (int k = 0; k < kAround; ++k) {
      const V3 a = at(row, k), b = at(row, k + 1), c = at(row + 1, k + 1), d = at(row + 1, k);
      faces.push_back(Outward(a, b, c, d, {a.x + c.x, 0.0f, a.z + c.z}));
    }
  }
  return faces;
}

}  // namespace tovik::doggen
