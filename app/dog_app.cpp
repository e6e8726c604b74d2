// DogApp: start-up order, the world step, frame composition and the program-wide state.
#include "app/dog_app.h"

#include <algorithm>
#include <cstring>

#include "app/settings_store.h"
#include "math/random.h"
#include "creature/soft_animal.h"
#include "dog/activity_clock.h"
#include "dog/dog.h"
#include "dog/event_scheduler.h"
#include "dog/scene.h"
#include "dog/trainer.h"
#include "graphics/band_bitmap.h"
#include "platform/calendar_clock.h"
#include "platform/error_log.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "resources/builtin_resources.h"
#include "sound/sound_server.h"
#include "ui/panel.h"
#include "ui/tool_bar.h"
#include "ui/window_hooks.h"

namespace tovik {
namespace {

constexpr int kCursorShapes[7] = {138, 137, 139, 155, 157, 154, 158};

// The plain frame until the scene draws one: a calm sky, darker at the top.
constexpr int kSkyFirst = BandStart(BAND_SKY);
constexpr int kSkyCount = BandSize(BAND_SKY);

}  // namespace

DogApp& GetDogApp() {
  static DogApp app;
  return app;
}

// The scene is made first so that it outlives the program's application object, which takes its
// dog and toys out of it when it goes.
// The tool bar, the panels, the window hooks, the trainer, the sound events and the activity
// clock (which points at the first toy) are made first too, for the same reason.
DogApp::DogApp() {
  GetScene();
  GetActivityClock();
  GetTrainer();
  GetEventScheduler();
  GetToolBar();
  GetPanel(0);
  ui::SetInvalidateWholeWindow(nullptr);
  SetMessageBoxHandler(nullptr);
}
DogApp::~DogApp() {
  DetachInterface();
  DetachFromScene();
}

std::string DogApp::GetTitle() { return LoadResourceString(1).value_or("Super Mulbo"); }

int DogApp::GetIconName() { return kIconMain; }

int DogApp::GetCursorName() { return kCursorArrow; }

int DogApp::Start() {
  if (options_.seed)
    SeedRandom(*options_.seed);
  else
    SeedRandom(static_cast<uint32_t>(CalendarClock::Get().Now()));
  ProgramState& s = GetProgramState();
  s = ProgramState{};
  // The names, tags and dates are there from the first run on, with settings or without.
  SetDefaultBreedStrings();
  s.start_date = s.today = s.last_training_date = CalendarClock::Get().LocalNow();
  SetVolumePercent(100);
  SetSizeChoice(0);
  LoadSettings();
  s.growth_result = CheckGrowth();
  LoadTitleImage();
  ConnectScene();
  ConnectTrainer();
  ConnectEvents();
  LoadDog(s.breed, s.age_level);
  // The scene makes its camera here, so the dog loaded above is framed once it exists.
  Scene& scene = GetScene();
  scene.Start();
  scene_started_ = true;
  scene.GetSceneCamera().Start();
  scene.SetSize(std::max(client_rect_.Width(), 1), std::max(client_rect_.Height(), 1));
  if (dog_) {
    FrameCamera();
    scene.GetSceneCamera().HomeShot();
  }
  SoundServer::Get().CreateWindow(window_, instance_);
  StartToolBar();
  CreatePanels();
  StartMenuBar();
  TimedApplication::Start();
  if (instance_) instance_->HideSplash();
  saved_sound_switch_ = SoundServer::Get().IsEnabled();
  return 0;
}

void DogApp::StartToolBar() {
  ToolBar& bar = GetToolBar();
  ToolBar::Hooks hooks;
  hooks.load_age = [this](int32_t age) {
    LoadDog(GetProgramState().breed, static_cast<AgeLevel>(age));
    InvalidatePalette();
  };
  hooks.show_help = [this] { ShowHelp(0); };
  hooks.snapshot = [this] { TakeSnapshot(); };
  bar.SetHooks(std::move(hooks));
  bar.Initialize(client_rect_.Width(), client_rect_.Height(), "Bitmaps\\ButnTile.bmp",
                 Number(GetProgramState().age_level) - 1);
  ui::SetInvalidateWholeWindow([this] { InvalidateAll(); });
}

void DogApp::LoadTitleImage() {
  auto image = std::make_unique<BandBitmap>();
  if (image->Load("Bitmaps\\TovikSS.bmp") != 0 || image->ResizeToDib() != 0) {
    LogError("title image Bitmaps\\TovikSS.bmp not shown: it could not be loaded");
    return;
  }
  image->SetBandOffset(static_cast<uint8_t>(BandStart(BAND_INTERFACE)));
  image->Flush();
  title_image_ = std::move(image);
  title_time_ = kTitleSeconds;
}

// The window still exists here, so the saved placement is its last one.
int DogApp::OnDestroy() {
  SaveSettings();
  return 0;
}

int DogApp::OnSize(int width, int height) {
  TimedApplication::OnSize(width, height);
  if (scene_started_ && width > 0 && height > 0) GetScene().SetSize(width, height);
  if (GetToolBar().IsInitialized()) GetToolBar().Resize(width, height);
  for (int i = 1; i < kPanelCount; ++i) GetPanel(i).OnResize(width, height);
  // The tiled backdrop covers the whole client area; the party stays in its middle.
  if (GetPanel(6).IsSetUp() && width > 0 && height > 0) GetPanel(6).SetSize(width, height);
  if (party_) party_->Centre(width, height);
  // A menu closes when the window changes size; dialogs stay centred.
  menu_bar_.Close();
  menu_bar_.SetClientSize(width, height);
  for (OpenDialogEntry& d : dialogs_) d.dialog->CenterIn(width, height);
  return 0;
}

int DogApp::OnActivate() {
  SoundServer::Get().SetEnabled(saved_sound_switch_);
  return TimedApplication::OnActivate();
}

// The dog is quiet while the window is in the background, except for a pending birthday.
int DogApp::OnDeactivate() {
  menu_bar_.Close();
  if (!GetProgramState().birthday_pending) {
    SoundServer& sound = SoundServer::Get();
    saved_sound_switch_ = sound.IsEnabled();
    sound.SetEnabled(0);
    sound.StopAll();
  }
  return TimedApplication::OnDeactivate();
}

// The goodbye sound plays for two seconds before the window goes; when it cannot play there
// is nothing to wait for.
int DogApp::OnClose() {
  SoundServer& sound = SoundServer::Get();
  // A silenced server answers 0 without playing anything.
  if (sound.IsEnabled() && sound.PlayWAV("Sounds\\exitapp.wav", 4) == 0) Pause(kExitPauseMs);
  TimedApplication::OnClose();
  return 0;
}

// The tool bar's first picture gives the interface band its colours; before it exists (or
// without it) the title image does.
void DogApp::FillInterfaceColours(PaletteEntries& entries) const {
  const ToolBar& bar = GetToolBar();
  if (const int n = std::min(bar.ColorCount(), BandSize(BAND_INTERFACE)); n > 0) {
    for (int i = 0; i < n; ++i)
      entries[static_cast<size_t>(ToolBar::kBandOffset + i)] = bar.GetColor(i);
    return;
  }
  if (!title_image_) return;
  const int first = title_image_->GetBandOffset();
  const int n = std::min(title_image_->ColorCount(), BandSize(BAND_INTERFACE));
  for (int i = 0; i < n; ++i) entries[static_cast<size_t>(first + i)] = title_image_->GetColor(i);
}

int DogApp::FillPalette(PaletteEntries* entries) {
  if (scene_started_) {
    GetScene().FillPalette(*entries, 0);
  } else {
    FillInterfaceColours(*entries);
    for (int i = 0; i < kSkyCount; ++i)
      (*entries)[static_cast<size_t>(kSkyFirst + i)] =
          MakeColor(70 + 18 * i, 110 + 16 * i, 170 + 10 * i);
  }
  BuildSystemEntries(entries);
  ApplyPalette(*entries);
  palette_copy_ = *entries;
  return 0;
}

int DogApp::PrepareFrame() {
  if (palette_dirty_ && surface_) {
    PaletteEntries entries = surface_->ColorTable();
    if (scene_started_) GetScene().FillPalette(entries, 0);
    if (party_) party_->FillColours(entries);
    BuildSystemEntries(&entries);
    ApplyPalette(entries);
    palette_copy_ = entries;
    palette_dirty_ = 0;
    if (scene_started_) GetScene().GetSceneCamera().Refresh();
  }
  if (scene_started_) GetScene().PrepareFrame(previous_, repaint_);
  GetToolBar().PrepareFrame(previous_, repaint_);
  for (int i : ShownPanels()) GetPanel(i).PrepareFrame(previous_, repaint_);
  PrepareOverlays();
  return 0;
}

void DogApp::DrawPlainFrame(Surface* surface, const RectList& repaint) {
  const int h = std::max(surface->Height(), 1);
  for (int i = 0; i < repaint.Count(); ++i) {
    for (int band = 0; band < kSkyCount; ++band) {
      Rect rows{0, band * h / kSkyCount, surface->Width(), (band + 1) * h / kSkyCount};
      Rect r = Intersect(rows, repaint.Item(i));
      if (!IsEmpty(r)) surface->Fill(static_cast<uint8_t>(kSkyFirst + band), &r);
    }
  }
}

int DogApp::DrawFrame(Surface* surface, const RectList& repaint) {
  if (scene_started_)
    GetScene().Draw(*surface, repaint);
  else
    DrawPlainFrame(surface, repaint);
  RectList drawn = repaint;
  GetToolBar().Draw(*surface, drawn);
  for (int i : ShownPanels()) GetPanel(i).Draw(*surface, drawn);
  if (party_) party_->Draw(*surface, repaint);
  DrawOverlays(*surface, repaint);
  if (title_image_) {
    const int x = (surface->Width() - title_image_->Width()) / 2;
    const int y = (surface->Height() - title_image_->Height()) / 2;
    for (int i = 0; i < repaint.Count(); ++i) title_image_->CopyTo(*surface, x, y, &repaint.Item(i));
  }
  return 0;
}

int DogApp::Step(float step_seconds) {
  if (title_image_) {
    title_time_ -= step_seconds;
    if (title_time_ <= 0) {
      title_image_.reset();
      OnEraseBackground();
      if (scene_started_) GetScene().SetFullRedraw();
    }
  }
  const ProgramState& s = GetProgramState();
  // While a panel is shown the world, its camera and the sound events stand still.
  const bool frozen = s.panel_mode != 0 || !dialogs_.empty();
  if (scene_started_ && s.breed != Breed::kNone && !frozen) {
    FrameCamera();
    GetScene().GetSceneCamera().Advance(step_seconds);
  }
  // The sound events: the kennel, the birthday, training, the toys' contacts, the ambient sounds.
  if (scene_started_ && !title_image_ && !frozen) GetEventScheduler().Tick(step_seconds);
  const bool kennel_waits = s.new_dog && CanOfferKennel();
  if (scene_started_ && !frozen && !kennel_waits) {
    GetScene().Tick(step_seconds);
    GetToolBar().Step(step_seconds);
  }
  SoundServer::Get().Tick(step_seconds);
  SaveWhenDue(step_seconds);
  return 0;
}

DogApp::BreedStrings* DogApp::StringsOf(int index) {
  return index >= 0 && index < 3 ? &breeds_[static_cast<size_t>(index)] : nullptr;
}

namespace {

int CopyOut(const std::string& s, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const int n = std::min(static_cast<int>(s.size()), size - 1);
  std::memcpy(buffer, s.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

}  // namespace

void DogApp::SetDogName(const char* text, int i) {
  if (BreedStrings* b = StringsOf(i)) b->dog_name = text ? text : "";
}
// The dog of that breed shows its new tag at once.
void DogApp::SetDogTag(const char* text, int i) {
  BreedStrings* b = StringsOf(i);
  if (!b) return;
  b->dog_tag = text ? text : "";
  if (dog_ && Number(GetProgramState().breed) == i + 1 && !b->dog_tag.empty())
    dog_->SetTagText(b->dog_tag);
}
int DogApp::GetDogName(char* buffer, int size, int i) {
  BreedStrings* b = StringsOf(i);
  return b ? CopyOut(b->dog_name, buffer, size) : CopyOut("", buffer, size);
}
int DogApp::GetDogTag(char* buffer, int size, int i) {
  BreedStrings* b = StringsOf(i);
  return b ? CopyOut(b->dog_tag, buffer, size) : CopyOut("", buffer, size);
}
void DogApp::SetOwnerName(const char* text, int i) {
  if (BreedStrings* b = StringsOf(i)) b->owner_name = text ? text : "";
}
void DogApp::SetCertificateDogName(const char* text, int i) {
  if (BreedStrings* b = StringsOf(i)) b->certificate_dog_name = text ? text : "";
}
const char* DogApp::GetOwnerName(int i) {
  BreedStrings* b = StringsOf(i);
  return b && !b->owner_name.empty() ? b->owner_name.c_str() : nullptr;
}
const char* DogApp::GetCertificateDogName(int i) {
  BreedStrings* b = StringsOf(i);
  return b && !b->certificate_dog_name.empty() ? b->certificate_dog_name.c_str() : nullptr;
}

void DogApp::SetWindowTitle(const char* text) {
  if (window_ && text) window_->SetWindowTitle(text);
}

int DogApp::SetCursorShape(int index) {
  if (index < 0 || index > 6) return 1;
  if (index == shown_cursor_) return 0;
  if (!instance_ || !instance_->SetCursor(kCursorShapes[index])) return 1;
  shown_cursor_ = index;
  return 0;
}

void DogApp::MoveCursorTo(int x, int y) {
  // Where the desktop refuses, the pointer stays and the platform has said why.
  if (instance_) instance_->MoveCursorTo(x, y);
}

void DogApp::Pause(uint32_t milliseconds) {
  if (instance_) instance_->Sleep(milliseconds);
}

const char* DogApp::GetFontName() {
  if (font_name_.empty()) font_name_ = LoadResourceString(15).value_or("Arial").substr(0, 31);
  return font_name_.c_str();
}

}  // namespace tovik
