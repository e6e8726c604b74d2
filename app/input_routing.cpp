// DogApp input: the mouse to the scene and the camera, keys to the scene and the developer keys.
#include "app/dog_app.h"
#include "dog/program_state.h"
#include "dog/scene.h"

namespace tovik {

// Panels and the tool bar come before the scene once they exist; a shown panel takes all.
void DogApp::OnMouseMove(uint32_t, int x, int y) {
  if (GetProgramState().panel_mode != 0 || !scene_started_) return;
  Scene& scene = GetScene();
  scene.PointerMove(x, y);
  scene.GetSceneCamera().UserActive();
}

void DogApp::OnMouseDown(uint32_t, int x, int y) {
  if (GetProgramState().panel_mode != 0 || !scene_started_) return;
  Scene& scene = GetScene();
  scene.PointerPress(x, y);
  scene.GetSceneCamera().UserActive();
}

void DogApp::OnMouseUp(uint32_t, int x, int y) {
  if (GetProgramState().panel_mode != 0 || !scene_started_) return;
  Scene& scene = GetScene();
  scene.PointerRelease(x, y);
  scene.GetSceneCamera().UserActive();
}

// Every key also goes on to the system (the answer 1), which is how Alt and F10 reach the menu.
int DogApp::OnKeyDown(int key, int repeat, int) {
  if (scene_started_ && GetScene().KeyDown(key, repeat)) return 1;
  if (key == 'T' && window_ && window_->IsKeyDown(kKeyAlt)) return 1;
  if (key == kKeyF5) {
    developer_alt_ = window_ && window_->IsKeyDown(kKeyAlt);
    developer_f10_ = window_ && window_->IsKeyDown(kKeyF10);
    return 1;
  }
  if (DeveloperKeysOn()) DeveloperKey(key);
  return 1;
}

int DogApp::OnKeyUp(int key, int repeat, int) {
  return scene_started_ ? GetScene().KeyUp(key, repeat) : 0;
}

// Keys 1 to 9 load the nine breed and age combinations, and F6 goes on to the next scene kind
// (until the Scene panel chooses them); the training commands, certificate, birthday and
// photograph keys come with their parts of the program.
int DogApp::DeveloperKey(int key) {
  if (key >= '1' && key <= '9') {
    const int n = key - '1';
    LoadDog(static_cast<Breed>(n / 3 + 1), static_cast<AgeLevel>(n % 3 + 1));
    InvalidatePalette();
    return 1;
  }
  if (key == kKeyF1 + 5) {
    ProgramState& s = GetProgramState();
    s.background = static_cast<SceneKind>(Number(s.background) % 3 + 1);
    GetScene().SetScene(Number(s.background));
    InvalidatePalette();
    return 1;
  }
  return 0;
}

}  // namespace tovik
