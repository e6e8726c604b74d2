// The resource registry: a small map from (kind, id) to embedded bytes and strings.
#include "platform/resources.h"

#include <map>
#include <utility>

namespace tovik {
namespace {

std::map<std::pair<ResourceKind, int>, std::span<const uint8_t>>& Table() {
  static std::map<std::pair<ResourceKind, int>, std::span<const uint8_t>> table;
  return table;
}

std::map<int, std::string>& Strings() {
  static std::map<int, std::string> strings;
  return strings;
}

}  // namespace

void RegisterResource(ResourceKind kind, int id, std::span<const uint8_t> bytes) {
  Table()[{kind, id}] = bytes;
}

std::span<const uint8_t> FindResource(ResourceKind kind, int id) {
  auto it = Table().find({kind, id});
  return it == Table().end() ? std::span<const uint8_t>() : it->second;
}

void RegisterResourceString(int id, std::string_view text) { Strings()[id] = std::string(text); }

std::optional<std::string> LoadResourceString(int id) {
  auto it = Strings().find(id);
  if (it == Strings().end()) return std::nullopt;
  return it->second;
}

}  // namespace tovik
