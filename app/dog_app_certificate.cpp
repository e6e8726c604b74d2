// DogApp's Dog Training Certificate: the panel by breed, the names asked for once, the seals.
#include <memory>

#include "app/dog_app.h"
#include "app/settings_file.h"
#include "platform/resources.h"
#include "resources/builtin_resources.h"
#include "ui/panel.h"

namespace tovik {
namespace {

// Fills and shows panel 5, one panel that serves three breeds by changing its picture and texts.
// ShowCertificate opens it for the current dog and lets the certificate state choose: 0 gets an
// apology, 1 asks for the names, other values write them. ShowSeal swaps the picture in the open
// panel without changing the current breed. Both clear the texts first, because
// AddCertificateNames only adds.
constexpr const char* kCertificates[] = {"Bitmaps\\Rovcerbk.bmp", "Bitmaps\\Boxcerbk.bmp",
                                         "Bitmaps\\Podcerbk.bmp"};
constexpr int32_t kNameHeight = 20;   // pixels
constexpr size_t kMaxNameBytes = 64;

// Breeds count from 1, so breed 2 reads entry 1; a number outside 1 to 3, such as 0, falls back to
// entry 0 instead of reading past the table.
const char* CertificateOf(int breed) { return kCertificates[(breed >= 1 && breed <= 3 ? breed : 1) - 1]; }

}  // namespace

void DogApp::BuildCertificate() {
  Panel& p = GetPanel(5);
  p.SetupAt(0, 0, 640, 480, kCertificates[0], false);
  auto add = [&p](const char* normal, const char* pressed, int32_t x, int32_t y, std::function<void()> action) {
    auto b = std::make_unique<PanelButton>();
    b->Setup(0, 0, 0, normal, nullptr, pressed, nullptr, std::move(action));
    p.AddItemAt(std::move(b), x, y);
  };
  add("Bitmaps\\Okbutton.bmp", "Bitmaps\\Okpresed.bmp", 283, 420, [this] { ClosePanel(); });
  add("Bitmaps\\Rovrsdef.bmp", "Bitmaps\\Rovrsprs.bmp", 64, 20, [this] { ShowSeal(1); });
  // The seals stand left to right as breeds 1, 3, 2, so a button's place does not tell its breed.
  add("Bitmaps\\Poodlsdf.bmp", "Bitmaps\\Poodlspr.bmp", 256, 20, [this] { ShowSeal(3); });
  add("Bitmaps\\Boxrsdef.bmp", "Bitmaps\\Boxrsprs.bmp", 448, 20, [this] { ShowSeal(2); });
}

// A dog that graduated at start-up has state 2 with no names entered: its lines stay empty.
void DogApp::AddCertificateNames(int i) {
  Panel& p = GetPanel(5);
  const char* owner = GetOwnerName(i);
  const char* dog = GetCertificateDogName(i);
  p.AddText(owner ? owner : "", 320, 310, kNameHeight);
  p.AddText(dog ? dog : "", 320, 370, kNameHeight);
}

namespace {

void ShowSorry(DogApp& app) {
  app.MessageBox(LoadResourceString(6).value_or("To receive your Dog Training Certificate, you need to complete all three Age Levels of your dog."),
                 LoadResourceString(5).value_or("Sorry!"), 0);
}

}  // namespace

int DogApp::ShowCertificate() {
  ProgramState& s = GetProgramState();
  // Only the step from no panel suspends the timer, which pairs with the one ResumeTimer in
  // ClosePanel.
  if (s.panel_mode == 0) SuspendTimer();
  if (s.panel_mode > 0 && s.panel_mode < kPanelCount) GetPanel(s.panel_mode).Show(false);
  s.panel_mode = 5;
  Panel& p = GetPanel(5);
  p.ClearTexts();
  p.SetBackground(CertificateOf(Number(s.breed)), false);
  InvalidatePalette();
  p.Show(true);
  InvalidateAll();
  const int i = Number(s.breed) - 1;
  switch (GetCertificateState(i)) {
    case 0: ShowSorry(*this); break;
    case 1: AskCertificateNames(); break;
    default: AddCertificateNames(i); break;
  }
  return 0;
}

// The names are entered once: the dialog ends only with OK and a Yes to the question.
void DogApp::AskCertificateNames() {
  auto dialog = std::make_unique<Dialog>();
  if (!dialog->Load(kDialogCertificateNames)) return;
  dialog->SetCancelAllowed(false);
  Dialog* names = dialog.get();
  const int i = Number(GetProgramState().breed) - 1;
  // Returns false for OK too, since the question has no answer yet at this point; Yes calls End
  // later, while the names dialog still lies under the message box and the raw pointer is valid.
  dialog->SetButtonCheck([this, names](int id) {
    if (id != Dialog::kOk) return false;
    MessageBox(LoadResourceString(9).value_or("Are you sure that these are the names you would like to enter into the Dog Training Certificate?"),
               LoadResourceString(7).value_or("Are you sure?"), 4, [names](int yes) {
                 if (yes) names->End(Dialog::kOk);
               });
    return false;
  });
  OpenDialog(std::move(dialog), [this, i](Dialog& d) {
    SetOwnerName(std::string(Utf8Prefix(d.GetControlText(1067), kMaxNameBytes)).c_str(), i);
    SetCertificateDogName(std::string(Utf8Prefix(d.GetControlText(1068), kMaxNameBytes)).c_str(), i);
    SetCertificateState(i, 2);  // the names are stored and cannot change
    // If panel 5 is no longer the current one, the names are only stored and show at its next
    // opening.
    if (GetProgramState().panel_mode == 5) AddCertificateNames(i);
    InvalidateAll();
  });
}

void DogApp::ShowSeal(int breed) {
  Panel& p = GetPanel(5);
  p.SetBackground(CertificateOf(breed), false);
  p.ClearTexts();
  // State 1 also lands here, so a seal does not ask for names; missing ones give empty lines.
  if (GetCertificateState(breed - 1) != 0)
    AddCertificateNames(breed - 1);
  else
    ShowSorry(*this);
  InvalidatePalette();
  InvalidateAll();
}

}  // namespace tovik
