// The program's pointer shapes, by the index the program uses for them.
#pragma once

#include <cstdint>

namespace tovik {

// Each shape is a cursor resource: 138, 137, 139, 155, 157, 154 and 158 in this order.
enum class CursorShape : int32_t {
  kArrow = 0,
  kFlashlight = 1,
  kPointing = 2,
  kBone = 3,
  kOpenHand = 4,
  kBusy = 5,
  kGrab = 6,
};

}  // namespace tovik
