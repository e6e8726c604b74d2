// The scene preview: floor and panorama drawn as the program draws them, plus scale markers.
#include "tools/picgen/preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>

#include "tools/picgen/recipes/recipe_book.h"

namespace picgen {

namespace {

// Renders a scene to an indexed BMP from a camera that orbits the origin and looks at it.
// WriteScenePreview makes the floor and panorama from their recipes, turns the angles into a View,
// joins the two palettes, then paints back to front: panorama, floor, markers. There is no depth
// buffer, so that order decides what hides what. The painters write palette indices, not colours,
// so the offsets they are given must match the palette layout built there.
struct V3 {
  float x, y, z;
};

V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct View {
  V3 eye, right, up, back;  // camera frame: looks along -back
  float pixels;             // focal length in pixels
  int w, h;
  V3 Ray(float px, float py) const {
    const float x = (px - w * 0.5f) / pixels, y = -(py - h * 0.5f) / pixels;
    V3 d{right.x * x + up.x * y - back.x, right.y * x + up.y * y - back.y,
         right.z * x + up.z * y - back.z};
    const float n = std::sqrt(Dot(d, d));
    return {d.x / n, d.y / n, d.z / n};
  }
  // Inverse of Ray: divides by the depth along the view direction. Points behind the eye or nearer
  // than 0.01 return false and leave sx and sy unset.
  bool ToScreen(V3 p, float& sx, float& sy) const {
    const V3 l = Sub(p, eye);
    const float z = -Dot(l, back);
    if (z <= 0.01f) return false;
    sx = w * 0.5f + Dot(l, right) / z * pixels;
    sy = h * 0.5f - Dot(l, up) / z * pixels;
    return true;
  }
};

View MakeView(const PreviewView& v) {
  const float h = v.heading * 3.14159265f / 180, e = v.elevation * 3.14159265f / 180;
  View out;
  out.back = {std::sin(h) * std::cos(e), std::sin(e), std::cos(h) * std::cos(e)};
  out.eye = {out.back.x * v.distance, out.back.y * v.distance, out.back.z * v.distance};
  // right has no vertical part, so the camera never rolls. DrawFloor depends on this: a picture
  // row then has one depth on the floor, and texture steps along it are constant.
  out.right = {std::cos(h), 0, -std::sin(h)};
  out.up = {out.back.y * out.right.z - out.back.z * out.right.y,
            out.back.z * out.right.x - out.back.x * out.right.z,
            out.back.x * out.right.y - out.back.y * out.right.x};
  out.pixels = 320.0f * v.focal / 35.0f;
  out.w = v.width;
  out.h = v.height;
  return out;
}

// The floor as the program draws it: one line across the plane per row, fixed-point texture
// steps, the mip level from the pixel footprint.
void DrawFloor(IndexedImage& out, const View& view, const IndexedImage& floor, float tileX,
               float tileZ, int horizon) {
  for (int y = std::max(horizon, 0); y < out.height; ++y) {
    const V3 l = view.Ray(0, float(y)), r = view.Ray(float(out.width), float(y));
    // Both edge rays must point downward, or they would meet the floor behind the eye or nowhere.
    if (l.y >= -1e-6f || r.y >= -1e-6f) continue;
    const float ax = view.eye.x - l.x * (view.eye.y / l.y), az = view.eye.z - l.z * (view.eye.y / l.y);
    const float bx = view.eye.x - r.x * (view.eye.y / r.y), bz = view.eye.z - r.z * (view.eye.y / r.y);
    const float du = (bx - ax) / (out.width * tileX), dv = (bz - az) / (out.width * tileZ);
    // du and dv are tiles per pixel. With du = 1/256 and dv = 0 the log is -11.09, so s = 2;
    // doubling the footprint adds about 1.39.
    int s = int(std::log(du * du + dv * dv) + 13.5f);
    s = std::clamp(s, 0, 7);
    const int64_t uStart = int64_t(ax / tileX * 1048576.0f), vStart = int64_t(az / tileZ * -268435456.0f);
    int32_t uStep = int32_t(1048576.0f * du) >> s, vStep = int32_t(-268435456.0f * dv) >> s;
    // Keeping the low 32 bits drops whole tiles only. u has 20 fraction bits and v 28, less s at
    // level s.
    uint32_t u = uint32_t(int32_t(uStart / (int64_t(1) << s)));
    uint32_t v = uint32_t(int32_t(vStart / (int64_t(1) << s)));
    // Rows are cut to the level's 256 >> s, but columns keep all 8 bits, so a smaller level is
    // read as tiles repeated across the full width.
    const uint32_t vMask = (0x0FF00000u >> s) & 0x0FF00000u;
    // Levels are stacked downward: s = 0 starts at row 0 with 256 rows, s = 1 at 256 with 128, s =
    // 2 at 384 with 64.
    const int levelTop = 512 - 2 * (256 >> s), band = 256 >> s;
    for (int x = 0; x < out.width; ++x) {
      const uint32_t texel = ((v & vMask) | (u & 0xFF000u)) >> 12;
      const int row = int(texel >> 8), col = int(texel & 255);
      // Memory rows count upward from the band's bottom.
      out.At(x, y) = floor.At(col, levelTop + band - 1 - row);
      u += uint32_t(uStep);
      v += uint32_t(vStep);
    }
  }
}

void DrawPanorama(IndexedImage& out, const View& view, const IndexedImage& pano, int horizon,
                  int offset) {
  const int n = pano.width, base = horizon + 1;
  auto column = [&](float px) {
    const V3 d = view.Ray(px, float(base));
    const float a = std::atan2(d.z, d.x) * 0.15915494f + 0.5f;
    return ((int(a * n) % n) + n) % n;
  };
  const int left = column(0);
  int right = column(float(out.width));
  // The view may straddle the panorama's seam; adding n keeps the span positive, and the modulo
  // below folds it back.
  if (right < left) right += n;
  const int span = std::max(right - left, 1);
  // Uses the horizontal scale for the height too, so the panorama keeps its proportions.
  const int top = base - out.width * pano.height / span;
  for (int y = std::max(top, 0); y < std::min(base, out.height); ++y) {
    const int sy = (y - top) * pano.height / (base - top);
    for (int x = 0; x < out.width; ++x) {
      const int sx = (left + (right - left) * x / out.width) % n;
      out.At(x, y) = uint8_t(offset + pano.At(sx, sy));
    }
  }
}

void FillDisc(IndexedImage& out, float cx, float cy, float rx, float ry, uint8_t index) {
  for (int y = int(cy - ry); y <= int(cy + ry); ++y) {
    for (int x = int(cx - rx); x <= int(cx + rx); ++x) {
      if (x < 0 || y < 0 || x >= out.width || y >= out.height) continue;
      const float dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy <= 1) out.At(x, y) = index;
    }
  }
}

// A football (radius 0.4) beside the origin and a dog-sized body (2.5 units long) on it.
void DrawMarkers(IndexedImage& out, const View& view, uint8_t ball, uint8_t dog) {
  float sx, sy, ex, ey;
  // The second point is the top of the shape, so the projected distance between the two gives its
  // radius in pixels.
  if (view.ToScreen({0, 0.9f, 0}, sx, sy) && view.ToScreen({0, 0.9f + 0.45f, 0}, ex, ey)) {
    FillDisc(out, sx, sy, std::fabs(sy - ey) * 2.4f, std::fabs(sy - ey), dog);
  }
  if (view.ToScreen({2.5f, 0.4f, 1.0f}, sx, sy) && view.ToScreen({2.5f, 0.8f, 1.0f}, ex, ey)) {
    FillDisc(out, sx, sy, std::fabs(sy - ey), std::fabs(sy - ey), ball);
  }
}

}  // namespace

