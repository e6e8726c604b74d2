// Synthesis building blocks shared by every sound: voiced sources, formants, noise and resonances.
#pragma once

#include <functional>
#include <vector>

#include "tools/soundgen/noise_source.h"
#include "tools/soundgen/sample_buffer.h"

namespace tovik::soundgen {

// A function of time in seconds from the start of the sound.
using Curve = std::function<float(float t)>;

// Attack-decay envelope: a raised-cosine rise over attack seconds, then exponential decay with
// the given time constant (seconds).
float AttackDecay(float t, float attack, float decay);
// 0 outside [start, end]; a raised-cosine rise and fall of edge seconds inside.
float Window(float t, float start, float end, float edge);
// Linear interpolation of (time, value) points; flat beyond the ends.
float Segments(float t, const std::vector<std::pair<float, float>>& points);
// Pitch of a MIDI note number (Hz).
float NoteHz(float note);

// A harmonic source: harmonics of pitch(t) up to maxHz with amplitude 1/k^tilt, times amp(t).
// jitter is the relative random wander of the pitch (0.01 is a steady voice, 0.1 a rough one).
SampleBuffer Harmonics(float seconds, const Curve& pitch, const Curve& amp, float tilt,
                       float maxHz, float jitter, NoiseSource& noise);
// A sine of pitch(t) times amp(t).
SampleBuffer Sine(float seconds, const Curve& pitch, const Curve& amp);
// White noise times amp(t).
SampleBuffer Noise(float seconds, const Curve& amp, NoiseSource& noise);

// One formant: a band-pass centre (Hz, may move), its q and gain.
struct Formant {
  Curve hz;
  float q;
  float gain;
};
// The sum of the source through each formant (a parallel vocal tract).
SampleBuffer Formants(const SampleBuffer& source, const std::vector<Formant>& formants);
// Band-pass with a moving centre.
SampleBuffer SweptBandPass(const SampleBuffer& source, const Curve& hz, float q);
// Low-pass with a moving cutoff.
SampleBuffer SweptLowPass(const SampleBuffer& source, const Curve& hz, float q = 0.7071f);
SampleBuffer HighPass(const SampleBuffer& source, float hz);

// A struck body: damped sines (Hz, decay seconds, gain), with a short noise click on top.
struct Mode {
  float hz;
  float decay;
  float gain;
};
SampleBuffer Strike(const std::vector<Mode>& modes, float seconds, float click, NoiseSource& noise);

}  // namespace tovik::soundgen

namespace tovik::soundgen {

// A small room: a few damped feedback combs and all-passes (size 0..1 scales the delays,
// decay seconds is the reverberation time). Returns dry + wet × mix, with the tail appended.
SampleBuffer Room(const SampleBuffer& dry, float size, float decay, float mix);

}  // namespace tovik::soundgen
