// CheckMidiFile: the structure of a standard MIDI file, checked before a song is opened.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tovik {

constexpr uint32_t kMaxMidiFileBytes = 4u << 20;  // far above any song of a few minutes

// True when `image` is a standard MIDI file: an "MThd" chunk of at least 6 bytes with format
// 0, 1 or 2, at least one track and a non-zero division, followed by chunks that all lie
// within the file, as many "MTrk" chunks as the header names. Otherwise logs why, naming
// `name`, and answers false. The events inside the tracks are the synthesiser's to read.
bool CheckMidiFile(std::span<const uint8_t> image, std::string_view name);

}  // namespace tovik
