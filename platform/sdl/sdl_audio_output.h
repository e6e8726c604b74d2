// SdlAudioOutput: the sound device through SDL2 audio, with a silent fallback.
#pragma once

#include <cstdint>

#include "platform/audio_output.h"

namespace tovik {

class SdlAudioOutput : public AudioOutput {
 public:
  // 512 frames at 44100 Hz is 11.6 ms per callback: a new effect is heard well inside 50 ms.
  static constexpr int kWantedRate = 44100;
  static constexpr int kWantedFrames = 512;

  ~SdlAudioOutput() override;
  // Tries SDL's default driver; without a device the stream runs silently (one logged line),
  // its frames let pass on the main thread by Service.
  bool Open(AudioSource* source) override;
  void Close() override;
  bool IsOpen() const override { return device_ != 0 || silent_; }
  bool IsSilent() const { return silent_; }
  int GetRate() const override { return rate_; }
  int GetBufferFrames() const override { return frames_; }
  // SDL keeps a paused device's thread writing silence block after block; holding the
  // device's lock as well parks that thread until the lock is let go.
  void SetPaused(bool paused) override;
  // A silent stream lets the frames of the time since the last call pass.
  void Service() override;

 private:
  bool OpenDevice();
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  int rate_ = 0;
  int frames_ = 0;
  AudioSource* source_ = nullptr;
  bool paused_ = false;
  // Without a device: when frames were last let pass (SDL's millisecond counter), and the
  // thousandths of a frame left over.
  static constexpr uint32_t kSilentCatchUpSeconds = 5;
  bool silent_ = false;
  uint32_t silent_last_ms_ = 0;
  uint64_t silent_carry_ = 0;
};

// Lets a paused device's thread go: SDL's shut-down joins that thread, so this comes first.
void ReleaseParkedAudio();

// Makes SdlAudioOutput the program's audio output and FluidSynth its MIDI player.
void InstallSdlAudio();

}  // namespace tovik
