// The breeds' looks and the ages' traits: the tables every dog is built from.
#include "dog_traits.h"

#include <cstdio>
#include <cstdlib>

namespace tovik::doggen {
namespace {

const BreedLook kLooks[] = {
    // Rover: brown with white patches, a blaze and one white sock, floppy dark ears and a long
    // tail; the medium dog every other build is measured against.
    {Breed::kRover,
     {{156, 98, 52}, {238, 232, 220}, {96, 58, 30}, {28, 22, 20}, {246, 246, 240}, {214, 96, 110}, {40, 90, 200},
      {232, 194, 64}, {124, 76, 40}},
     {1.0f, 1.0f, 1.0f, 0.72f, 0.085f, 1.0f, 1.0f, 1.0f},
     1.0f, kPatch, 1.0f, 1.0f, kWhiteFrontRight, kLegScrew, CoatKind::kPatched, EarKind::kFloppy,
     TailKind::kSweep, 0.045f, "Bitmaps\\RoverCollar.bmp"},
    // Boxer: fawn with a black mask; deep chest, short muzzle, sturdy legs, a broad and heavy
    // head. Stiffer joints hold its puppy up on its short legs.
    {Breed::kBoxer,
     {{206, 150, 88}, {244, 240, 230}, {44, 32, 26}, {20, 16, 16}, {246, 246, 240}, {214, 96, 110}, {200, 36, 40},
      {226, 214, 200}, {164, 108, 60}},
     {1.0f, 1.15f, 1.15f, 0.74f, 0.095f, 1.0f, 1.0f, 0.55f},
     1.12f, kDark, 1.25f, 1.3f, kWhiteFrontLeft | kWhiteFrontRight, 28.0f, CoatKind::kMasked, EarKind::kFolded,
     TailKind::kStub, 0.055f, "Bitmaps\\BoxerCollar.bmp"},
    // Poodle: white and clipped into curls; slim, long legs.
    {Breed::kPoodle,
     {{236, 230, 220}, {252, 250, 244}, {212, 204, 192}, {30, 22, 22}, {250, 250, 246}, {220, 100, 120},
      {210, 60, 160}, {232, 194, 64}, {226, 218, 204}},
     {1.0f, 1.05f, 0.92f, 0.86f, 0.07f, 1.0f, 1.0f, 1.1f},
     1.0f, kCoat, 1.0f, 1.0f, 0, kLegScrew, CoatKind::kClipped, EarKind::kLong, TailKind::kPompom, 0.032f,
     "Bitmaps\\PoodleCollar.bmp"},
};

const AgeTraits kTraits[] = {
    // Puppy: round body, big head and paws, short legs, a shorter and thicker tail. Its light
    // body barely loads its paws, so they slip unless the stance legs press down through the
    // push. Pressing, it steps from ahead of the hip to behind it, two strides a second, and
    // turns with a wide sideways sweep. Found by sweeping the numbers over the three breeds and
    // many seeds: a longer stride or harder press soon makes it stumble.
    {AgeLevel::kPuppy,
     {0.5f, 0.85f, 1.1f, 0.72f, 1.35f, 1.45f, 1.5f, 0.7f},
     {0.1f, 0.12f, 0.1f}, -0.04f, 1.3f, 1.15f, true, StepKind::kPressing,
     {0.8f, 3.0f, 8.0f, 8.0f, 0.8f, 0.4f, 2.0f, 0.42f, 3.0f, 14.0f, 0.42f, 14.0f, 0.4f, 4},
     // Walking away it keeps its pressing gait.
     0.0f, 0.0f, "Sit", false},
    // Teen: lanky, but with the breed's build: legs 1.1 times as long, the trunk 0.92 as deep
    // and the legs as thick as a grown dog's for its size (thinner, shallower ones made the
    // boxer teen a greyhound). Its long legs trail behind and fold the body down unless its paws clear the
    // floor well on the swing; its trot keeps the walk's pace, since a faster one runs it off
    // course. Lift and turn found by a sweep over calls from every side after various times
    // alone: with a turn of 0.5 or of 0.85 and more, or a lift under 2, more calls go unanswered.
    {AgeLevel::kTeen,
     {0.78f, 0.95f, 0.92f, 1.1f, 1.0f, 1.08f, 1.1f, 1.0f},
     {0.15f, 0.2f, 0.14f}, 0.0f, 1.0f, 1.5f, false, StepKind::kRested,
     // On its flat paws its turns on the spot sweep wider than a grown dog's: with the grown
     // dogs' sweep it took 12 s to come from 8 units behind.
     {0.6f, 2.5f, 12.0f, 12.0f, 0.7f, 0.0f, 0.0f, 0.42f, 2.2f, 12.0f, 0.45f, 16.0f, 0.35f},
     // Walking away it takes longer and higher steps than in its walk: with every step driving
     // the legs for one frame (see LetGo), its walk's lift lets the paws trail.
     1.6f, 2.4f, "Sit", false,
     // Its paws, flat on their ankles, hold the floor where the trunk's turn as it sits splays
     // the front legs: pressed out harder and turned back less than the trunk rises (the load
     // turns them back the rest), they stand straighter under higher shoulders.
     0.65f, 0.85f},
    // Adult. Its gait steps drive the legs for one frame each (see LetGo): a lift of 2 brings
    // the paws through clear of the floor, where a lower one lets them trail and fold it down.
    {AgeLevel::kAdult,
     {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
     {0.15f, 0.2f, 0.14f}, 0.0f, 1.0f, 1.5f, false, StepKind::kPhased,
     {0.8f, 2.0f, 12.0f, 15.0f, 0.35f, 0.0f, 0.0f, 0.42f, 1.6f, 12.0f, 0.45f, 16.0f, 0.25f},
     // Told to sleep while lying or sitting in its idle life, a grown dog first stands ready as
     // it does for a trick: lying down again from a lie left driven, it pushes itself up instead.
     0.0f, 0.0f, "Sit", true},
};

[[noreturn]] void Missing(const char* what, int n) {
  std::fprintf(stderr, "tovik-doggen: no %s record for %d\n", what, n);
  std::exit(1);
}

}  // namespace

const BreedLook& LookOf(Breed breed) {
  for (const BreedLook& l : kLooks) {
    if (l.breed == breed) return l;
  }
  Missing("look", Number(breed));
}

const AgeTraits& TraitsOf(AgeLevel age) {
  for (const AgeTraits& t : kTraits) {
    if (t.age == age) return t;
  }
  Missing("traits", Number(age));
}

}  // namespace tovik::doggen
