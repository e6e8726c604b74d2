// PartGroup: a rigid group of body parts (a root and the parts that ride on it) and its contacts.
#pragma once

#include <cstdint>
#include <vector>

#include "body/floor_contact.h"
#include "body/limb.h"

namespace tovik {

// Item 0 is the group's root, a part that is its own Root; the others are parts whose Root
// it is. Each item has a contact record and a contact memory for the floor.
class PartGroup {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Item i, or null when out of range.
  Limb* Get(int32_t i) const;
  Limb* RootPart() const { return Get(0); }
  bool Contains(const Limb* part) const;
  void Add(Limb* part) { items_.push_back(part); }
  // One record and one memory per item; every memory starts with count 0.
  void AllocateContacts(int32_t n);
  // Empties the group and frees both arrays.
  void Clear();

  const std::vector<Limb*>& Items() const { return items_; }
  ContactRecord* Records() { return records_.data(); }
  ContactMemory* Memory() { return memory_.data(); }
  int32_t ContactCapacity() const { return static_cast<int32_t>(memory_.size()); }
  const ContactMemory* MemoryOf(int32_t i) const;

 private:
  std::vector<Limb*> items_;
  std::vector<ContactRecord> records_;
  std::vector<ContactMemory> memory_;
};

}  // namespace tovik
