// WaltzComposer: periods of two eight-bar phrases (the first ends open on the dominant, the
// second closes on the tonic), a melody built from a two-bar motif that is repeated and fitted
// to each chord, and the waltz's oom-pah-pah under it.
#include "tools/soundgen/waltz_composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/soundgen/midi_file_writer.h"
#include "tools/soundgen/noise_source.h"

namespace tovik::soundgen {
namespace {

constexpr int kTicks = 480;          // per quarter note
constexpr int kBar = 3 * kTicks;
enum Channel { kMelody = 0, kChords = 1, kBass = 2, kPad = 3, kCounter = 4 };

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Key {
  int tonic;  // MIDI note
  bool minor;
  // MIDI note of scale position p (7 per octave) over the chord on degree chord. In minor the
  // leading note is raised over the dominant, as the ear expects.
  int Note(int p, int chord) const {
    const int oct = static_cast<int>(std::floor(p / 7.0));
    const int deg = p - oct * 7;
    int semis = (minor ? kMinor : kMajor)[deg];
    if (minor && deg == 6 && chord == 4) semis += 1;
    return tonic + 12 * oct + semis;
  }
};

struct MelodyNote {
  int beat;   // eighths from the bar start
  int len;    // eighths
  int step;   // scale steps from the previous note
};

// Rhythms of one bar in eighths (a bar is six).
const std::vector<std::vector<int>> kRhythms = {
    {4, 2}, {2, 2, 2}, {6}, {3, 1, 2}, {2, 4}, {1, 1, 2, 2}, {2, 1, 1, 2}};

bool IsChordTone(int p, int chord, bool seventh) {
  const int r = ((p - chord) % 7 + 7) % 7;
  return r == 0 || r == 2 || r == 4 || (seventh && r == 6);
}

int NearestChordTone(int target, int chord, NoiseSource& rng) {
  for (int d = 0; d < 4; ++d) {
    const bool up = IsChordTone(target + d, chord, false), down = IsChordTone(target - d, chord, false);
    if (up && down) return rng.Unit() < 0.5f ? target + d : target - d;
    if (up) return target + d;
    if (down) return target - d;
  }
  return target;
}

class WaltzComposer {
 public:
  explicit WaltzComposer(const WaltzStyle& s) : s_(s), rng_(s.seed), midi_(kTicks) {}

  std::vector<uint8_t> Compose() {
    SetUp();
    const Key home{s_.tonic, s_.minor};
    const Key middle{InRange(s_.tonic + s_.keyShiftB), s_.minorB};
    const Key trio{InRange(s_.tonic + 5), false};
    Intro(home);
    Motif themeA = NewMotif(), themeB = NewMotif(), themeT = NewMotif();
    // The middle sections are quieter, the last return of the theme the strongest.
    Period(home, s_.progressionA, themeA, false, 0);
    Period(middle, s_.progressionB, themeB, false, -10);
    Period(home, s_.progressionA, themeA, !s_.trio, s_.trio ? 0 : 6);
    if (s_.trio) {
      Period(trio, {0, 3, 4, 0, 5, 1, 4, 0}, themeT, false, -6);
      Period(home, s_.progressionA, themeA, true, 6);
    }
    Coda(home);
    return midi_.Encode();
  }

 private:
  // A basic idea of two bars and a contrasting one; a phrase states the basic idea twice (the
  // second time over new chords, a sequence), then the contrast, then the cadence.
  struct Motif {
    std::vector<MelodyNote> bars[4];
    uint64_t seed;  // the motif's own choices, so a theme returns exactly as it was heard
  };

  void SetUp() {
    conductor_ = midi_.AddTrack(s_.title);
    midi_.Tempo(conductor_, 0, s_.bpm);
    midi_.TimeSignature(conductor_, 0, 3, 2);
    midi_.KeySignature(conductor_, 0, Sharps(s_.tonic, s_.minor), s_.minor);
    const struct { const char* name; int program, channel, volume, pan, reverb; } kParts[] = {
        {"Melody", s_.melody, kMelody, 100, 64, 50}, {"Chords", s_.chords, kChords, 78, 44, 45},
        {"Bass", s_.bass, kBass, 92, 70, 30},       {"Pad", s_.pad, kPad, 60, 84, 70},
        {"Counter", s_.counter, kCounter, 64, 90, 60}};
    for (const auto& p : kParts) {
      track_[p.channel] = -1;
      if (p.program < 0) continue;
      const int t = track_[p.channel] = midi_.AddTrack(p.name);
      midi_.Program(t, 0, p.channel, p.program);
      midi_.Control(t, 0, p.channel, 7, std::min(127, p.volume * s_.volume / 100));
      midi_.Control(t, 0, p.channel, 10, p.pan);
      midi_.Control(t, 0, p.channel, 91, p.reverb);
    }
  }

