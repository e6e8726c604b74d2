// DogApp: the program's own level of the application chain: start-up, step, frame, shut-down.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/timed_application.h"
#include "dog/program_state.h"
#include "ui/dialog.h"
#include "ui/menu_bar.h"
#include "ui/party_window.h"

namespace tovik {

class AutostartEntry;
class BandBitmap;
class Surface;
class Dog;
class SettingsFile;
class SettingsStore;
class SoftAnimal;
struct Vec3;

// How this run was started; set by the entry function before Start.
struct RunOptions {
  std::optional<uint32_t> seed;  // fixed random seed; else seeded from the clock
  bool headless = false;
  std::string config_folder;     // where the settings live; empty: none are read or saved
  int32_t width = 0;             // client size asked for, pixels; 0 for the default placement
  int32_t height = 0;
  std::string autostart_folder;  // the desktop's autostart folder; empty: none is written
  std::string executable;        // this program's file, which the autostart entry starts
};

// The menu commands of the desktop's choices: the Size and Volume sub-menus and the check
// item "Start with the desktop".
enum DesktopCommand : int {
  kCommandSizeAuto = 40101,
  kCommandSize1x = 40102,
  kCommandSize2x = 40103,
  kCommandSize3x = 40104,
  kCommandVolumeMute = 40111,
  kCommandVolume25 = 40112,
  kCommandVolume50 = 40113,
  kCommandVolume75 = 40114,
  kCommandVolume100 = 40115,
  kCommandStartWithDesktop = 40121,
};

class DogApp : public TimedApplication {
 public:
  // Seconds the title image stays up.
  static constexpr float kTitleSeconds = 0.8f;
  // How long closing waits for the goodbye sound, milliseconds.
  static constexpr uint32_t kExitPauseMs = 2000;

  DogApp();
  ~DogApp() override;

  void SetRunOptions(const RunOptions& options) { options_ = options; }
  const RunOptions& GetRunOptions() const { return options_; }

  std::string GetTitle() override;
  std::string GetWindowClassName() override { return "MulboIWindow"; }
  int GetIconName() override;
  int GetMenuName() override { return 153; }
  int GetCursorName() override;
  // With settings, the stored outer rectangle brought onto a display, else the whole screen;
  // a client size asked for (--size) is centred; without settings the middle half.
  Rect GetInitialWindowRect(const Rect& screen) override;
  int PlacesOuterFrame() override;
  int Start() override;
  int OnDestroy() override;
  // The mouse reaches the panel shown and nothing else; with no panel, the tool bar first, then
  // the scene, the sound events and the camera, which hears the user is there.
  void OnMouseDown(uint32_t keys, int x, int y) override;
  void OnMouseUp(uint32_t keys, int x, int y) override;
  void OnMouseMove(uint32_t keys, int x, int y) override;
  // Keys go to the scene first, then the developer keys (behind Alt + F10 held at F5).
  int OnKeyDown(int key, int repeat, int flags) override;
  int OnKeyUp(int key, int repeat, int flags) override;
  // The menu as a pop-up at screen point (x, y).
  int OnContextMenu(Platform* window, int x, int y) override;
  int OnSize(int width, int height) override;
  int OnActivate() override;
  int OnDeactivate() override;
  int OnClose() override;
  int OnMessage(Platform* window, uint32_t message, intptr_t first, intptr_t second) override {
    return 0;
  }
  bool PreviewEvent(const PlatformEvent& event) override;
  void DefaultKey(const PlatformEvent& event) override;
  int OnPaint() override;
  int FillPalette(PaletteEntries* entries) override;
  int PrepareFrame() override;
  int DrawFrame(Surface* surface, const RectList& repaint) override;
  uint32_t GetTimerInterval() override { return 41; }
  int Step(float step_seconds) override;

