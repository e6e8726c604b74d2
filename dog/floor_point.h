// FloorPointUnder: the floor point a pointer stands for, sliding with the pointer across and
// into the view (used by the heel marker and the flashlight spot).
#pragma once

#include "math/vec3.h"

namespace tovik {

class Camera;

// For pixel (x, y): the point on the floor under the view's bottom row at column x, moved away
// from the viewer in proportion to the pointer's height above that row; 2 L H / (H + 1) at the
// top row, with L the width of floor seen along the bottom edge.
Vec3 FloorPointUnder(const Camera& camera, float x, float y);

}  // namespace tovik
