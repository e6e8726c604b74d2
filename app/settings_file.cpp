// SettingsFile: a strict line reader with one small reader per value type, and the writer.
#include "app/settings_file.h"

#include <algorithm>
#include <cstdio>

namespace tovik {
namespace {

// Reads settings text into an ordered list of lines and writes it back, so comments, blank lines
// and entries of unknown type survive a round trip. Parse checks size, encoding and the final line
// end, then sends the lines through ParseLines, ParseLine and ParseValue, where the table of type
// readers turns the data into a value; one bad line empties the list. Find and Set look entries up
// by section and name, ignoring ASCII case. Serialize formats the lines that hold a value afresh
// and copies the others as they were read.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// ASCII letters only, whatever the locale; other bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes of the UTF-8 sequence starting at text[i], or 0 when none starts there.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // Lead bytes C0 and C1 are missing because they could only start overlong forms. The narrowed
  // second byte does the same for E0 and F0, while the ED limit keeps surrogates out and the F4
  // limit stops at U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  // The length test has to come first: it keeps b(i + 1) and the loop below inside the text when a
  // sequence is cut off at the end.
  if (i + n > text.size() || b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

// Offset of the first byte that is not well-formed UTF-8, or npos.
size_t FirstNonUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8Length(text, i);
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

bool ReadDword(std::string_view data, SettingValue* v) {
  // Ten digits are the length of 4294967295. The cap keeps n at 9999999999 or less, far from
  // overflowing 64 bits, so the range test below can be trusted to see the true number. Leading
  // zeros count towards the ten.
  if (data.empty() || data.size() > 10) return false;
  uint64_t n = 0;
  for (char c : data) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n > 0xFFFFFFFFu) return false;
  *v = SettingValue::Dword(static_cast<uint32_t>(n));
  return true;
}

// Pairs of hex digits; blanks may stand between pairs.
bool ReadBytes(std::string_view data, SettingValue* v) {
  std::string bytes;
  size_t i = 0;
  // Empty data skips the loop and gives an empty value, which matches the bare BYTES that
  // FormatValue writes for one.
  while (i < data.size()) {
    if (data[i] == ' ' || data[i] == '\t') {
      ++i;
      continue;
    }
    if (i + 1 >= data.size()) return false;
    const int hi = HexDigit(data[i]), lo = HexDigit(data[i + 1]);
    // Also catches a blank inside a pair: "a b" fails because the blank is no hex digit.
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  *v = SettingValue::Bytes(bytes);
  return true;
}

// One escape after a backslash at data[i]; answers the bytes it took, 0 when it does not read.
// \x stands only for control characters, so the text stays UTF-8.
size_t ReadEscape(std::string_view data, size_t i, std::string* out) {
  if (i + 1 >= data.size()) return 0;
  switch (data[i + 1]) {
    case '\\': *out += '\\'; return 2;
    case '"': *out += '"'; return 2;
    case 'n': *out += '\n'; return 2;
    case 'r': *out += '\r'; return 2;
    case 't': *out += '\t'; return 2;
    case 'x': {
      // Both digits must lie within the data: the last one read is data[i + 3].
      if (i + 3 >= data.size()) return 0;
      const int hi = HexDigit(data[i + 2]), lo = HexDigit(data[i + 3]);
      if (hi < 0 || lo < 0) return 0;
      const int c = hi * 16 + lo;
      // Accepts 00 to 1F and 7F. \x1b gives 1 * 16 + 11 = 27 and passes; \x41 is refused, since a
      // plain A is written as itself.
      if (c >= 0x20 && c != 0x7F) return 0;
      *out += static_cast<char>(c);
      return 4;
    }
    default: return 0;
  }
}

bool ReadString(std::string_view data, SettingValue* v) {
  if (data.size() < 2 || data.front() != '"') return false;
  std::string text;
  for (size_t i = 1; i < data.size();) {
    const char c = data[i];
    if (c == '"') {
      if (i + 1 != data.size()) return false;  // nothing may follow the closing quote
      *v = SettingValue::String(text);
      return true;
    }
    if (c == '\\') {
      // An escaped quote is consumed here and so cannot end the text: "abc\" runs out of data and
      // is refused as unclosed.
      const size_t n = ReadEscape(data, i, &text);
      if (n == 0) return false;
      i += n;
      continue;
    }
    // Copying byte by byte is fine for longer characters, because their bytes are all 0x80 or
    // above and cannot look like a quote or a backslash.
    text += c;
    ++i;
  }
  return false;  // no closing quote
}

// Ties a type word to its reader and to the text that ParseValue puts after "expected " when the
// reader refuses. A new type needs a row in the table and a case in FormatValue, or it would not
// be written back.
struct TypeReader {
  const char* word;
  bool (*read)(std::string_view data, SettingValue* v);
  const char* expects;
};

constexpr TypeReader kTypes[] = {
    {"DWORD", ReadDword, "a number 0 to 4294967295 after DWORD"},
    {"BYTES", ReadBytes, "pairs of hex digits after BYTES"},
    {"STRING", ReadString, "\"text\" after STRING (escapes \\\\ \\\" \\n \\r \\t \\xHH)"},
};

void AppendHex(std::string* out, unsigned char c) {
  static const char kHex[] = "0123456789abcdef";
  *out += kHex[c >> 4];
  *out += kHex[c & 15];
}

// The counterpart of ReadString: what it writes reads back as the same text, apart from bytes that
// were not UTF-8 and have become U+FFFD.
std::string QuoteString(std::string_view s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = Utf8Length(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";  // a byte that is not UTF-8 is written as U+FFFD
      ++i;
      continue;
    }
    if (c == '\\' || c == '"') out += '\\', out += static_cast<char>(c);
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7F) out += "\\x", AppendHex(&out, c);
    else out.append(s.substr(i, n));
    i += n;
  }
  return out + "\"";
}

// Four bytes to a group, so a record of 32-bit fields reads one field per group.
std::string FormatValue(const SettingValue& v) {
  switch (v.type) {
    case SettingValue::Type::kDword: return "DWORD " + std::to_string(v.number);
    case SettingValue::Type::kString: return "STRING " + QuoteString(v.bytes);
    case SettingValue::Type::kBytes: break;
  }
  std::string out = "BYTES";
  for (size_t i = 0; i < v.bytes.size(); ++i) {
    // Six bytes 1 to 6 come out as BYTES 01020304 0506. ReadBytes skips the blanks, so the
    // grouping does not alter the value.
    if (i % 4 == 0) out += ' ';
    AppendHex(&out, static_cast<unsigned char>(v.bytes[i]));
  }
  return out;
}

std::string LineError(int number, std::string_view what) {
  return "line " + std::to_string(number) + ": " + std::string(what);
}

}  // namespace

