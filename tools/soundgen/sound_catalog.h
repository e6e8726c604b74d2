// SoundCatalog: every sound file the program and its dogs play, with how loud each should be.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/sample_buffer.h"

namespace tovik::soundgen {

struct SoundRecipe {
  std::string file;                    // name inside the "Sounds" folder, as the program spells it
  std::function<SampleBuffer()> make;  // the raw sound
  float rmsDb;                         // loudness target: active RMS in dB of full scale
  bool loop;                           // written to repeat end to start without a seam
  std::string what;                    // one line for the listing
};

// All sounds: the ones the program names first, then the extra calls for the dogs' behaviors.
const std::vector<SoundRecipe>& SoundCatalog();

// Makes the sound and finishes it: no DC, no silent ends (loops excepted), loudness per
// recipe, peak at most kPeakLimit, a few milliseconds of fade at each end so nothing clicks.
SampleBuffer RenderSound(const SoundRecipe& recipe);

inline constexpr float kPeakLimit = 0.89f;  // -1 dB of full scale

}  // namespace tovik::soundgen
