// SoundBuffer: result codes and decibel controls over an engine slot.
#include "sound/sound_buffer.h"

#include <algorithm>
#include <cmath>

namespace tovik {
namespace {

// Puts a result-code interface over one slot of the audio engine. Create validates the request,
// claims a slot and wraps it; later calls that touch the slot first ask Live whether its stream is
// still the open one. Volume and pan are stored separately in hundredths of a decibel, and
// ApplyGains combines them into the two linear gains the engine takes.
float DecibelsToGain(int32_t hundredths) {
  // The lowest setting is made exact silence, where the formula would leave 0.00001. A value of
  // -600 gives 10^(-0.3), about 0.5.
  if (hundredths <= -10000) return 0.0f;
  return std::pow(10.0f, static_cast<float>(hundredths) / 2000.0f);
}

}  // namespace

SoundResult SoundBuffer::Create(AudioEngine& engine, const PcmFormat& format, uint32_t bytes,
                                std::unique_ptr<SoundBuffer>* buffer) {
  buffer->reset();
  if (!engine.IsOpen()) return kSoundUninitialized;
  if ((format.channels != 1 && format.channels != 2) || (format.bits != 8 && format.bits != 16) ||
      format.rate <= 0)
    return kSoundBadFormat;
  // Less than one frame is refused: 16-bit stereo needs at least 4 bytes.
  if (bytes < static_cast<uint32_t>(format.BlockAlign())) return kSoundInvalidArgument;
  int slot = engine.CreateBuffer(format, bytes);
  if (slot < 0) return kSoundAllocated;
  buffer->reset(new SoundBuffer(engine, slot));
  return kSoundOk;
}

SoundBuffer::~SoundBuffer() {
  // After the stream has closed, the slot number may belong to another buffer, so it is destroyed
  // only while Live.
  if (Live()) engine_.DestroyBuffer(slot_);
}

SoundResult SoundBuffer::Lock(uint8_t** first, uint32_t* first_bytes, uint8_t** second,
                              uint32_t* second_bytes) {
  if (!Live()) return kSoundUninitialized;
  *first = engine_.GetBufferData(slot_);
  *first_bytes = engine_.GetBufferBytes(slot_);
  *second = nullptr;
  *second_bytes = 0;
  return *first ? kSoundOk : kSoundInvalidCall;
}

SoundResult SoundBuffer::Unlock() { return kSoundOk; }

SoundResult SoundBuffer::GetStatus(uint32_t* status) const {
  if (!status) return kSoundInvalidArgument;
  if (!Live()) return kSoundUninitialized;
  *status = (engine_.IsPlaying(slot_) ? kBufferPlaying : 0) |
            (engine_.IsLooping(slot_) ? kBufferLooping : 0);
  return kSoundOk;
}

SoundResult SoundBuffer::SetCurrentPosition(uint32_t position) {
  if (!Live()) return kSoundUninitialized;
  if (position != 0) return kSoundInvalidArgument;
  engine_.Rewind(slot_);
  return kSoundOk;
}

SoundResult SoundBuffer::Play(uint32_t flags) {
  if (!Live()) return kSoundUninitialized;
  engine_.Play(slot_, (flags & kPlayLooping) != 0);
  return kSoundOk;
}

SoundResult SoundBuffer::Stop() {
  if (!Live()) return kSoundUninitialized;
  engine_.Stop(slot_);
  return kSoundOk;
}

SoundResult SoundBuffer::SetVolume(int32_t volume) {
  if (!Live()) return kSoundUninitialized;
  // An out-of-range value is refused before anything is stored, so the earlier volume stays in
  // force.
  if (volume > 0 || volume < -10000) return kSoundInvalidArgument;
  volume_ = volume;
  ApplyGains();
  return kSoundOk;
}

SoundResult SoundBuffer::SetPan(int32_t pan) {
  if (!Live()) return kSoundUninitialized;
  if (pan < -10000 || pan > 10000) return kSoundInvalidArgument;
  pan_ = pan;
  ApplyGains();
  return kSoundOk;
}

// Both gains are worked out afresh from the stored pair, so setting the volume keeps the pan and
// the reverse. With volume -600 and pan 1000, the left gain is about 0.501 x 0.316 = 0.158 and the
// right stays at 0.501.
void SoundBuffer::ApplyGains() {
  float gain = DecibelsToGain(volume_);
  // A positive pan takes the left side down, a negative one the right.
  float left = gain * DecibelsToGain(std::min(0, -pan_));
  float right = gain * DecibelsToGain(std::min(0, pan_));
  engine_.SetGains(slot_, left, right);
}

}  // namespace tovik
