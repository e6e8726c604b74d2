// DogApp: the birthday party, its backdrop and tune, the animation's area and its 83 ms timer.
#include "app/dog_app.h"
#include "dog/program_state.h"
#include "platform/error_log.h"
#include "platform/platform.h"
#include "platform/platform_event.h"
#include "sound/sound_server.h"
#include "ui/panel.h"

namespace tovik {
namespace {

constexpr int kBackdropPanel = 6;

}  // namespace

int DogApp::StartParty() {
  if (party_) return 1;  // one party at a time: a second start changes nothing
  ShowHelp(1);
  SetPartyBackdrop(1);
  const int result = StartPartyAnimation();
  if (result != 0) LeaveBackdropWithoutHelp();
  return result;
}

// The help page is what the user closes to end the sequence; where none could be shown, the
// backdrop goes, so the window is never left covered with nothing to close.
void DogApp::LeaveBackdropWithoutHelp() {
  if (GetProgramState().panel_mode == kBackdropPanel) ClosePanel();
}

int DogApp::SetPartyBackdrop(int on) {
  Panel& backdrop = GetPanel(kBackdropPanel);
  const char* tile = on ? "Bitmaps\\partytil.bmp" : "Bitmaps\\BackTile.bmp";
  if (!backdrop.IsSetUp())
    backdrop.SetupAt(0, 0, client_rect_.Width(), client_rect_.Height(), tile, true);
  else
    backdrop.SetBackground(tile, true);
  if (on) {
    SoundServer::Get().PlayWAV("Sounds\\dogparty.WAV", 4);
    ProgramState& s = GetProgramState();
    if (s.panel_mode == 0) SuspendTimer();
    s.panel_mode = kBackdropPanel;
    backdrop.Show(true);
  }
  InvalidateAll();
  return 0;
}

int DogApp::StartPartyAnimation() {
  if (party_) return 1;
  auto party = std::make_unique<PartyWindow>();
  if (party->Open("Bday.flc", client_rect_.Width(), client_rect_.Height()) != 0) {
    LogError("party: the animation Bday.flc cannot be played; the backdrop and the help stay");
    return 1;
  }
  party_ = std::move(party);
  // As the area opens: the tune starts again, the main timer waits, the palette takes the
  // animation's colours.
  SetPartyBackdrop(1);
  SuspendTimer();
  InvalidatePalette();
  if (window_) window_->SetTimer(PartyWindow::kTimerId, PartyWindow::kTickMs);
  InvalidateArea(party_->Area());
  RequestFrame();
  return 0;
}

int DogApp::OnTimer(int32_t id) {
  if (id == PartyWindow::kTimerId) {
    OnPartyTick();
    return 0;
  }
  return TimedApplication::OnTimer(id);
}

void DogApp::OnPartyTick() {
  if (!party_) {
    if (window_) window_->KillTimer(PartyWindow::kTimerId);
    return;
  }
  if (party_->Tick() != 0) {
    EndParty();
    return;
  }
  if (party_->TakeColoursChanged()) InvalidatePalette();
  if (party_->TakePictureChanged()) InvalidateArea(party_->Area());
  RequestFrame();
}

void DogApp::EndParty() {
  if (!party_) return;
  if (window_) window_->KillTimer(PartyWindow::kTimerId);
  InvalidateArea(party_->Area());
  party_.reset();
  GetProgramState().birthday_pending = 0;
  ResumeTimer();
  SetPartyBackdrop(0);
  InvalidatePalette();
  // The help page of the new age, over the plain backdrop; closing it ends the sequence.
  ShowHelp(1);
  LeaveBackdropWithoutHelp();
  RequestFrame();
}

bool DogApp::PreviewParty(const PlatformEvent& e) {
  if (!party_ || e.type != EventType::kKeyDown) return false;
  if (e.key == kKeyEscape) {
    EndParty();
    return true;
  }
  if (e.key == kKeyReturn) {
    party_->StepFrame();
    if (party_->TakeColoursChanged()) InvalidatePalette();
    if (party_->TakePictureChanged()) InvalidateArea(party_->Area());
    RequestFrame();
    return true;
  }
  return false;
}

}  // namespace tovik
