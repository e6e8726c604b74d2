// Biquad: a second-order filter section (the usual low-pass, high-pass and band-pass shapes).
#pragma once

namespace tovik::soundgen {

class Biquad {
 public:
  // Cutoff or centre in Hz, q the resonance (0.707 is flat). Band-pass has unit gain at centre.
  static Biquad LowPass(float hz, float q = 0.7071f);
  static Biquad HighPass(float hz, float q = 0.7071f);
  static Biquad BandPass(float hz, float q);

  // Retunes in place, keeping the filter's state, for sweeps.
  void SetLowPass(float hz, float q = 0.7071f);
  void SetBandPass(float hz, float q);

  float Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace tovik::soundgen
