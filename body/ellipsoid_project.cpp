// Ellipsoid projection: the ellipse fitted to six surface points, its 24-gon, the lit polygon and the shadow.
#include "body/ellipsoid.h"

#include <cmath>

#if defined(__SSE2__) && !defined(TOVIK_PLAIN_LOOPS)
#include <emmintrin.h>
#endif

#include "math/ray.h"
#include "graphics/camera.h"

namespace tovik {
namespace {

// The unit circle, and the lit shape: the circle pulled in toward the centre at the bottom of
// the screen (angle 0, where the table's second component points down the screen) to 0.55 of
// the radius and not at all at the top, leaving a dark crescent below.
// Each shape also as separate x and y columns, four corners to a vector.
struct ShapeColumns {
  alignas(16) float x[kOutlineCorners];
  alignas(16) float y[kOutlineCorners];
};

struct OutlineTables {
  Vec3 circle[kOutlineCorners];
  Vec3 lit_shape[kOutlineCorners];
  ShapeColumns circle_columns, lit_columns;

  OutlineTables() {
    for (int i = 0; i < kOutlineCorners; ++i) {
      float theta = static_cast<float>(i) * 0.2617994f;
      circle[i] = {std::sin(theta), std::cos(theta), 0.0f};
      float f = std::cos(theta) * 0.5f + 0.5f;
      lit_shape[i] = circle[i] * (1.0f - 0.45f * f * f);
      circle_columns.x[i] = circle[i].x, circle_columns.y[i] = circle[i].y;
      lit_columns.x[i] = lit_shape[i].x, lit_columns.y[i] = lit_shape[i].y;
    }
  }
};
static_assert(kOutlineCorners % 4 == 0);

const OutlineTables& Tables() {
  static const OutlineTables tables;
  return tables;
}

// The fitted ellipse: centre (mx, my), radii rx and ry, and the shear k that tilts it.
struct Ellipse {
  float mx, my, rx, ry, k;
};

Ellipse FitToPoints(const Vec3* p) {
  float sx = 0.0f, sy = 0.0f;
  for (int i = 0; i < 6; ++i) {
    sx += p[i].x;
    sy += p[i].y;
  }
  Ellipse e;
  e.mx = sx * (1.0f / 6.0f);
  e.my = sy * (1.0f / 6.0f);
  float dx[6], dy[6], syy = 0.0f, sxy = 0.0f;
  for (int i = 0; i < 6; ++i) {
    dx[i] = p[i].x - e.mx;
    dy[i] = p[i].y - e.my;
    syy += dy[i] * dy[i];
    sxy += dx[i] * dy[i];
  }
  e.ry = std::sqrt(0.5f * syy);
  e.k = syy != 0.0f ? sxy / syy : 0.0f;
  // The shear takes out the part of x that follows y; what remains is the horizontal radius.
  float sxx = 0.0f;
  for (int i = 0; i < 6; ++i) {
    float d = dx[i] - e.k * dy[i];
    sxx += d * d;
  }
  e.rx = std::sqrt(0.5f * sxx);
  return e;
}

#if defined(__SSE2__) && !defined(TOVIK_PLAIN_LOOPS)
// TruncToPixel of four values: limited to +-2^29, 0 for a value that is not a number.
__m128i TruncToPixel4(__m128 v) {
  const __m128 limit = _mm_set1_ps(536870912.0f);
  const __m128 clamped = _mm_min_ps(_mm_max_ps(v, _mm_sub_ps(_mm_setzero_ps(), limit)), limit);
  return _mm_and_si128(_mm_cvttps_epi32(clamped), _mm_castps_si128(_mm_cmpord_ps(v, v)));
}
#endif

// The corners of the ellipse e in the shape, with the same operations in the same order in
// either form, so both give the same pixels.
void ShapePolygon(const Ellipse& e, const ShapeColumns& shape, ScreenPoint* out) {
#if defined(__SSE2__) && !defined(TOVIK_PLAIN_LOOPS)
  const __m128 mx = _mm_set1_ps(e.mx), my = _mm_set1_ps(e.my), rx = _mm_set1_ps(e.rx);
  const __m128 ry = _mm_set1_ps(e.ry), kry = _mm_set1_ps(e.k * e.ry);
  for (int i = 0; i < kOutlineCorners; i += 4) {
    const __m128 sx = _mm_load_ps(shape.x + i), sy = _mm_load_ps(shape.y + i);
    const __m128 x = _mm_add_ps(_mm_add_ps(mx, _mm_mul_ps(rx, sx)), _mm_mul_ps(kry, sy));
    const __m128 y = _mm_add_ps(my, _mm_mul_ps(ry, sy));
    const __m128i xi = TruncToPixel4(x), yi = TruncToPixel4(y);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(xi, yi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 2), _mm_unpackhi_epi32(xi, yi));
  }
#else
  for (int i = 0; i < kOutlineCorners; ++i) {
    out[i].x = TruncToPixel(e.mx + e.rx * shape.x[i] + e.k * e.ry * shape.y[i]);
    out[i].y = TruncToPixel(e.my + e.ry * shape.y[i]);
  }
#endif
  out[kOutlineCorners] = out[0];
}

// Smallest and largest coordinates of the corners (right and bottom are the largest, so the last
// column and row of the polygon lie outside, as the hit test expects).
Rect CornerBounds(const ScreenPoint* p) {
  Rect r{p[0].x, p[0].y, p[0].x, p[0].y};
  for (int i = 1; i < kOutlineCorners; ++i) {
    r.left = p[i].x < r.left ? p[i].x : r.left;
    r.right = p[i].x > r.right ? p[i].x : r.right;
    r.top = p[i].y < r.top ? p[i].y : r.top;
    r.bottom = p[i].y > r.bottom ? p[i].y : r.bottom;
  }
  return r;
}

Rect MinMaxUnion(const Rect& a, const Rect& b) {
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
          a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

}  // namespace

int32_t Ellipsoid::Project(const Camera& camera) {
  Tables();
  bounds_ = Rect{};
  hidden_ = hide_next_;
  hide_next_ = 0;
  if (hidden_) return 0;
  Vec3 v = camera.Pose().WorldToLocal(placement_.p);
  depth_ = v.z;
  // Reaching the eye plane (or a position that is not a number): nothing sensible to draw.
  if (!(radii_.x + radii_.y + radii_.z + v.z < 0.0f)) {
    hidden_ = 1;
    return 0;
  }
  if (mesh_) {
    mesh_->Project(camera);
    bounds_ = mesh_->GetBounds();
    return 0;
  }
  if (!FitEllipse(camera)) return 0;
  if (shadow_) ProjectShadow(camera);
  return 0;
}

bool Ellipsoid::FitEllipse(const Camera& camera) {
  Mat3 m = placement_.q.ToMatrix();
  Vec3 a = m.row[0] * radii_.x, b = m.row[1] * radii_.y, c = m.row[2] * radii_.z;
  const Vec3& p = placement_.p;
  Vec3 world[6] = {p + a, p - a, p + b, p - b, p + c, p - c};
  Vec3 view[6];
  if (camera.ToView(world, 6, view) != 0) {
    hidden_ = 1;
    return false;
  }
  Ellipse e = FitToPoints(view);
  float w = static_cast<float>(camera.Width()), h = static_cast<float>(camera.Height());
  // Horizontally a margin of two radii: a sheared ellipse reaches beyond mx + rx.
  if (e.my + e.ry < 0.0f || e.my - e.ry > h || e.mx + 2.0f * e.rx < 0.0f || e.mx - 2.0f * e.rx > w) {
    hidden_ = 1;
    bounds_ = {TruncToPixel(e.mx - e.rx), TruncToPixel(e.my - e.ry), TruncToPixel(e.mx + e.rx),
               TruncToPixel(e.my + e.ry)};
    return false;
  }
  const OutlineTables& t = Tables();
  ShapePolygon(e, t.circle_columns, outline_.data());
  bounds_ = CornerBounds(outline_.data());
  if (lit_) ShapePolygon(e, t.lit_columns, lit_->data());
  return true;
}

void Ellipsoid::ProjectShadow(const Camera& camera) {
  if (!shadow_outline_) shadow_outline_ = std::make_unique<std::array<ScreenPoint, kOutlineCorners>>();
  Vec3 g = Plane::Floor().Intersect(Ray(placement_.p, {0.0f, -1.0f, 0.0f}));
  float j = (radii_.x + radii_.y + radii_.z) * 0.6666667f;
  const OutlineTables& t = Tables();
  Vec3 world[kOutlineCorners];
  for (int i = 0; i < kOutlineCorners; ++i) world[i] = g + Vec3(t.circle[i].x * j, 0.0f, t.circle[i].y * j);
  shadow_failed_ = camera.ToScreen(world, kOutlineCorners, shadow_outline_->data());
  if (shadow_failed_) return;
  bounds_ = MinMaxUnion(bounds_, CornerBounds(shadow_outline_->data()));
}

}  // namespace tovik
