// ObjectList: the growable list of object pointers used throughout the program; it never owns them.
#pragma once

#include <cstdint>
#include <functional>
#include <new>

namespace tovik {

class SceneObject;

// A list of T pointers. Growth reports allocation failure instead of throwing, leaving the list
// as it was. The items are not owned: owners destroy them (after taking them out of any list).
template <class T>
class PointerList {
 public:
  // Negative when a sorts before b, 0 when equal, positive after.
  using Compare = int (*)(T* a, T* b);

  PointerList() = default;
  PointerList(const PointerList& other) { Assign(other); }
  PointerList& operator=(const PointerList& other) {
    Assign(other);
    return *this;
  }
  PointerList(PointerList&& other) noexcept
      : count_(other.count_), capacity_(other.capacity_), items_(other.items_) {
    other.count_ = other.capacity_ = 0;
    other.items_ = nullptr;
  }
  PointerList& operator=(PointerList&& other) noexcept {
    if (this != &other) {
      Free();
      count_ = other.count_;
      capacity_ = other.capacity_;
      items_ = other.items_;
      other.count_ = other.capacity_ = 0;
      other.items_ = nullptr;
    }
    return *this;
  }
  virtual ~PointerList() { Free(); }

  // Removes from this list every item of other, then appends other's items, so each of them
  // is held once, after the rest. 1 when memory runs out (the list is then unchanged), else 0.
  virtual int32_t AppendAll(const PointerList& other) {
    if (&other == this) return 0;
    if (Reserve(count_ + other.count_) != 0) return 1;
    RemoveWhere(other);
    for (int32_t i = 0; i < other.count_; ++i) items_[count_++] = other.items_[i];
    return 0;
  }
  // Appends item; returns it, or null when memory runs out.
  virtual T* Add(T* item) {
    if (GrowIfFull() != 0) return nullptr;
    items_[count_++] = item;
    return item;
  }
  // Keeps, in order, only the items that list does not contain.
  virtual void RemoveWhere(const PointerList& list) {
    if (&list == this) {
      Clear();
      return;
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < count_; ++i)
      if (!list.Contains(items_[i])) items_[kept++] = items_[i];
    count_ = kept;
  }
  // Removes the first equal item; returns it, or null when absent.
  virtual T* Remove(T* item) {
    int32_t i = IndexOf(item);
    if (i < 0) return nullptr;
    for (; i + 1 < count_; ++i) items_[i] = items_[i + 1];
    --count_;
    return item;
  }
  // Replaces the contents by a copy of other's; 1 when memory runs out (list unchanged).
  virtual int32_t Assign(const PointerList& other) {
    if (&other == this) return 0;
    if (Reserve(other.count_) != 0) return 1;
    for (int32_t i = 0; i < other.count_; ++i) items_[i] = other.items_[i];
    count_ = other.count_;
    return 0;
  }
  // Makes the list hold exactly item.
  virtual int32_t SetSingle(T* item) {
    if (capacity_ == 0 && Reserve(4) != 0) return 1;
    items_[0] = item;
    count_ = 1;
    return 0;
  }
  virtual int32_t Contains(const T* item) const { return IndexOf(item) >= 0 ? 1 : 0; }
  // Add unless already held; returns item, or null when memory runs out.
  virtual T* AddUnique(T* item) { return Contains(item) ? item : Add(item); }
  virtual int32_t Count() const { return count_; }
  // Item i, or null outside 0 .. Count() - 1.
  virtual T* Get(int32_t i) const { return i >= 0 && i < count_ ? items_[i] : nullptr; }
  // Sorts with compare (by pointer value when null).
  virtual void Sort(Compare compare = nullptr) {
    if (count_ > 1) QuickSort(0, count_ - 1, compare ? compare : &ComparePointers);
  }
  // Binary search with compare, insert at the place found: an item equal to one held goes
  // directly after it. Returns item, or null when memory runs out.
  virtual T* InsertSorted(T* item, Compare compare = nullptr) {
    if (!compare) compare = &ComparePointers;
    int32_t lo = 0, hi = count_;
    while (lo < hi) {
      int32_t mid = (lo + hi) / 2;
      int c = compare(item, items_[mid]);
      if (c < 0) {
        hi = mid;
      } else {
        lo = mid + 1;
        if (c == 0) break;
      }
    }
    return InsertAt(item, lo);
  }
  // Releases the storage: count and capacity 0.
  virtual void Free() {
    delete[] items_;
    items_ = nullptr;
    count_ = capacity_ = 0;
  }
  // Count 0, storage kept.
  virtual void Clear() { count_ = 0; }
  // Inserts at index (clamped to 0 .. Count()), shifting the tail up; item, or null on failure.
  virtual T* InsertAt(T* item, int32_t index) {
    if (GrowIfFull() != 0) return nullptr;
    if (index > count_) index = count_;
    if (index < 0) index = 0;
    for (int32_t i = count_; i > index; --i) items_[i] = items_[i - 1];
    items_[index] = item;
    ++count_;
    return item;
  }
  // Overwrites slot i; an index outside the list changes nothing.
  virtual void Set(int32_t i, T* item) {
    if (i >= 0 && i < count_) items_[i] = item;
  }
  virtual int32_t IndexOf(const T* item) const {
    for (int32_t i = 0; i < count_; ++i)
      if (items_[i] == item) return i;
    return -1;
  }
  // Removes and returns the last item; null when empty.
  virtual T* Pop() { return count_ > 0 ? items_[--count_] : nullptr; }
  // Grows by a quarter plus four when full: 0, 4, 9, 15, ...
  virtual int32_t GrowIfFull() {
    if (count_ < capacity_) return 0;
    int64_t want = static_cast<int64_t>(capacity_) * 5 / 4 + 4;
    return Reserve(want > kMaxCapacity ? kMaxCapacity : static_cast<int32_t>(want));
  }
  // Makes room for n items; 1 when that cannot be had, leaving the list as it was.
  virtual int32_t Reserve(int32_t n) {
    if (capacity_ >= n) return 0;
    if (n > kMaxCapacity) return 1;
    T** grown = new (std::nothrow) T*[n];
    if (!grown) return 1;
    for (int32_t i = 0; i < count_; ++i) grown[i] = items_[i];
    delete[] items_;
    items_ = grown;
    capacity_ = n;
    return 0;
  }