std::string_view Utf8Prefix(std::string_view text, size_t max_bytes) {
  size_t end = 0;
  while (end < text.size()) {
    // A malformed byte counts as one, so the loop moves past it and keeps it. The cut falls
    // between characters: with a limit of 2, "a" followed by a two-byte character gives just "a".
    const size_t n = std::max<size_t>(Utf8Length(text, end), 1);
    if (end + n > max_bytes) break;
    end += n;
  }
  return text.substr(0, end);
}

bool IsUtf8(std::string_view text) { return FirstNonUtf8(text) == std::string_view::npos; }

// Checks the whole text first, so that no line of a file that is not ours is taken.
bool SettingsFile::Parse(std::string_view text, std::string* reason) {
  lines_.clear();
  std::string why;
  if (text.size() > kMaxFile) {
    why = "larger than 1 MB";
  } else {
    // A byte order mark is dropped before the lines are split, and Serialize does not put it back.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (const size_t bad = FirstNonUtf8(text); bad != std::string_view::npos) {
      const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + bad, '\n'));
      why = LineError(line, "not UTF-8 text");
    } else if (!text.empty() && text.back() != '\n') {
      why = "the last line has no line end: the file is cut short";
    } else if (ParseLines(text, &why)) {
      return true;
    }
  }
  // ParseLines may have stored good lines before it met the bad one; clearing them leaves the
  // object empty after a failure. The reason pointer may be null.
  lines_.clear();
  if (reason) *reason = why;
  return false;
}

bool SettingsFile::ParseLines(std::string_view text, std::string* reason) {
  std::string section;
  int number = 0;
  for (size_t pos = 0; pos < text.size();) {
    // Finds a line end each time because Parse has refused text without a final one; otherwise end
    // + 1 would wrap to 0.
    const size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (line.size() > kMaxLine) return (*reason = LineError(number, "longer than 64 KB")), false;
    // Takes the CR of a CRLF line end. A CR elsewhere in the line fails the control character test
    // below. Serialize ends lines with a bare line feed.
    if (line.ends_with('\r')) line.remove_suffix(1);
    for (char c : line)
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
        return (*reason = LineError(number, "a control character: not a text file")), false;
    std::string why;
    if (!ParseLine(line, &section, &why)) return (*reason = LineError(number, why)), false;
  }
  return true;
}

