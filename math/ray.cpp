// Plane and ray intersection with its guard for parallel rays.
#include "math/ray.h"

#include <cmath>

namespace tovik {

Vec3 Plane::Intersect(const Ray& ray) const {
  double dist = Distance(ray.origin);
  double along = Dot(ray.dir, normal);
  if (along != 0.0) {
    double t = dist / along;
    Vec3 hit(static_cast<float>(ray.origin.x - ray.dir.x * t), static_cast<float>(ray.origin.y - ray.dir.y * t),
             static_cast<float>(ray.origin.z - ray.dir.z * t));
    if (std::isfinite(hit.x) && std::isfinite(hit.y) && std::isfinite(hit.z)) return hit;
  }
  return ray.origin - normal * static_cast<float>(dist);
}

}  // namespace tovik
