// Synthesis building blocks: the additive voice, formant banks, swept filters and struck modes.
#include "tools/soundgen/synth_kit.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/biquad.h"

namespace tovik::soundgen {

// Turns time curves and noise draws into sample buffers. Envelope functions shape the tone and
// noise sources, whose buffers then pass through moving filters or parallel formants, while struck
// modes and room echoes are summed sample by sample. Each processor leaves its input untouched and
// returns a new buffer, so calls chain freely. The caller's noise source is shared state: every
// draw advances it, so reordering calls that use it changes the sound a given seed yields.
float AttackDecay(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  // Starts and ends with zero slope, so the onset doesn't click. An attack of 0 never gets here,
  // which avoids dividing by it.
  if (t < attack) return 0.5f - 0.5f * std::cos(kPi * t / attack);
  return std::exp(-(t - attack) / decay);
}

float Window(float t, float start, float end, float edge) {
  if (t <= start || t >= end) return 0.0f;
  // Limits the edge to half the window so rise and fall can't overlap: a window of 0.1 s with an
  // edge of 0.08 s uses 0.05 s.
  const float e = std::min(edge, 0.5f * (end - start));
  if (t < start + e) return 0.5f - 0.5f * std::cos(kPi * (t - start) / e);
  if (t > end - e) return 0.5f - 0.5f * std::cos(kPi * (end - t) / e);
  return 1.0f;
}

float Segments(float t, const std::vector<std::pair<float, float>>& points) {
  if (points.empty()) return 0.0f;
  if (t <= points.front().first) return points.front().second;
  // Points must be in ascending time. Two points at the same time make a step: the first value
  // holds at that instant, the second just after it.
  for (size_t i = 1; i < points.size(); ++i) {
    if (t <= points[i].first) {
      const auto [t0, v0] = points[i - 1];
      const auto [t1, v1] = points[i];
      return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
  }
  return points.back().second;
}

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz. Fractional notes work too.
float NoteHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

SampleBuffer Harmonics(float seconds, const Curve& pitch, const Curve& amp, float tilt,
                       float maxHz, float jitter, NoiseSource& noise) {
  SampleBuffer out(seconds);
  const int kMax = 64;
  std::vector<float> weight(kMax + 1);
  for (int k = 1; k <= kMax; ++k) weight[k] = 1.0f / std::pow(static_cast<float>(k), tilt);
  double phase = 0.0;
  float wander = 0.0f;
  // The wander is noise smoothed to a few tens of hertz, so it sounds like a throat, not hiss.
  const float smooth = 1.0f - std::exp(-2.0f * kPi * 40.0f / kSampleRate);
  for (int i = 0; i < out.Size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    wander += smooth * (noise.White() - wander);
    // The 20 Hz floor keeps the pitch positive, so the division that counts harmonics below stays
    // finite.
    const float f0 = std::max(20.0f, pitch(t) * (1.0f + jitter * wander * 3.0f));
    phase += f0 / kSampleRate;
    phase -= std::floor(phase);
    const float a = amp(t);
    // Skipped only after wander and phase have advanced, so a silent gap alters neither the noise
    // draws nor the pitch that follows.
    if (a == 0.0f) continue;
    const float ceiling = std::min(maxHz, 0.45f * kSampleRate);
    // Staying under 0.45 of the sample rate prevents aliasing. With a 6000 Hz ceiling and a 620 Hz
    // pitch, 9 harmonics fit; the ninth, at 5580 Hz, is faded to 0.35.
    const int top = std::min(kMax, static_cast<int>(ceiling / f0));
    float sum = 0.0f;
    const float base = static_cast<float>(2.0 * kPi * phase);
    // Harmonics fade out over the last fifth below the ceiling: one that switched on or off
    // at full strength as the pitch moved would click.
    const float taper = 1.0f / (0.2f * ceiling);
    // sin(k x) by the recurrence sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x): one sine and
    // one cosine per sample instead of one per harmonic.
    const double twoCos = 2.0 * std::cos(static_cast<double>(base));
    double prev = 0.0, cur = std::sin(static_cast<double>(base));
    for (int k = 1; k <= top; ++k) {
      const float edge = std::min(1.0f, (ceiling - k * f0) * taper);
      sum += weight[k] * edge * static_cast<float>(cur);
      const double next = twoCos * cur - prev;
      prev = cur;
      cur = next;
    }
    out[i] = sum * a;
  }
  return out;
}

SampleBuffer Sine(float seconds, const Curve& pitch, const Curve& amp) {
  SampleBuffer out(seconds);
  double phase = 0.0;
  for (int i = 0; i < out.Size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Summing the pitch step by step keeps the wave continuous while the pitch moves; multiplying
    // the current pitch by t would bend it wrongly.
    phase += pitch(t) / kSampleRate;
    phase -= std::floor(phase);
    out[i] = static_cast<float>(std::sin(2.0 * kPi * phase)) * amp(t);
  }
  return out;
}

SampleBuffer Noise(float seconds, const Curve& amp, NoiseSource& noise) {
  SampleBuffer out(seconds);
  for (int i = 0; i < out.Size(); ++i) out[i] = noise.White() * amp(static_cast<float>(i) / kSampleRate);
  return out;
}

SampleBuffer SweptBandPass(const SampleBuffer& source, const Curve& hz, float q) {
  SampleBuffer out(source.Seconds());
  Biquad f = Biquad::BandPass(hz(0.0f), q);
  for (int i = 0; i < source.Size(); ++i) {
    // Retuning every 16 samples is smooth enough and keeps generation quick.
    if ((i & 15) == 0) f.SetBandPass(hz(static_cast<float>(i) / kSampleRate), q);
    out[i] = f.Process(source[i]);
  }
  return out;
}

SampleBuffer SweptLowPass(const SampleBuffer& source, const Curve& hz, float q) {
  SampleBuffer out(source.Seconds());
  Biquad f = Biquad::LowPass(hz(0.0f), q);
  for (int i = 0; i < source.Size(); ++i) {
    if ((i & 15) == 0) f.SetLowPass(hz(static_cast<float>(i) / kSampleRate), q);
    out[i] = f.Process(source[i]);
  }
  return out;
}

SampleBuffer HighPass(const SampleBuffer& source, float hz) {
  SampleBuffer out(source.Seconds());
  Biquad f = Biquad::HighPass(hz);
  for (int i = 0; i < source.Size(); ++i) out[i] = f.Process(source[i]);
  return out;
}

SampleBuffer Formants(const SampleBuffer& source, const std::vector<Formant>& formants) {
  SampleBuffer out(source.Seconds());
  // Every formant filters the same source, not the previous one's output, so an empty list gives
  // silence.
  for (const Formant& f : formants) out.Mix(SweptBandPass(source, f.hz, f.q), 0.0f, f.gain);
  return out;
}

SampleBuffer Strike(const std::vector<Mode>& modes, float seconds, float click, NoiseSource& noise) {
  SampleBuffer out(seconds);
  for (const Mode& m : modes) {
    // Uses one draw per mode, so adding a mode also changes the click's noise.
    const float phase0 = noise.Unit() * 0.3f;
    for (int i = 0; i < out.Size(); ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      // The huge decay leaves only a 1.5 ms rise, which hides the jump from a sine starting at a
      // random phase.
      out[i] += m.gain * std::exp(-t / m.decay) * std::sin(2.0f * kPi * (m.hz * t + phase0)) *
                AttackDecay(t, 0.0015f, 1e9f);
    }
  }
  if (click > 0.0f) {
    SampleBuffer c = Noise(0.012f, [](float t) { return AttackDecay(t, 0.0005f, 0.002f); }, noise);
    out.Mix(HighPass(c, 1500.0f), 0.0f, click);
  }
  return out;
}

}  // namespace tovik::soundgen

namespace tovik::soundgen {

SampleBuffer Room(const SampleBuffer& dry, float size, float decay, float mix) {
  SampleBuffer out = dry;
  out.Mix(SampleBuffer(decay), dry.Seconds(), 0.0f);  // room for the tail
  const int n = out.Size();
  std::vector<float> wet(static_cast<size_t>(n), 0.0f);
  // Mutually prime delays (ms) keep the echoes from piling up into a pitch.
  const float combMs[] = {29.7f, 37.1f, 41.1f, 43.7f};
  for (float ms : combMs) {
    const int delay = std::max(1, Frames(ms * 0.001f * (0.4f + size)));
    // Loop gain that brings the echoes down to a thousandth (-60 dB) after decay seconds: a 38.6
    // ms delay with a 0.6 s decay gives about 0.64. The decay must be above zero.
    const float g = std::pow(0.001f, static_cast<float>(delay) / kSampleRate / decay);
    std::vector<float> line(static_cast<size_t>(delay), 0.0f);
    float damp = 0.0f;
    for (int i = 0; i < n; ++i) {
      // The slot still holds what was written one delay ago, so it must be read before it is
      // overwritten.
      float& slot = line[static_cast<size_t>(i % delay)];
      const float y = slot;
      damp += 0.35f * (y - damp);  // high frequencies die sooner, as in a real room
      slot = (i < dry.Size() ? dry[i] : 0.0f) + damp * g;
      wet[static_cast<size_t>(i)] += y * 0.25f;
    }
  }
  const float allMs[] = {5.0f, 1.7f};
  for (float ms : allMs) {
    const int delay = std::max(1, Frames(ms * 0.001f));
    std::vector<float> line(static_cast<size_t>(delay), 0.0f);
    for (int i = 0; i < n; ++i) {
      float& slot = line[static_cast<size_t>(i % delay)];
      // An all-pass evens out no pitch of its own: it multiplies the echoes while passing all
      // frequencies equally. The two run in series, each rewriting wet in place.
      const float x = wet[static_cast<size_t>(i)], y = slot - 0.7f * x;
      slot = x + 0.7f * y;
      wet[static_cast<size_t>(i)] = y;
    }
  }
  for (int i = 0; i < n; ++i) out[i] += wet[static_cast<size_t>(i)] * mix;
  return out;
}

}  // namespace tovik::soundgen
