// The Papers, Kennel, Scene and Growth Chart pages, their breed and scene buttons and the
// bones of the growth chart.
#include <cmath>
#include <string>

#include "tools/picgen/paint/font_text.h"
#include "tools/picgen/recipes/interface_art.h"
#include "tools/picgen/recipes/interface_style.h"
#include "tools/picgen/recipes/interface_texts.h"
#include "tools/picgen/recipes/panel_pictures.h"
#include "tools/picgen/recipes/shot_cutout.h"

namespace picgen {
namespace {

// Composes the panel pages and the choice buttons from shots, lettering and simple shapes. A page
// starts as a PanelPage, which already carries paper and title, and its maker adds the rest; a
// choice button starts as a Card, which carries frame and name, then gets its picture and last its
// tick. Painting covers what lies below, so the order of calls is the order of layers, and
// FinishInterfacePicture closes each maker. DrawBones serves both the separate bones pictures and
// the growth page.
constexpr const char* kBreedShots[3] = {"rover", "boxer", "poodle"};
// Both lists count from 0 while breed and kind count from 1, so the button makers subtract one; 0
// or 4 would read outside the list.
constexpr const char* kSceneShots[3] = {"playfield", "beach", "ballroom"};

void Hint(Canvas& canvas, std::string_view text, float y) {
  DrawFontText(canvas, text, kPanelWidth / 2.0f, y, FontStyle{17, true}, ink::kBrown, Align::kCentre);
}

// Sky over grass inside frame, behind a dog's portrait.
void PaintOutdoors(Canvas& canvas, const RoundRect& frame) {
  canvas.Fill(frame, [&](float, float y) {
    // t runs from 0 at the top of the frame to 1 at the bottom, with the horizon at 0.68. Each
    // part is scaled to its own 0 to 1: a frame from y = 129 to 205 turns to grass at about 180.7.
    const float t = (y - frame.y0) / (frame.y1 - frame.y0);
    return t < 0.68f ? Mix(FromSrgb8(56, 108, 196), FromSrgb8(176, 208, 244), t / 0.68f)
                     : Mix(FromSrgb8(124, 188, 88), FromSrgb8(72, 148, 60), (t - 0.68f) / 0.32f);
  });
}

// A card with a picture above a name: the breed and scene buttons.
struct Card {
  Image picture{kChoiceWidth, kChoiceHeight, ink::kPaper};
  // Built on picture, so it must stay declared after it: members are initialised in the order they
  // are declared.
  Canvas canvas{picture, false, false};
  // The picture window, 116 by 120 pixels; the name band lies below it.
  static constexpr Box kWindow{7, 7, kChoiceWidth - 7.0f, 127};

  // Paints the frame, the empty window and the name at once. What follows should keep to the
  // window, or it covers the name.
  Card(bool pressed, std::string_view name) : pressed_(pressed) {
    const float w = kChoiceWidth, h = kChoiceHeight;
    canvas.FillSolid(RoundRect{1, 1, w - 1, h - 1, 10}, pressed ? ink::kGold : ink::kNavy);
    if (pressed) canvas.FillSolid(RoundRect{3, 3, w - 3, h - 3, 9}, ink::kDeepGold);
    canvas.FillSolid(RoundRect{kWindow.x0, kWindow.y0, kWindow.x1, kWindow.y1, 6}, ink::kPaper);
    if (pressed) canvas.FillSolid(RoundRect{7, 131, w - 7, h - 7, 6}, ink::kPaleGold);
    const FontStyle style{16, true};
    DrawFontText(canvas, name, w / 2, 133, style, pressed ? ink::kNavy : ink::kWhite, Align::kCentre);
  }
  // Fills the whole window, so it has to be called before the shot is drawn.
  void Backdrop() { PaintOutdoors(canvas, RoundRect{kWindow.x0, kWindow.y0, kWindow.x1, kWindow.y1, 6}); }
  // The name band turns gold when chosen, with a tick.
  IndexedImage Finish() {
    // The tick waits until here so that it lies on top of the shot in the window's upper right
    // corner.
    if (pressed_) {
      canvas.FillSolid(Ellipse{kChoiceWidth - 17.0f, 18, 9, 9}, ink::kGreen);
      canvas.FillSolid(Ring{Ellipse{kChoiceWidth - 17.0f, 18, 9, 9}, 0.8f}, ink::kWhite);
      canvas.FillSolid(Capsule{{kChoiceWidth - 21.5f, 18}, {kChoiceWidth - 18.5f, 21.5f}, 1.3f, 1.3f}, ink::kWhite);
      // Starts where the short stroke ends, at (111.5, 21.5), so the two read as one tick.
      canvas.FillSolid(Capsule{{kChoiceWidth - 18.5f, 21.5f}, {kChoiceWidth - 12.5f, 14}, 1.3f, 1.3f}, ink::kWhite);
    }
    return FinishInterfacePicture(picture);
  }

