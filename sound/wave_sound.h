// WaveSound: a MemorySound with its own buffer in the audio stream, started and stopped there.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sound/memory_sound.h"
#include "sound/mixer.h"
#include "sound/sound_buffer.h"

namespace tovik {

class WaveSound : public MemorySound {
 public:
  WaveSound() = default;
  ~WaveSound() override;

  // Loads a data name; the name is kept even when loading fails. A new load lets go of the
  // buffer of whatever the sound held before.
  int32_t Load(const char* path);
  int32_t PlayLoop() override;
  int32_t Stop() override;
  // Copies the samples into a new buffer of the mixer's stream: 0 on success, 1 on failure.
  int32_t Initialize(Mixer* mixer);
  // Mode 0 plays from the start unless already playing (then answers 1); mode 1 restarts.
  int32_t StartPlayback(int32_t mode);
  int32_t SetVolume(float level);     // 1 is full volume, 0 silence
  int32_t SetPan(float position);     // 0.5 is the centre
  const char* GetPath() const { return path_ ? path_->c_str() : nullptr; }
  int32_t Tick(float seconds) { return 0; }

  bool HasBuffer() const { return buffer_ != nullptr; }
  float GetBufferDuration() const { return duration_; }  // seconds, set by Initialize

 private:
  std::unique_ptr<SoundBuffer> buffer_;
  std::optional<std::string> path_;
  float duration_ = 0.0f;
};

}  // namespace tovik
