// NamedValueTable: the program-wide ordered list of named single-precision values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik {

class NamedValueTable {
 public:
  // Names longer than this many bytes are cut to it.
  static constexpr size_t kMaxName = 63;

  static NamedValueTable& Get();

  // Appends an entry; a second entry of the same name is kept but never found.
  void Add(std::string_view name, float value);
  int Count() const { return static_cast<int>(entries_.size()); }
  // Name of entry i, or null when i is out of range.
  const char* Name(int i) const;
  // Value of the first entry of that name (exact bytes), or -1.0 when there is none.
  float Value(std::string_view name) const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::string name;
    float value;
  };
  std::vector<Entry> entries_;
};

}  // namespace tovik
