// DogApp's photographs: the frame copied as it is shown, the proposed name in the folder used
// last, our save dialog, the picture written whole or not at all.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "app/dog_app.h"
#include "app/photo_names.h"
#include "app/settings_store.h"
#include "app/settings_values.h"
#include "graphics/bmp_writer.h"
#include "graphics/surface.h"
#include "platform/error_log.h"
#include "platform/platform.h"
#include "platform/portal/portal_file_chooser.h"
#include "platform/resources.h"
#include "resources/builtin_resources.h"

namespace tovik {
namespace {

constexpr int kPathField = 1152;
constexpr int kFolderList = 1073;  // the text the state dump shows
constexpr size_t kMaxListBytes = 300;
constexpr size_t kMaxPathBytes = 4095;
constexpr const char* kTitleValues[] = {"PhotoTitle1", "PhotoTitle2", "PhotoTitle3"};
constexpr uint32_t kPortalWaitMs = 120000;  // longest the desktop's dialog may stay open

bool EndsInBmp(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".bmp";
}

// Why a picture cannot be written into the folder, or "" when it can.
std::string FolderProblem(const std::string& folder) {
  const std::string f = folder.empty() ? "." : folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(f, ec)) return "There is no folder " + f + ".";
  if (::access(f.c_str(), W_OK | X_OK) != 0)
    return "The folder " + f + " cannot be written: " + std::strerror(errno) + ".";
  return "";
}

}  // namespace

std::string DogApp::ProposedPhotoFolder() const {
  if (settings_ && settings_->IsOpen())
    if (auto stored = ReadSettingText(settings_->File(), "PhotoPath", kMaxPhotoPathText); stored && !stored->empty())
      return *stored;
  return PicturesFolder();
}

int DogApp::SavePhoto(const char* name) {
  if (!surface_ || !surface_->HasPixels() || GetOpenDialog()) return 1;
  // The photograph is what the window shows now, tool bar and panels included.
  auto photo = std::make_unique<Surface>();
  if (photo->CreatePixels(surface_->Width(), surface_->Height()) != 0) return 1;
  photo->SetColors(surface_->ColorTable().data(), 0, 256);
  std::memcpy(photo->Bits(), surface_->Bits(), static_cast<size_t>(surface_->ImageSize()));
  photo_ = std::move(photo);
  const int i = Number(GetProgramState().breed) - 1;
  std::string proposal;
  if (name) {
    proposal = name;
  } else {
    char dog[128] = "";
    GetDogName(dog, sizeof dog, i);
    proposal = FirstPhotoName(dog);
    if (settings_ && settings_->IsOpen() && i >= 0 && i < 3)
      if (auto last = ReadSettingText(settings_->File(), kTitleValues[i])) proposal = NextPhotoName(*last);
  }
  OfferPhotoSave(ProposedPhotoFolder(), proposal);
  return 0;
}

void DogApp::OfferPhotoSave(const std::string& folder, const std::string& name) {
  Platform* window = GetWindow();
  if (options_.headless || !window || !window->HasMainWindow()) return OpenSaveDialog(folder + name);
  std::vector<PlatformEvent> held;
  const PortalSaveRequest request{LoadResourceString(14).value_or("Save"), folder, name, kPortalWaitMs,
                                  [this, &held] { KeepWindowAliveWhileAsking(&held); }};
  const PortalSaveResult answer = AskPortalToSave(request);
  for (const PlatformEvent& e : held) window->PostEvent(e);
  switch (answer.kind) {
    case PortalSaveResult::Kind::kChosen:
      return SaveChosenPhoto(answer.path);
    case PortalSaveResult::Kind::kCancelled:
      photo_.reset();
      return;
    case PortalSaveResult::Kind::kUnavailable:
      LogError("the desktop's save dialog is not available (%s); ours is shown", answer.reason.c_str());
      return OpenSaveDialog(folder + name);
  }
}

void DogApp::KeepWindowAliveWhileAsking(std::vector<PlatformEvent>* held) {
  PlatformEvent e;
  constexpr size_t kMaxHeld = 64;
  while (GetWindow()->PollEvent(&e)) {
    const EventType t = e.type;
    if (t == EventType::kPaint) InvalidateWindow(nullptr);
    const bool keep = t == EventType::kClose || t == EventType::kQuit || t == EventType::kResize ||
                      t == EventType::kActivate || t == EventType::kDeactivate;
    if (keep && held->size() < kMaxHeld) held->push_back(e);
  }
  if (HasUpdateRegion()) OnPaint();
}

