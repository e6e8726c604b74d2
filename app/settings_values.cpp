// The stored values' table, and typed reads and writes of them.
#include "app/settings_values.h"

namespace tovik {
namespace {

// Converts between the settings file's raw value types and the numbers, texts, calendar times and
// rectangles the program uses. The readers look a name up in the one settings section and answer
// nullopt when it is missing or its type or size does not fit, so the caller can keep its default.
// The writers replace the entry in the SettingsFile in memory; reaching the disk takes a separate
// save. The table is not consulted by either side, so a caller has to pass a row's own max_text to
// ReadSettingText.
constexpr StoredValue kValues[] = {
    {"DogTime", StoredKind::kNumber},
    {"Sound", StoredKind::kNumber},
    {"Gadget", StoredKind::kNumber},
    {"Playfulness", StoredKind::kNumber},
    {"Volume", StoredKind::kNumber},
    {"Scale", StoredKind::kNumber},
    {"WindowPlacement", StoredKind::kPlacement},
    {"DoggyName1", StoredKind::kText},
    {"DoggyTag1", StoredKind::kText},
    {"DoggyName2", StoredKind::kText},
    {"DoggyTag2", StoredKind::kText},
    {"DoggyName3", StoredKind::kText},
    {"DoggyTag3", StoredKind::kText},
    {"BeginTime", StoredKind::kDate},
    {"LastTime", StoredKind::kDate},
    {"DoggyType", StoredKind::kNumber},
    {"DoggyAge", StoredKind::kNumber},
    {"Background", StoredKind::kNumber},
    {"Day", StoredKind::kNumber},
    {"User1", StoredKind::kText},
    {"Dog1", StoredKind::kText},
    {"User2", StoredKind::kText},
    {"Dog2", StoredKind::kText},
    {"User3", StoredKind::kText},
    {"Dog3", StoredKind::kText},
    {"ExecPath", StoredKind::kText, 4096},
    {"PhotoPath", StoredKind::kText, kMaxPhotoPathText},
    {"PhotoTitle1", StoredKind::kText},
    {"PhotoTitle2", StoredKind::kText},
    {"PhotoTitle3", StoredKind::kText},
};

constexpr size_t kPlacementBytes = 16;
constexpr size_t kDateBytes = 36;

// Builds the number lowest byte first, whatever the machine's byte order: 1e 00 00 00 gives 30, ff
// ff ff ff gives -1. The caller must ensure that at + 4 bytes exist. The cast to unsigned char
// keeps a byte of 80 or more from spreading its sign over the higher bits.
int32_t LoadInt32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t{static_cast<unsigned char>(b[at + i])} << (8 * i);
  return static_cast<int32_t>(v);
}

void StoreInt32(std::string* b, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) *b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The size must match exactly, which is what lets the callers load at fixed offsets without
// further bounds checks.
std::optional<std::string> ReadBytes(const SettingsFile& f, std::string_view name, size_t size) {
  const SettingValue* v = f.Find(kSettingsSection, name);
  if (!v || v->type != SettingValue::Type::kBytes || v->bytes.size() != size) return std::nullopt;
  return v->bytes;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

std::span<const StoredValue> StoredValues() { return kValues; }

std::optional<uint32_t> ReadSettingNumber(const SettingsFile& f, std::string_view name) {
  const SettingValue* v = f.Find(kSettingsSection, name);
  if (!v || v->type != SettingValue::Type::kDword) return std::nullopt;
  return v->number;
}

// An overlong text is refused, not shortened. The limit applies to the whole stored value,
// including anything after a NUL.
std::optional<std::string> ReadSettingText(const SettingsFile& f, std::string_view name,
                                           size_t max_bytes) {
  const SettingValue* v = f.Find(kSettingsSection, name);
  if (!v || v->type != SettingValue::Type::kString || v->bytes.size() > max_bytes) return std::nullopt;
  // A NUL ends a stored text, as the terminator would.
  return v->bytes.substr(0, v->bytes.find('\0'));
}

std::optional<std::tm> ReadSettingDate(const SettingsFile& f, std::string_view name) {
  const std::optional<std::string> b = ReadBytes(f, name, kDateBytes);
  if (!b) return std::nullopt;
  std::tm t{};
  // The order is the stored layout and must match the list in WriteSettingDate; field i sits at
  // byte 4 * i, so tm_year is at 20.
  int* fields[9] = {&t.tm_sec, &t.tm_min, &t.tm_hour, &t.tm_mday, &t.tm_mon,
                    &t.tm_year, &t.tm_wday, &t.tm_yday, &t.tm_isdst};
  for (size_t i = 0; i < 9; ++i) *fields[i] = LoadInt32(*b, 4 * i);
  // Years are counted from 1900, so -1900 to 8099 means years 0 to 9999. tm_isdst is left
  // unchecked, as a negative value is legitimate there (unknown).
  if (!InRange(t.tm_sec, 0, 60) || !InRange(t.tm_min, 0, 59) || !InRange(t.tm_hour, 0, 23) ||
      !InRange(t.tm_mday, 1, 31) || !InRange(t.tm_mon, 0, 11) || !InRange(t.tm_year, -1900, 8099) ||
      !InRange(t.tm_wday, 0, 6) || !InRange(t.tm_yday, 0, 365))
    return std::nullopt;
  return t;
}

std::optional<Rect> ReadSettingPlacement(const SettingsFile& f, std::string_view name) {
  const std::optional<std::string> b = ReadBytes(f, name, kPlacementBytes);
  if (!b) return std::nullopt;
  return Rect{LoadInt32(*b, 0), LoadInt32(*b, 4), LoadInt32(*b, 8), LoadInt32(*b, 12)};
}

void WriteSettingNumber(SettingsFile& f, std::string_view name, uint32_t v) {
  f.Set(kSettingsSection, name, SettingValue::Dword(v));
}

// Keep the text within the limit its reader passes: 128 bytes would be stored, yet read back as
// nullopt under the default of 127.
void WriteSettingText(SettingsFile& f, std::string_view name, std::string_view text) {
  f.Set(kSettingsSection, name, SettingValue::String(text));
}

void WriteSettingDate(SettingsFile& f, std::string_view name, const std::tm& t) {
  std::string b;
  for (int v : {t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday,
                t.tm_yday, t.tm_isdst})
    StoreInt32(&b, v);
  f.Set(kSettingsSection, name, SettingValue::Bytes(b));
}

void WriteSettingPlacement(SettingsFile& f, std::string_view name, const Rect& r) {
  std::string b;
  // Four appends of 4 bytes give the 16 that ReadSettingPlacement requires, in the order it loads
  // them.
  for (int32_t v : {r.left, r.top, r.right, r.bottom}) StoreInt32(&b, v);
  f.Set(kSettingsSection, name, SettingValue::Bytes(b));
}

}  // namespace tovik
