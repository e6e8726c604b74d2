// ValueNoise2D: octaves of smooth value noise over the plane (ground patterns and wander).
#pragma once

#include <cstdint>

namespace tovik {

// Hash of a cell number into [-1, 1).
float NoiseHash(int32_t n);

// Sum of octaves of bilinear value noise at (x, y). Each octave halves the cell sizes and the
// amplitude (starting at 1) while cellX > minCellX or cellY > minCellY; 0 when neither holds.
// Cell sizes in the same units as x and y.
float ValueNoise2D(float cellX, float minCellX, float x, float cellY, float minCellY, float y);

}  // namespace tovik
