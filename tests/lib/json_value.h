// JsonValue: a small JSON reader for tests that look at the runner's state dumps.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::testing {

struct JsonValue {
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  bool Has(const std::string& key) const { return members.count(key) != 0; }
  // The member, or a null value when there is none.
  const JsonValue& operator[](const std::string& key) const;
  const JsonValue& operator[](size_t i) const;
  size_t Size() const { return type == Type::kArray ? items.size() : members.size(); }
  bool IsNull() const { return type == Type::kNull; }
};

// Parses one JSON document; false for text that is not one (nesting deeper than 64 included).
bool ParseJson(std::string_view text, JsonValue* value);
// Reads and parses a file; false when it cannot be read or parsed.
bool ReadJsonFile(const std::string& path, JsonValue* value);

}  // namespace tovik::testing
