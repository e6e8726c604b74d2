// Toy impact sounds: the speed thresholds, strict where a speed exactly on one stays quieter.
#include "dog/toy_sounds.h"

#include "sound/sound_server.h"

namespace tovik {
namespace {

struct Thresholds {
  float silent, quiet, medium;  // s <= silent: nothing; <= quiet; <= medium; above: loud
  const char* sounds[3];
};

const Thresholds kTable[3] = {
    {1.4f, 2.5f, 5.0f, {"sounds\\ballsoft.wav", "sounds\\ballmed.wav", "sounds\\ballloud.wav"}},
    {0.8f, 1.4f, 2.5f, {"sounds\\bchbalsf.wav", "sounds\\ballmed.wav", "sounds\\beachbal.wav"}},
    {0.8f, 1.4f, 2.5f, {"sounds\\Balloon.wav", "sounds\\ballune.wav", "sounds\\balnbnce.wav"}},
};

}  // namespace

const char* ToyImpactSound(ToyKind kind, float s) {
  const Thresholds& t = kTable[static_cast<int>(kind)];
  if (!(s > t.silent)) return nullptr;
  if (s <= t.quiet) return t.sounds[0];
  if (s <= t.medium) return t.sounds[1];
  return t.sounds[2];
}

void PlayToyImpact(ToyKind kind, float s) {
  if (const char* name = ToyImpactSound(kind, s)) SoundServer::Get().PlayWAV(name, 1);
}

}  // namespace tovik
