// The program's picture layouts: the 256 x 512 floor mip pyramid, the panorama with its sky
// band, and interface pictures in the shared 54-colour table.
#pragma once

#include <array>
#include <vector>

#include "tools/picgen/paint/image.h"
#include "tools/picgen/paint/indexed_image.h"

namespace picgen {

inline constexpr int kFloorTile = 256;     // level 0 is 256 x 256
inline constexpr int kFloorLevels = 8;     // levels 0..7, the last 2 x 2
inline constexpr int kFloorColours = 16;
inline constexpr int kPanoramaColours = 48;  // the picture's own colours
inline constexpr int kSkyFirst = 48;         // entries 48..55 show the scene's sky colours
inline constexpr int kSkyCount = 8;
inline constexpr int kInterfaceColours = 54;

// Row of the top of level s in the floor picture (level 0 at the top).
int FloorLevelTop(int level);

// The floor picture from a seamless 256 x 256 tile: each level the box downscale in linear
// light of level 0, all quantised to one 16-colour palette fitted to every level, laid out
// in horizontal bands with each level repeated across the 256 columns. The two unused rows
// at the bottom repeat the smallest level.
IndexedImage MakeFloorPyramid(const Image& tile, float dither);

// The panorama: a 56-entry table whose entry 0 is top (the colour the program fills above
// the picture with, so the top rows use it) and entries 48..55 are the scene's sky; the
// other 47 colours are fitted to the picture.
IndexedImage MakePanorama(const Image& picture, Rgb8 top, const std::array<Rgb8, 8>& sky,
                          float dither);

// The 54 colours every interface picture is drawn with, always in this order. Entry 0 is
// black, which cursors and the icon treat as transparent.
const std::vector<Rgb8>& InterfacePalette();

// An interface picture in the shared table. With a mask, pixels whose mask luminance is
// below one half become entry 0 (transparent) and the others take entries 1..53.
IndexedImage MakeInterfacePicture(const Image& picture, float dither, const Image* mask = nullptr);

}  // namespace picgen
