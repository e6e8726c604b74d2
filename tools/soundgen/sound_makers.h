// The makers of every generated sound, grouped by what makes the noise. Each returns the raw
// sound; the catalog sets its loudness and fades its ends.
#pragma once

#include <cstdint>

#include "tools/soundgen/sample_buffer.h"

namespace tovik::soundgen {

// Paws and bodies on the ground. strength 0..1 (a soft landing to a hard one).
SampleBuffer GrassThud(float strength, int paws, uint64_t seed);
SampleBuffer SandStep(float strength, int paws, uint64_t seed);
SampleBuffer WoodNails(float strength, int clicks, float distance, uint64_t seed);
SampleBuffer WoodTrot(uint64_t seed);

// Toys.
SampleBuffer FootballBounce(float strength, uint64_t seed);
SampleBuffer BeachBallBounce(float strength, uint64_t seed);
SampleBuffer BalloonBounce(float strength, uint64_t seed);
SampleBuffer BalloonPop(uint64_t seed);

// The world outside: playfield and beach.
SampleBuffer CarPass(float distance, uint64_t seed);
SampleBuffer PropellerFlyBy(uint64_t seed);
SampleBuffer JetPass(uint64_t seed);
SampleBuffer BuzzingFly(uint64_t seed);
SampleBuffer Crickets(uint64_t seed);
SampleBuffer Mosquito(uint64_t seed);
SampleBuffer GullsOnShore(uint64_t seed);
SampleBuffer LappingWaves(uint64_t seed);
SampleBuffer FoggySea(uint64_t seed);
SampleBuffer BirdLoop(uint64_t seed);
SampleBuffer Meow(uint64_t seed);

// The interface.
SampleBuffer ComeWhistle(uint64_t seed);
SampleBuffer ButtonClick(int button);
SampleBuffer HelpBlip();
SampleBuffer PageTurn(uint64_t seed);
SampleBuffer Shutter(uint64_t seed);
SampleBuffer GoodDogCheer(uint64_t seed);
SampleBuffer ExitChime();
SampleBuffer SmallFanfare();
SampleBuffer LargeFanfare(uint64_t seed);
SampleBuffer PartyTune(uint64_t seed);

}  // namespace tovik::soundgen
