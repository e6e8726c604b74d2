// JsonValue: recursive descent over the JSON grammar, bounded in depth.
#include "tests/lib/json_value.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tovik::testing {
namespace {

// Turns text into a tree of JsonValue by moving one cursor forward through a string view, each
// reader consuming what it recognises. ParseJson clears the target first and, on failure, may
// leave it partly filled. Lookups that miss answer this shared null, so a chain such as
// v["a"][3]["b"] needs no checks on the way.
const JsonValue kNull;

// Holds a view, not a copy, so the text must outlive the parser.
class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  // Only blanks may follow the value: "1 2" fails because the cursor stops before the 2.
  bool Document(JsonValue* v) {
    if (!Value(v, 0)) return false;
    Blank();
    return i_ == s_.size();
  }

 private:
  void Blank() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
  }
  // Blanks are skipped even when the character does not match; nothing else is consumed then.
  bool Eat(char c) {
    Blank();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Word(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }
  bool String(std::string* out) {
    if (!Eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (c == '\\') {
        if (i_ >= s_.size()) return false;
        char e = s_[i_++];
        switch (e) {
          case 'n': c = '\n'; break;
          case 't': c = '\t'; break;
          case 'r': c = '\r'; break;
          case 'b': c = '\b'; break;
          case 'f': c = '\f'; break;
          case 'u':
            if (i_ + 4 > s_.size()) return false;
            c = static_cast<char>(std::strtol(std::string(s_.substr(i_, 4)).c_str(), nullptr, 16));
            i_ += 4;
            break;
          // Quote, backslash and slash stand for themselves after a backslash.
          default: c = e;
        }
      }
      out->push_back(c);
    }
    // The loop ends at a quote or at the end of the text, so an unterminated string fails here.
    return Eat('"');
  }
  bool Value(JsonValue* v, int depth) {
    // Each level of nesting is a recursive call, so this bounds the stack that the input can use.
    if (depth > 64) return false;
    Blank();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '{') {
      ++i_;
      v->type = JsonValue::Type::kObject;
      if (Eat('}')) return true;
      // A comma demands another member, so {"a":1,} fails when the key is read. Arrays reject a
      // trailing comma in the same way.
      do {
        std::string key;
        if (!String(&key) || !Eat(':') || !Value(&v->members[key], depth + 1)) return false;
      } while (Eat(','));
      return Eat('}');
    }
    if (c == '[') {
      ++i_;
      v->type = JsonValue::Type::kArray;
      if (Eat(']')) return true;
      do {
        // The element is parsed in place. The reference stays valid because nested calls grow only
        // the element's own containers.
        v->items.emplace_back();
        if (!Value(&v->items.back(), depth + 1)) return false;
      } while (Eat(','));
      return Eat(']');
    }
    if (c == '"') {
      v->type = JsonValue::Type::kString;
      return String(&v->text);
    }
    if (Word("true") || Word("false")) {
      v->type = JsonValue::Type::kBool;
      // The cursor is already past the word. Both words end in e, and the letter before it is u
      // only in true.
      v->boolean = s_[i_ - 1] == 'e' && s_[i_ - 2] == 'u';
      return true;
    }
    // A fresh value already has the null type.
    if (Word("null")) return true;
    // strtod needs a terminated string, which a view does not promise, so a short piece is copied.
    // How far strtod got then moves the cursor.
    const std::string rest(s_.substr(i_, 40));
    char* end = nullptr;
    v->number = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return false;
    v->type = JsonValue::Type::kNumber;
    i_ += static_cast<size_t>(end - rest.c_str());
    return true;
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

// Uses find so that a lookup never inserts a member, which also lets it work on a const value.
const JsonValue& JsonValue::operator[](const std::string& key) const {
  auto it = members.find(key);
  return it == members.end() ? kNull : it->second;
}

const JsonValue& JsonValue::operator[](size_t i) const { return i < items.size() ? items[i] : kNull; }

bool ParseJson(std::string_view text, JsonValue* value) {
  *value = JsonValue{};
  return Parser(text).Document(value);
}

bool ReadJsonFile(const std::string& path, JsonValue* value) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  // The temporary string lives until the call returns, long enough for the parser's view.
  return ParseJson(s.str(), value);
}

}  // namespace tovik::testing
