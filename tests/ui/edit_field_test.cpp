// EditField: editing on UTF-8 character boundaries, the byte limit and refused bytes.
#include "ui/edit_field.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tovik {
namespace {

// Each case runs one short edit on a fresh field and compares text and caret afterwards. Carets
// and the limit count bytes, not characters, so two Cyrillic letters put the caret at 4.
TEST(EditField, EditsWholeCharactersWithinTheLimit) {
  // At the limit, 62 letters plus a two-byte Ж fill all 64 bytes and the x is dropped. A newline
  // refuses the whole insert, including the a before it. The literal "\xFF" "a" is split because a
  // hex escape would otherwise swallow the a.
  struct Case {
    const char* name;
    std::function<void(EditField&)> edit;
    std::string text;
    size_t caret;
  } cases[] = {
      {"typed", [](EditField& f) { f.Insert("Rex"); }, "Rex", 3},
      {"backspace takes a whole character", [](EditField& f) { f.Insert("Жук"); f.Backspace(); }, "Жу", 4},
      {"delete at the caret", [](EditField& f) { f.Insert("äbc"); f.Home(false); f.Delete(); }, "bc", 0},
      {"left steps over a character", [](EditField& f) { f.Insert("aé"); f.Left(false); f.Insert("x"); }, "axé", 2},
      {"typing replaces the selection", [](EditField& f) { f.SetText("Rover"); f.Insert("Max"); }, "Max", 3},
      {"shift extends, backspace erases", [](EditField& f) { f.Insert("Puffy"); f.Home(false); f.Right(true); f.Right(true); f.Backspace(); }, "ffy", 0},
      {"the limit keeps whole characters", [](EditField& f) { f.Insert(std::string(62, 'a')); f.Insert("Жx"); }, std::string(62, 'a') + "Ж", 64},
      {"bytes that are not UTF-8 are refused", [](EditField& f) { f.Insert("ok"); f.Insert("\xC3"); f.Insert("\xFF" "a"); }, "ok", 2},
      {"control characters are refused", [](EditField& f) { f.Insert("a\nb"); }, "", 0},
      {"a click inside a character lands before it", [](EditField& f) { f.Insert("éa"); f.PlaceCaret(1, false); f.Insert("x"); }, "xéa", 1},
  };
  for (const Case& c : cases) {
    EditField f(64);
    c.edit(f);
    EXPECT_EQ(f.Text(), c.text) << c.name;
    EXPECT_EQ(f.Caret(), c.caret) << c.name;
  }
}

TEST(EditField, TheFirstCharacterIsOneWholeCharacterAndTypingEndsAComposition) {
  EditField f;
  f.SetText("Жучка");
  EXPECT_EQ(f.FirstCharacter(), "Ж");
  f.SetComposition("ni");
  EXPECT_EQ(f.Composition(), "ni");
  // Replaces the whole name because SetText leaves its text selected; the composition did not
  // disturb that selection.
  f.Insert("你");
  EXPECT_EQ(f.Composition(), "");
  EXPECT_EQ(f.Text(), "你");
}

}  // namespace
}  // namespace tovik
