// Mixer: the program's hold on the audio stream, shared by every WaveSound.
#pragma once

#include <cstdint>

#include "sound/audio_engine.h"

namespace tovik {

class Mixer {
 public:
  // Logs "Mixer Created". The engine is the program's one stream unless a test gives another.
  explicit Mixer(AudioEngine& engine = AudioEngine::Get());
  virtual ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the stream (again, after releasing it, when already initialised) and starts it:
  // 0 on success, 1 when there is no device.
  virtual int32_t Initialize();
  virtual int32_t Reserved() { return 0; }
  // Lets go of the stream; the last holder's release closes the device.
  void Release();

  bool IsInitialized() const { return initialized_ != 0; }
  // The stream while held, else null.
  AudioEngine* GetDirectSound() const { return direct_sound_; }

 private:
  int32_t initialized_ = 0;
  bool primary_ = false;  // the stream is running
  AudioEngine* direct_sound_ = nullptr;
  AudioEngine& engine_;
};

// Logs "<where> <message>" for a known result code; unknown codes log nothing.
void ReportDirectSoundError(uint32_t code, const char* where);

}  // namespace tovik