  // The operations the dog, scene, panels and settings fill in; the shell's part is here.
  virtual int LoadDog(Breed breed, AgeLevel age);
  virtual int CreateSceneToys(int scene_kind);
  virtual void InvalidatePalette() { palette_dirty_ = 1; }
  // Copies the frame and offers it to be saved under the proposed name (`name` replaces the
  // proposal when given); 0 when the save dialog opened.
  virtual int SavePhoto(const char* name);
  // Enable states and check marks of the menu, from the program's state.
  virtual int UpdateMenu();
  // Once at start-up, before the dog is loaded: a dog that grew is loaded at its new age.
  virtual int CheckGrowth();
  // The birthday party: the festive backdrop with its tune (on), or the plain backdrop again;
  // the animation in the middle of the window (0 started, 1 already running or unreadable);
  // and the whole sequence as the birthday starts it (the help page, the backdrop, the party).
  virtual int StartPartyAnimation();
  virtual int SetPartyBackdrop(int on);
  int StartParty();
  int OnTimer(int32_t id) override;
  const PartyWindow* GetPartyWindow() const { return party_.get(); }
  virtual void SetDogName(const char* text, int breed_index);
  virtual void SetDogTag(const char* text, int breed_index);
  virtual int GetDogName(char* buffer, int size, int breed_index);
  virtual int GetDogTag(char* buffer, int size, int breed_index);
  virtual void SetWindowTitle(const char* text);
  virtual void SetOwnerName(const char* text, int breed_index);
  virtual void SetCertificateDogName(const char* text, int breed_index);
  virtual const char* GetOwnerName(int breed_index);
  virtual const char* GetCertificateDogName(int breed_index);
  // 0 when the settings were read (or there were none yet); 1 when there are no settings to
  // use: nothing is loaded and the start-up defaults stay.
  virtual int LoadSettings();
  // Writes every stored value now. 0 saved; 1 when there are no settings or the file could not
  // be written (the reason is logged once).
  virtual int SaveSettings();
  // Whether the Kennel can be offered to a new dog's owner; until it can, a new dog plays.
  // A dog loaded after start-up (by a script or a developer key) is taken as chosen.
  virtual int CanOfferKennel() { return dog_chosen_ ? 0 : 1; }
  // Index 0-6 into the program's cursor shapes; 1 on a bad index or a cursor that cannot load.
  virtual int SetCursorShape(int index);
  virtual void MoveCursorTo(int x, int y);
  virtual int UpdateSoundPolicy() { return 0; }
  virtual int ShowPapers();
  virtual int ShowKennel();
  virtual int ShowScene();
  virtual int ShowHelp(int with_backdrop);
  virtual int ShowGrowthChart();
  virtual int ShowCertificate();
  // The first help page's picture for that age level.
  void SetHelpPage(AgeLevel age);
  // The growth chart's bones for the day counter (0-5, more shows five).
  void UpdateBones();
  // Pending choices of the Kennel (0 none, 1 Rover, 2 Boxer, 3 Poodle) and the Scene (0 none,
  // else the scene kind).
  int32_t KennelChoice() const { return kennel_choice_; }
  int32_t SceneChoice() const { return scene_choice_; }
  // Confirms the open save dialog with path; false (with *error) when none is open.
  bool ConfirmPhotoDialog(const std::string& path, std::string* error);
  // The sound events' passing car or jet (kind 0 playfield, 1 beach) and their record of the
  // day's praised tricks.
  virtual int AmbientPass(int kind);
  virtual int RecordPraisedTrick(int trick);
  // The Kennel's choice: breed 1-3 starts again as a puppy with no days counted, today as its
  // first day and no certificate, and greets the user. 1 for another breed number.
  int StartNewDog(Breed breed);
  // The tool bar's Snapshot and the developer key S: SavePhoto, never twice at once.
  int TakeSnapshot();
  virtual void Pause(uint32_t milliseconds);
  // Hands the dog's jaw and chest and the first toy to the camera, which keeps them in view.
  virtual void FrameCamera();
  virtual const char* GetFontName();
  // Certificate state of breed index 0-2: 0 none, 1 names being entered, 2 names stored.
  int GetCertificateState(int breed_index) const;
  void SetCertificateState(int breed_index, int state);
  // The master volume, percent 0-100 (0 mutes), over every sound and the music; stored.
  void SetVolumePercent(int percent);
  int GetVolumePercent() const { return volume_percent_; }
  // The size the frame is shown at: 0 from the display's density, else 1-3 times; stored.
  void SetSizeChoice(int factor);
  int GetSizeChoice() const { return size_choice_; }
  // The factor the window shows the frame at now (1 without a window).
  int GetShownScale() const { return window_ ? window_->GetScale() : 1; }
  // Whether the desktop starts the program at login (its autostart entry is there); setting
  // writes or removes the entry, false (the reason logged) when that fails.
  bool StartsWithDesktop() const;
  bool SetStartWithDesktop(bool on);
  // The desktop choices' menu commands: true when `command` was one of them.
  bool DesktopCommand(int command);
  // Whether the item of `command` carries its check mark; nullopt for other commands.
  std::optional<bool> DesktopItemChecked(int command) const;

  // Every stored value as a save would write it now (the file's other values kept).
  SettingsFile SettingsAsSaved() const;
  // The settings on disk; null while none are in use.
  SettingsStore* GetSettings() const { return settings_.get(); }
  // A save is due every this many seconds of running, and after every stored change.
  static constexpr float kSaveSeconds = 300.0f;

