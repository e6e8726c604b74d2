// PartGroup: membership and the per-item contact arrays of a rigid group.
#include "creature/part_group.h"

#include <algorithm>

namespace tovik {

Limb* PartGroup::Get(int32_t i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return items_[i];
}

bool PartGroup::Contains(const Limb* part) const {
  return std::find(items_.begin(), items_.end(), part) != items_.end();
}

void PartGroup::AllocateContacts(int32_t n) {
  if (n < 0) n = 0;
  // Starts every slot afresh, even when n is unchanged, so earlier contact memory is lost.
  records_.assign(n, ContactRecord{});
  memory_.assign(n, ContactMemory{});
}

void PartGroup::Clear() {
  items_.clear();
  // Swapping with an empty vector gives the storage back; clear alone would keep the capacity.
  std::vector<ContactRecord>().swap(records_);
  std::vector<ContactMemory>().swap(memory_);
}

const ContactMemory* PartGroup::MemoryOf(int32_t i) const {
  // Bounded by the allocated slots, which may differ from Count.
  if (i < 0 || i >= ContactCapacity()) return nullptr;
  return &memory_[i];
}

}  // namespace tovik
