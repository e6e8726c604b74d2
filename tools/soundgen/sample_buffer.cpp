// SampleBuffer: mixing, fades, seamless loops and loudness of generated signals.
#include "tools/soundgen/sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace tovik::soundgen {

// Edits a signal sample by sample and measures it. Mix, Scale, the fades and RemoveDc rewrite the
// stored samples, TrimSilence replaces them with the range it keeps, and Normalise combines Peak
// and ActiveRms into one gain for Scale. Empty or silent buffers pass through without a division
// by zero.
void SampleBuffer::Mix(const SampleBuffer& src, float atSeconds, float gain) {
  // A negative start is moved to 0, not cropped, so the whole source is still added.
  const int start = std::max(0, Frames(atSeconds));
  const size_t need = static_cast<size_t>(start + src.Size());
  if (s_.size() < need) s_.resize(need, 0.0f);
  for (int i = 0; i < src.Size(); ++i) s_[static_cast<size_t>(start + i)] += src[i] * gain;
}

void SampleBuffer::Scale(float gain) {
  for (float& v : s_) v *= gain;
}

void SampleBuffer::FadeEdges(float inSeconds, float outSeconds) {
  const int n = Size();
  const int fin = std::min(n, std::max(1, Frames(inSeconds)));
  const int fout = std::min(n, std::max(1, Frames(outSeconds)));
  // The gain is 0 at i = 0, and the one-frame minimum above zeroes the end samples even for a fade
  // of 0 seconds.
  for (int i = 0; i < fin; ++i) s_[i] *= 0.5f - 0.5f * std::cos(kPi * i / fin);
  for (int i = 0; i < fout; ++i) s_[n - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * i / fout);
}

void SampleBuffer::RemoveDc(float cutoffHz) {
  const float r = std::exp(-2.0f * kPi * cutoffHz / kSampleRate);
  float x1 = 0.0f, y1 = 0.0f;
  for (float& v : s_) {
    // A steady level cancels in v - x1, and r just below 1 lets what remains die away slowly.
    const float y = v - x1 + r * y1;
    x1 = v;
    y1 = y;
    v = y;
  }
}

void SampleBuffer::TrimSilence(float floor, float marginSeconds) {
  const float limit = Peak() * floor;
  if (limit <= 0.0f) return;
  int first = 0, last = Size() - 1;
  while (first < last && std::fabs(s_[first]) < limit) ++first;
  while (last > first && std::fabs(s_[last]) < limit) --last;
  const int margin = Frames(marginSeconds);
  first = std::max(0, first - margin);
  last = std::min(Size() - 1, last + margin);
  s_ = std::vector<float>(s_.begin() + first, s_.begin() + last + 1);
}

float SampleBuffer::Peak() const {
  float p = 0.0f;
  for (float v : s_) p = std::max(p, std::fabs(v));
  return p;
}

float SampleBuffer::ActiveRms() const {
  const int w = Frames(0.02f);
  std::vector<double> windows;
  for (int start = 0; start < Size(); start += w) {
    double sum = 0.0;
    const int end = std::min(Size(), start + w);
    for (int i = start; i < end; ++i) sum += double(s_[i]) * s_[i];
    // The last window may be short, so it is averaged over its own length.
    windows.push_back(sum / std::max(1, end - start));
  }
  double loudest = 0.0;
  for (double m : windows) loudest = std::max(loudest, m);
  double sum = 0.0;
  int count = 0;
  for (double m : windows) {
    if (m >= loudest * 0.01) {  // 20 dB below in power
      sum += m;
      ++count;
    }
  }
  return count ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
}

void SampleBuffer::Normalise(float rmsTarget, float peakLimit) {
  const float rms = ActiveRms();
  const float peak = Peak();
  if (rms <= 0.0f || peak <= 0.0f) return;
  // The smaller gain wins: RMS 0.1 and peak 0.8 with target 0.2 and limit 0.9 give min(2, 1.125),
  // so 1.125.
  Scale(std::min(rmsTarget / rms, peakLimit / peak));
}

}  // namespace tovik::soundgen
