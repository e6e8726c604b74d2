// RectList: the bounded list of dirty rectangles a frame repaints.
#pragma once

#include <array>

#include "graphics/rect.h"

namespace tovik {

// Up to 20 rectangles; a new one merges into the first stored rectangle it is Mergeable with.
// The "everything" state stands for the bounds as a single rectangle.
class RectList {
 public:
  static constexpr int kCapacity = 20;

  void SetBounds(const Rect& bounds) { bounds_ = bounds; }
  const Rect& GetBounds() const { return bounds_; }
  void Clear() { count_ = 0; }
  void SetAll() { count_ = -1; }
  bool IsAll() const { return count_ < 0; }

  // 1 in the everything state, else the number stored.
  int Count() const { return count_ < 0 ? 1 : count_; }
  // The bounds in the everything state, else stored item i (0 <= i < Count()).
  const Rect& Item(int i) const { return count_ < 0 ? bounds_ : items_[i]; }

  void Add(const Rect& rect);

 private:
  Rect bounds_{0, 0, 32767, 32767};
  int count_ = 0;  // -1 everything, 0 empty, 1..20 stored
  std::array<Rect, kCapacity> items_{};
};

}  // namespace tovik