  // A section's tonic an octave down when the melody would climb out of a singing range.
  static int InRange(int tonic) { return tonic > 73 ? tonic - 12 : tonic; }

  static int Sharps(int tonic, bool minor) {
    // Circle of fifths position of the major key with this tonic (or its relative major).
    static const int kByPitch[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
    return kByPitch[((minor ? tonic + 3 : tonic) % 12 + 12) % 12];
  }

  Motif NewMotif() {
    Motif m;
    m.seed = rng_.Next();
    for (auto& bar : m.bars) {
      const std::vector<int>& r = kRhythms[static_cast<size_t>(rng_.Int(0, static_cast<int>(kRhythms.size()) - 1))];
      int beat = 0;
      for (int len : r) {
        // Mostly steps, some leaps along the chord, a drift upward to lift the phrase.
        static const int kSteps[] = {-1, -1, 1, 1, 1, 2, -2, 3, -3, 4, 0, 2};
        bar.push_back({beat, len, kSteps[rng_.Int(0, 11)]});
        beat += len;
      }
    }
    return m;
  }

  void Intro(const Key& k) {
    const int prog[4] = {0, 0, 4, 4};
    for (int b = 0; b < 4; ++b) Accompany(k, prog[b], b == 3, b);
    bar_ += 4;
  }

  // Sixteen bars: an open phrase and a closed one on the same motif.
  void Period(const Key& k, const std::vector<int>& prog, const Motif& motif, bool doubled, int loud) {
    for (int half = 0; half < 2; ++half) {
      std::vector<int> chords(prog.begin(), prog.end());
      chords.resize(8, 0);
      if (half == 0) {
        chords[6] = chords[6] == 4 ? 4 : chords[6];
        chords[7] = 4;
      } else {
        chords[6] = 4;
        chords[7] = 0;
      }
      Phrase(k, chords, motif, half == 1, doubled, loud);
    }
  }

  void Phrase(const Key& k, const std::vector<int>& chords, const Motif& motif, bool closed, bool doubled, int loud) {
    NoiseSource again(motif.seed);
    int p = NearestChordTone(4 + again.Int(0, 2), chords[0], again);  // start around the fifth
    for (int b = 0; b < 8; ++b) {
      const int chord = chords[static_cast<size_t>(b)];
      Accompany(k, chord, chord == 4 && (b == 6 || b == 7), b);
      if (b == 7) {
        // Cadence: the tonic when closing, a tone of the dominant when leaving it open.
        p = closed ? (p >= 4 ? 7 : 0) : NearestChordTone(p, 4, again);
        Melody(k, bar_ + b, 0, closed ? 5 : 4, p, chord, 92 + loud, doubled);
        // An open phrase leads into its answer with a pick-up note.
        if (!closed) Melody(k, bar_ + b, 4, 2, p + (p < 5 ? 1 : -1), chord, 74 + loud, doubled);
        continue;
      }
      static const int kBarOfMotif[7] = {0, 1, 0, 1, 2, 3, 2};
      const std::vector<MelodyNote>& bar = motif.bars[kBarOfMotif[b]];
      for (size_t i = 0; i < bar.size(); ++i) {
        // Lean back toward the middle of the range, so phrases neither sink nor climb away.
        const int step = (p < 3 && bar[i].step < 0) || (p > 7 && bar[i].step > 0) ? -bar[i].step : bar[i].step;
        const int next = p + step > 10 || p + step < -1 ? p - step : p + step;
        // Downbeats land on the chord; other notes pass between.
        p = bar[i].beat == 0 ? NearestChordTone(next, chord, again) : next;
        const int vel = (bar[i].beat == 0 ? 90 : 74) + loud + again.Int(-4, 4);
        Melody(k, bar_ + b, bar[i].beat, bar[i].len, p, chord, vel, doubled);
      }
    }
    bar_ += 8;
  }

  void Melody(const Key& k, int bar, int beat, int len, int p, int chord, int vel, bool doubled) {
    const int64_t at = int64_t(bar) * kBar + beat * kTicks / 2;
    const int64_t dur = len * kTicks / 2 - 30;
    if (track_[kMelody] >= 0) midi_.Note(track_[kMelody], at, kMelody, k.Note(p, chord), vel, dur);
    if (doubled && track_[kCounter] >= 0) midi_.Note(track_[kCounter], at, kCounter, k.Note(p, chord) + 12, vel - 20, dur);
  }

  // Bass on one, the chord on two and three; the pad holds the harmony underneath.
  void Accompany(const Key& k, int chord, bool seventh, int barInPhrase) {
    const int64_t at = int64_t(bar_ + barInPhrase) * kBar;
    const int root = k.Note(chord, chord) - 24;
    const int bassNote = (barInPhrase % 2 == 1) ? k.Note(chord + 4, chord) - 36 : root;
    if (track_[kBass] >= 0) midi_.Note(track_[kBass], at, kBass, std::max(28, bassNote), 88, kTicks - 40);
    std::vector<int> tones = {k.Note(chord + 2, chord) - 12, k.Note(chord + 4, chord) - 12, k.Note(chord + 7, chord) - 12};
    if (seventh) tones[2] = k.Note(chord + 6, chord) - 12;
    for (int beat = 1; beat <= 2; ++beat) {
      // The dancers' lilt: the second beat comes a touch early, the third on time.
      const int64_t when = at + beat * kTicks - (beat == 1 ? kTicks / 16 : 0);
      for (int n : tones) {
        if (track_[kChords] >= 0) midi_.Note(track_[kChords], when, kChords, n, 58 + rng_.Int(0, 6), kTicks / 2);
      }
    }
    if (track_[kPad] >= 0) {
      for (int n : tones) midi_.Note(track_[kPad], at, kPad, n, 44, kBar - 20);
      // The pad swells toward the middle of each four bars and falls back.
      static const int kSwell[4] = {84, 100, 112, 96};
      midi_.Control(track_[kPad], at, kPad, 11, kSwell[barInPhrase % 4]);
    }
  }

  void Coda(const Key& k) {
    const int prog[4] = {0, 4, 0, 0};
    for (int b = 0; b < 3; ++b) {
      Accompany(k, prog[b], b == 1, b);
      // Slow down over the last bars.
      midi_.Tempo(conductor_, int64_t(bar_ + b) * kBar, s_.bpm * (1.0f - 0.08f * b));
    }
    const int64_t end = int64_t(bar_) * kBar;
    const int fall[] = {7, 4, 2, 0};
    for (int i = 0; i < 3; ++i) Melody(k, bar_, i * 2, 2, fall[i], 0, 84, false);
    Melody(k, bar_ + 1, 0, 6, 1, 4, 80, false);
    // The final chord, held by everyone.
    const int64_t last = end + 2 * kBar, hold = 2 * kBar - 60;
    if (track_[kMelody] >= 0) midi_.Note(track_[kMelody], last, kMelody, k.Note(0, 0), 90, hold);
    if (track_[kBass] >= 0) midi_.Note(track_[kBass], last, kBass, k.Note(0, 0) - 24, 90, hold);
    for (int p : {2, 4, 7}) {
      if (track_[kChords] >= 0) midi_.Note(track_[kChords], last, kChords, k.Note(p, 0) - 12, 70, hold);
      if (track_[kPad] >= 0) midi_.Note(track_[kPad], last, kPad, k.Note(p, 0) - 12, 50, hold);
    }
    midi_.Tempo(conductor_, last + kBar, s_.bpm * 0.7f);
    bar_ += 4;
  }

  const WaltzStyle& s_;
  NoiseSource rng_;
  MidiFileWriter midi_;
  int conductor_ = 0;
  int track_[5] = {-1, -1, -1, -1, -1};
  int bar_ = 0;
};

}  // namespace

std::vector<uint8_t> ComposeWaltz(const WaltzStyle& style) { return WaltzComposer(style).Compose(); }

}  // namespace tovik::soundgen
