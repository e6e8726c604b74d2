// SoundServer: the one object through which the program plays effects and songs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sound/mixer.h"
#include "sound/sound_server_window.h"
#include "sound/wave_sound.h"

namespace tovik {

// Effects are loaded by name on first use into a ring of ten WaveSound slots and kept for later
// plays; the mixer is made on the first effect. Statuses: 0 success, 1 failure. Main thread.
class SoundServer : public SoundServerWindow {
 public:
  static constexpr int32_t kCapacity = 10;

  // The program's server (made after the audio engine, so it is destroyed before it).
  static SoundServer& Get();

  explicit SoundServer(AudioEngine& engine = AudioEngine::Get());
  ~SoundServer() override;

  // Effects and songs allowed; switching off does not stop what is playing.
  void SetEnabled(int32_t flag) { enabled_ = flag; }
  int32_t IsEnabled() const { return enabled_; }
  // Plays an effect by data name ("Sounds\Barknear.wav") from its start unless it is already
  // playing (then 1). The priority is accepted and ignored.
  int32_t PlayWAV(const char* name, int32_t priority);
  // Starts a song by data name; answers PlayMidi's result code.
  int32_t PlayMidiFile(const char* name);
  // Delivers the notices of songs that have ended; nothing else.
  int32_t Tick(float seconds);
  // Stops every effect in the live range; 1 when no effect was ever played.
  int32_t StopAll();
  // A prefix put before every name; null leaves it as it is.
  void SetExecPath(const char* text);
  WaveSound* GetWaveSound(const char* name);
  // The first sound of the live range loaded under exactly this name.
  WaveSound* FindSound(const char* name);
  WaveSound* LoadSound(const char* name);
  // Told of every effect asked for, by the name as given, before anything is played (the
  // scenario runner records them); null for none.
  void SetRequestObserver(std::function<void(const char* name, int32_t priority)> observer) {
    request_observer_ = std::move(observer);
  }

  int32_t GetNext() const { return next_; }
  WaveSound& GetSlot(int index) { return sounds_[static_cast<size_t>(index)]; }
  Mixer* GetMixer() { return mixer_.get(); }

 private:
  std::optional<std::string> FullName(const char* name) const;

  std::unique_ptr<Mixer> mixer_;
  std::array<WaveSound, kCapacity> sounds_;  // declared after the mixer: destroyed first
  int32_t next_ = 0;
  int32_t capacity_ = kCapacity;
  int32_t enabled_ = 1;
  std::optional<std::string> exec_path_;
  std::function<void(const char*, int32_t)> request_observer_;
};

}  // namespace tovik
