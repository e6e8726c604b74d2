// The interface: the come whistle, button clicks, help and page sounds, the shutter, the
// good-dog cheer, the goodbye chime, two fanfares and the birthday party tune.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/sound_makers.h"
#include "tools/soundgen/synth_kit.h"

namespace tovik::soundgen {
namespace {

// A mallet on a tuned bar: the fundamental and the bar's high partials, which die quickly.
SampleBuffer Marimba(float note, float decay) {
  const float hz = NoteHz(note), d = decay * 5.0f;
  SampleBuffer out = Sine(d, [=](float) { return hz; }, [=](float t) { return AttackDecay(t, 0.002f, decay); });
  out.Mix(Sine(d, [=](float) { return hz * 3.93f; }, [=](float t) { return 0.25f * AttackDecay(t, 0.001f, decay * 0.2f); }), 0.0f);
  return out;
}

// A small bell: inharmonic partials with longer low ones.
SampleBuffer Bell(float note, float decay) {
  const float hz = NoteHz(note), d = decay * 4.0f;
  SampleBuffer out;
  const float ratio[] = {1.0f, 2.0f, 2.76f, 5.4f}, gain[] = {1.0f, 0.4f, 0.35f, 0.15f};
  for (int i = 0; i < 4; ++i) {
    out.Mix(Sine(d, [=](float) { return hz * ratio[i]; },
                 [=](float t) { return gain[i] * AttackDecay(t, 0.002f, decay / (1.0f + i * 0.7f)); }), 0.0f);
  }
  return out;
}

// A brass note: the brighter the louder, with a small scoop up to pitch.
SampleBuffer Brass(float note, float seconds, float level, NoiseSource& noise) {
  const float hz = NoteHz(note);
  Curve amp = [=](float t) { return level * Segments(t, {{0, 0}, {0.03f, 1.0f}, {0.1f, 0.8f}, {seconds - 0.06f, 0.7f}, {seconds, 0}}); };
  SampleBuffer tone = Harmonics(seconds, [=](float t) { return hz * (1.0f - 0.03f * std::exp(-t / 0.02f)) * (1.0f + 0.004f * std::sin(2 * kPi * 5.5f * t)); },
                                amp, 1.0f, 8000.0f, 0.003f, noise);
  return SweptLowPass(tone, [=](float t) { return hz * (1.5f + 5.0f * amp(t) / std::max(level, 0.01f)); }, 0.9f);
}

// A square-ish lead for the party tune: odd-heavy harmonics, short and bouncy.
SampleBuffer Chip(float note, float seconds, NoiseSource& noise) {
  const float hz = NoteHz(note);
  SampleBuffer a = Harmonics(seconds, [=](float) { return hz; }, [=](float t) { return AttackDecay(t, 0.004f, 0.25f) * Window(t, 0, seconds, 0.01f); },
                             1.0f, 6000.0f, 0.0f, noise);
  a.Mix(Harmonics(seconds, [=](float) { return hz * 1.004f; }, [=](float t) { return 0.6f * AttackDecay(t, 0.004f, 0.25f) * Window(t, 0, seconds, 0.01f); },
                  1.3f, 6000.0f, 0.0f, noise), 0.0f);
  return SweptLowPass(a, [=](float t) { return 1500.0f + 4000.0f * std::exp(-t / 0.08f); });
}

SampleBuffer Whistle(float from, float to, float seconds, NoiseSource& noise) {
  Curve pitch = [=](float t) { return from + (to - from) * std::sin(0.5f * kPi * std::min(1.0f, t / (0.7f * seconds))); };
  Curve amp = [=](float t) { return Window(t, 0, seconds, 0.03f); };
  SampleBuffer out = Sine(seconds, pitch, amp);
  out.Mix(SweptBandPass(Noise(seconds, amp, noise), pitch, 6.0f), 0.0f, 0.5f);  // breath
  return out;
}

}  // namespace

SampleBuffer ComeWhistle(uint64_t seed) {
  NoiseSource noise(seed);
  // "Fweet-fweeet": the owner's two rising whistles that call a dog.
  SampleBuffer out = Whistle(1300.0f, 2100.0f, 0.2f, noise);
  out.Mix(Whistle(1350.0f, 2400.0f, 0.34f, noise), 0.28f);
  return Room(out, 0.6f, 0.4f, 0.1f);
}

SampleBuffer ButtonClick(int button) {
  NoiseSource noise(static_cast<uint64_t>(900 + button));
  // A soft key click with a little marimba note; each trick button has its own note of a
  // pentatonic scale, so they sound like a family and never clash.
  static const float kNotes[] = {72, 74, 76, 79, 81, 84, 86, 88};
  SampleBuffer out = Strike({{2100.0f, 0.004f, 0.5f}}, 0.03f, 0.7f, noise);
  out.Mix(Marimba(kNotes[std::clamp(button, 1, 8) - 1], 0.05f), 0.004f, 0.6f);
  return out;
}

SampleBuffer HelpBlip() {
  SampleBuffer out = Marimba(79, 0.07f);
  out.Mix(Marimba(86, 0.09f), 0.11f, 0.9f);
  return Room(out, 0.5f, 0.4f, 0.15f);
}

SampleBuffer PageTurn(uint64_t seed) {
  NoiseSource noise(seed);
  const float d = 0.45f;
  // The sheet lifts, swishes through the air and settles with a soft flap.
  Curve amp = [=](float t) { return Segments(t, {{0, 0}, {0.08f, 0.4f}, {0.22f, 1.0f}, {0.32f, 0.5f}, {d, 0}}); };
  SampleBuffer out = SweptBandPass(Noise(d, amp, noise), [](float t) { return Segments(t, {{0, 900}, {0.22f, 3200}, {0.45f, 1400}}); }, 0.8f);
  for (int i = 0; i < 10; ++i) {
    SampleBuffer crinkle = Noise(0.004f, [](float t) { return Window(t, 0, 0.004f, 0.001f); }, noise);
    out.Mix(HighPass(crinkle, 3000.0f), noise.Range(0.05f, 0.3f), noise.Range(0.1f, 0.3f));
  }
  out.Mix(SweptLowPass(Noise(0.05f, [](float t) { return AttackDecay(t, 0.003f, 0.012f); }, noise), [](float) { return 600.0f; }), 0.36f, 0.7f);
  return out;
}

SampleBuffer Shutter(uint64_t seed) {
  NoiseSource noise(seed);
  // Mirror up, a short whir of the curtain, then the shutter closing: click... clack.
  SampleBuffer out = Strike({{1900.0f, 0.008f, 1.0f}, {3700.0f, 0.005f, 0.6f}, {820.0f, 0.012f, 0.5f}}, 0.06f, 1.0f, noise);
  out.Mix(SweptBandPass(Noise(0.05f, [](float t) { return Window(t, 0, 0.05f, 0.01f); }, noise), [](float) { return 2600.0f; }, 2.0f), 0.015f, 0.25f);
  out.Mix(Strike({{1500.0f, 0.01f, 1.0f}, {3100.0f, 0.006f, 0.5f}, {640.0f, 0.018f, 0.6f}}, 0.08f, 1.0f, noise), 0.085f, 0.9f);
  return Room(out, 0.3f, 0.2f, 0.06f);
}

SampleBuffer GoodDogCheer(uint64_t seed) {
  NoiseSource noise(seed);
  // A bright rising arpeggio that lands on a ringing chord, with sparkles on top.
  SampleBuffer out;
  const float notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) out.Mix(Bell(notes[i], i == 3 ? 0.5f : 0.25f), 0.075f * i, i == 3 ? 1.0f : 0.75f);
  for (float n : {76.0f, 79.0f}) out.Mix(Bell(n, 0.45f), 0.225f, 0.4f);
  for (int i = 0; i < 14; ++i) {
    SampleBuffer spark = Sine(0.06f, [f = noise.Range(3000.0f, 6000.0f)](float) { return f; },
                              [](float t) { return AttackDecay(t, 0.001f, 0.015f); });
    out.Mix(spark, 0.2f + noise.Range(0.0f, 0.6f), noise.Range(0.08f, 0.2f));
  }
  return Room(out, 0.7f, 0.8f, 0.2f);
}