bool SettingsFile::ParseLine(std::string_view line, std::string* section, std::string* reason) {
  const std::string_view t = Trim(line);
  if (!t.empty() && t.front() == '[') {
    if (t.size() < 2 || t.back() != ']') {
      *reason = "expected ] at the end of a [section] line";
      return false;
    }
    *section = std::string(Trim(t.substr(1, t.size() - 2)));
  }
  if (t.empty() || t.front() == '#' || t.front() == ';' || t.front() == '[') {
    // An empty name marks a line that is not an entry; FindLine skips those. A header is stored
    // under the section it has just opened, which Set needs to find it.
    lines_.push_back({std::string(line), *section, {}, std::nullopt});
    return true;
  }
  return ParseValue(line, *section, reason);
}

// Name = TYPE data. A later line of the same name takes the earlier one's place.
bool SettingsFile::ParseValue(std::string_view line, const std::string& section,
                              std::string* reason) {
  const std::string_view t = Trim(line);
  // The first = splits the line, so a quoted text may contain more of them. Without one the name
  // is empty, and the return below comes before eq + 1 is used.
  const size_t eq = t.find('=');
  const std::string_view name = eq == std::string_view::npos ? "" : Trim(t.substr(0, eq));
  if (name.empty()) return (*reason = "expected a comment, a [section] or Name = TYPE value"), false;
  const std::string_view rest = Trim(t.substr(eq + 1));
  const size_t blank = rest.find_first_of(" \t");
  const std::string_view word = rest.substr(0, blank);
  const std::string_view data = blank == std::string_view::npos ? "" : Trim(rest.substr(blank));
  if (word.empty()) return (*reason = "expected a type (DWORD, BYTES or STRING) after ="), false;
  Line parsed{std::string(line), section, std::string(name), std::nullopt};
  // A word that matches no row leaves the value unset and is no error: Find answers null for such
  // an entry and Serialize writes its original line.
  for (const TypeReader& type : kTypes) {
    if (!SameName(word, type.word)) continue;
    SettingValue v;
    if (!type.read(data, &v)) return (*reason = std::string("expected ") + type.expects), false;
    parsed.value = v;
  }
  // The replaced entry keeps its earlier place in the file. With A = DWORD 1 and later A = DWORD
  // 2, one line remains, at the first position, holding 2.
  if (Line* old = FindLine(section, name))
    *old = std::move(parsed);
  else
    lines_.push_back(std::move(parsed));
  return true;
}

SettingsFile::Line* SettingsFile::FindLine(std::string_view section, std::string_view name) {
  for (Line& l : lines_)
    if (!l.name.empty() && SameName(l.section, section) && SameName(l.name, name)) return &l;
  return nullptr;
}

const SettingValue* SettingsFile::Find(std::string_view section, std::string_view name) const {
  // The cast lets both lookups share FindLine; nothing is changed through it.
  Line* l = const_cast<SettingsFile*>(this)->FindLine(section, name);
  // The pointer leads into the list of lines, so it must not be kept across a later Set or Parse.
  return l && l->value ? &*l->value : nullptr;
}

void SettingsFile::Set(std::string_view section, std::string_view name, const SettingValue& value) {
  if (Line* l = FindLine(section, name)) {
    // The stored text is left as it was, since Serialize prefers the value.
    l->value = value;
    return;
  }
  // After the section's last value, or its header; a new section goes at the end.
  size_t at = lines_.size();
  bool found = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    const bool header = l.name.empty() && Trim(l.text).starts_with('[');
    // The last match wins. With [App], one entry and then a comment, at becomes 2, so the new
    // entry goes before the comment. If a section appears twice, it goes into the later one.
    if (SameName(l.section, section) && (header || !l.name.empty())) at = i + 1, found = true;
  }
  if (!found) {
    // A blank line sets the new section apart, except at the top of an empty file.
    if (!lines_.empty()) lines_.push_back({"", std::string(section), {}, std::nullopt});
    lines_.push_back({"[" + std::string(section) + "]", std::string(section), {}, std::nullopt});
    at = lines_.size();
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                Line{{}, std::string(section), std::string(name), value});
}

std::string SettingsFile::Serialize() const {
  std::string out;
  for (const Line& l : lines_) {
    // An entry with a value loses its original spacing and the case of its type word, and gets the
    // standard form Name = TYPE data.
    out += l.value ? l.name + " = " + FormatValue(*l.value) : l.text;
    out += '\n';
  }
  return out;
}

}  // namespace tovik
