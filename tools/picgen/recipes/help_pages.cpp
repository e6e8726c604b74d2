// The help pages: what each age learns, how training and growing up go, and the rest.
#include <cmath>

#include "tools/picgen/paint/font_text.h"
#include "tools/picgen/recipes/interface_style.h"
#include "tools/picgen/recipes/interface_texts.h"
#include "tools/picgen/recipes/panel_pictures.h"
#include "tools/picgen/recipes/shot_cutout.h"
#include "tools/picgen/recipes/tool_bar_pictures.h"

namespace picgen {
namespace {

// Lays out the help pages on a common panel: one page for each of three ages, one on growing up
// and one of six short topics. MakeHelpPage picks the builder; each builder takes its words from
// the shared texts, draws at fixed pixel positions and converts the finished panel. The age and
// growth pages share a grid of three columns, 155 pixels apart, so their pictures and texts line
// up.
const FontStyle kBody{14, false};
const FontStyle kHeading{15, true};
constexpr float kMargin = 26;

// A column: a picture of 48 x 48 at its top, a heading and wrapped text under it.
void Column(Canvas& c, float x, float width, float top, const Entry& e) {
  // The heading starts 4 pixels below the 48-pixel picture. Callers draw that picture themselves,
  // with the same top.
  DrawFontText(c, e.heading, x + width / 2, top + 52, kHeading, ink::kBrown, Align::kCentre);
  DrawParagraph(c, e.text, x, top + 72, width, FontStyle{13, false}, ink::kText, 0, Align::kCentre);
}

void Arrow(Canvas& c, float x, float y) {
  c.FillSolid(Capsule{{x - 8, y}, {x + 4, y}, 1.6f, 1.6f}, ink::kGold);
  c.FillSolid(Polygon{{{x + 9, y}, {x + 2, y - 6}, {x + 2, y + 6}}}, ink::kGold);
}

IndexedImage AgePage(int age) {
  const InterfaceTexts::AgePage& t = Texts().agePages[size_t(age)];
  PanelPage page(t.title);
  DrawParagraph(page.canvas, t.intro, kMargin, 64, kPanelWidth - 2 * kMargin, kBody, ink::kText, 1);
  for (int i = 0; i < 3; ++i) {
    const float x = 20 + 155 * i;
    // Tool buttons run three to an age, in age order: age 2 with i 1 shows button 7. The order of
    // t.tricks must match.
    PaintToolButton(page.canvas, 3 * age + i, Look::kNormal, x + 51, 112);
    Column(page.canvas, x + 6, 143, 112, t.tricks[size_t(i)]);
  }
  DrawFontText(page.canvas, t.footer, kPanelWidth / 2.0f, 268, FontStyle{13, true}, ink::kBrown, Align::kCentre);
  return FinishInterfacePicture(page.picture);
}

IndexedImage GrowthPage() {
  const auto& t = Texts().growthPage;
  PanelPage page(t.title);
  const float top = 62;
  PaintToolButton(page.canvas, 1, Look::kPressed, 20 + 51, top);
  DrawShotFitted(page.canvas, LoadShot("sit", true), {175 + 46, top - 4, 175 + 104, top + 48}, 0.3f);
  PaintToolButton(page.canvas, 9, Look::kFinished, 330 + 51, top);
  for (int i = 0; i < 3; ++i) Column(page.canvas, 20 + 155 * i + 6, 143, top, t.steps[size_t(i)]);
  // The arrow's tip is 9 to the right of x, so it ends at 174, just short of the next column at
  // 175. The second does the same before 330.
  Arrow(page.canvas, 165, top + 24);
  Arrow(page.canvas, 320, top + 24);
  DrawParagraph(page.canvas, t.days, kMargin, 206, kPanelWidth - 2 * kMargin, kBody, ink::kText, 1);
  return FinishInterfacePicture(page.picture);
}

IndexedImage MorePage() {
  const auto& t = Texts().morePage;
  PanelPage page(t.title);
  for (int i = 0; i < 6; ++i) {
    // Topics fill the page row by row: i 3 goes to the right column at y 142.
    const float x = i % 2 ? 262 : kMargin, y = 62 + 80 * (i / 2);
    DrawFontText(page.canvas, t.items[size_t(i)].heading, x, y, kHeading, ink::kBrown);
    DrawParagraph(page.canvas, t.items[size_t(i)].text, x, y + 19, 212, FontStyle{13, false}, ink::kText);
  }
  // Halfway between the left text, which ends at 238, and the right text, which starts at 262.
  page.canvas.FillSolid(Capsule{{250, 70}, {250, 276}, 0.8f, 0.8f}, FromSrgb8(206, 196, 160));
  return FinishInterfacePicture(page.picture);
}

}  // namespace

IndexedImage MakeHelpPage(int page) {
  // Pages 0 to 2 are the ages and serve directly as an index, so page must not be negative.
  // Anything above 3 shows the last page.
  if (page < 3) return AgePage(page);
  return page == 3 ? GrowthPage() : MorePage();
}

}  // namespace picgen
