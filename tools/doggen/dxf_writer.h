// DXF drawings of our own: meshes for the dogs' parts written as 3DFACE entities.
#pragma once

#include <string>
#include <vector>

#include "dog_model.h"

namespace tovik::doggen {

// A face of three or four corners (d equal to c for a triangle), listed clockwise as seen from
// outside the shape: the program draws the faces whose corners the viewer sees clockwise.
struct DxfFace {
  V3 a, b, c, d;
};

// A drawing with one ENTITIES section of 3DFACEs on the given layer.
std::string WriteDxf(const std::vector<DxfFace>& faces, const std::string& layer);

// The collar: a band round the y axis, a little narrower at its edges than in the middle, open
// at top and bottom (the neck fills it), in faces turned outward.
std::vector<DxfFace> CollarFaces();

}  // namespace tovik::doggen
