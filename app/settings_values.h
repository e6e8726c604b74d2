// The stored values: their section, names and kinds, and typed reads that refuse a value of
// the wrong type or size (the default then applies).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/settings_file.h"
#include "graphics/rect.h"

namespace tovik {

// The one section of the program's values (the registry key the values were kept under).
inline constexpr std::string_view kSettingsSection = "Software\\Telmuri Interactive\\Tovik\\1.0";

// A text value with its terminator filled at most 128 bytes; the photograph folder 248.
inline constexpr size_t kMaxSettingText = 127;
inline constexpr size_t kMaxPhotoPathText = 247;

enum class StoredKind {
  kNumber,     // DWORD
  kPlacement,  // BYTES, 16: left, top, right, bottom, signed 32-bit little-endian
  kDate,       // BYTES, 36: nine signed 32-bit fields of a local calendar time
  kText,       // STRING
};

struct StoredValue {
  const char* name;
  StoredKind kind;
  size_t max_text = kMaxSettingText;  // kText: longest accepted, bytes
};

// Every value the program stores, in the order a save writes them.
std::span<const StoredValue> StoredValues();

std::optional<uint32_t> ReadSettingNumber(const SettingsFile& f, std::string_view name);
std::optional<std::string> ReadSettingText(const SettingsFile& f, std::string_view name,
                                           size_t max_bytes = kMaxSettingText);
// A calendar record whose fields are out of their ranges is refused like a wrong size.
std::optional<std::tm> ReadSettingDate(const SettingsFile& f, std::string_view name);
std::optional<Rect> ReadSettingPlacement(const SettingsFile& f, std::string_view name);

void WriteSettingNumber(SettingsFile& f, std::string_view name, uint32_t v);
void WriteSettingText(SettingsFile& f, std::string_view name, std::string_view text);
void WriteSettingDate(SettingsFile& f, std::string_view name, const std::tm& t);
void WriteSettingPlacement(SettingsFile& f, std::string_view name, const Rect& r);

}  // namespace tovik
