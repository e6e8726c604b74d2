// DogApp's panels: the Kennel, Scene, Papers, Growth Chart, help pages and the backdrop, their
// opening and closing, and the choices they make.
#include <algorithm>
#include <memory>

#include "app/dog_app.h"
#include "dog/event_scheduler.h"
#include "dog/scene.h"
#include "platform/resources.h"
#include "sound/sound_server.h"
#include "ui/panel.h"
#include "ui/tool_bar.h"

namespace tovik {
namespace {

constexpr const char* kOk[] = {"Bitmaps\\Okbutton.bmp", "Bitmaps\\Okpresed.bmp"};
constexpr const char* kCancel[] = {"Bitmaps\\Cancelbt.bmp", "Bitmaps\\Cancelpr.bmp"};
constexpr const char* kRightArrow[] = {"Bitmaps\\Rite_def.bmp", "Bitmaps\\Riteprsd.bmp"};
constexpr const char* kLeftArrow[] = {"Bitmaps\\Left_def.bmp", "Bitmaps\\Leftprsd.bmp"};
constexpr const char* kHelpPages[] = {"Bitmaps\\puphlplo.bmp", "Bitmaps\\teenhplo.bmp",
                                      "Bitmaps\\adhelplo.bmp"};
constexpr const char* kBones[] = {"Bitmaps\\Bones_0.bmp", "Bitmaps\\Bones_1.bmp",
                                  "Bitmaps\\Bones_2.bmp", "Bitmaps\\Bones_3.bmp",
                                  "Bitmaps\\Bones_4.bmp", "Bitmaps\\Bones_5.bmp"};

// A two-picture button (normal, pressed) at (x, y) on the panel; no action when null.
PanelButton* AddButton(Panel& panel, const char* const (&pictures)[2], int32_t x, int32_t y,
                       std::function<void()> action) {
  auto b = std::make_unique<PanelButton>();
  b->Setup(0, 0, 0, pictures[0], nullptr, pictures[1], nullptr, std::move(action));
  return panel.AddItemAt(std::move(b), x, y);
}

PanelButton* AddPicture(Panel& panel, const char* picture, int32_t x, int32_t y) {
  auto b = std::make_unique<PanelButton>();
  b->Setup(0, 0, 0, picture, nullptr, nullptr, nullptr, nullptr);
  return panel.AddItemAt(std::move(b), x, y);
}

// Shows a panel of the mode's kind with the item of `item` pressed.
void PressItem(Panel& panel, size_t item) {
  if (item < panel.Items().size()) panel.Items()[item]->SetState(2);
}

}  // namespace

// The panels are the program's for the whole run; a new start fills them afresh, in the order
// Kennel, Scene, Papers, Growth Chart, Certificate, Backdrop, the help pages.
void DogApp::CreatePanels() {
  for (int i = 0; i < kPanelCount; ++i) GetPanel(i) = Panel();
  BuildKennel(GetProgramState().breed != Breed::kNone);
  BuildScene();
  BuildChartAndPapers();
  BuildCertificate();
  const int32_t w = client_rect_.Width(), h = client_rect_.Height();
  Panel& backdrop = GetPanel(6);
  backdrop.SetupAt(0, 0, w + 10, h + 10, "Bitmaps\\BackTile.bmp", true);
  backdrop.SetTileGrid(w / 64 + 6, h / 64 + 6, 64, 64);
  BuildHelpPages();
  SetHelpPage(GetProgramState().age_level);
  UpdateBones();
}

// Rover, Poodle, Boxer as one radio group; OK alone until the first dog is chosen.
void DogApp::BuildKennel(bool with_cancel) {
  Panel& kennel = GetPanel(2);
  kennel = Panel();
  kennel_with_cancel_ = with_cancel;
  kennel.SetupCentered(client_rect_.Width(), client_rect_.Height(), "Bitmaps\\Kenlbkgd.bmp", false);
  kennel.SetRadio(1);
  struct Choice {
    const char* pictures[2];
    int32_t x;
    int32_t choice;
    const char* bark;
  };
  static constexpr Choice kChoices[] = {
      {{"Bitmaps\\Roverbtn.bmp", "Bitmaps\\Roverprs.bmp"}, 29, 1, "Sounds\\Barknear.wav"},
      {{"Bitmaps\\Poodlebt.bmp", "Bitmaps\\Poodlepr.bmp"}, 185, 3, "Sounds\\Poodle.wav"},
      {{"Bitmaps\\Boxerbtn.bmp", "Bitmaps\\Boxerprs.bmp"}, 341, 2, "Sounds\\BoxrBark.wav"}};
  for (const Choice& c : kChoices)
    AddButton(kennel, c.pictures, c.x, 100, [this, &c] {
      SoundServer::Get().PlayWAV(c.bark, 4);
      kennel_choice_ = c.choice;
    });
  AddButton(kennel, kOk, with_cancel ? 118 : 213, 290, [this] { KennelOk(); });
  if (with_cancel) AddButton(kennel, kCancel, 309, 290, [this] { CancelPanel(); });
}

// Playfield, Beach, Ballroom as one radio group.
void DogApp::BuildScene() {
  Panel& scene = GetPanel(3);
  scene.SetupCentered(client_rect_.Width(), client_rect_.Height(), "Bitmaps\\Scenbkgd.bmp", false);
  scene.SetRadio(1);
  AddButton(scene, {"Bitmaps\\EnvPlayfiel.bmp", "Bitmaps\\Playpres.bmp"}, 29, 100, [this] { scene_choice_ = 1; });
  AddButton(scene, {"Bitmaps\\EnvBeach.bmp", "Bitmaps\\Beachprs.bmp"}, 341, 100, [this] { scene_choice_ = 2; });
  AddButton(scene, {"Bitmaps\\EnvBallroom.bmp", "Bitmaps\\Ballrprs.bmp"}, 185, 100, [this] { scene_choice_ = 3; });
  AddButton(scene, kOk, 118, 290, [this] { SceneOk(); });
  AddButton(scene, kCancel, 309, 290, [this] { CancelPanel(); });
}

void DogApp::BuildChartAndPapers() {
  const int32_t w = client_rect_.Width(), h = client_rect_.Height();
  Panel& papers = GetPanel(1);
  papers.SetupCentered(w, h, "Bitmaps\\Paprbkgd.bmp", false);
  AddButton(papers, kOk, 213, 290, [this] { ClosePanel(); });
  Panel& chart = GetPanel(4);
  chart.SetupCentered(w, h, "Bitmaps\\Growbkgd.bmp", false);
  AddButton(chart, kOk, 213, 290, [this] { ClosePanel(); });
}

// Page 7 by age level, 8 on growing up, 9 the last; the outer arrows are inactive.
void DogApp::BuildHelpPages() {
  const int32_t w = client_rect_.Width(), h = client_rect_.Height();
  Panel& first = GetPanel(7);
  first.SetupCentered(w, h, kHelpPages[0], false);
  AddButton(first, kOk, 214, 294, [this] { ClosePanel(); });
  AddPicture(first, "Bitmaps\\Leftgrey.bmp", 163, 294);
  AddButton(first, kRightArrow, 292, 294, [this] { HelpPage(8); });
  Panel& growth = GetPanel(8);
  growth.SetupCentered(w, h, "Bitmaps\\grhelplo.bmp", false);
  AddButton(growth, kOk, 214, 294, [this] { ClosePanel(); });
  AddButton(growth, kLeftArrow, 163, 294, [this] { HelpPage(7); });
  AddButton(growth, kRightArrow, 292, 294, [this] { HelpPage(9); });
  Panel& last = GetPanel(9);
  last.SetupCentered(w, h, "Bitmaps\\Mishlplo.bmp", false);
  AddButton(last, kOk, 214, 294, [this] { ClosePanel(); });
  AddButton(last, kLeftArrow, 163, 294, [this] { HelpPage(8); });
  AddPicture(last, "Bitmaps\\Ritegrey.bmp", 292, 294);
}

void DogApp::SetHelpPage(AgeLevel age) {
  const int i = std::clamp(Number(age), 1, 3) - 1;
  GetPanel(7).SetBackground(kHelpPages[i], false);
}

void DogApp::UpdateBones() {
  const int i = std::clamp(GetProgramState().day, 0, 5);
  Panel& chart = GetPanel(4);
  chart.SetOverlay(kBones[i], 185, 100);
  chart.MarkForLayout();
}

// --- opening and closing --------------------------------------------------------------------

// Opening a panel from none suspends the timer; closing it resumes it; going from one panel
// to another does neither.
int DogApp::ShowPapers() {
  ProgramState& s = GetProgramState();
  if (s.panel_mode == 0) SuspendTimer();
  s.panel_mode = 1;
  GetPanel(1).Show(true);
  InvalidateAll();
  return 0;
}

int DogApp::ShowKennel() {
  ProgramState& s = GetProgramState();
  // The first dog's choice is made without Cancel; the buttons are laid out here rather
  // than by the OK button's own action.
  if (kennel_with_cancel_ != (s.breed != Breed::kNone)) BuildKennel(s.breed != Breed::kNone);
  if (s.panel_mode == 0) SuspendTimer();
  GetPanel(6).Show(true);
  s.panel_mode = 2;
  Panel& kennel = GetPanel(2);
  kennel.Show(true);
  const Breed b = s.breed;
  PressItem(kennel, b == Breed::kBoxer ? 2 : b == Breed::kPoodle ? 1 : 0);
  SoundServer::Get().StopAll();
  InvalidateAll();
  return 0;
}

int DogApp::ShowScene() {
  ProgramState& s = GetProgramState();
  if (s.panel_mode == 0) SuspendTimer();
  GetPanel(6).Show(true);
  s.panel_mode = 3;
  Panel& scene = GetPanel(3);
  scene.Show(true);
  PressItem(scene, static_cast<size_t>(std::clamp(Number(s.background), 1, 3) - 1));
  SoundServer::Get().StopAll();
  InvalidateAll();
  return 0;
}

int DogApp::ShowGrowthChart() {
  ProgramState& s = GetProgramState();
  if (s.panel_mode == 0) SuspendTimer();
  s.panel_mode = 4;
  UpdateBones();
  GetPanel(4).Show(true);
  InvalidateAll();
  return 0;
}

int DogApp::ShowHelp(int with_backdrop) {
  ProgramState& s = GetProgramState();
  if (s.panel_mode == 0) SuspendTimer();
  // From the Kennel or the party's backdrop: that panel goes, the backdrop stays when asked.
  if (s.panel_mode > 0 && s.panel_mode < kPanelCount) GetPanel(s.panel_mode).Show(false);
  s.help_backdrop = with_backdrop != 0;
  GetPanel(6).Show(s.help_backdrop != 0);
  GetPanel(7).Show(true);
  s.panel_mode = 7;
  InvalidateAll();
  return 0;
}

void DogApp::HelpPage(int page) {
  SoundServer::Get().PlayWAV("Sounds\\Hlppgtrn.wav", 4);
  ProgramState& s = GetProgramState();
  if (s.panel_mode > 0 && s.panel_mode < kPanelCount) GetPanel(s.panel_mode).Show(false);
  s.panel_mode = page;
  GetPanel(page).Show(true);
  if (page == 7) SetHelpPage(s.age_level);
  InvalidateAll();
}

void DogApp::ClosePanel() {
  ProgramState& s = GetProgramState();
  if (s.panel_mode == 0) return;
  Panel& panel = GetPanel(s.panel_mode);
  panel.ClearTexts();
  panel.Show(false);
  GetPanel(6).Show(false);
  s.panel_mode = 0;
  InvalidateAll();
  ResumeTimer();
}

void DogApp::CancelPanel() {
  ClosePanel();
  kennel_choice_ = 0;
  scene_choice_ = 0;
}

// --- choices --------------------------------------------------------------------------------

void DogApp::KennelOk() {
  if (!dialogs_.empty()) return;
  const ProgramState& s = GetProgramState();
  if (s.breed == Breed::kNone) {
    MakeNewDog(kennel_choice_ ? static_cast<Breed>(kennel_choice_) : Breed::kRover, false);
    FinishKennel(true);
    return;
  }
  MessageBox(LoadResourceString(8).value_or("Do you really want to change your dog?"),
             LoadResourceString(7).value_or("Are you sure?"), 4, [this](int yes) {
               if (yes) MakeNewDog(kennel_choice_ ? static_cast<Breed>(kennel_choice_) : GetProgramState().breed, true);
               FinishKennel(yes != 0);
             });
}

// A puppy of the breed starts in the playfield; a changed dog starts its days afresh.
void DogApp::MakeNewDog(Breed breed, bool changing) {
  ProgramState& s = GetProgramState();
  s.background = SceneKind::kPlayfield;
  if (scene_started_) GetScene().SetScene(Number(s.background));
  if (changing) {
    ResetBreedStrings(Number(breed) - 1);
    StartNewDog(breed);
    s.last_training_date = s.start_date;
    s.training_day_done = 0;
    s.age_advanced = 0;
    UpdateBones();
  } else {
    LoadDog(breed, AgeLevel::kPuppy);
    GetToolBar().SetAge(0);
    GetEventScheduler().RequestWelcome();
    InvalidatePalette();
  }
}

// A new dog meets its owner with the puppy help over the backdrop; else back to the scene.
void DogApp::FinishKennel(bool new_dog) {
  ProgramState& s = GetProgramState();
  GetPanel(2).Show(false);
  kennel_choice_ = 0;
  if (new_dog) {
    ShowHelp(1);
  } else {
    GetPanel(6).Show(false);
    s.panel_mode = 0;
    ResumeTimer();
  }
  InvalidateAll();
}

void DogApp::SceneOk() {
  ProgramState& s = GetProgramState();
  if (scene_choice_) s.background = static_cast<SceneKind>(scene_choice_);
  if (scene_started_) GetScene().SetScene(Number(s.background));
  InvalidatePalette();
  scene_choice_ = 0;
  ClosePanel();
}

}  // namespace tovik