SampleBuffer ExitChime() {
  // Goodbye: a falling G-E-C over a soft low C, finished within the two seconds before the
  // window closes.
  SampleBuffer out;
  const float notes[] = {79, 76, 72};
  for (int i = 0; i < 3; ++i) out.Mix(Bell(notes[i], i == 2 ? 0.45f : 0.3f), 0.22f * i, 0.8f);
  out.Mix(Sine(1.3f, [](float) { return NoteHz(48); }, [](float t) { return 0.3f * Segments(t, {{0, 0}, {0.1f, 1}, {0.6f, 0.7f}, {1.3f, 0}}); }), 0.0f);
  SampleBuffer wet = Room(out, 0.8f, 0.7f, 0.2f);
  wet.Data().resize(std::min(wet.Data().size(), static_cast<size_t>(Frames(1.8f))));
  return wet;
}

SampleBuffer SmallFanfare() {
  NoiseSource noise(40);
  // G-G-G C: three quick pick-ups and a held top note, with a third below.
  SampleBuffer out;
  const struct { float note, at, len; } kTune[] = {{67, 0.0f, 0.12f}, {67, 0.14f, 0.12f}, {67, 0.28f, 0.12f}, {72, 0.42f, 0.9f}};
  for (const auto& n : kTune) out.Mix(Brass(n.note, n.len, 1.0f, noise), n.at);
  out.Mix(Brass(64, 0.9f, 0.55f, noise), 0.42f);
  out.Mix(Brass(60, 0.9f, 0.4f, noise), 0.42f);
  return Room(out, 0.9f, 0.9f, 0.22f);
}

