// The world beyond the floor: cars, planes and a jet going by, insects, gulls, waves, the foggy
// sea, a songbird and a cat.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/sound_makers.h"
#include "tools/soundgen/synth_kit.h"

namespace tovik::soundgen {
namespace {

constexpr float kSpeedOfSound = 340.0f;  // metres per second

// Something passing on a straight line: closest approach (metres) at time t0 (seconds), speed
// in metres per second. Doppler factor and 1/distance loudness, 1 at the closest point.
struct PassBy {
  float closest, speed, t0;
  float Distance(float t) const {
    const float x = speed * (t - t0);
    return std::sqrt(x * x + closest * closest);
  }
  float Doppler(float t) const {
    const float x = speed * (t - t0);
    return kSpeedOfSound / (kSpeedOfSound + speed * x / Distance(t));
  }
  float Gain(float t) const { return closest / Distance(t); }
};

// Noise slowly wandering in [-1, 1], for pitch drift and a flying insect's path.
struct Drift {
  float a, b, c;
  float operator()(float t) const {
    return 0.5f * std::sin(2 * kPi * a * t) + 0.3f * std::sin(2 * kPi * b * t + 1.3f) +
           0.2f * std::sin(2 * kPi * c * t + 2.1f);
  }
};

}  // namespace

SampleBuffer CarPass(float distance, uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 5.0f;
  const PassBy pass{8.0f + 50.0f * distance, 19.0f - 5.0f * distance, 2.5f};
  const float fire = 52.0f + 8.0f * noise.Unit();  // engine firing rate, Hz
  Curve gain = [=](float t) { return pass.Gain(t) * Window(t, 0, d, 0.6f); };
  SampleBuffer engine = Harmonics(d, [=](float t) { return fire * pass.Doppler(t); }, gain, 0.9f, 5000.0f, 0.02f, noise);
  SampleBuffer tyres = Noise(d, gain, noise);
  // Nearer is brighter: the air takes the top off a distant car.
  const float top = 2200.0f - 1700.0f * distance;
  SampleBuffer out = SweptLowPass(engine, [=](float t) { return 300.0f + top * pass.Gain(t); });
  out.Mix(SweptLowPass(tyres, [=](float t) { return 250.0f + top * 0.7f * pass.Gain(t); }), 0.0f, 0.5f);
  return out;
}

SampleBuffer PropellerFlyBy(uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 7.0f;
  const PassBy pass{120.0f, 55.0f, 3.3f};
  Curve gain = [=](float t) { return pass.Gain(t) * Window(t, 0, d, 1.2f); };
  SampleBuffer blades = Harmonics(d, [=](float t) { return 84.0f * pass.Doppler(t); }, gain, 0.8f, 6000.0f, 0.01f, noise);
  SampleBuffer engine = Harmonics(d, [=](float t) { return 28.0f * pass.Doppler(t); }, gain, 0.7f, 900.0f, 0.03f, noise);
  SampleBuffer out = SweptLowPass(blades, [=](float t) { return 400.0f + 2000.0f * pass.Gain(t); });
  out.Mix(engine, 0.0f, 0.6f);
  out.Mix(SweptLowPass(Noise(d, gain, noise), [=](float t) { return 300.0f + 900.0f * pass.Gain(t); }), 0.0f, 0.4f);
  return out;
}

SampleBuffer JetPass(uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 8.0f;
  const PassBy pass{900.0f, 230.0f, 3.2f};
  // High up the roar arrives late and lingers; the approach is a faint whine.
  Curve gain = [=](float t) { return std::pow(pass.Gain(t - 0.6f), 1.4f) * Window(t, 0, d, 1.8f); };
  SampleBuffer roar = SweptLowPass(Noise(d, gain, noise), [=](float t) { return 250.0f + 1400.0f * pass.Gain(t - 0.6f); }, 0.9f);
  SampleBuffer rumble = SweptLowPass(Noise(d, gain, noise), [](float) { return 120.0f; });
  SampleBuffer out = roar;
  out.Mix(rumble, 0.0f, 1.2f);
  out.Mix(Sine(d, [=](float t) { return 2900.0f * pass.Doppler(t); },
               [=](float t) { return 0.012f * pass.Gain(t) * Window(t, 0, d, 1.5f); }), 0.0f);
  return out;
}

SampleBuffer BuzzingFly(uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 3.2f;
  const Drift path{0.7f, 1.9f, 3.3f}, wobble{5.0f, 7.3f, 11.0f};
  Curve pitch = [=](float t) { return 195.0f + 25.0f * path(t) + 6.0f * wobble(t); };
  Curve amp = [=](float t) { return (0.6f + 0.4f * path(t + 0.3f)) * Window(t, 0, d, 0.5f); };
  SampleBuffer wings = Harmonics(d, pitch, amp, 0.75f, 7000.0f, 0.02f, noise);
  return SweptBandPass(wings, [=](float t) { return 1400.0f + 500.0f * path(t); }, 0.6f);
}

SampleBuffer Crickets(uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 4.0f;
  SampleBuffer out(d);
  // Two crickets, each a carrier pulsed four times per chirp, chirping at its own pace.
  const struct { float hz, period, offset, gain; } kCrickets[] = {{4300, 0.55f, 0.1f, 1.0f}, {4750, 0.63f, 0.35f, 0.55f}};
  for (const auto& c : kCrickets) {
    for (float at = c.offset; at < d - 0.3f; at += c.period) {
      SampleBuffer chirp = Sine(0.12f, [=](float) { return c.hz; }, [](float t) {
        const float k = std::fmod(t, 0.028f);
        return t < 0.112f ? Window(k, 0, 0.016f, 0.004f) : 0.0f;
      });
      out.Mix(chirp, at, c.gain * Window(at, 0, d, 0.8f) * (0.85f + 0.15f * noise.Unit()));
    }
  }
  return out;
}

SampleBuffer Mosquito(uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 3.0f;
  const Drift path{0.5f, 1.4f, 2.6f};
  Curve pitch = [=](float t) { return 610.0f + 35.0f * path(t); };
  // It closes in on an ear and veers away again.
  Curve amp = [=](float t) { return Segments(t, {{0, 0.15f}, {1.3f, 1.0f}, {1.8f, 0.8f}, {d, 0.1f}}) * Window(t, 0, d, 0.4f); };
  return HighPass(Harmonics(d, pitch, amp, 1.0f, 8000.0f, 0.01f, noise), 450.0f);
}

SampleBuffer GullsOnShore(uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 5.0f;
  SampleBuffer out(d);
  // A run of short "kee" calls and a long falling "kyaaow", from two birds.
  const struct { float at, len, top, gain; } kCalls[] = {
      {0.2f, 0.16f, 1.0f, 0.7f}, {0.45f, 0.16f, 1.05f, 0.75f}, {0.7f, 0.17f, 1.1f, 0.8f},
      {1.0f, 0.55f, 1.0f, 1.0f}, {2.3f, 0.2f, 0.85f, 0.5f},  {2.6f, 0.5f, 0.9f, 0.55f},
      {3.5f, 0.16f, 1.0f, 0.8f}, {3.75f, 0.6f, 1.05f, 0.9f}};
  for (const auto& c : kCalls) {
    const float len = c.len, top = 1500.0f * c.top;
    Curve pitch = [=](float t) { return top * Segments(t / len, {{0, 0.75f}, {0.2f, 1.0f}, {1, 0.62f}}); };
    Curve amp = [=](float t) { return Window(t, 0, len, 0.03f); };
    SampleBuffer call = Harmonics(len, pitch, amp, 1.1f, 9000.0f, 0.05f, noise);
    call = Formants(call, {{[](float) { return 2200.0f; }, 1.5f, 1.0f}, {[](float) { return 3600.0f; }, 2.0f, 0.5f}});
    out.Mix(call, c.at, c.gain);
  }
  out = Room(out, 1.0f, 0.8f, 0.2f);
  // The shore beneath them, faint.
  SampleBuffer surf = Noise(d, [=](float t) { return 0.1f * (0.6f + 0.4f * std::sin(2 * kPi * 0.3f * t)) * Window(t, 0, d, 0.8f); }, noise);
  out.Mix(SweptLowPass(surf, [](float) { return 900.0f; }), 0.0f);
  return out;
}

SampleBuffer LappingWaves(uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 6.0f;
  SampleBuffer out(d);
  const float starts[] = {0.1f, 2.0f, 3.9f};
  for (float s : starts) {
    const float len = 1.7f + 0.3f * noise.Unit();
    // Each lap rises, breaks with a fizz and drains back.
    Curve amp = [=](float t) { return Segments(t, {{0, 0}, {0.45f, 1.0f}, {0.7f, 0.7f}, {len, 0}}); };
    SampleBuffer wash = Noise(len, amp, noise);
    // Two low-pass stages: water's hush falls away steeply above the swell's brightness.
    const Curve bright = [=](float t) { return Segments(t, {{0, 300.0f}, {0.5f, 1600.0f}, {len, 500.0f}}); };
    SampleBuffer lap = SweptLowPass(SweptLowPass(wash, bright), bright);
    // The fizz of the broken crest draining into the sand: soft, and without the hiss above.
    SampleBuffer fizz = Noise(len, [=](float t) { return 0.1f * Segments(t, {{0.4f, 0}, {0.6f, 1.0f}, {len, 0}}); }, noise);
    lap.Mix(SweptLowPass(HighPass(fizz, 2500.0f), [](float) { return 6000.0f; }), 0.0f);
    out.Mix(lap, s, 0.8f + 0.2f * noise.Unit());
  }
  return out;
}

SampleBuffer FoggySea(uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 7.5f;
  // A slow swell breaking far off, under a low fog horn across the water.
  Curve swell = [=](float t) { return (0.55f + 0.45f * std::sin(2 * kPi * t / 3.6f - 1.2f)) * Window(t, 0, d, 1.0f); };
  SampleBuffer out = SweptLowPass(Noise(d, swell, noise), [=](float t) { return 250.0f + 250.0f * swell(t); });
  const float hornLen = 2.6f;
  SampleBuffer horn = Harmonics(hornLen, [](float t) { return 98.0f * (1.0f - 0.03f * std::exp(-t / 0.2f)); },
                                [=](float t) { return Window(t, 0, hornLen, 0.5f); }, 1.3f, 2000.0f, 0.004f, noise);
  horn = Formants(horn, {{[](float) { return 420.0f; }, 2.0f, 1.0f}, {[](float) { return 900.0f; }, 3.0f, 0.4f}});
  out.Mix(Room(horn, 1.0f, 2.0f, 0.5f), 1.8f, 0.55f);
  return out;
}

SampleBuffer BirdLoop(uint64_t seed) {
  NoiseSource noise(seed);
  // One songbird's phrase, spaced so that the gap at the end plus the gap at the start is an
  // ordinary pause: the file repeats as a seamless loop.
  const float d = 4.0f;
  SampleBuffer out(d);
  float at = 0.12f;
  while (at < d - 0.5f) {
    const int notes = noise.Int(3, 6);
    const float base = noise.Range(2800.0f, 4200.0f);
    for (int i = 0; i < notes && at < d - 0.3f; ++i) {
      const float len = noise.Range(0.04f, 0.09f), rise = noise.Range(-0.35f, 0.45f);
      Curve pitch = [=](float t) { return base * (1.0f + rise * t / len) * (1.0f + 0.04f * std::sin(2 * kPi * 60 * t)); };
      SampleBuffer note = Sine(len, pitch, [=](float t) { return Window(t, 0, len, 0.012f); });
      out.Mix(note, at, noise.Range(0.6f, 1.0f));
      at += len + noise.Range(0.02f, 0.06f);
    }
    at += noise.Range(0.35f, 0.7f);
  }
  out.Data().resize(static_cast<size_t>(Frames(d)));
  return out;
}

SampleBuffer Meow(uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 0.75f;
  Curve pitch = [](float t) { return Segments(t, {{0, 480}, {0.15f, 720}, {0.45f, 650}, {0.75f, 430}}); };
  Curve amp = [](float t) { return Segments(t, {{0, 0}, {0.08f, 0.8f}, {0.25f, 1.0f}, {0.6f, 0.7f}, {0.75f, 0}}); };
  SampleBuffer src = Harmonics(d, pitch, amp, 1.2f, 8000.0f, 0.02f, noise);
  src.Mix(Noise(d, amp, noise), 0.0f, 0.12f);  // a little breath in the voice
  // "m-ee-ow": the mouth opens from closed lips to a bright vowel and rounds off at the end.
  return Formants(src, {
      {[](float t) { return Segments(t, {{0, 350}, {0.2f, 900}, {0.5f, 800}, {0.75f, 500}}); }, 4.0f, 1.0f},
      {[](float t) { return Segments(t, {{0, 1600}, {0.2f, 2500}, {0.5f, 1900}, {0.75f, 1000}}); }, 6.0f, 0.6f},
      {[](float) { return 3600.0f; }, 8.0f, 0.25f},
  });
}

}  // namespace tovik::soundgen