// The desktop's dialog asked about replacing the file it was given; a ".bmp" we add is asked
// about here.
void DogApp::SaveChosenPhoto(std::string path) {
  const bool added = !EndsInBmp(path);
  if (added) path += ".bmp";
  const std::string caption = LoadResourceString(14).value_or("Save");
  std::error_code ec;
  if (std::string problem = FolderProblem(FolderOf(path)); !problem.empty()) {
    MessageBox(problem, caption, 0);
  } else if (added && std::filesystem::exists(path, ec)) {
    MessageBox(FileNameOf(path) + " already exists.\nDo you want to replace it?", caption, 4, [this, path](int yes) {
      if (yes) WritePhoto(path);
      photo_.reset();
    });
    return;
  } else {
    WritePhoto(path);
  }
  photo_.reset();
}

void DogApp::OpenSaveDialog(const std::string& path) {
  auto dialog = std::make_unique<Dialog>();
  if (!dialog->Load(kDialogSavePhoto)) {
    photo_.reset();
    return;
  }
  dialog->SetCaption(LoadResourceString(14).value_or("Save"));
  dialog->SetFieldLimit(kPathField, kMaxPathBytes);
  dialog->SetControlText(kPathField, path);
  const std::string names = BitmapNamesIn(FolderOf(path), kMaxListBytes);
  dialog->SetControlText(kFolderList, names.empty() ? "No pictures in this folder yet." : "In this folder: " + names);
  Dialog* d = dialog.get();
  dialog->SetButtonCheck([this, d](int id) { return id != Dialog::kOk || TrySavePhoto(*d, false); });
  OpenDialog(std::move(dialog), [this](Dialog&) { photo_.reset(); });
}

// A folder that cannot be written is said so; a file there already is asked about first.
bool DogApp::TrySavePhoto(Dialog& dialog, bool overwrite_confirmed) {
  const std::string path = dialog.GetControlText(kPathField);
  const std::string file = FileNameOf(path);
  if (file.empty()) {
    MessageBox("Please give the photograph a file name.", dialog.GetCaption(), 0);
    return false;
  }
  if (std::string problem = FolderProblem(FolderOf(path)); !problem.empty()) {
    MessageBox(problem, dialog.GetCaption(), 0);
    return false;
  }
  std::error_code ec;
  if (!overwrite_confirmed && std::filesystem::exists(path, ec)) {
    Dialog* d = &dialog;
    MessageBox(file + " already exists.\nDo you want to replace it?", dialog.GetCaption(), 4, [this, d](int yes) {
      if (yes && TrySavePhoto(*d, true)) d->End(Dialog::kOk);
    });
    return false;
  }
  return WritePhoto(path);
}

// The place is remembered only for a picture written whole.
bool DogApp::WritePhoto(const std::string& path) {
  std::string why;
  if (!photo_ || WriteBmp(*photo_, path, &why) != 0) {
    MessageBox("The photograph could not be saved as " + path + ": " + why + ".", "Save Photograph", 0);
    return false;
  }
  const int i = Number(GetProgramState().breed) - 1;
  if (settings_ && settings_->IsOpen()) {
    SettingsFile& f = settings_->File();
    std::string folder = FolderOf(path);
    if (folder.empty()) {
      char cwd[4096];
      if (::getcwd(cwd, sizeof cwd)) folder = std::string(cwd) + "/";
    }
    if (folder.size() <= kMaxPhotoPathText) WriteSettingText(f, "PhotoPath", folder);
    if (i >= 0 && i < 3) WriteSettingText(f, kTitleValues[i], Utf8Prefix(FileNameOf(path), kMaxSettingText));
    SaveSettings();
  }
  LogError("photograph saved as %s", path.c_str());
  return true;
}

bool DogApp::ConfirmPhotoDialog(const std::string& path, std::string* error) {
  Dialog* d = GetOpenDialog();
  if (!d || d->Resource() != kDialogSavePhoto) {
    *error = "no save dialog is open";
    return false;
  }
  d->SetControlText(kPathField, path);
  return AnswerDialog(Dialog::kOk, error);
}

}  // namespace tovik
