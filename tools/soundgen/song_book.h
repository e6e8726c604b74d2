// SongBook: the five ballroom waltzes, each a style for the composer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/waltz_composer.h"

namespace tovik::soundgen {

struct SongRecipe {
  std::string file;  // name inside the "Sounds" folder
  WaltzStyle style;
};

const std::vector<SongRecipe>& SongBook();
// The standard MIDI file image of a song.
std::vector<uint8_t> ComposeSong(const SongRecipe& song);

}  // namespace tovik::soundgen
