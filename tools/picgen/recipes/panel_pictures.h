// The panels' pictures: OK, Cancel and the help arrows; the Papers, Kennel, Scene and Growth
// Chart pages (500 x 342) with the breed and scene buttons (130 x 160) and the bones (290 x
// 150); the help pages; the certificates (640 x 480) and their seals (128 x 112); the
// backdrop and party tiles (64 x 64).
#pragma once

#include <string_view>

#include "tools/picgen/paint/canvas.h"
#include "tools/picgen/paint/indexed_image.h"

namespace picgen {

inline constexpr int kPanelWidth = 500, kPanelHeight = 342;
inline constexpr int kOkWidth = 74, kOkHeight = 36;
inline constexpr int kArrowWidth = 48, kArrowHeight = 36;
inline constexpr int kChoiceWidth = 130, kChoiceHeight = 160;
inline constexpr int kBonesWidth = 290, kBonesHeight = 150;
inline constexpr int kCertificateWidth = 640, kCertificateHeight = 480;
inline constexpr int kSealWidth = 128, kSealHeight = 112;

// A 500 x 342 panel page being painted: the paper and its title.
struct PanelPage {
  Image picture{kPanelWidth, kPanelHeight};
  Canvas canvas{picture, false, false};
  explicit PanelPage(std::string_view title);
};

IndexedImage MakeOkButton(bool pressed);
IndexedImage MakeCancelButton(bool pressed);
// look 0 active, 1 pressed, 2 grey (inactive).
IndexedImage MakeArrowButton(bool right, int look);

IndexedImage MakePapersPage();
IndexedImage MakeKennelPage();
IndexedImage MakeScenePage();
IndexedImage MakeGrowthPage();
// breed 1 Rover, 2 Boxer, 3 Poodle.
IndexedImage MakeBreedButton(int breed, bool pressed);
// kind 1 playfield, 2 beach, 3 ballroom.
IndexedImage MakeSceneButton(int kind, bool pressed);
// days 0-5.
IndexedImage MakeBones(int days);

// page 0-2: the first page of the puppy, teen, adult; 3 growing up; 4 more to do.
IndexedImage MakeHelpPage(int page);

IndexedImage MakeCertificate(int breed);
IndexedImage MakeSeal(int breed, bool pressed);

IndexedImage MakeBackTile();
IndexedImage MakePartyTile();

}  // namespace picgen