  int32_t Capacity() const { return capacity_; }
  T* const* begin() const { return items_; }
  T* const* end() const { return items_ + count_; }

 private:
  // Keeps count * sizeof(pointer) well inside int32 arithmetic and any sane memory.
  static constexpr int32_t kMaxCapacity = 1 << 26;

  static int ComparePointers(T* a, T* b) {
    if (std::less<T*>()(a, b)) return -1;
    return a == b ? 0 : 1;
  }

  // Lomuto partition with a middle pivot; every index is checked, so even a comparison that
  // is not a consistent order cannot step outside the array. Recurses on the smaller side.
  void QuickSort(int32_t lo, int32_t hi, Compare compare) {
    while (lo < hi) {
      int32_t mid = lo + (hi - lo) / 2;
      Swap(mid, hi);
      T* pivot = items_[hi];
      int32_t store = lo;
      for (int32_t i = lo; i < hi; ++i)
        if (compare(items_[i], pivot) < 0) Swap(i, store++);
      Swap(store, hi);
      if (store - lo < hi - store) {
        QuickSort(lo, store - 1, compare);
        lo = store + 1;
      } else {
        QuickSort(store + 1, hi, compare);
        hi = store - 1;
      }
    }
  }
  void Swap(int32_t a, int32_t b) {
    T* t = items_[a];
    items_[a] = items_[b];
    items_[b] = t;
  }

  int32_t count_ = 0;
  int32_t capacity_ = 0;
  T** items_ = nullptr;
};

// The list of scene objects and body parts.
using ObjectList = PointerList<SceneObject>;

}  // namespace tovik