  // A menu command (the ids of menu 153, and 100 About and 61536 Close of the window menu).
  int OnCommand(int32_t id);
  // Whether the menu's items are available: a breed chosen, no panel and no dialog open.
  bool MenuAvailable() const;
  MenuBar& GetMenuBar() { return menu_bar_; }
  const MenuBar& GetMenuBar() const { return menu_bar_; }
  // The panel's close action: the panel of the mode goes and the timer runs again.
  void ClosePanel();
  // The Cancel buttons' action: the panel closes and the pending choices are forgotten.
  void CancelPanel();
  // The panels drawn for the panel mode, bottom first.
  std::vector<int> ShownPanels() const;

  // Modal dialogs: the world stands still and the timer is suspended while one is open;
  // input goes to the top one. on_close runs once it has ended.
  void OpenDialog(std::unique_ptr<Dialog> dialog, std::function<void(Dialog&)> on_close);
  // The message dialogs: kind 0 OK (resource 206), 4 Yes / No (207); answered(1) for OK and
  // Yes, answered(0) otherwise.
  void MessageBox(std::string text, std::string caption, int kind,
                  std::function<void(int)> answered = nullptr);
  Dialog* GetOpenDialog() const { return dialogs_.empty() ? nullptr : dialogs_.back().dialog.get(); }
  // A button id for the open dialog, or kept for the next one to open. False (with *error)
  // when the open dialog has no such answer.
  bool AnswerDialog(int button, std::string* error);
  // The Dog ID dialog (resource 157): the current breed's name and tag.
  void ShowDogId();
  bool IsDogIdOpen() const { return dog_id_open_; }

  bool HasTitleImage() const { return title_image_ != nullptr; }
  float GetTitleTime() const { return title_time_; }
  int GetShownCursor() const { return shown_cursor_; }
  // The dog (null while none is loaded) and the toys of the scene kind.
  Dog* GetDog() const { return dog_.get(); }
  const std::vector<std::unique_ptr<SoftAnimal>>& GetToys() const { return toys_; }
  // Whether the developer keys are on (F5 pressed while Alt and F10 were held).
  bool DeveloperKeysOn() const { return developer_alt_ && developer_f10_; }

 private:
  struct BreedStrings {
    std::string dog_name, dog_tag, owner_name, certificate_dog_name;
    int32_t certificate_state = 0;
  };
  BreedStrings* StringsOf(int index);
  void LoadTitleImage();
  void StartToolBar();
  void CreatePanels();
  void BuildKennel(bool with_cancel);
  void BuildScene();
  void BuildChartAndPapers();
  void BuildCertificate();
  void BuildHelpPages();
  void KennelOk();
  void MakeNewDog(Breed breed, bool changing);
  void FinishKennel(bool new_dog);
  void SceneOk();
  void HelpPage(int page);
  void ShowSeal(int breed);
  void AddCertificateNames(int breed_index);
  void AskCertificateNames();
  std::string ProposedPhotoFolder() const;
  void OpenSaveDialog(const std::string& path);
  // The desktop's save dialog where it offers one, with a window; ours otherwise.
  void OfferPhotoSave(const std::string& folder, const std::string& name);
  void SaveChosenPhoto(std::string path);
  // Paints and keeps the window's close, quit, size and focus events while the desktop asks.
  void KeepWindowAliveWhileAsking(std::vector<PlatformEvent>* held);
  // False keeps the save dialog open (the folder cannot be written, or a question is asked).
  bool TrySavePhoto(Dialog& dialog, bool overwrite_confirmed);
  bool WritePhoto(const std::string& path);
  void ResetBreedStrings(int breed_index);
  void StartMenuBar();
  void DetachInterface();
  void PaintMenuStrip();
  void PrepareOverlays();
  void DrawOverlays(Surface& surface, const RectList& repaint);
  // After input to the menu or a dialog: the next pass paints what changed.
  void RequestFrame();
  void AfterDialogInput();
  bool PreviewDialog(const PlatformEvent& e);
  bool PreviewMenu(const PlatformEvent& e);
  // The party area hears Escape (the party ends) and Enter (the next frame at once).
  bool PreviewParty(const PlatformEvent& e);
  void OnPartyTick();
  void EndParty();
  void LeaveBackdropWithoutHelp();
  void UpdateTextInput();
  void DrawPlainFrame(Surface* surface, const RectList& repaint);
  // Gives the scene what it asks of the program (toys, cursor, interface colours).
  void ConnectScene();
  void FillInterfaceColours(PaletteEntries& entries) const;
  void RemoveToys();
  void RemoveDog();
  // A dog of the model and behavior files (data names), ready for the scene; null with the
  // reason in *why when either cannot be read.
  static std::unique_ptr<Dog> ReadDog(const char* model, const std::string& behavior,
                                      std::string* why);
  // Names, tags and hooks the new dog, and adds it to the scene in the old one's place.
  void PutDogInScene(std::unique_ptr<Dog> dog, Breed breed);
  // Takes the dog and toys out of the scene and forgets the scene's calls into this object.
  void DetachFromScene();
  int DeveloperKey(int key);
  AutostartEntry Autostart() const;
  int DeveloperLoadKey(int key);
  int DeveloperCertificateKey(int key);
  void DeveloperPhotoKey();
  // Posts a stimulus referring to the camera's position; nothing without a camera.
  void PostAtViewer(const char* stimulus);
  // Where "TrainGotoBall" points: in the ballroom a balloon chosen at random, else the first
  // toy; null without toys.
  const Vec3* BallTarget();
  // Gives the trainer where its commands point and whom praise is reported to, and the sound
  // events what they ask of the program.
  void ConnectTrainer();
  void ConnectEvents();
  // Loading a dog always ends with a new day's training (level: the counted days).
  int LoadDogFiles(Breed breed, AgeLevel age);
  // Breed and age level change, and the new dog takes the old one's place, only when its
  // files read whole (breed kNone: no new dog, the old one stays). 0 or 1.
  int SwapInDog(Breed breed, AgeLevel age);
  // What the mouse reaches before the scene (input_receivers.cpp): the panel shown takes every
  // pointer event; the tool bar answers 1 for an event over it, and is told of every release.
  void PanelMouseMove(int x, int y);
  void PanelMouseDown(int x, int y);
  void PanelMouseUp(int x, int y);
  int ToolBarMouseMove(int x, int y);
  int ToolBarMouseDown(int x, int y);
  void ToolBarMouseUp(int x, int y);
  bool IsToolBarShown() const;
  // Settings: the folder's file opened once; each group of values read and written.
  int OpenSettings();
  Rect ClientPlacement(const Rect& screen);
  void SetDefaultBreedStrings();
  void LoadSwitches(const SettingsFile& f);
  void LoadBreedNames(const SettingsFile& f);
  void LoadDates(const SettingsFile& f);
  void LoadChoices(const SettingsFile& f);
  void LoadCertificates(const SettingsFile& f);
  void WriteSwitches(SettingsFile& f) const;
  void WriteBreedNames(SettingsFile& f) const;
  void WriteDates(SettingsFile& f) const;
  void WriteChoices(SettingsFile& f) const;
  void WriteCertificates(SettingsFile& f) const;
  // What the user chose that is stored, as one text: a save is due when it changes.
  std::string StoredChoices() const;
  void SaveWhenDue(float step_seconds);

