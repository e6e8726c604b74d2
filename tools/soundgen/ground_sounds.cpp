// Paws and bodies meeting the ground: soft thuds on grass, crunching sand, nails and pads on the
// ballroom's wooden floor.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/biquad.h"
#include "tools/soundgen/sound_makers.h"
#include "tools/soundgen/synth_kit.h"

namespace tovik::soundgen {
namespace {

// The body of a landing: a falling low sine and a little low-passed noise.
SampleBuffer Thump(float strength, float hz, NoiseSource& noise) {
  const float d = 0.09f + 0.06f * strength;
  SampleBuffer out = Sine(d, [=](float t) { return hz * (0.65f + 0.35f * std::exp(-t / 0.02f)); },
                          [=](float t) { return AttackDecay(t, 0.003f, 0.03f + 0.02f * strength); });
  SampleBuffer n = Noise(d, [=](float t) { return AttackDecay(t, 0.002f, 0.02f); }, noise);
  out.Mix(SweptLowPass(n, [=](float) { return 250.0f + 500.0f * strength; }), 0.0f, 0.9f);
  return out;
}

}  // namespace

SampleBuffer GrassThud(float strength, int paws, uint64_t seed) {
  NoiseSource noise(seed);
  SampleBuffer out;
  for (int i = 0; i < paws; ++i) {
    const float at = i * (0.085f + 0.02f * noise.Unit());
    const float s = strength * (i == 0 ? 1.0f : 0.75f);
    SampleBuffer step = Thump(s, 85.0f + 20.0f * noise.Unit(), noise);
    // Blades of grass brushed aside: a short high rustle.
    const float rl = 0.05f + 0.04f * s;
    SampleBuffer rustle = Noise(rl, [=](float t) { return Window(t, 0, rl, 0.01f) * (0.5f + 0.5f * std::sin(900.0f * t)); }, noise);
    step.Mix(SweptBandPass(rustle, [](float t) { return 4500.0f - 8000.0f * t; }, 1.2f), 0.004f, 0.18f * s);
    out.Mix(step, at, s);
  }
  return out;
}

SampleBuffer SandStep(float strength, int paws, uint64_t seed) {
  NoiseSource noise(seed);
  SampleBuffer out;
  for (int p = 0; p < paws; ++p) {
    const float at = p * 0.1f;
    SampleBuffer grains(0.2f);
    // Sand is many tiny grains giving way, densest at the moment of landing.
    const int count = static_cast<int>(60 + 120 * strength);
    for (int g = 0; g < count; ++g) {
      const float t = 0.14f * std::pow(noise.Unit(), 1.8f);
      const float len = 0.002f + 0.003f * noise.Unit();
      SampleBuffer grain = Noise(len, [=](float u) { return Window(u, 0, len, len * 0.4f); }, noise);
      grains.Mix(grain, t, (0.4f + 0.6f * noise.Unit()) * std::exp(-t / 0.06f));
    }
    SampleBuffer crunch = SweptBandPass(grains, [=](float t) { return 2600.0f + 1500.0f * strength - 4000.0f * t; }, 0.9f);
    crunch.Mix(Thump(0.4f * strength, 70.0f, noise), 0.0f, 0.35f * strength);
    out.Mix(crunch, at, p == 0 ? 1.0f : 0.7f);
  }
  return out;
}

SampleBuffer WoodNails(float strength, int clicks, float distance, uint64_t seed) {
  NoiseSource noise(seed);
  SampleBuffer out;
  float at = 0.0f;
  for (int i = 0; i < clicks; ++i) {
    const float f = 2600.0f + 1400.0f * noise.Unit();
    SampleBuffer click = Strike({{f, 0.006f, 1.0f}, {f * 1.63f, 0.004f, 0.5f}, {f * 0.55f, 0.009f, 0.35f}},
                                0.04f, 0.6f, noise);
    out.Mix(click, at, (0.6f + 0.4f * noise.Unit()) * strength);
    at += 0.045f + 0.06f * noise.Unit();
  }
  // Far clicks lose their top and pick up more of the room.
  if (distance > 0.0f) out = SweptLowPass(out, [=](float) { return 7000.0f - 4000.0f * distance; });
  return Room(out, 0.7f, 0.35f, 0.08f + 0.25f * distance);
}

SampleBuffer WoodTrot(uint64_t seed) {
  NoiseSource noise(seed);
  SampleBuffer out;
  for (int i = 0; i < 4; ++i) {
    const float at = i * 0.11f + 0.01f * noise.Unit();
    // A pad on a sprung board: a few low modes of the floor.
    SampleBuffer pad = Strike({{150.0f, 0.05f, 1.0f}, {330.0f, 0.03f, 0.6f}, {780.0f, 0.012f, 0.3f}}, 0.12f, 0.3f, noise);
    out.Mix(pad, at, i % 2 ? 0.75f : 1.0f);
    out.Mix(WoodNails(0.5f, 1, 0.0f, seed * 3 + static_cast<uint64_t>(i)), at + 0.012f, 0.5f);
  }
  return Room(out, 0.8f, 0.4f, 0.12f);
}

}  // namespace tovik::soundgen
