// The cartoon dog of the interface pictures: the program's own dog drawn from shaded
// ellipses, sitting or as a head alone, in the interface colours.
#pragma once

#include "tools/picgen/paint/canvas.h"

namespace picgen {

struct DogPose {
  float x = 0, y = 0;   // where the front paws meet the ground (sitting) or the head's centre
  float scale = 1;      // 1: the head is 20 pixels across
  bool facingRight = true;
};

// A sitting dog, its head tilted a little, tongue out, a red collar with a gold tag.
void DrawSittingDog(Canvas& canvas, const DogPose& pose);

// The head alone (for the icon): centred on pose.x, pose.y.
void DrawDogHead(Canvas& canvas, const DogPose& pose);

}  // namespace picgen