  RunOptions options_;
  std::unique_ptr<BandBitmap> title_image_;
  float title_time_ = kTitleSeconds;
  std::array<BreedStrings, 3> breeds_;
  PaletteEntries palette_copy_{};
  int32_t palette_dirty_ = 1;
  int32_t saved_sound_switch_ = 1;
  std::string font_name_;
  int shown_cursor_ = -1;
  std::unique_ptr<Dog> dog_;
  std::vector<std::unique_ptr<SoftAnimal>> toys_;
  bool scene_started_ = false;
  bool developer_alt_ = false;
  bool developer_f10_ = false;
  MenuBar menu_bar_;
  std::unique_ptr<Surface> strip_;
  struct OpenDialogEntry {
    std::unique_ptr<Dialog> dialog;
    std::function<void(Dialog&)> on_close;
  };
  std::vector<OpenDialogEntry> dialogs_;
  std::vector<int> queued_answers_;
  Rect overlay_area_{};
  bool dog_id_open_ = false;
  bool text_input_on_ = false;
  std::unique_ptr<PartyWindow> party_;
  bool snapshot_busy_ = false;
  std::unique_ptr<Surface> photo_;  // the frame being offered to the save dialog
  int32_t kennel_choice_ = 0;
  bool kennel_with_cancel_ = false;
  bool dog_chosen_ = false;  // a dog was loaded after start-up
  int32_t scene_choice_ = 0;
  int32_t photo_count_ = 0;      // developer photographs saved this run
  std::string photo_tag_;        // their three random letters, chosen at the first
  std::unique_ptr<SettingsStore> settings_;
  uint32_t sound_value_ = 1;        // stored and written back; changes nothing else
  uint32_t playfulness_value_ = 0;  // the same
  int volume_percent_ = 100;
  int size_choice_ = 0;
  float since_save_ = 0;            // seconds of running since the last save
  std::string saved_choices_;
  std::string last_save_error_;
};

// The stored outer window rectangle corrected onto the display it overlaps most (the first
// when it overlaps none): at least the least outer size (640 x 480 or more: the least client
// area with the frame and menu bar strip around it), cut to the display's size when larger,
// and moved wholly onto the display. A display smaller than the least size gets a window of
// the least size at its left and top edges.
Rect CorrectWindowPlacement(const Rect& stored, const std::vector<Rect>& displays,
                            int32_t least_width = 640, int32_t least_height = 480);

// The program's one application object.
DogApp& GetDogApp();

}  // namespace tovik
