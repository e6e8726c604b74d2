// SoundBuffer: one PCM buffer of the audio engine, answering as a DirectSound buffer did.
#pragma once

#include <cstdint>
#include <memory>

#include "sound/audio_engine.h"

namespace tovik {

// Result codes of the mixer's device calls: 0 is success. Sound code reports them through
// ReportDirectSoundError (mixer.h).
enum SoundResult : uint32_t {
  kSoundOk = 0,
  kSoundNotImplemented = 0x80004001u,
  kSoundNoAggregation = 0x80040110u,
  kSoundOutOfMemory = 0x8007000Eu,
  kSoundInvalidArgument = 0x80070057u,
  kSoundAllocated = 0x8878000Au,
  kSoundInvalidCall = 0x88780032u,
  kSoundPriorityNeeded = 0x88780046u,
  kSoundBadFormat = 0x88780064u,
  kSoundNoDriver = 0x88780078u,
  kSoundBufferLost = 0x88780096u,
  kSoundUninitialized = 0x887800AAu,
};

// Status bits of GetStatus.
constexpr uint32_t kBufferPlaying = 1;
constexpr uint32_t kBufferLost = 2;
constexpr uint32_t kBufferLooping = 4;
constexpr uint32_t kPlayLooping = 1;  // Play flag

class SoundBuffer {
 public:
  // A buffer of `bytes` bytes (a whole number of frames, at least one) in `format`.
  static SoundResult Create(AudioEngine& engine, const PcmFormat& format, uint32_t bytes,
                            std::unique_ptr<SoundBuffer>* buffer);
  ~SoundBuffer();

  // The whole buffer as one block; the second block is always empty.
  SoundResult Lock(uint8_t** first, uint32_t* first_bytes, uint8_t** second,
                   uint32_t* second_bytes);
  SoundResult Unlock();
  SoundResult Restore() { return kSoundOk; }
  SoundResult GetStatus(uint32_t* status) const;
  SoundResult SetCurrentPosition(uint32_t position);  // only 0 is supported
  SoundResult Play(uint32_t flags);
  SoundResult Stop();
  // Attenuation in hundredths of a decibel: 0 is full, -10000 silent.
  SoundResult SetVolume(int32_t volume);
  // Hundredths of a decibel taken off one side: -10000 (left only) to 10000 (right only).
  SoundResult SetPan(int32_t pan);

 private:
  SoundBuffer(AudioEngine& engine, int slot)
      : engine_(engine), slot_(slot), stream_(engine.GetOpenCount()) {}
  // A buffer belongs to the stream it was made in; once that stream has closed, its slot may
  // hold another buffer, and every call answers kSoundUninitialized.
  bool Live() const { return engine_.IsOpen() && engine_.GetOpenCount() == stream_; }
  void ApplyGains();

  AudioEngine& engine_;
  int slot_;
  int stream_;
  int32_t volume_ = 0;
  int32_t pan_ = 0;
};

}  // namespace tovik
