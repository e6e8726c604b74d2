// MenuBar: the keys that open, walk and close the menu, and what cannot be chosen.
#include "ui/menu_bar.h"
#include "ui/popup_menu.h"

#include <gtest/gtest.h>

#include "platform/platform_event.h"
#include "resources/builtin_resources.h"

namespace tovik {
namespace {

// Menu tests drive a menu bar with key presses and check the ids it reports, while the popup test
// opens a list directly at chosen points. Each Bar loads the built-in menu afresh behind an extra
// first title, and its hook appends every chosen id to `chosen`. That hook holds `this`, so a Bar
// must stay where it was built.
struct Bar {
  Bar() {
    RegisterMenuAndDialogResources();
    std::vector<MenuItem> titles(1);
    titles[0].items = {MenuItem{100, "&About"}};
    for (MenuItem& t : LoadMenuResource(kMenuMain)) titles.push_back(std::move(t));
    bar.SetTitles(std::move(titles));
    bar.SetClientSize(640, 480);
    bar.SetHooks({nullptr, [this](int32_t id) { chosen.push_back(id); }});
  }
  // The alt flag goes with the press only; pressing Alt alone is written out as separate down and
  // up calls.
  void Key(int32_t key, bool alt = false) { bar.OnKeyDown(key, alt), bar.OnKeyUp(key); }
  MenuBar bar;
  std::vector<int32_t> chosen;
};

TEST(MenuBar, AltAloneLightsTheBarAndAltWithAKeyDoesNot) {
  Bar b;
  b.bar.OnKeyDown(kKeyAlt, true);
  b.bar.OnKeyUp(kKeyAlt);
  EXPECT_TRUE(b.bar.IsActive());
  EXPECT_FALSE(b.bar.IsOpen());
  b.Key(kKeyEscape);
  EXPECT_FALSE(b.bar.IsActive());
  // Alt, F10 and F5 held together (the developer keys) leave the menu alone.
  b.bar.OnKeyDown(kKeyAlt, true);
  b.bar.OnKeyDown(kKeyF10, true);
  b.bar.OnKeyDown(kKeyF5, true);
  // Neither release may light the bar, though Alt's release did so above when no other key came
  // between.
  b.bar.OnKeyUp(kKeyF10);
  b.bar.OnKeyUp(kKeyAlt);
  EXPECT_FALSE(b.bar.IsActive());
}

TEST(MenuBar, LettersAndArrowsReachItemsAndSubMenus) {
  // Each key is a code with its alt state. Letters G, F and arrows Right, Down, Return must both
  // end at 40014.
  struct Case {
    std::vector<std::pair<int32_t, bool>> keys;
    int32_t chosen;
  } cases[] = {
      {{{'M', true}, {'X', false}}, 40026},
      {{{kKeyF10, false}, {kKeyDown, false}, {'G', false}, {'F', false}}, 40014},
      {{{kKeyF10, false}, {kKeyDown, false}, {kKeyRight, false}, {kKeyDown, false}, {kKeyReturn, false}}, 40014},
      {{{kKeyF10, false}, {kKeyDown, false}, {kKeyUp, false}, {kKeyReturn, false}}, 40121},
      {{{kKeySpace, true}, {kKeyReturn, false}}, 100},
      {{{kKeyF10, false}, {kKeyLeft, false}, {kKeyDown, false}, {'A', false}}, 100},
  };
  for (const Case& c : cases) {
    Bar b;
    for (auto [key, alt] : c.keys) b.Key(key, alt);
    // Stops the test before the index below can read an empty list, and catches an id reported
    // twice.
    ASSERT_EQ(b.chosen.size(), 1u) << c.chosen;
    EXPECT_EQ(b.chosen[0], c.chosen);
    EXPECT_FALSE(b.bar.IsActive()) << "choosing closes the menu";
  }
}

TEST(MenuBar, AGreyedItemIsNotChosenAndEscapeClosesOneLevelAtATime) {
  Bar b;
  FindMenuItem(b.bar.Titles(), 40021)->enabled = false;
  b.Key('M', true);
  b.Key('K');
  EXPECT_TRUE(b.chosen.empty());
  EXPECT_TRUE(b.bar.IsOpen());
  b.Key(kKeyRight);  // the highlight stayed on Gadget: Right opens its sub-menu
  // The size tells the levels apart: two items mean the sub-menu, more than two mean its parent is
  // showing again after Escape.
  EXPECT_EQ(b.bar.OpenItems()->size(), 2u);
  b.Key(kKeyEscape);
  EXPECT_GT(b.bar.OpenItems()->size(), 2u);
  b.Key(kKeyEscape);
  EXPECT_TRUE(b.bar.IsActive());
  EXPECT_FALSE(b.bar.IsOpen());
  b.Key(kKeyEscape);
  EXPECT_FALSE(b.bar.IsActive());
}

// The list lies inside the window wherever it is asked to open, corners and outside included.
TEST(PopupMenu, OpensInsideTheBoundsFromAnyPoint) {
  RegisterMenuAndDialogResources();
  std::vector<MenuItem> titles = LoadMenuResource(kMenuMain);
  ASSERT_FALSE(titles.empty());
  const Rect bounds{0, 0, 640, 480};
  const int32_t points[][2] = {{0, 0}, {639, 479}, {-40, 200}, {300, -500}, {-32768, 32767}, {320, 240}};
  for (const auto& p : points) {
    PopupMenu menu;
    // The menu is given a pointer into `titles`, which therefore outlives it and stays unchanged
    // throughout the loop.
    menu.Open(&titles[0].items, p[0], p[1], bounds);
    const Rect r = menu.GetRect();
    SCOPED_TRACE(std::to_string(p[0]) + " " + std::to_string(p[1]));
    EXPECT_GE(r.left, bounds.left);
    EXPECT_GE(r.top, bounds.top);
    EXPECT_LE(r.right, bounds.right);
    EXPECT_LE(r.bottom, bounds.bottom);
  }
}

}  // namespace
}  // namespace tovik
