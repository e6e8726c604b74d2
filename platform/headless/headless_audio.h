// HeadlessAudio: the audio device of headless runs, pulled in step with virtual time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/audio_output.h"

namespace tovik {

// One process-wide hub. While a stream is open, Advance and Pull render its frames on the
// calling thread; with none open they give silence, so a recording keeps the run's timing.
class HeadlessAudio {
 public:
  static constexpr int kRate = 44100;        // frames per second
  static constexpr int kBufferFrames = 512;  // what a stream reports as its device buffer

  static HeadlessAudio& Get();
  ~HeadlessAudio();

  // Makes outputs from this hub the program's audio and FluidSynth its MIDI player.
  void Install();

  // Records every frame pulled from now on into a canonical 16-bit stereo WAV file. False,
  // with a logged reason, when the file cannot be made.
  bool SetOutputFile(const std::filesystem::path& path);
  // Finishes the recording (writes its sizes) and closes it.
  void CloseOutputFile();
  // Whether a recording asked for could not be made, written whole or finished.
  bool OutputFailed() const { return output_failed_; }

  // Renders `frames` frames (interleaved stereo) and records them; the span lives until the
  // next pull.
  std::span<const int16_t> Pull(int frames);
  // Renders the frames that fall in `seconds` more of virtual time (fractions carried over).
  void Advance(double seconds);

  bool HasOpenStream() const { return source_ != nullptr; }
  // Frames pulled since start-up.
  uint64_t GetFramesPulled() const { return frames_pulled_; }

 private:
  friend class HeadlessAudioOutput;
  HeadlessAudio() = default;
  void Record(std::span<const int16_t> samples);
  // As Pull, for frames nobody hears or records.
  void Skip(int frames);

  AudioSource* source_ = nullptr;
  std::vector<int16_t> block_;
  double carry_ = 0.0;
  uint64_t frames_pulled_ = 0;
  std::FILE* file_ = nullptr;
  std::filesystem::path file_path_;
  uint64_t file_bytes_ = 0;
  bool output_failed_ = false;
};

// Makes the hub the program's audio output (see HeadlessAudio::Install).
void InstallHeadlessAudio();

}  // namespace tovik
