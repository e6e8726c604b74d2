// DogApp: the program's own level of the application chain: start-up, step, frame, shut-down.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/timed_application.h"
#include "dog/program_state.h"

namespace tovik {

class BandBitmap;
class Dog;
class SoftAnimal;


// How this run was started; set by the entry function before Start.
struct RunOptions {
  std::optional<uint32_t> seed;  // fixed random seed; else seeded from the clock
  bool headless = false;
  std::string config_folder;     // where settings live; empty: the user's folder, or none headless
  int32_t width = 0;             // client size asked for, pixels; 0 for the default placement
  int32_t height = 0;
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
  Rect GetInitialWindowRect(const Rect& screen) override;
  int Start() override;
  int OnDestroy() override;
  // Mouse input goes to the scene, then the camera hears the user is there.
  void OnMouseDown(uint32_t keys, int x, int y) override;
  void OnMouseUp(uint32_t keys, int x, int y) override;
  void OnMouseMove(uint32_t keys, int x, int y) override;
  // Keys go to the scene first, then the developer keys (behind Alt + F10 held at F5).
  int OnKeyDown(int key, int repeat, int flags) override;
  int OnKeyUp(int key, int repeat, int flags) override;
  int OnContextMenu(Platform* window, int x, int y) override { return 0; }
  int OnSize(int width, int height) override;
  int OnActivate() override;
  int OnDeactivate() override;
  int OnClose() override;
  int OnMessage(Platform* window, uint32_t message, intptr_t first, intptr_t second) override {
    return 0;
  }
  int FillPalette(PaletteEntries* entries) override;
  int PrepareFrame() override;
  int DrawFrame(Surface* surface, const RectList& repaint) override;
  uint32_t GetTimerInterval() override { return 41; }
  int Step(float step_seconds) override;

  // The operations the dog, scene, panels and settings fill in; the shell's part is here.
  virtual int LoadDog(Breed breed, AgeLevel age);
  virtual int CreateSceneToys(int scene_kind);
  virtual void InvalidatePalette() { palette_dirty_ = 1; }
  virtual int SavePhoto(const char* path) { return 1; }
  virtual int UpdateMenu() { return 0; }
  virtual int CheckGrowth() { return 0; }
  virtual int StartPartyAnimation() { return 1; }
  virtual int SetPartyBackdrop(int on) { return 0; }
  virtual void SetDogName(const char* text, int breed_index);
  virtual void SetDogTag(const char* text, int breed_index);
  virtual int GetDogName(char* buffer, int size, int breed_index);
  virtual int GetDogTag(char* buffer, int size, int breed_index);
  virtual void SetWindowTitle(const char* text);
  virtual void SetOwnerName(const char* text, int breed_index);
  virtual void SetCertificateDogName(const char* text, int breed_index);
  virtual const char* GetOwnerName(int breed_index);
  virtual const char* GetCertificateDogName(int breed_index);
  virtual int LoadSettings() { return 1; }
  virtual int SaveSettings() { return 1; }
  // Index 0-6 into the program's cursor shapes; 1 on a bad index or a cursor that cannot load.
  virtual int SetCursorShape(int index);
  virtual void MoveCursorTo(int x, int y);
  virtual int UpdateSoundPolicy() { return 0; }
  virtual int ShowPapers() { return 0; }
  virtual int ShowKennel() { return 0; }
  virtual int ShowScene() { return 0; }
  virtual int ShowHelp(int with_backdrop) { return 0; }
  virtual int ShowGrowthChart() { return 0; }
  virtual int ShowCertificate() { return 0; }
  virtual void Pause(uint32_t milliseconds);
  // Hands the dog's jaw and chest and the first toy to the camera, which keeps them in view.
  virtual void FrameCamera();
  virtual const char* GetFontName();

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
  };
  BreedStrings* StringsOf(int index);
  void LoadTitleImage();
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
  // The dog touching its toys: "BallMove", and balloons popping on the fifth to seventh touch.
  int ToyContacts();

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
  std::vector<int32_t> balloon_status_;
  bool scene_started_ = false;
  bool developer_alt_ = false;
  bool developer_f10_ = false;
};

// The program's one application object.
DogApp& GetDogApp();

}  // namespace tovik