bool WriteScenePreview(const std::string& scene, const PreviewView& v, const std::string& path) {
  const char* floorName = scene == "playfield" ? "fieldmip" : scene == "beach" ? "smip" : "floor3d";
  const float tileX = scene == "playfield" ? 20.0f : 3.0f, tileZ = scene == "playfield" ? 16.0f : 3.0f;
  const Recipe* floorRecipe = FindRecipe(floorName);
  const Recipe* panoRecipe = FindRecipe(scene);
  if (!floorRecipe || !panoRecipe) {
    std::fprintf(stderr, "picgen: no scene named %s\n", scene.c_str());
    return false;
  }
  const IndexedImage floor = floorRecipe->make(), pano = panoRecipe->make();
  const View view = MakeView(v);
  IndexedImage out(v.width, v.height);
  out.palette = floor.palette;
  // Fixed slots: floor 0 to 15, panorama 16 to 71. Both resizes pad or cut, so the marker colours
  // land on 72 and 73.
  out.palette.resize(16);
  out.palette.insert(out.palette.end(), pano.palette.begin(), pano.palette.end());
  out.palette.resize(72);
  out.palette.push_back({230, 40, 40});   // 72: the football
  out.palette.push_back({150, 100, 60});  // 73: the dog
  // For 480 rows, elevation 10 and focal 120 this is 240 - 0.176 * 1097, so row 46.
  const int horizon = int(v.height * 0.5f - std::tan(v.elevation * 3.14159265f / 180) * view.pixels);
  for (int y = 0; y < v.height; ++y) {
    for (int x = 0; x < v.width; ++x) out.At(x, y) = 16;
  }
  DrawPanorama(out, view, pano, horizon, 16);
  DrawFloor(out, view, floor, tileX, tileZ, horizon);
  DrawMarkers(out, view, 72, 73);
  return WriteBmp8(out, path);
}

}  // namespace picgen
