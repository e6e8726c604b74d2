// AudioOutput and AudioSource: the sound device as the program sees it, without SDL types.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tovik {

// Fills the device's frames. The SDL backend calls it on its own audio thread; the headless
// backend calls it on the main thread, in step with virtual time. It must not allocate, log or
// wait for the main thread.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Writes `frames` frames of interleaved stereo signed 16-bit samples at the output's rate.
  virtual void RenderAudio(int16_t* interleaved, int frames) = 0;
  // Lets `frames` frames pass that nobody will hear or record: afterwards the source is where
  // RenderAudio would have left it, so everything later sounds the same. By default the frames
  // are rendered and dropped.
  virtual void SkipAudio(int frames);
};

// One open stream to a sound device. Frames are stereo, 16-bit, at the rate actually obtained.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Opens the device and starts pulling from `source` (which must outlive the open stream).
  // Answers false, having logged why, when there is no device.
  virtual bool Open(AudioSource* source) = 0;
  // Stops pulling; when it returns the source is no longer called.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Frames per second actually obtained (0 while closed).
  virtual int GetRate() const = 0;
  // Frames the device asks for at a time: the stream's own latency is this over the rate.
  virtual int GetBufferFrames() const = 0;
  // Main thread. While paused the device asks for nothing and its thread sleeps; resuming
  // takes effect from the next block. By default nothing changes.
  virtual void SetPaused(bool paused) {}
  // Main thread, once a step. An output without a thread of its own (a silent one) lets the
  // frames of the time that passed go by here. By default nothing happens.
  virtual void Service() {}
};

// The backend the program runs on says how outputs are made; until it does, there is no sound.
using AudioOutputMaker = std::function<std::unique_ptr<AudioOutput>()>;
void SetAudioOutputMaker(AudioOutputMaker maker);
// A new, closed output from the installed maker; null when none is installed.
std::unique_ptr<AudioOutput> MakeAudioOutput();

}  // namespace tovik
