// WaveSound: loading by name, filling its buffer, and the start rules the server relies on.
#include "sound/wave_sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/error_log.h"

namespace tovik {

// Moves samples from a named file into a stream buffer and controls how that buffer plays. Load
// reads the samples and drops the old buffer, Initialize then copies them into a new one, and the
// playback, volume and pan calls act on it. They answer 0 for success and 1 for failure, but
// differ without a buffer: StartPlayback fails, while PlayLoop, Stop, SetVolume and SetPan do
// nothing and answer 0.
WaveSound::~WaveSound() { buffer_.reset(); }

int32_t WaveSound::Load(const char* path) {
  // A null name returns before anything changes, so the earlier name and buffer stay in place.
  if (!path) {
    LogError("%s %s", "WaveSound::Load", "bad filename");
    return 1;
  }
  path_ = path;
  // A slot that is loaded again must never play what it held before under the new name.
  buffer_.reset();
  duration_ = 0.0f;
  int32_t result = LoadFromFile(*path_);
  if (result != 0) LogError("Error opening file : %s", path_->c_str());
  return result;
}

int32_t WaveSound::Initialize(Mixer* mixer) {
  // Refusing here, before the reset below, leaves an existing buffer usable. Later failures that
  // return 1 leave the sound with none.
  if (GetSampleRate() <= 0 || !mixer || !mixer->IsInitialized()) return 1;
  buffer_.reset();
  AudioEngine* engine = mixer->GetDirectSound();
  if (!engine) {
    LogError("WaveSound::Initialize->Call to Initialize with no dsInterface");
    return 1;
  }
  // Exactly the sample bytes: a size worked out from the float duration can lose a frame.
  std::unique_ptr<SoundBuffer> buffer;
  // The new buffer stays in a local until it is ready, so an early return frees it.
  SoundResult r = SoundBuffer::Create(*engine, GetPcmFormat(), GetSampleBytes(), &buffer);
  if (r != kSoundOk) {
    ReportDirectSoundError(r, "CreateSoundBuffer");
    return 1;
  }
  uint8_t* first;
  uint8_t* second;
  uint32_t first_bytes;
  uint32_t second_bytes;
  r = buffer->Lock(&first, &first_bytes, &second, &second_bytes);
  if (r == kSoundBufferLost) {
    buffer->Restore();
    r = buffer->Lock(&first, &first_bytes, &second, &second_bytes);
    if (r != kSoundOk) {
      LogError("Can't restore buffer: error %d", static_cast<int>(r));
      return 1;
    }
  } else if (r != kSoundOk) {
    ReportDirectSoundError(r, "Lock");
    buffer_ = std::move(buffer);
    duration_ = GetDuration();
    return 0;
  }
  uint32_t have = GetSampleBytes();
  // The locked area can come in two pieces. With 1000 sample bytes and pieces of 600 and 400, the
  // first copy takes 600 and the second takes 400 from offset 600; neither copy exceeds its piece
  // or the samples.
  uint32_t n = std::min(first_bytes, have);
  std::memcpy(first, GetSamples(), n);
  if (second && second_bytes > 0 && have > n) {
    LogError("%s %s", "WaveSound::Initialize", "using the second data block");
    std::memcpy(second, GetSamples() + n, std::min(second_bytes, have - n));
  }
  if (buffer->Unlock() != kSoundOk) return 1;
  buffer->SetVolume(0);
  buffer->SetPan(0);
  buffer_ = std::move(buffer);
  duration_ = GetDuration();
  return 0;
}

int32_t WaveSound::StartPlayback(int32_t mode) {
  if (!buffer_) return 1;
  uint32_t status = 0;
  if (buffer_->GetStatus(&status) != kSoundOk) {
    LogError("GetStatus: invalid parameter or unknown error");
    return 1;
  }
  if (mode == 0) {
    if (status == kBufferLost) {
      if (SoundResult r = buffer_->Restore(); r != kSoundOk) {
        ReportDirectSoundError(r, "Restore");
        return 1;
      }
    }
    if (status & kBufferPlaying) return 1;
    // A failed rewind is only logged; Play is still tried, and its result alone decides the
    // answer.
    if (SoundResult r = buffer_->SetCurrentPosition(0); r != kSoundOk)
      ReportDirectSoundError(r, "SetCurrentPosition");
    SoundResult r = buffer_->Play(0);
    if (r != kSoundOk) ReportDirectSoundError(r, "Play");
    return r == kSoundOk ? 0 : 1;
  }
  // This mode skips the playing test, so a sound that is already running goes back to its start.
  if (mode == 1) {
    if (SoundResult r = buffer_->SetCurrentPosition(0); r != kSoundOk)
      ReportDirectSoundError(r, "SetCurrentPosition(0)");
    SoundResult r = buffer_->Play(0);
    if (r != kSoundOk) ReportDirectSoundError(r, "Play(0,0,0)");
    return r == kSoundOk ? 0 : 1;
  }
  return 1;
}

int32_t WaveSound::PlayLoop() {
  if (!buffer_) return 0;
  if (SoundResult r = buffer_->SetCurrentPosition(0); r != kSoundOk)
    ReportDirectSoundError(r, "SetCurrentPosition");
  SoundResult r = buffer_->Play(kPlayLooping);
  if (r != kSoundOk) ReportDirectSoundError(r, "Play(loop)");
  return r == kSoundOk ? 0 : 1;
}

int32_t WaveSound::Stop() {
  if (!buffer_) return 0;
  SoundResult r = buffer_->Stop();
  if (r != kSoundOk) ReportDirectSoundError(r, "Stop");
  return r == kSoundOk ? 0 : 1;
}

int32_t WaveSound::SetVolume(float level) {
  if (!buffer_) return 0;
  // Decibels follow loudness as heard; 1 is full volume, anything at or below 0 silence.
  int32_t hundredths = -10000;
  // Level 0.5 gives 2000 * log10(0.5), about -602, and 0.1 gives -2000. Levels below 0.00001 are
  // held at -10000. NaN fails both comparisons and so stays silent.
  if (level >= 1.0f) hundredths = 0;
  else if (level > 0.0f) hundredths = std::max(-10000, static_cast<int32_t>(2000.0f * std::log10(level)));
  return buffer_->SetVolume(hundredths) == kSoundOk ? 0 : 1;
}

int32_t WaveSound::SetPan(float position) {
  if (!buffer_) return 0;
  // std::clamp would let NaN through, and converting that to an integer is undefined.
  if (std::isnan(position)) position = 0.5f;
  // The sign is reversed: position 0 gives 5000, 0.5 gives 0 and 1 gives -5000. The limits are
  // reached only at -0.5 and 1.5.
  float pan = std::clamp((0.5f - position) * 10000.0f, -10000.0f, 10000.0f);
  return buffer_->SetPan(static_cast<int32_t>(pan)) == kSoundOk ? 0 : 1;
}

}  // namespace tovik