SampleBuffer LargeFanfare(uint64_t seed) {
  NoiseSource noise(seed);
  SampleBuffer out;
  // C-C-C E, G... E G, then a full C major chord with timpani and a cymbal swell.
  const struct { float note, at, len; } kTune[] = {
      {60, 0.0f, 0.12f}, {60, 0.14f, 0.12f}, {60, 0.28f, 0.12f}, {64, 0.42f, 0.3f}, {67, 0.75f, 0.55f},
      {64, 1.35f, 0.14f}, {67, 1.52f, 0.14f}, {72, 1.7f, 1.4f}};
  for (const auto& n : kTune) out.Mix(Brass(n.note, n.len, 1.0f, noise), n.at);
  for (float n : {64.0f, 67.0f, 55.0f, 48.0f}) out.Mix(Brass(n, 1.4f, 0.45f, noise), 1.7f);
  for (float at : {0.0f, 0.42f, 0.75f, 1.7f}) {
    out.Mix(Strike({{65.0f, 0.35f, 1.0f}, {98.0f, 0.2f, 0.4f}, {160.0f, 0.08f, 0.2f}}, 0.8f, 0.3f, noise), at, at == 1.7f ? 0.9f : 0.5f);
  }
  SampleBuffer cymbal = HighPass(Noise(1.6f, [](float t) { return Segments(t, {{0, 0}, {0.4f, 0.3f}, {0.5f, 0.5f}, {1.6f, 0}}); }, noise), 5000.0f);
  out.Mix(cymbal, 1.3f, 0.5f);
  return Room(out, 1.0f, 1.2f, 0.25f);
}

SampleBuffer PartyTune(uint64_t seed) {
  NoiseSource noise(seed);
  // Our own bouncy two-four tune in F, eighth notes at 132 beats per minute; 0 is a rest.
  const float e = 60.0f / 132.0f / 2.0f;
  static const int kMelody[][2] = {
      {72, 1}, {77, 1}, {81, 1}, {77, 1}, {79, 2}, {76, 1}, {72, 1}, {74, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 3}, {0, 1},
      {72, 1}, {77, 1}, {81, 1}, {84, 1}, {82, 2}, {79, 1}, {76, 1}, {77, 1}, {79, 1}, {81, 1}, {79, 1}, {77, 4}};
  static const int kBass[] = {41, 48, 41, 48, 36, 43, 36, 43, 41, 48, 41, 48, 46, 43, 36, 36, 41, 48, 41, 48, 46, 53, 43, 48, 36, 43, 36, 43, 41, 41, 41, 41};
  SampleBuffer out;
  float at = 0.0f;
  for (const auto& n : kMelody) {
    if (n[0]) out.Mix(Chip(static_cast<float>(n[0]), n[1] * e * 0.92f, noise), at, 0.5f);
    at += n[1] * e;
  }
  const float end = at;
  for (int i = 0; i < 32 && i * e < end; ++i) {
    const float hz = NoteHz(static_cast<float>(kBass[i]));
    out.Mix(Sine(e * 0.9f, [=](float) { return hz; }, [=](float t) { return 0.5f * AttackDecay(t, 0.005f, 0.15f) * Window(t, 0, e * 0.9f, 0.01f); }), i * e);
    // Kick on the beat, hat on the off-beat.
    if (i % 2 == 0) out.Mix(Sine(0.15f, [](float t) { return 50.0f + 90.0f * std::exp(-t / 0.02f); }, [](float t) { return AttackDecay(t, 0.002f, 0.05f); }), i * e, 0.45f);
    else out.Mix(HighPass(Noise(0.05f, [](float t) { return AttackDecay(t, 0.001f, 0.012f); }, noise), 6000.0f), i * e, 0.2f);
  }
  // The party horn's blurt to finish.
  SampleBuffer horn = Harmonics(0.5f, [](float t) { return 330.0f + 120.0f * std::min(1.0f, t / 0.08f); },
                                [](float t) { return Window(t, 0, 0.5f, 0.04f); }, 0.8f, 7000.0f, 0.03f, noise);
  out.Mix(SweptBandPass(horn, [](float) { return 1500.0f; }, 1.0f), end, 0.6f);
  return Room(out, 0.8f, 0.6f, 0.12f);
}

}  // namespace tovik::soundgen
