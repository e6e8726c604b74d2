// The birthday animation's frames: our dog in a party hat, dancing under rising balloons and
// falling confetti, with "Happy Birthday!" above it.
#pragma once

#include <string>
#include <vector>

#include "tools/flicgen/flic_writer.h"

namespace tovik::flicgen {

// The animation's size: the party window's, so the player shows it unscaled.
inline constexpr int kPartyWidth = 514;
inline constexpr int kPartyHeight = 343;
inline constexpr int kPartyFrames = 30;

// Renders the frames with the engine from the dog files in data_dir (the grown Rover and its
// behavior). Empty, with the reason in *error, when the dog cannot be loaded.
std::vector<FlicFrame> MakePartyFrames(const std::string& data_dir, std::string* error);

}  // namespace tovik::flicgen
