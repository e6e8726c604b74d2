// SoundServer: the ring of ten effects, the lazily made mixer, songs through the sequencer.
#include "sound/sound_server.h"

#include <cstring>

#include "platform/error_log.h"

namespace tovik {

// The engine is touched first so that it outlives the server, whose base destructor closes its
// songs and may release the stream through it.
SoundServer& SoundServer::Get() {
  AudioEngine::Get();
  static SoundServer server;
  return server;
}

SoundServer::SoundServer(AudioEngine& engine) : SoundServerWindow(engine) {}

// The members go in reverse order: the sounds and their buffers, then the mixer's hold on the
// stream; the sequencer part then closes its songs.
SoundServer::~SoundServer() = default;

// The prefix is joined with no separator added, so it must end in its own: "Data" and "a.wav" give
// "Dataa.wav". The result is also the key FindSound compares.
std::optional<std::string> SoundServer::FullName(const char* name) const {
  return exec_path_ ? *exec_path_ + name : std::string(name);
}

int32_t SoundServer::PlayWAV(const char* name, int32_t priority) {
  if (!name) return 1;
  // Called ahead of the enabled check, so requests are recorded even while sound is off.
  if (request_observer_) request_observer_(name, priority);
  if (!enabled_) return 0;
  if (!mixer_) {
    mixer_ = std::make_unique<Mixer>(engine_);
    if (mixer_->Initialize() != 0) LogError("PlayWAV: can't initialize mixer");
  }
  std::optional<std::string> full = FullName(name);
  WaveSound* sound = GetWaveSound(full->c_str());
  if (sound) return sound->StartPlayback(0);
  LogError("Can't get sound (GetWaveSound) %s", full->c_str());
  return 1;
}

int32_t SoundServer::PlayMidiFile(const char* name) {
  if (!enabled_) return 0;
  // Null bypasses FullName, which would build a string from it; PlayMidi picks the result code.
  if (!name) return PlayMidi(nullptr);
  std::optional<std::string> full = FullName(name);
  return PlayMidi(full->c_str());
}

int32_t SoundServer::Tick(float seconds) {
  AudioEngine::Get().Service();
  // Notices go before the silence check, so the device of a song found finished is closed by then.
  PollNotifications();
  AudioEngine::Get().PauseIfSilent();
  return 0;
}

int32_t SoundServer::StopAll() {
  if (!mixer_) return 1;
  for (int32_t i = 0; i < next_; ++i) sounds_[static_cast<size_t>(i)].Stop();
  return 0;
}

void SoundServer::SetExecPath(const char* text) {
  if (!text) return;
  exec_path_ = std::string(text);
}

// The pointer is to a ring slot the server owns; a later load may put another sound in it.
WaveSound* SoundServer::GetWaveSound(const char* name) {
  if (!name) return nullptr;
  if (WaveSound* found = FindSound(name)) return found;
  if (WaveSound* loaded = LoadSound(name)) return loaded;
  LogError("server: the sound cannot be loaded %s", name);
  return nullptr;
}

WaveSound* SoundServer::FindSound(const char* name) {
  if (!name) return nullptr;
  for (int32_t i = 0; i < next_; ++i) {
    WaveSound& s = sounds_[static_cast<size_t>(i)];
    // The match is exact, including letter case and prefix.
    if (s.GetPath() && std::strcmp(s.GetPath(), name) == 0) return &s;
  }
  return nullptr;
}

WaveSound* SoundServer::LoadSound(const char* name) {
  if (!name || !mixer_) return nullptr;
  WaveSound& slot = sounds_[static_cast<size_t>(next_)];
  // The slot is used up before loading, so a failed load also advances the ring. From slot 9, (9 +
  // 1) % 10 gives 0, and the next load replaces the oldest entry.
  next_ = (next_ + 1) % capacity_;
  if (slot.Load(name) != 0) return nullptr;
  if (slot.Initialize(mixer_.get()) == 0) return &slot;
  LogError("server: Error initializing sound %s", name);
  return nullptr;
}

}  // namespace tovik
