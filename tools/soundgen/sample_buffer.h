// SampleBuffer: a mono float signal at the generator's rate, with the shaping every sound needs.
#pragma once

#include <cstddef>
#include <vector>

namespace tovik::soundgen {

inline constexpr int kSampleRate = 22050;  // frames per second of every generated sound
inline constexpr float kPi = 3.14159265358979f;

// Seconds to frames at kSampleRate.
inline int Frames(float seconds) { return static_cast<int>(seconds * kSampleRate + 0.5f); }

class SampleBuffer {
 public:
  SampleBuffer() = default;
  explicit SampleBuffer(float seconds) : s_(static_cast<size_t>(Frames(seconds)), 0.0f) {}

  int Size() const { return static_cast<int>(s_.size()); }
  float Seconds() const { return static_cast<float>(s_.size()) / kSampleRate; }
  float& operator[](int i) { return s_[static_cast<size_t>(i)]; }
  float operator[](int i) const { return s_[static_cast<size_t>(i)]; }
  std::vector<float>& Data() { return s_; }
  const std::vector<float>& Data() const { return s_; }

  // Adds src × gain starting at atSeconds; the buffer grows to hold it.
  void Mix(const SampleBuffer& src, float atSeconds, float gain = 1.0f);
  void Scale(float gain);
  // Raised-cosine fades at both ends (seconds), so the first and last samples are zero.
  void FadeEdges(float inSeconds, float outSeconds);
  // Removes any DC offset with a gentle high-pass (Hz).
  void RemoveDc(float cutoffHz = 20.0f);

  // Drops what lies below floor (relative to the peak) at both ends, keeping margin seconds,
  // so a sound starts at once and carries no dead tail.
  void TrimSilence(float floor, float marginSeconds);

  float Peak() const;
  // RMS over the louder part: 20 ms windows within 20 dB of the loudest window. Short hits
  // and long beds then compare by how loud they sound, not by how much silence they carry.
  float ActiveRms() const;
  // Scales to the RMS target (full scale 1) unless that would push the peak over peakLimit.
  void Normalise(float rmsTarget, float peakLimit);

 private:
  std::vector<float> s_;
};

}  // namespace tovik::soundgen
