// RectList: merging of dirty rectangles, bounded at 20.
#include "graphics/rect_list.h"

namespace tovik {

void RectList::Add(const Rect& rect) {
  if (count_ < 0) return;
  Rect u;
  for (int i = 0; i < count_; ++i) {
    if (Mergeable(items_[i], rect, &u)) {
      items_[i] = u;
      return;
    }
  }
  if (count_ == kCapacity) {
    items_[0] = Union(items_[0], rect);
    return;
  }
  items_[count_++] = rect;
}

}  // namespace tovik
