// AudioEngine: the one audio stream, mixing PCM buffers and the music synthesiser into it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio_output.h"
#include "platform/midi_player.h"

namespace tovik {

// The layout of a buffer's samples: 8-bit samples are unsigned, 16-bit ones signed
// little-endian; stereo frames hold left then right.
struct PcmFormat {
  int32_t rate = 11025;  // frames per second
  int32_t channels = 1;  // 1 or 2
  int32_t bits = 8;      // 8 or 16
  int32_t BlockAlign() const { return channels * bits / 8; }
};

// Threads: every call but RenderAudio comes from the main thread. The audio thread never
// allocates and never waits for long: the main thread records each buffer's wanted state (a
// few words) under `mutex_` and marks it dirty; at the start of each block the audio thread
// copies the dirty states out under the same mutex, then mixes without it. What a buffer is
// doing comes back through one atomic word per buffer. Sample memory the main thread lets go
// is freed only once the audio thread has taken the change that stopped reading it.
class AudioEngine : public AudioSource {
 public:
  static constexpr int kMaxBuffers = 128;  // buffers that may exist at once
  static constexpr int kChunkFrames = 256;

  static AudioEngine& Get();
  AudioEngine();
  ~AudioEngine() override;

  // The stream. Acquire opens the device on first use (false: there is none); every successful
  // Acquire is matched by one Release, and the last Release closes the device.
  bool Acquire();
  void Release();
  bool IsOpen() const { return output_ != nullptr; }
  int GetRate() const { return rate_; }                   // frames per second, 0 when closed
  int GetBufferFrames() const { return buffer_frames_; }  // the device's block, frames
  int GetOpenCount() const { return open_count_; }        // devices opened since start-up

  // Buffers, by slot number. Create answers -1 when every slot is taken or the stream is
  // closed; the storage is not cleared and is filled through GetBufferData before playing.
  int CreateBuffer(const PcmFormat& format, uint32_t bytes);
  uint8_t* GetBufferData(int slot);
  uint32_t GetBufferBytes(int slot) const;
  void DestroyBuffer(int slot);
  void Rewind(int slot);                 // next play starts at the first frame
  void Play(int slot, bool loop);        // from the current position
  void Stop(int slot);                   // keeps the position
  bool IsPlaying(int slot) const;
  bool IsLooping(int slot) const;
  // True once the audio thread has taken the latest change to the buffer (it is then heard
  // from the block being rendered).
  bool HasTaken(int slot) const;
  void SetGains(int slot, float left, float right);  // linear, 1 = as recorded

  // The play-sound channel: one global sound at a time, copied, as the system function had.
  bool PlayImage(const PcmFormat& format, std::span<const uint8_t> samples, bool loop);
  void StopImage();

  // The music synthesiser at the stream's rate, made on first use; null without a device or a
  // soundfont (one logged line).
  MidiPlayer* GetMusic();

  // The master volume over every sound and the music: linear, 0 silent to 1 as mixed. Heard
  // from the next block the device asks for.
  void SetMasterVolume(float gain);
  float GetMasterVolume() const { return master_.load(std::memory_order_relaxed); }

  void RenderAudio(int16_t* interleaved, int frames) override;
  // Advances the buffers as mixing would, without mixing them; music that sounds is rendered
  // (its song moves only as it renders).
  void SkipAudio(int frames) override;

  // Main thread. Something may sound from now on: a paused device resumes at once, so it is
  // heard from the next block. Every buffer change and every song started calls it.
  void Wake();
  // Main thread, once a step: pauses the device once a whole block rendered after the last
  // Wake was silent, so a quiet program does not wake the machine for its sound.
  void PauseIfSilent();
  // Main thread, once a step: an output without a thread of its own moves on (AudioOutput::Service).
  void Service() {
    if (output_) output_->Service();
  }
  bool IsPaused() const { return paused_; }

 private:
  struct Control {  // what the main thread wants a buffer to do
    const uint8_t* data = nullptr;
    uint32_t frames = 0;
    uint64_t step = 0;  // source frames per output frame, 32.32 fixed point
    int16_t channels = 1;
    int16_t bits = 8;
    uint32_t serial = 0;      // bumped by every change
    uint32_t generation = 0;  // bumped when the samples change
    uint32_t rewinds = 0;     // bumped by Rewind
    uint32_t commands = 0;    // bumped by Play and Stop: only these set `playing`
    bool playing = false;
    bool loop = false;
    float gain_left = 1.0f;
    float gain_right = 1.0f;
  };
  struct Voice {  // the audio thread's copy, with its position
    Control control;
    uint64_t position = 0;  // frames, 32.32 fixed point
  };
  struct Slot {  // main thread only
    std::unique_ptr<uint8_t[]> storage;
    uint32_t bytes = 0;
    bool used = false;
  };
  struct Retired {
    std::unique_ptr<uint8_t[]> storage;
    int slot;
    uint32_t serial;
  };

  bool ValidSlot(int slot) const;
  void Publish(int slot);  // main thread: marks the slot's control dirty (mutex_ held)
  void Resume();           // main thread, mutex_ not held: a paused device goes on
  void Change(int slot, void (*edit)(Control&, bool), bool arg);
  void CollectRetired(bool stream_closed);
  void CatchUp(int slot);  // main thread: learns of a natural end before a change
  MidiPlayer* TakeChanges();  // audio thread
  void MixVoice(Voice& voice, int slot, float* mix, int frames);
  // Audio thread: where MixVoice over `frames` frames would leave the voice, without a sample.
  void AdvanceVoice(Voice& voice, int slot, int frames);
  void Ended(Voice& voice, int slot);
  // Audio thread: the mix of one block after its changes were taken; false when silent.
  bool MixBlock(int16_t* out, int frames, MidiPlayer* music);
  void Close();

  std::unique_ptr<AudioOutput> output_;
  int references_ = 0;
  int rate_ = 0;
  int buffer_frames_ = 0;
  int open_count_ = 0;
  std::unique_ptr<MidiPlayer> music_;
  bool music_failed_ = false;
  int image_slot_ = -1;
  bool image_holds_stream_ = false;

  std::array<Slot, kMaxBuffers> slots_;
  std::array<Control, kMaxBuffers> controls_;
  std::vector<Retired> retired_;

  // Shared with the audio thread.
  mutable std::mutex mutex_;
  std::array<bool, kMaxBuffers> dirty_{};
  std::array<uint16_t, kMaxBuffers> dirty_list_{};
  int dirty_count_ = 0;
  MidiPlayer* music_for_render_ = nullptr;
  std::array<std::atomic<uint64_t>, kMaxBuffers> reported_{};  // serial << 1 | playing
  std::atomic<uint32_t> wake_serial_{0};  // bumped by Wake
  std::atomic<uint64_t> silent_at_{0};    // wake serial << 1 | 1 of the last silent block
  bool paused_ = false;                   // main thread

  // The audio thread's own.
  std::array<Voice, kMaxBuffers> voices_{};
  std::array<uint16_t, kMaxBuffers> taken_{};
  std::array<Control, kMaxBuffers> taken_controls_{};
  float mix_[2 * kChunkFrames] = {};
  int16_t skipped_[2 * kChunkFrames] = {};
  std::atomic<float> master_{1.0f};
};

}  // namespace tovik
