// EditField: one line of UTF-8 text with a caret, a selection and an input method's composition.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovik {

class EditField {
 public:
  explicit EditField(size_t max_bytes = 64) : max_bytes_(max_bytes) {}
  // Text already there longer than the new limit stays until it is edited.
  void SetMaxBytes(size_t max_bytes) { max_bytes_ = max_bytes; }

  const std::string& Text() const { return text_; }
  // Replaces the text (cut at the byte limit on a character boundary); all of it is selected.
  void SetText(std::string_view text);
  // Typed text replaces the selection; what would pass the byte limit is dropped whole
  // characters at a time. Bytes that are not UTF-8 are refused.
  void Insert(std::string_view utf8);
  void Backspace();
  void Delete();
  // Caret moves by characters; with `extend` the selection grows from its anchor.
  void Left(bool extend);
  void Right(bool extend);
  void Home(bool extend);
  void End(bool extend);
  void SelectAll();
  // The caret at byte offset (moved back to a character boundary).
  void PlaceCaret(size_t offset, bool extend);
  // An input method's unfinished text, shown at the caret until it is committed (Insert).
  void SetComposition(std::string_view utf8) { composition_ = std::string(utf8); }
  const std::string& Composition() const { return composition_; }

  size_t Caret() const { return caret_; }
  size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  // The first character (a whole UTF-8 sequence), or empty.
  std::string FirstCharacter() const;

  static bool IsValidUtf8(std::string_view s);

 private:
  void EraseSelection();
  size_t PreviousBoundary(size_t at) const;
  size_t NextBoundary(size_t at) const;
  void MoveTo(size_t at, bool extend);

  std::string text_;
  std::string composition_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  size_t max_bytes_;
};

}  // namespace tovik
