// Toy impact sounds: which sound a landing at a downward speed makes, by toy.
#pragma once

namespace tovik {

enum class ToyKind { kFootball, kBeachBall, kBalloon };

// The sound for downward speed s (units per second), or null when it is too soft to hear.
const char* ToyImpactSound(ToyKind kind, float s);
// Plays it through the sound server when there is one.
void PlayToyImpact(ToyKind kind, float s);

}  // namespace tovik