 private:
  bool pressed_;
};

// Draws two knobs at each end and a bar between them, in the edge colour and widened by grow. If
// grow is above 0 it calls itself once with grow 0 and the fill colour for both, which leaves the
// outline showing: with r = 7 and grow = 1.5, knobs of 8.5 lie under knobs of 7. Called with grow
// 0, it paints in edge alone and ignores fill.
void Bone(Canvas& c, float x, float y, float len, float r, Rgb fill, Rgb edge, float grow = 0) {
  const float k = r + grow;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) c.FillSolid(Ellipse{x + sx * len / 2, y + sy * r * 0.7f, k, k}, edge);
  }
  c.FillSolid(RoundRect{x - len / 2, y - r * 0.7f - grow, x + len / 2, y + r * 0.7f + grow, r * 0.5f}, edge);
  if (grow > 0) Bone(c, x, y, len, r, fill, fill, 0);
}

// The bones of the growth chart on their card: counted days gold, the rest waiting pale.
void DrawBones(Canvas& c, float ox, float oy, int days) {
  const auto& t = Texts().growth;
  c.FillSolid(RoundRect{ox + 1, oy + 1, ox + kBonesWidth - 1, oy + kBonesHeight - 1, 12}, ink::kNavy);
  c.FillSolid(RoundRect{ox + 4, oy + 4, ox + kBonesWidth - 4, oy + kBonesHeight - 4, 10}, ink::kCream);
  DrawFontText(c, t.days, ox + kBonesWidth / 2.0f, oy + 12, FontStyle{15, true}, ink::kNavy, Align::kCentre);
  for (int i = 0; i < 5; ++i) {
    // The centres fall at 37, 91, 145, 199 and 253, leaving 37 on either side of the 290 pixel
    // card.
    const float x = ox + 37 + 54 * i, y = oy + 64;
    const bool counted = i < days;
    Bone(c, x, y, 26, 7, counted ? ink::kGold : ink::kCream, counted ? ink::kDeepGold : FromSrgb8(206, 196, 160), 1.5f);
    DrawFontText(c, std::to_string(i + 1), x, y + 16, FontStyle{13, true}, counted ? ink::kBrown : ink::kGrey, Align::kCentre);
  }
  // days picks one of six notes, so it must be from 0 to 5; the loop above would accept other
  // values, this index does not.
  DrawParagraph(c, t.dayNotes[size_t(days)], ox + 14, oy + 106, kBonesWidth - 28, FontStyle{14, false}, ink::kText, 0,
                Align::kCentre);
}

// Rover at an age standing on its step of the growth chart, the age written on the step.
void AgeStep(Canvas& c, const char* shot, std::string_view name, const Box& box, float stepTop) {
  // All steps end on this line, so a smaller stepTop makes a taller step.
  const float bottom = 262;
  c.FillSolid(RoundRect{box.x0 - 2, stepTop, box.x1 + 2, bottom, 3}, FromSrgb8(184, 124, 72));
  c.FillSolid(RoundRect{box.x0 - 2, stepTop, box.x1 + 2, stepTop + 4, 2}, FromSrgb8(220, 168, 112));
  DrawShotFitted(c, LoadShot(shot, true), box, 0.25f);
  DrawFontText(c, name, (box.x0 + box.x1) / 2, stepTop + 6, FontStyle{12, true}, ink::kWhite, Align::kCentre);
}

}  // namespace

// The picture and canvas already exist from their initialisers in the header; paper goes first
// because it covers the whole canvas.
PanelPage::PanelPage(std::string_view title) {
  PaintPanelPaper(canvas);
  DrawPanelTitle(canvas, title);
}

