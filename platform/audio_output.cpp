// The installed audio output maker.
#include "platform/audio_output.h"

#include <algorithm>

namespace tovik {

void AudioSource::SkipAudio(int frames) {
  int16_t dropped[2 * 512];  // the block of a headless pull, so one call makes one block
  while (frames > 0) {
    const int n = std::min(frames, 512);
    RenderAudio(dropped, n);
    frames -= n;
  }
}
namespace {

AudioOutputMaker& Maker() {
  static AudioOutputMaker maker;
  return maker;
}

}  // namespace

void SetAudioOutputMaker(AudioOutputMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<AudioOutput> MakeAudioOutput() {
  return Maker() ? Maker()() : nullptr;
}

}  // namespace tovik
