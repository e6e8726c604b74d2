// The toys: the football's leather thump, the beach ball's hollow vinyl boing, the balloon's
// rubbery bounce and its pop.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/sound_makers.h"
#include "tools/soundgen/synth_kit.h"

namespace tovik::soundgen {

SampleBuffer FootballBounce(float strength, uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 0.16f + 0.06f * strength;
  // The air inside rings briefly at a falling pitch; harder bounces ring higher.
  const float hz = 150.0f + 90.0f * strength;
  SampleBuffer out = Sine(d, [=](float t) { return hz * (0.7f + 0.3f * std::exp(-t / 0.015f)); },
                          [=](float t) { return AttackDecay(t, 0.002f, 0.035f); });
  SampleBuffer slap = Noise(0.05f, [](float t) { return AttackDecay(t, 0.0008f, 0.008f); }, noise);
  out.Mix(SweptBandPass(slap, [=](float) { return 900.0f + 1600.0f * strength; }, 1.1f), 0.0f, 0.6f + 0.8f * strength);
  out.Mix(Strike({{hz * 2.8f, 0.02f, 0.25f}}, 0.06f, 0.0f, noise), 0.0f, strength);
  return out;
}

SampleBuffer BeachBallBounce(float strength, uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 0.3f + 0.2f * strength;
  // A thin vinyl skin round a big volume of air: low, hollow, a slight downward bend.
  const float hz = 190.0f + 40.0f * strength;
  SampleBuffer out = Sine(d, [=](float t) { return hz * (0.9f + 0.1f * std::exp(-t / 0.05f)); },
                          [=](float t) { return AttackDecay(t, 0.002f, 0.06f + 0.05f * strength); });
  out.Mix(Sine(d, [=](float) { return hz * 2.07f; }, [=](float t) { return 0.35f * AttackDecay(t, 0.002f, 0.04f); }), 0.0f);
  out.Mix(Sine(d, [=](float) { return hz * 3.4f; }, [=](float t) { return 0.15f * AttackDecay(t, 0.002f, 0.025f); }), 0.0f);
  SampleBuffer pock = Noise(0.03f, [](float t) { return AttackDecay(t, 0.0005f, 0.005f); }, noise);
  out.Mix(SweptBandPass(pock, [](float) { return 1800.0f; }, 1.5f), 0.0f, 0.5f + 0.7f * strength);
  return out;
}

SampleBuffer BalloonBounce(float strength, uint64_t seed) {
  NoiseSource noise(seed);
  // The balloon's sound is tried on every step while it moves fast enough, so each one starts
  // and ends softly and runs into itself when repeated: air brushing past the skin, then, the
  // harder it goes, a soft "bwomp" of the skin and at last a squeak of rubber.
  const float d = 0.3f + 0.12f * strength;
  SampleBuffer air = Noise(d, [=](float t) { return Window(t, 0, d, 0.4f * d); }, noise);
  SampleBuffer out = SweptBandPass(air, [=](float t) { return 500.0f + 700.0f * strength + 400.0f * std::sin(kPi * t / d); }, 1.2f);
  out = SweptLowPass(out, [=](float) { return 1800.0f + 1500.0f * strength; });
  // The skin flutters faintly in the draught.
  for (int i = 0; i < out.Size(); ++i) out[i] *= 0.8f + 0.2f * std::sin(2.0f * kPi * 23.0f * i / kSampleRate);
  if (strength > 0.4f) {
    const float hz = 95.0f + 50.0f * strength;
    out.Mix(Sine(d, [=](float t) { return hz * (1.0f + 0.4f * (1.0f - std::exp(-t / 0.03f))); },
                 [=](float t) { return AttackDecay(t, 0.012f, 0.04f + 0.05f * strength); }), 0.0f, 0.9f);
    out.Mix(Sine(d, [=](float t) { return hz * 2.0f * (1.0f + 0.35f * (1.0f - std::exp(-t / 0.03f))); },
                 [=](float t) { return 0.3f * AttackDecay(t, 0.012f, 0.03f); }), 0.0f);
  }
  if (strength > 0.8f) {
    const float sl = 0.14f;
    SampleBuffer squeak = Harmonics(sl, [=](float t) { return 620.0f + 500.0f * std::sin(kPi * t / sl); },
                                    [=](float t) { return Window(t, 0, sl, 0.03f); }, 1.4f, 6000.0f, 0.12f, noise);
    out.Mix(SweptBandPass(squeak, [](float) { return 1400.0f; }, 1.2f), 0.02f, 0.45f);
  }
  return out;
}

SampleBuffer BalloonPop(uint64_t seed) {
  NoiseSource noise(seed);
  // The bang: a sudden broadband crack whose top falls away as the air rushes out.
  SampleBuffer crack = Noise(0.2f, [](float t) { return AttackDecay(t, 0.0003f, 0.018f); }, noise);
  SampleBuffer out = SweptLowPass(crack, [](float t) { return 9000.0f * std::exp(-t / 0.03f) + 700.0f; });
  out.Mix(Sine(0.12f, [](float t) { return 95.0f * (0.6f + 0.4f * std::exp(-t / 0.01f)); },
               [](float t) { return AttackDecay(t, 0.001f, 0.03f); }), 0.0f, 0.8f);
  // Shreds of rubber flapping as they fly off.
  SampleBuffer flap = Noise(0.12f, [](float t) { return Window(t, 0, 0.12f, 0.03f) * (0.5f + 0.5f * std::sin(2 * kPi * 45 * t)); }, noise);
  out.Mix(SweptBandPass(flap, [](float) { return 900.0f; }, 1.5f), 0.03f, 0.25f);
  return Room(out, 0.9f, 0.6f, 0.18f);
}

}  // namespace tovik::soundgen