IndexedImage MakeBreedButton(int breed, bool pressed) {
  Card card(pressed, Texts().breeds[size_t(breed - 1)]);
  card.Backdrop();
  const Cutout shot = LoadShot(kBreedShots[breed - 1], true);
  DrawShotFitted(card.canvas, shot, {Card::kWindow.x0 + 4, Card::kWindow.y0 + 14, Card::kWindow.x1 - 4, Card::kWindow.y1 - 6}, 0.3f);
  return card.Finish();
}

IndexedImage MakeSceneButton(int kind, bool pressed) {
  Card card(pressed, Texts().scenes[size_t(kind - 1)]);
  const Cutout shot = LoadShot(kSceneShots[kind - 1], false);
  const Box& w = Card::kWindow;
  // The middle of the shot, cut to the window's shape.
  const float cut = shot.Height() * (w.x1 - w.x0) / (w.y1 - w.y0);
  // The window is 116 by 120, so a shot 600 high gives a cut 580 wide; if it is 800 wide, the cut
  // starts at 110. A shot narrower than the cut would give a negative start.
  const float left = (shot.Width() - cut) / 2;
  DrawShot(card.canvas, shot, {left, 0, left + cut, float(shot.Height())}, w);
  return card.Finish();
}

IndexedImage MakeBones(int days) {
  Image picture(kBonesWidth, kBonesHeight, ink::kPaper);
  Canvas canvas(picture, false, false);
  DrawBones(canvas, 0, 0, days);
  return FinishInterfacePicture(picture);
}

IndexedImage MakeGrowthPage() {
  PanelPage page(Texts().growth.title);
  Hint(page.canvas, Texts().growth.ages, 68);
  // Puppy, teen and adult side by side below the title, growing; the bones card to the right.
  // Puppy, teen and adult on steps that rise like the marks on a growth chart.
  const float xs[4] = {20, 70, 124, 180}, tops[3] = {238, 220, 202};
  const char* shots[3] = {"rover_puppy", "rover_teen", "rover_sitting"};
  for (int i = 0; i < 3; ++i) {
    // The bottom of each box is its step's top, so the dog stands on the step. The boxes are 34,
    // 56 and 78 pixels high, which is what makes the dog grow.
    AgeStep(page.canvas, shots[i], Texts().ages[size_t(i)], {xs[i] + 3, tops[i] - 34 - 22 * i, xs[i + 1] - 3, tops[i]},
            tops[i]);
  }
  // Starts just right of the last step, which ends at x = 179, and shows no day as counted.
  DrawBones(page.canvas, 185, 100, 0);
  return FinishInterfacePicture(page.picture);
}

IndexedImage MakePapersPage() {
  const auto& t = Texts().papers;
  PanelPage page(t.title);
  DrawParagraph(page.canvas, t.about, 36, 66, kPanelWidth - 72, FontStyle{15, false}, ink::kText, 1, Align::kCentre);
  for (int b = 0; b < 3; ++b) {
    // Columns start at 26, 178 and 330; the last text ends at 474, so both margins are 26.
    const float x = 26 + 152 * b;
    page.canvas.FillSolid(RoundRect{x + 20, 126, x + 124, 208, 8}, ink::kNavy);
    PaintOutdoors(page.canvas, RoundRect{x + 23, 129, x + 121, 205, 6});
    DrawShotFitted(page.canvas, LoadShot(kBreedShots[b], true), {x + 30, 134, x + 114, 202}, 0.25f);
    DrawParagraph(page.canvas, t.breedNotes[size_t(b)], x, 214, 144, FontStyle{13, false}, ink::kBrown, 0, Align::kCentre);
  }
  return FinishInterfacePicture(page.picture);
}

IndexedImage MakeKennelPage() {
  PanelPage page(Texts().kennel.title);
  Hint(page.canvas, Texts().kennel.hint, 68);
  DrawPawTrail(page.canvas, 60, 275, 150, 282, 4);
  // Mirrors the first trail's place about the middle, x = 250, but its prints also run from left
  // to right.
  DrawPawTrail(page.canvas, 350, 282, 440, 275, 4);
  return FinishInterfacePicture(page.picture);
}

IndexedImage MakeScenePage() {
  PanelPage page(Texts().scene.title);
  Hint(page.canvas, Texts().scene.hint, 68);
  return FinishInterfacePicture(page.picture);
}

}  // namespace picgen
