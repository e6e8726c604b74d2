// DogApp's receivers of the mouse before the scene: the panel shown and the training tool bar.
// Until they exist a shown panel swallows the pointer and no tool bar takes anything.
#include "app/dog_app.h"

namespace tovik {

void DogApp::PanelMouseMove(int, int) {}
void DogApp::PanelMouseDown(int, int) {}
void DogApp::PanelMouseUp(int, int) {}

int DogApp::ToolBarMouseMove(int, int) { return 0; }
int DogApp::ToolBarMouseDown(int, int) { return 0; }
void DogApp::ToolBarMouseUp(int, int) {}
bool DogApp::IsToolBarShown() const { return false; }

}  // namespace tovik
