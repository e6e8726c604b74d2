// DogApp input: the mouse to the panel shown, the tool bar, the scene and the camera; keys to
// the scene and, behind their gate, the developer keys.
#include "app/dog_app.h"
#include "dog/event_scheduler.h"
#include "dog/program_state.h"
#include "dog/scene.h"

namespace tovik {

// The key flags play no part: every receiver gets client pixels.
void DogApp::OnMouseMove(uint32_t, int x, int y) {
  if (GetProgramState().panel_mode != 0) {
    PanelMouseMove(x, y);
    return;
  }
  if (ToolBarMouseMove(x, y) || !scene_started_) return;
  Scene& scene = GetScene();
  scene.PointerMove(x, y);
  GetEventScheduler().OnMouseMove(x, y);
  scene.GetSceneCamera().UserActive();
}

void DogApp::OnMouseDown(uint32_t, int x, int y) {
  if (GetProgramState().panel_mode != 0) {
    PanelMouseDown(x, y);
    return;
  }
  if (ToolBarMouseDown(x, y)) {
    if (!IsToolBarShown() && scene_started_) GetScene().GetSceneCamera().SetAuto(0);
    return;
  }
  if (!scene_started_) return;
  Scene& scene = GetScene();
  scene.PointerPress(x, y);
  // After the scene, which knows whether the press took the bone.
  GetEventScheduler().OnMouseDown();
  scene.GetSceneCamera().UserActive();
}

// The tool bar hears every release (a press that began on a button ends there) but never
// keeps it from the scene.
void DogApp::OnMouseUp(uint32_t, int x, int y) {
  if (GetProgramState().panel_mode != 0) {
    PanelMouseUp(x, y);
    return;
  }
  ToolBarMouseUp(x, y);
  if (!scene_started_) return;
  Scene& scene = GetScene();
  scene.PointerRelease(x, y);
  scene.GetSceneCamera().UserActive();
}

// Every key also goes on to the system (the answer 1), which is how Alt and F10 reach the menu.
// F5 opens the developer keys when Alt and F10 are held, and closes them when they are not.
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

}  // namespace tovik
