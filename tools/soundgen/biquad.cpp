// Biquad: coefficient recipes for the filter shapes the sounds use.
#include "tools/soundgen/biquad.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/sample_buffer.h"

namespace tovik::soundgen {
namespace {

// Keeps the centre below Nyquist so a sweep that overshoots stays stable.
float Omega(float hz) { return 2.0f * kPi * std::clamp(hz, 10.0f, 0.45f * kSampleRate) / kSampleRate; }

}  // namespace

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::SetLowPass(float hz, float q) {
  const float w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(float hz, float q) {
  const float w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::LowPass(float hz, float q) {
  Biquad f;
  f.SetLowPass(hz, q);
  return f;
}

Biquad Biquad::HighPass(float hz, float q) {
  Biquad f;
  const float w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  f.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
  return f;
}

Biquad Biquad::BandPass(float hz, float q) {
  Biquad f;
  f.SetBandPass(hz, q);
  return f;
}

}  // namespace tovik::soundgen
