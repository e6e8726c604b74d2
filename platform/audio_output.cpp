// The installed audio output maker.
#include "platform/audio_output.h"

namespace tovik {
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
