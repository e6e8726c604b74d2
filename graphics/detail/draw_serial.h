// Draw serials: process-wide numbers that mark a change of what a picture would draw.
#pragma once

#include <cstdint>

namespace tovik::detail {

// A number never handed out before (main thread only). Two equal serials mean the same state,
// even across objects that were destroyed and made again.
inline uint64_t NextDrawSerial() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace tovik::detail
