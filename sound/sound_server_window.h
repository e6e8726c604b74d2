// SoundServerWindow: the MIDI sequencer of the sound server and its end-of-song notices.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "sound/audio_engine.h"

namespace tovik {

// Songs play one at a time through the engine's synthesiser. Each opened song is a sequencer
// device with its own id; when a song reaches its end, a notice for its id is queued and
// delivered on the main thread by PollNotifications, which the main loop calls (the server's
// Tick does). There is no window on this platform: CreateWindow only marks the server ready.
class SoundServerWindow {
 public:
  static constexpr int32_t kWindowExists = 1;  // flags bit 0
  static constexpr int32_t kMidiPlaying = 32;  // flags bit 5

  // PlayMidi results.
  static constexpr int32_t kMidiStarted = 0;
  static constexpr int32_t kMidiNullPath = 1;
  static constexpr int32_t kMidiNoWindow = 2;
  static constexpr int32_t kMidiCannotOpen = 4;
  static constexpr int32_t kMidiAlreadyPlaying = 6;
  static constexpr int32_t kMidiPlayFailed = 7;

  explicit SoundServerWindow(AudioEngine& engine = AudioEngine::Get());
  virtual ~SoundServerWindow();
  SoundServerWindow(const SoundServerWindow&) = delete;
  SoundServerWindow& operator=(const SoundServerWindow&) = delete;

  // The parent window and instance are kept only for callers that ask; 0 on success.
  virtual int32_t CreateWindow(const void* parent = nullptr, const void* instance = nullptr);
  // Starts a song given by data name ("Sounds\midi1.mid"); answers a result code above.
  int32_t PlayMidi(const char* path);
  // Queues the end notice of a song that has finished, then delivers every queued notice.
  void PollNotifications();
  // The notice handler: closes the device; the playing flag clears when it was the song's.
  void OnMciNotify(int32_t device_id);

  int32_t GetFlags() const { return flags_; }
  bool IsMidiPlaying() const { return (flags_ & kMidiPlaying) != 0; }
  int32_t GetSequencerId() const { return sequencer_id_; }
  const void* GetParent() const { return parent_; }
  const void* GetInstance() const { return instance_; }
  int GetOpenDeviceCount() const { return static_cast<int>(devices_.size()); }
  // Gates PlayMidi (1 from construction).
  void SetMidiEnabled(int32_t flag) { midi_enabled_ = flag; }

 protected:
  AudioEngine& engine_;

 private:
  int32_t OpenDevice(const char* path, int32_t* id);
  bool CloseDevice(int32_t id);
  void CloseAllDevices();

  int32_t flags_ = 0;
  int32_t sequencer_id_ = 0;
  const void* parent_ = nullptr;
  const void* instance_ = nullptr;
  int32_t midi_enabled_ = 1;

  std::vector<int32_t> devices_;  // open device ids
  bool holds_stream_ = false;     // from the first song on
  int32_t next_device_id_ = 1;
  MidiPlayer* music_ = nullptr;   // the synthesiser while a device is open
  bool end_noticed_ = false;      // the playing song's notice is queued or delivered
  std::deque<int32_t> notices_;
};

}  // namespace tovik
