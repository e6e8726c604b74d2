// DogVoice: barks, yips, growls and the quieter noises of a dog, from a pitched throat and a
// formant-filtered mouth. Bigger dogs have lower pitch, lower formants and rougher voices.
#include "tools/soundgen/dog_voice.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/synth_kit.h"

namespace tovik::soundgen {
namespace {

// The mouth: four formants of a dog-sized tract; open (0..1) widens the first.
std::vector<Formant> Mouth(const DogVoice& v, Curve open) {
  const float s = v.size;
  return {
      {[=](float t) { return 520.0f / s * (0.55f + 0.6f * open(t)); }, 3.5f, 1.0f},
      {[=](float t) { return 1450.0f / s * (0.85f + 0.2f * open(t)); }, 5.0f, 0.55f},
      {[=](float) { return 2500.0f / s; }, 7.0f, 0.28f},
      {[=](float) { return 3700.0f / s; }, 9.0f, 0.12f},
  };
}

// Voice plus breath noise through the mouth.
SampleBuffer Voiced(const DogVoice& v, float seconds, Curve pitch, Curve amp, Curve open,
                    float noiseShare, float tilt, NoiseSource& noise) {
  SampleBuffer src = Harmonics(seconds, pitch, amp, tilt, 8000.0f, 0.015f + 0.08f * v.rough, noise);
  // A rough throat flaps at half its pitch too: the rasp of a big dog's bark.
  if (v.rough > 0.2f) {
    src.Mix(Harmonics(seconds, [=](float t) { return 0.5f * pitch(t); }, amp, tilt, 6000.0f, 0.1f, noise), 0.0f,
            0.5f * (v.rough - 0.2f));
  }
  src.Mix(Noise(seconds, amp, noise), 0.0f, noiseShare);
  SampleBuffer out = Formants(src, Mouth(v, open));
  out.FadeEdges(0.003f, 0.01f);
  return out;
}

}  // namespace

DogVoice VoiceOf(int breed, int age) {
  static const DogVoice kVoices[3][3] = {
      // puppy, teen, adult
      {{640, 0.62f, 0.12f, 0.72f, 11}, {450, 0.80f, 0.22f, 0.86f, 12}, {340, 1.00f, 0.30f, 1.00f, 13}},
      {{540, 0.70f, 0.22f, 0.78f, 21}, {340, 0.95f, 0.38f, 0.92f, 22}, {225, 1.25f, 0.50f, 1.05f, 23}},
      {{980, 0.45f, 0.06f, 0.58f, 31}, {820, 0.52f, 0.09f, 0.64f, 32}, {700, 0.58f, 0.12f, 0.70f, 33}},
  };
  return kVoices[std::clamp(breed, 1, 3) - 1][std::clamp(age, 1, 3) - 1];
}

SampleBuffer Bark(const DogVoice& v) {
  NoiseSource noise(v.seed * 101 + 1);
  const float p = v.pace, f = v.pitch, d = 0.17f * p + 0.06f;
  // A bark jumps up to its top at once and falls fast: the "ruff" is in the pitch drop.
  Curve pitch = [=](float t) {
    return f * Segments(t, {{0, 0.72f}, {0.018f * p, 1.0f}, {0.5f * d, 0.8f}, {d, 0.55f}});
  };
  Curve amp = [=](float t) { return AttackDecay(t, 0.007f, 0.075f * p) * Window(t, 0, d, 0.02f); };
  Curve open = [=](float t) { return Segments(t, {{0, 0.3f}, {0.03f * p, 1.0f}, {d, 0.45f}}); };
  SampleBuffer out = Voiced(v, d, pitch, amp, open, 0.25f + 0.9f * v.rough, 1.0f, noise);
  // The chuff of air that starts the bark.
  SampleBuffer chuff = Noise(0.03f, [](float t) { return AttackDecay(t, 0.002f, 0.008f); }, noise);
  out.Mix(Formants(chuff, Mouth(v, [](float) { return 1.0f; })), 0.0f, 0.6f);
  return out;
}

SampleBuffer Yip(const DogVoice& v) {
  NoiseSource noise(v.seed * 103 + 2);
  const float p = v.pace, f = v.pitch * 1.45f, d = 0.08f * p + 0.035f;
  Curve pitch = [=](float t) { return f * Segments(t, {{0, 0.85f}, {0.3f * d, 1.08f}, {d, 0.8f}}); };
  Curve amp = [=](float t) { return AttackDecay(t, 0.005f, 0.05f * p) * Window(t, 0, d, 0.012f); };
  Curve open = [=](float t) { return Segments(t, {{0, 0.5f}, {0.4f * d, 1.0f}, {d, 0.6f}}); };
  return Voiced(v, d, pitch, amp, open, 0.1f + 0.3f * v.rough, 1.15f, noise);
}

SampleBuffer Growl(const DogVoice& v) {
  NoiseSource noise(v.seed * 107 + 3);
  const float d = 1.4f;
  const float f = v.pitch * 0.34f;
  NoiseSource flutterNoise(v.seed + 77);
  // The rattle of a growl: loudness flutters at ~20 Hz, a little unevenly.
  std::vector<float> flutter(static_cast<size_t>(Frames(d)) + 1);
  float ph = 0.0f, rate = 21.0f;
  for (float& x : flutter) {
    ph += rate / kSampleRate;
    if (ph >= 1.0f) {
      ph -= 1.0f;
      rate = 17.0f + 8.0f * flutterNoise.Unit();
    }
    x = 0.55f + 0.45f * std::sin(2.0f * kPi * ph);
  }
  Curve pitch = [=](float t) { return f * (1.0f + 0.08f * std::sin(2.0f * kPi * 0.9f * t)); };
  Curve amp = [=, &flutter](float t) {
    const size_t i = std::min(flutter.size() - 1, static_cast<size_t>(t * kSampleRate));
    return Window(t, 0, d, 0.25f) * flutter[i];
  };
  Curve open = [](float) { return 0.35f; };
  DogVoice rough = v;
  rough.rough = std::min(1.0f, v.rough + 0.6f);
  return Voiced(rough, d, pitch, amp, open, 0.5f, 0.9f, noise);
}

SampleBuffer Whine(const DogVoice& v) {
  NoiseSource noise(v.seed * 109 + 4);
  const float d = 1.15f, f = v.pitch * 1.7f;
  Curve pitch = [=](float t) {
    return f * Segments(t, {{0, 0.8f}, {0.25f, 1.15f}, {0.55f, 1.05f}, {0.8f, 1.2f}, {d, 0.75f}}) *
           (1.0f + 0.012f * std::sin(2.0f * kPi * 6.0f * t));
  };
  Curve amp = [=](float t) { return Window(t, 0, d, 0.18f); };
  // Nasal and nearly closed: little more than the first harmonics come through.
  Curve open = [](float t) { return 0.15f + 0.1f * std::sin(2.0f * kPi * 1.3f * t); };
  SampleBuffer src = Harmonics(d, pitch, amp, 2.2f, 5000.0f, 0.01f, noise);
  SampleBuffer out = Formants(src, Mouth(v, open));
  out.Mix(src, 0.0f, 0.35f);
  out.FadeEdges(0.01f, 0.02f);
  return out;
}

SampleBuffer Pant(const DogVoice& v) {
  NoiseSource noise(v.seed * 113 + 5);
  const float beat = 0.24f * v.pace + 0.06f, d = beat * 8;
  // Out-breaths are stronger and more open than in-breaths; the pattern repeats exactly.
  Curve amp = [=](float t) {
    const float k = std::fmod(t, beat), out = std::fmod(t, 2 * beat) < beat ? 1.0f : 0.55f;
    return out * AttackDecay(k, 0.03f * v.pace, 0.05f * v.pace) * Window(k, 0, beat, 0.01f);
  };
  SampleBuffer breath = Noise(d, amp, noise);
  SampleBuffer out = Formants(breath, Mouth(v, [](float) { return 0.8f; }));
  out.Mix(HighPass(breath, 3000.0f), 0.0f, 0.15f);
  out.FadeEdges(0.005f, 0.005f);
  return out;
}

SampleBuffer Sniff(const DogVoice& v) {
  NoiseSource noise(v.seed * 127 + 6);
  const float starts[] = {0.0f, 0.12f, 0.24f, 0.62f, 0.74f};
  SampleBuffer out(0.9f);
  for (float s : starts) {
    const float len = 0.065f * (0.8f + 0.3f * noise.Unit());
    SampleBuffer puff = Noise(len, [=](float t) { return Window(t, 0, len, 0.02f); }, noise);
    out.Mix(SweptBandPass(HighPass(puff, 1800.0f), [=](float t) { return 3200.0f / v.size + 6000.0f * t; }, 2.0f), s);
  }
  out.FadeEdges(0.003f, 0.01f);
  return out;
}

SampleBuffer Yawn(const DogVoice& v) {
  NoiseSource noise(v.seed * 131 + 7);
  const float d = 1.5f, f = v.pitch * 1.6f;
  Curve pitch = [=](float t) {
    return f * Segments(t, {{0, 1.1f}, {0.25f, 1.35f}, {0.9f, 0.9f}, {1.3f, 0.55f}, {d, 0.5f}});
  };
  Curve amp = [=](float t) {
    return Segments(t, {{0, 0}, {0.12f, 0.8f}, {0.5f, 1.0f}, {1.1f, 0.6f}, {d, 0}});
  };
  // The jaw opens wide and closes again: a rising then falling first formant.
  Curve open = [=](float t) { return Segments(t, {{0, 0.1f}, {0.55f, 1.1f}, {1.2f, 0.6f}, {d, 0.05f}}); };
  SampleBuffer out = Voiced(v, d, pitch, amp, open, 0.6f, 1.6f, noise);
  out.FadeEdges(0.02f, 0.05f);
  return out;
}

SampleBuffer HappyYelp(const DogVoice& v) {
  SampleBuffer out;
  DogVoice w = v;
  for (int i = 0; i < 3; ++i) {
    w.pitch = v.pitch * (1.0f + 0.12f * i);
    w.seed = v.seed * 7 + static_cast<uint64_t>(i);
    out.Mix(Yip(w), 0.13f * v.pace * i, 1.0f - 0.1f * (2 - i));
  }
  return out;
}

SampleBuffer Howl(const DogVoice& v) {
  NoiseSource noise(v.seed * 137 + 8);
  const float d = 2.2f, f = v.pitch * 1.25f;
  // "Ooo-ooo-ow": a slow rise to a long held note with a wide vibrato, then a fall, the jaw
  // opening from a round "oo" to "ow" and closing again.
  Curve pitch = [=](float t) {
    const float vib = 1.0f + 0.025f * std::sin(2.0f * kPi * 5.2f * t) * Segments(t, {{0, 0}, {0.6f, 1}, {d, 1}});
    return f * Segments(t, {{0, 0.7f}, {0.5f, 1.0f}, {1.6f, 1.05f}, {d, 0.75f}}) * vib;
  };
  Curve amp = [=](float t) { return Segments(t, {{0, 0}, {0.3f, 0.8f}, {0.8f, 1.0f}, {1.7f, 0.9f}, {d, 0}}); };
  Curve open = [=](float t) { return Segments(t, {{0, 0.1f}, {0.9f, 0.45f}, {1.7f, 0.7f}, {d, 0.2f}}); };
  SampleBuffer out = Voiced(v, d, pitch, amp, open, 0.15f, 1.8f, noise);
  return Room(out, 1.0f, 1.2f, 0.2f);
}

SampleBuffer Calls(SampleBuffer (*call)(const DogVoice&), DogVoice v, int count, float gap) {
  SampleBuffer out;
  const DogVoice base = v;
  for (int i = 0; i < count; ++i) {
    v.seed = base.seed * 31 + static_cast<uint64_t>(i);
    v.pitch = base.pitch * (1.0f - 0.05f * i);  // each call of a run a little lower and softer
    out.Mix(call(v), gap * i, 1.0f - 0.12f * i);
  }
  return out;
}

}  // namespace tovik::soundgen
