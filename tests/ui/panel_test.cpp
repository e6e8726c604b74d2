// Panel: centring, following resizes, the release-outside rule and radio groups.
#include "ui/panel.h"

#include <gtest/gtest.h>

namespace tovik {
namespace {

// Lays out panels of flat 40 by 20 test buttons and feeds them mouse positions in screen
// coordinates. AddItemAt takes ownership of a button and returns a plain pointer for looking at it
// while the panel lives. The click counter is held by pointer, so it must outlast any click.
std::unique_ptr<PanelButton> Flat(int* clicks) {
  auto b = std::make_unique<PanelButton>();
  b->SetupFlat(0, 0, 0, 40, 20, 0x00FF00u, [clicks] { ++*clicks; });
  return b;
}

TEST(Panel, ACentredPanelStaysCentredWithItsButtonsOnIt) {
  Panel p;
  int clicks = 0;
  p.SetupCentered(640, 480, nullptr, false);
  PanelButton* ok = p.AddItemAt(Flat(&clicks), 213, 290);
  // The default panel is 500 by 342: (640 - 500) / 2 = 70 and (480 - 342) / 2 = 69.
  EXPECT_EQ(p.GetScreenRect(), (Rect{70, 69, 570, 411}));
  EXPECT_EQ(ok->GetRect().left, 70 + 213);
  p.OnResize(800, 600);
  EXPECT_EQ(p.GetScreenRect(), (Rect{150, 129, 650, 471}));
  EXPECT_EQ(ok->GetRect().left, 150 + 213);
  EXPECT_EQ(ok->GetRect().top, 129 + 290);
}

TEST(Panel, AClickRunsOnReleaseInsideAndNotOutside) {
  Panel p;
  int clicks = 0;
  p.SetupCentered(640, 480, nullptr, false);
  p.AddItemAt(Flat(&clicks), 10, 10);
  p.Show(true);
  // The button sits at 10, 10 on a panel at 70, 69, so it covers 80 to 120 across and 79 to 99
  // down.
  EXPECT_EQ(p.OnMouseDown(85, 85), 1);
  // The release is still taken although it lies outside the button, because the press began on it.
  EXPECT_EQ(p.OnMouseUp(300, 300), 1);
  EXPECT_EQ(clicks, 0);
  p.OnMouseDown(85, 85);
  p.OnMouseUp(86, 86);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(p.OnMouseDown(10, 10), 0) << "outside the panel nothing happens";
  p.Show(false);
  EXPECT_EQ(p.OnMouseDown(85, 85), 0) << "a hidden panel takes nothing";
}

TEST(Panel, PressingOneOfTheFirstThreeOfARadioPanelReleasesTheOthers) {
  Panel p;
  int clicks = 0;
  p.SetupCentered(640, 480, nullptr, false);
  p.SetRadio(1);
  PanelButton* a = p.AddItemAt(Flat(&clicks), 0, 0);
  PanelButton* b = p.AddItemAt(Flat(&clicks), 100, 0);
  PanelButton* c = p.AddItemAt(Flat(&clicks), 200, 0);
  p.Show(true);
  a->SetState(PanelButton::kPressed);
  c->SetState(PanelButton::kPressed);
  // This lands 110 across the panel, inside b, which spans 100 to 140.
  p.OnMouseDown(70 + 110, 69 + 5);
  EXPECT_EQ(a->GetState(), PanelButton::kNormal);
  EXPECT_EQ(b->GetState(), PanelButton::kPressed);
  EXPECT_EQ(c->GetState(), PanelButton::kNormal);
}

}  // namespace
}  // namespace tovik
