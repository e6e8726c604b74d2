// EditField: caret and selection editing on UTF-8 character boundaries.
#include "ui/edit_field.h"

namespace tovik {
namespace {

// Holds the text as UTF-8 and keeps caret_ and anchor_ on the first byte of a character or at the
// end of the text, so no edit can split a character. SetText and Insert let in only bytes that
// pass IsValidUtf8. Removal has one path: Backspace and Delete stretch an empty selection over one
// neighbouring character, and EraseSelection then cuts whatever lies between the two offsets.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

bool EditField::IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Control characters below 0x20, tab and line feed among them, are refused too. The size check
    // keeps the loop below from reading past a cut-off sequence.
    if (n == 0 || (n == 1 && c < 0x20) || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return false;
    i += n;
  }
  return true;
}

void EditField::SetText(std::string_view text) {
  text_.clear();
  caret_ = anchor_ = 0;
  // Refused text becomes an empty insertion, which leaves the field empty but still clears the
  // composition.
  Insert(IsValidUtf8(text) ? text : std::string_view());
  anchor_ = 0;
  caret_ = text_.size();
}

size_t EditField::PreviousBoundary(size_t at) const {
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuation(static_cast<unsigned char>(text_[at]))) --at;
  return at;
}

size_t EditField::NextBoundary(size_t at) const {
  if (at >= text_.size()) return text_.size();
  ++at;
  while (at < text_.size() && IsContinuation(static_cast<unsigned char>(text_[at]))) ++at;
  return at;
}

void EditField::EraseSelection() {
  const size_t a = SelectionStart(), b = SelectionEnd();
  text_.erase(a, b - a);
  caret_ = anchor_ = a;
}

void EditField::Insert(std::string_view utf8) {
  if (!IsValidUtf8(utf8)) return;
  composition_.clear();
  // The selection goes before the limit is measured, so the bytes being replaced count as free
  // room.
  EraseSelection();
  // Whole characters only, as many as the limit allows.
  size_t take = 0;
  while (take < utf8.size()) {
    size_t next = take + 1;
    while (next < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[next]))) ++next;
    // With 63 bytes held and a limit of 64, a two-byte character gives 65 and stops the loop;
    // shorter characters after it are dropped as well.
    if (text_.size() + next > max_bytes_) break;
    take = next;
  }
  text_.insert(caret_, utf8.substr(0, take));
  caret_ = anchor_ = caret_ + take;
}

void EditField::Backspace() {
  // At offset 0 the anchor stays equal to the caret and nothing is erased.
  if (!HasSelection()) anchor_ = PreviousBoundary(caret_);
  EraseSelection();
}

void EditField::Delete() {
  if (!HasSelection()) anchor_ = NextBoundary(caret_);
  EraseSelection();
}

void EditField::MoveTo(size_t at, bool extend) {
  caret_ = at;
  if (!extend) anchor_ = at;
}

// Without extend, an arrow first collapses a selection to its side.
void EditField::Left(bool extend) {
  MoveTo(!extend && HasSelection() ? SelectionStart() : PreviousBoundary(caret_), extend);
}
void EditField::Right(bool extend) {
  MoveTo(!extend && HasSelection() ? SelectionEnd() : NextBoundary(caret_), extend);
}
void EditField::Home(bool extend) { MoveTo(0, extend); }
void EditField::End(bool extend) { MoveTo(text_.size(), extend); }

void EditField::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
}

void EditField::PlaceCaret(size_t offset, bool extend) {
  if (offset > text_.size()) offset = text_.size();
  while (offset > 0 && offset < text_.size() && IsContinuation(static_cast<unsigned char>(text_[offset]))) --offset;
  MoveTo(offset, extend);
}

std::string EditField::FirstCharacter() const { return text_.substr(0, NextBoundary(0)); }

}  // namespace tovik
