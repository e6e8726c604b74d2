// DogApp's photographs: the frame copied as it is shown, the proposed name in the folder used
// last, our save dialog, the picture written whole or not at all.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/dog_app.h"
#include "app/photo_names.h"
#include "app/settings_store.h"
#include "app/settings_values.h"
#include "graphics/bmp_writer.h"
#include "graphics/surface.h"
#include "platform/error_log.h"
#include "platform/resources.h"
#include "resources/builtin_resources.h"

namespace tovik {
namespace {

constexpr int kPathField = 1152;
constexpr int kFolderList = 1073;  // the text the state dump shows
constexpr size_t kMaxListBytes = 300;
constexpr size_t kMaxPathBytes = 4095;
// Indexed by breed number minus one, like the index i in SavePhoto and WritePhoto, so each breed
// continues its own series of photograph names.
constexpr const char* kTitleValues[] = {"PhotoTitle1", "PhotoTitle2", "PhotoTitle3"};

// Why a picture cannot be written into the folder, or "" when it can.
std::string FolderProblem(const std::string& folder) {
  // A bare file name has no folder part and is checked against the current directory.
  const std::string f = folder.empty() ? "." : folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(f, ec)) return "There is no folder " + f + ".";
  // Creating a file needs both write and search permission on the folder. The message reads errno,
  // so no other call may come between.
  if (::access(f.c_str(), W_OK | X_OK) != 0)
    return "The folder " + f + " cannot be written: " + std::strerror(errno) + ".";
  return "";
}

}  // namespace

// SavePhoto appends the file name directly to this result, so the folder has to end with its
// separator.
std::string DogApp::ProposedPhotoFolder() const {
  if (settings_ && settings_->IsOpen())
    if (auto stored = ReadSettingText(settings_->File(), "PhotoPath", kMaxPhotoPathText); stored && !stored->empty())
      return *stored;
  return PicturesFolder();
}

int DogApp::SavePhoto(const char* name) {
  // Only one dialog at a time: photo_ belongs to the open save dialog, and a second photograph
  // would replace it.
  if (!surface_ || !surface_->HasPixels() || GetOpenDialog()) return 1;
  // The photograph is what the window shows now, tool bar and panels included.
  auto photo = std::make_unique<Surface>();
  // The copy takes the surface's own width and height, so the memcpy of ImageSize() bytes below
  // relies on both having the same layout.
  if (photo->CreatePixels(surface_->Width(), surface_->Height()) != 0) return 1;
  photo->SetColors(surface_->ColorTable().data(), 0, 256);
  std::memcpy(photo->Bits(), surface_->Bits(), static_cast<size_t>(surface_->ImageSize()));
  photo_ = std::move(photo);
  // Breeds 1 to 3 give 0 to 2; breed 0 gives -1, which the range check below keeps away from
  // kTitleValues.
  const int i = Number(GetProgramState().breed) - 1;
  std::string proposal;
  if (name) {
    proposal = name;
  } else {
    char dog[128] = "";
    GetDogName(dog, sizeof dog, i);
    proposal = FirstPhotoName(dog);
    // A stored title outranks the name made from the dog's name.
    if (settings_ && settings_->IsOpen() && i >= 0 && i < 3)
      if (auto last = ReadSettingText(settings_->File(), kTitleValues[i])) proposal = NextPhotoName(*last);
  }
  OpenSaveDialog(ProposedPhotoFolder() + proposal);
  return 0;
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
  // OK closes the dialog only when TrySavePhoto returns true; other buttons always pass. The raw
  // pointer is taken before ownership moves to OpenDialog.
  dialog->SetButtonCheck([this, d](int id) { return id != Dialog::kOk || TrySavePhoto(*d, false); });
  // The copied frame is dropped when the dialog ends, whether or not it was written.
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
    // The answer comes later, so false is returned now and the dialog stays open. Yes runs all the
    // checks again with the question skipped, then ends the dialog itself, since the button press
    // has already been refused.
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
    // A bare name is remembered as the absolute current directory, so a later run started
    // elsewhere still proposes the same place.
    if (folder.empty()) {
      char cwd[4096];
      if (::getcwd(cwd, sizeof cwd)) folder = std::string(cwd) + "/";
    }
    // A folder that is too long is not stored at all, because a shortened path would name another
    // folder; a file name can be cut.
    if (folder.size() <= kMaxPhotoPathText) WriteSettingText(f, "PhotoPath", folder);
    if (i >= 0 && i < 3) WriteSettingText(f, kTitleValues[i], Utf8Prefix(FileNameOf(path), kMaxSettingText));
    // SettingsAsSaved starts from a copy of this same file object, so the values just written are
    // kept in the save.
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
  // The path goes in before the answer because TrySavePhoto reads it back from this field.
  d->SetControlText(kPathField, path);
  return AnswerDialog(Dialog::kOk, error);
}

}  // namespace tovik
