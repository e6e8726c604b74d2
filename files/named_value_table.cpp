// NamedValueTable: add, look up and empty named values.
#include "files/named_value_table.h"

namespace tovik {

NamedValueTable& NamedValueTable::Get() {
  static NamedValueTable table;
  return table;
}

void NamedValueTable::Add(std::string_view name, float value) {
  // The cut applies only to the stored name; Value compares the name it is given at full length.
  entries_.push_back(Entry{std::string(name.substr(0, kMaxName)), value});
}

const char* NamedValueTable::Name(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  // The pointer holds only until the next Add or Clear.
  return entries_[static_cast<size_t>(i)].name.c_str();
}

float NamedValueTable::Value(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return e.value;
  }
  // An entry may itself hold -1.0, which looks the same.
  return -1.0f;
}

}  // namespace tovik
