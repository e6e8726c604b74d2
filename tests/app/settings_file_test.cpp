// The settings text: every form read and written back, unknown lines kept, and what is refused.
#include <gtest/gtest.h>

#include <string>

#include "app/settings_file.h"

namespace tovik {
namespace {

// Checks the settings text format by parsing literal texts, looking values up by section and name,
// and comparing the serialized text byte for byte. The round-trip tests feed one SettingsFile's
// output to a second one, so the reader and the writer check each other. The refusal test runs a
// table of bad texts, and the last test checks the UTF-8 cut on its own. The tests share nothing
// but this section name.
constexpr const char* kKey = "Software\\Telmuri Interactive\\Tovik\\1.0";

TEST(SettingsFileTest, ReadsEveryFormAndWritesItBackWithWhatItDoesNotKnow) {
  // DogTime stands in two sections with different numbers, so a lookup that ignored the section
  // would show. DoggyType comes twice in different case, and the blanks in the header and between
  // the bytes test what the reader tolerates.
  const std::string text =
      "# kept\r\n"
      "Loose = DWORD 1\n"
      "[Other]\n"
      "DogTime = DWORD 99\n"
      "\n"
      "[  Software\\Telmuri Interactive\\Tovik\\1.0  ]\n"
      "DogTime = DWORD 4294967295\n"
      "WindowPlacement = BYTES 0a000000 ff\tFF\n"
      "DoggyName1 = STRING \"R\\u00f6ver\"\n"
      "Mood = QWORD 123456789012\n"
      "doggytype = dword 2\n"
      "DoggyType = DWORD 3\n"
      "; the end\n";
  SettingsFile f;
  std::string why;
  ASSERT_FALSE(f.Parse(text, &why)) << "\\u is not an escape of ours";
  std::string good = text;
  // The escape is six characters in the text, backslash included. Swapping them for the two bytes
  // of the UTF-8 letter also shows that an object can parse again after a refusal.
  good.replace(good.find("\\u00f6"), 6, "\xC3\xB6");
  ASSERT_TRUE(f.Parse(good, &why)) << why;
  EXPECT_EQ(f.Find(kKey, "dogtime")->number, 4294967295u);
  EXPECT_EQ(f.Find("other", "DogTime")->number, 99u);
  // The length is given because the zero bytes would otherwise end the literal after its first
  // byte.
  EXPECT_EQ(f.Find(kKey, "WindowPlacement")->bytes, std::string("\x0a\0\0\0\xff\xff", 6));
  EXPECT_EQ(f.Find(kKey, "DoggyName1")->bytes, "R\xC3\xB6ver");
  EXPECT_EQ(f.Find(kKey, "DoggyType")->number, 3u) << "a later line replaces an earlier one";
  EXPECT_EQ(f.Find(kKey, "Mood"), nullptr) << "a type this version does not know";
  // Three places for a value: Day is new and goes after the section's last value but before the
  // closing comment, Mood takes over the unknown line where it stood, and New gets a section at
  // the end.
  f.Set(kKey, "Day", SettingValue::Dword(7));
  f.Set(kKey, "Mood", SettingValue::String("calm"));
  f.Set("New", "A", SettingValue::Bytes(""));
  const std::string out = f.Serialize();
  EXPECT_EQ(out,
            "# kept\n"
            "Loose = DWORD 1\n"
            "[Other]\n"
            "DogTime = DWORD 99\n"
            "\n"
            "[  Software\\Telmuri Interactive\\Tovik\\1.0  ]\n"
            "DogTime = DWORD 4294967295\n"
            "WindowPlacement = BYTES 0a000000 ffff\n"
            "DoggyName1 = STRING \"R\xC3\xB6ver\"\n"
            "Mood = STRING \"calm\"\n"
            "DoggyType = DWORD 3\n"
            "Day = DWORD 7\n"
            "; the end\n"
            "\n"
            "[New]\n"
            "A = BYTES\n");
  SettingsFile again;
  ASSERT_TRUE(again.Parse(out, &why)) << why;
  EXPECT_EQ(again.Serialize(), out);
}

TEST(SettingsFileTest, TextsKeepEveryCharacterThroughTheirEscapes) {
  // The fourth text has 14 characters and a length of 15, so the literal's own terminator is part
  // of it and the text ends in a NUL too.
  const std::string texts[] = {"", "plain", "quote \" and \\ back", "line\nbreak\r\ttab",
                               std::string("\x01\x1f\x7f nul\0 after", 15), "Pudel \xE2\x9C\xBF \xF0\x9F\x90\xB6"};
  for (const std::string& t : texts) {
    SettingsFile f;
    f.Set(kKey, "T", SettingValue::String(t));
    SettingsFile back;
    std::string why;
    ASSERT_TRUE(back.Parse(f.Serialize(), &why)) << why << "\n" << f.Serialize();
    EXPECT_EQ(back.Find(kKey, "T")->bytes, t);
  }
  // Bytes that are not UTF-8 can never make the file unreadable: they are written as U+FFFD.
  SettingsFile f;
  // The literal is split because b is a hex digit and would be read as part of the escape.
  f.Set(kKey, "T", SettingValue::String("a\xFF" "b"));
  SettingsFile back;
  ASSERT_TRUE(back.Parse(f.Serialize(), nullptr));
  EXPECT_EQ(back.Find(kKey, "T")->bytes, "a\xEF\xBF\xBD" "b");
}

TEST(SettingsFileTest, RefusesWhatIsNotOursWithTheLine) {
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"[S]\nA = DWORD 1", "no line end"},
      {std::string("[S]\nA = DWORD 1\0\n", 17), "line 2: a control character"},
      {"[S]\nA = STRING \"\xC3\x28\"\n", "line 2: not UTF-8"},
      {"[S]\nA = STRING \"\xED\xA0\x80\"\n", "line 2: not UTF-8"},  // a surrogate
      {"[S]\nA = STRING \"\xC0\xAF\"\n", "line 2: not UTF-8"},      // an overlong slash
      {"A = STRING \"" + std::string(70000, 'x') + "\"\n", "line 1: longer than 64 KB"},
      {"[S\n", "line 1: expected ]"},
      {"just words\n", "line 1: expected a comment"},
      {" = DWORD 1\n", "line 1: expected a comment"},
      {"A =\n", "line 1: expected a type"},
      {"A = DWORD -1\n", "line 1: expected a number"},
      {"A = DWORD 4294967296\n", "line 1: expected a number"},
      {"A = DWORD 0x10\n", "line 1: expected a number"},
      {"A = BYTES 0a0\n", "line 1: expected pairs of hex digits"},
      {"A = BYTES 0g\n", "line 1: expected pairs of hex digits"},
      {"A = STRING \"cut short\n", "line 1: expected \"text\""},
      {"A = STRING \"x\" y\n", "line 1: expected \"text\""},
      {"A = STRING \"\\q\"\n", "line 1: expected \"text\""},
      {"A = STRING \"\\x41\"\n", "line 1: expected \"text\""},  // \x only for control characters
      {"A = STRING plain\n", "line 1: expected \"text\""},
      {std::string(SettingsFile::kMaxFile + 1, '\n'), "larger than 1 MB"},
  };
  for (const Case& c : cases) {
    SettingsFile f;
    std::string why;
    EXPECT_FALSE(f.Parse(c.text, &why)) << c.reason;
    EXPECT_NE(why.find(c.reason), std::string::npos) << "got: " << why;
    EXPECT_TRUE(f.Empty());
  }
}

TEST(SettingsFileTest, Utf8PrefixCutsBetweenCharacters) {
  EXPECT_EQ(Utf8Prefix("abc", 2), "ab");
  // The limit counts bytes: 2 would split the two-byte letter, so it is dropped whole.
  EXPECT_EQ(Utf8Prefix("a\xC3\xB6", 2), "a");
  EXPECT_EQ(Utf8Prefix("a\xC3\xB6", 3), "a\xC3\xB6");
  EXPECT_EQ(Utf8Prefix("\xF0\x9F\x90\xB6\xF0\x9F\x90\xB6", 7), "\xF0\x9F\x90\xB6");
}

}  // namespace
}  // namespace tovik
