// The program's modal dialogs: answers by key and by script, the timer held exactly once, and
// a confirmation that keeps its dialog open on No.
#include <gtest/gtest.h>

#include <string>

#include "dog/program_state.h"
#include "resources/builtin_resources.h"
#include "tests/app/headless_program.h"

namespace tovik {
namespace {

// Stepped once, so the window is active.
struct Program : testing::HeadlessProgram {
  Program() { loop.Pass(); }
  ~Program() { GetProgramState().Reset(); }
};

TEST(DialogHost, MessagesAnswerByKeyAndByScript) {
  struct Case {
    int kind;
    int key;         // 0: answered by the script instead
    int answer;      // the script's button
    bool queued;     // the answer comes before the dialog opens
    int expected;
  } cases[] = {
      {0, kKeyReturn, 0, false, 1}, {0, kKeyEscape, 0, false, 0}, {4, kKeyReturn, 0, false, 1},
      {4, 'N', 0, false, 0},        {4, kKeyEscape, 0, false, 0}, {4, 0, Dialog::kNo, false, 0},
      {4, 0, Dialog::kYes, true, 1}, {0, 0, Dialog::kOk, true, 1},
  };
  for (const Case& c : cases) {
    Program p;
    int got = -1;
    std::string error;
    if (c.queued) {
      ASSERT_TRUE(p.app.AnswerDialog(c.answer, &error));
    }
    p.app.MessageBox("Do you really want to change your dog?", "Are you sure?", c.kind,
                     [&](int answer) { got = answer; });
    if (!c.queued && c.key) p.Key(c.key);
    if (!c.queued && !c.key) {
      ASSERT_TRUE(p.app.AnswerDialog(c.answer, &error)) << error;
    }
    EXPECT_EQ(got, c.expected) << "kind " << c.kind << " key " << c.key << " answer " << c.answer;
    EXPECT_EQ(p.app.GetOpenDialog(), nullptr);
  }
}

TEST(DialogHost, TheTimerIsHeldWhileADialogIsOpenAndRestoredOnce) {
  Program p;
  const int before = p.app.IsTimerEnabled();
  p.app.MessageBox("One", "First", 0);
  p.app.MessageBox("Two", "Second", 0);
  EXPECT_EQ(p.app.IsTimerEnabled(), 0);
  std::string error;
  ASSERT_TRUE(p.app.AnswerDialog(Dialog::kOk, &error));
  EXPECT_EQ(p.app.GetOpenDialog()->GetCaption(), "First");
  ASSERT_TRUE(p.app.AnswerDialog(Dialog::kOk, &error));
  EXPECT_EQ(p.app.IsTimerEnabled(), before);
  EXPECT_FALSE(p.app.AnswerDialog(Dialog::kYes, &error) && p.app.GetOpenDialog());
}

// The certificate names dialog's way: OK asks first, and No leaves the names to be changed.
TEST(DialogHost, AConfirmationKeepsItsDialogOpenOnNo) {
  Program p;
  auto names = std::make_unique<Dialog>();
  ASSERT_TRUE(names->Load(kDialogCertificateNames));
  names->SetCancelAllowed(false);
  Dialog* raw = names.get();
  names->SetButtonCheck([&](int) {
    p.app.MessageBox("Are these the names?", "Are you sure?", 4, [raw](int yes) {
      if (yes) raw->End(Dialog::kOk);
    });
    return false;
  });
  int closed = 0;
  p.app.OpenDialog(std::move(names), [&](Dialog&) { ++closed; });
  std::string error;
  EXPECT_FALSE(p.app.AnswerDialog(Dialog::kCancel, &error)) << "it cannot be cancelled";
  ASSERT_TRUE(p.app.AnswerDialog(Dialog::kOk, &error)) << error;
  ASSERT_TRUE(p.app.AnswerDialog(Dialog::kNo, &error)) << error;
  EXPECT_EQ(closed, 0);
  ASSERT_EQ(p.app.GetOpenDialog()->Resource(), kDialogCertificateNames);
  ASSERT_TRUE(p.app.AnswerDialog(Dialog::kOk, &error));
  ASSERT_TRUE(p.app.AnswerDialog(Dialog::kYes, &error));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(p.app.GetOpenDialog(), nullptr);
}

// Dog ID: the name when one is given, the tag's first whole character; Cancel keeps both.
TEST(DialogHost, DogIdKeepsANameAndTheFirstCharacterOfTheTag) {
  struct Case {
    const char* name;
    const char* tag;
    int answer;
    const char* stored_name;
    const char* stored_tag;
  } cases[] = {{"Rexy", "Rex", Dialog::kOk, "Rexy", "R"},
               {"", "Жук", Dialog::kOk, "Rover", "Ж"},
               {"Max", "M", Dialog::kCancel, "Rover", "R"}};
  for (const Case& c : cases) {
    Program p;
    p.app.SetDogName("Rover", 0);
    p.app.SetDogTag("R", 0);
    p.app.ShowDogId();
    ASSERT_TRUE(p.app.IsDogIdOpen());
    for (const char* text : {c.name, c.tag}) {
      // Typing replaces the field's selected text; Tab goes on to the next field.
      if (*text) {
        PlatformEvent e;
        e.type = EventType::kTextInput;
        std::string(text).copy(e.text.data(), e.text.size() - 1);
        p.platform.Inject(e);
        p.loop.Pass();
      } else {
        p.Key(kKeyBack);
      }
      p.Key(kKeyTab);
    }
    std::string error;
    ASSERT_TRUE(p.app.AnswerDialog(c.answer, &error)) << error;
    char buffer[65];
    p.app.GetDogName(buffer, sizeof buffer, 0);
    EXPECT_STREQ(buffer, c.stored_name) << c.name;
    p.app.GetDogTag(buffer, sizeof buffer, 0);
    EXPECT_STREQ(buffer, c.stored_tag) << c.tag;
    EXPECT_FALSE(p.app.IsDogIdOpen());
  }
}

}  // namespace
}  // namespace tovik
