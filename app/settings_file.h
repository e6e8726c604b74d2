// SettingsFile: the text form of the settings: sections of typed values (DWORD, BYTES, STRING),
// read strictly, written back with every line it did not understand kept as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik {

// One stored value. A DWORD is a 32-bit number; BYTES are raw bytes; a STRING is UTF-8 text
// (without a terminator).
struct SettingValue {
  enum class Type { kDword, kBytes, kString };
  Type type = Type::kDword;
  uint32_t number = 0;  // kDword
  std::string bytes;    // kBytes: the raw bytes; kString: the text

  static SettingValue Dword(uint32_t v) { return {Type::kDword, v, {}}; }
  static SettingValue Bytes(std::string_view b) { return {Type::kBytes, 0, std::string(b)}; }
  static SettingValue String(std::string_view s) { return {Type::kString, 0, std::string(s)}; }
  bool operator==(const SettingValue&) const = default;
};

// The file, line by line:
//   [Section]
//   Name = DWORD 4096
//   Name = BYTES 00000000 1e000000
//   Name = STRING "text with \" \\ \n \t \x1b escapes"
// Blank lines and lines starting with # or ; are comments. Section and value names compare
// without regard to ASCII letter case. A value of a type word this version does not know
// (a newer version's) is kept as its line; a later line of the same name replaces an earlier.
class SettingsFile {
 public:
  // Longest line and whole file read, bytes.
  static constexpr size_t kMaxLine = 64 * 1024;
  static constexpr size_t kMaxFile = 1024 * 1024;

  // Replaces the contents with the file's text. False with *reason ("line N: ...") when the
  // text cannot be read as ours: not UTF-8, a control byte, a line too long, a last line
  // without its line end, a line that is none of the forms above, or a known type's value
  // that does not read. The contents are then empty.
  bool Parse(std::string_view text, std::string* reason);
  // The text to save; reads back to the same contents.
  std::string Serialize() const;

  // Null when the section has no such value (or only one of a type this version does not know).
  const SettingValue* Find(std::string_view section, std::string_view name) const;
  // Replaces the value (whatever its type was) or adds it at the end of its section.
  void Set(std::string_view section, std::string_view name, const SettingValue& value);
  bool Empty() const { return lines_.empty(); }

 private:
  struct Line {
    std::string text;     // the line as read, for lines kept as they are
    std::string section;  // the section it is in ("" before the first)
    std::string name;     // a value's name; empty for other lines
    std::optional<SettingValue> value;  // set for values this version reads
  };
  bool ParseLines(std::string_view text, std::string* reason);
  bool ParseLine(std::string_view line, std::string* section, std::string* reason);
  bool ParseValue(std::string_view line, const std::string& section, std::string* reason);
  Line* FindLine(std::string_view section, std::string_view name);

  std::vector<Line> lines_;
};

// The longest start of `text` of at most `max_bytes` bytes that ends between characters.
std::string_view Utf8Prefix(std::string_view text, size_t max_bytes);
// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace tovik
