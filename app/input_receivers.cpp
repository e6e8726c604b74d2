// DogApp's receivers of the mouse before the scene: the panel shown and the training tool bar.
#include "app/dog_app.h"
#include "ui/panel.h"
#include "ui/tool_bar.h"

namespace tovik {

void DogApp::PanelMouseMove(int x, int y) { GetPanel(GetProgramState().panel_mode).OnMouseMove(x, y); }
void DogApp::PanelMouseDown(int x, int y) { GetPanel(GetProgramState().panel_mode).OnMouseDown(x, y); }
void DogApp::PanelMouseUp(int x, int y) { GetPanel(GetProgramState().panel_mode).OnMouseUp(x, y); }

int DogApp::ToolBarMouseMove(int x, int y) { return GetToolBar().OnMouseMove(x, y); }
int DogApp::ToolBarMouseDown(int x, int y) { return GetToolBar().OnMouseDown(x, y); }
void DogApp::ToolBarMouseUp(int x, int y) { GetToolBar().OnMouseUp(x, y); }
bool DogApp::IsToolBarShown() const { return GetToolBar().IsShown(); }

}  // namespace tovik
