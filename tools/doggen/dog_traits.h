// What makes each dog itself: a look record per breed and a traits record per age.
#pragma once

#include "dog/dog_kinds.h"
#include "dog_model.h"

namespace tovik::doggen {

struct Rgb {
  int r, g, b;
};

// The colours of one dog, in the order the parts refer to them.
enum Colour { kCoat, kPatch, kDark, kBlack, kEyeWhite, kPink, kCollar, kTag, kShade, kColourCount };

// The markings and clip of a coat. Patched: white patches, a blaze, a dark saddle and a white
// bib. Masked: a black mask with hanging flews and a deep white chest. Clipped: curls in
// clusters (bracelets, top-knot, ear curls, mane, ruff, hip puff).
enum class CoatKind { kPatched, kMasked, kClipped };
// Floppy ears hang beside the cheeks, folded ones sit small and high, long ones reach the jaw.
enum class EarKind { kFloppy, kFolded, kLong };
// A long tail sweeping up to a white tip, a stub carried up, or a high tail with a pompom.
enum class TailKind { kSweep, kStub, kPompom };

// Paws in a white sock (bits of kWhite...).
constexpr int kWhiteFrontLeft = 1;
constexpr int kWhiteFrontRight = 2;

// One breed's look: colours (coat, patches, dark points, black, eye white, tongue, collar, tag
// and a second coat shade), its build against the adult Rover, and its coat, ears and tail.
struct BreedLook {
  Breed breed;
  Rgb colours[kColourCount];
  Proportions build;       // scale, head and paw size 1: the age sets those
  float head_breadth;      // the head's radius against the Rover's
  int muzzle_colour;
  float muzzle_depth;      // the muzzle's height against the Rover's
  float muzzle_width;
  int white_paws;          // kWhite... bits
  float puppy_leg_screw;   // the hip joints' stiffness of a puppy (grown dogs: kLegScrew)
  CoatKind coat;
  EarKind ears;
  TailKind tail;
  float tail_radius;       // units at scale 1
  const char* collar_texture;
};

// How a dog of that age steps toward a call. Pressing: the puppies' phase-locked gait with
// stance paws pressing down. Rested: the teens' own steps, each followed by a rest. Phased:
// the grown dogs' approach in phases (turn, walk, aim) with the legs let go every frame.
enum class StepKind { kPressing, kRested, kPhased };

// Gait numbers of one age.
struct Tuning {
  float stride;      // walk swing, -1..1 of the joint range
  float lift;        // paw lift during the swing
  float walk_speed;  // poses per second
  float trot_speed;
  float turn;        // sideways swing when turning
  float reach = 0.0f;  // pressing gait: how far forward of the hip a swing ends
  float press = 0.0f;  // pressing gait: how hard the stance paws press down
  // Planted gait (0: none): how far ahead of and behind the hips a standing leg sweeps, the
  // swing's lift, poses per second (eight a stride), the same for the run, and the sideways
  // sweep of a turn, all of the joint range.
  float plant_reach = 0.0f, plant_lift = 0.0f, plant_speed = 0.0f;
  float run_reach = 0.0f, run_speed = 0.0f;
  float plant_turn = 0.0f;
  int plant_stance = 6;  // of a stride's eight poses, how many a leg stands
};

// One age's traits: proportions against the adult (scale, head and paw sizes as they stand,
// the rest as factors of the breed's), the parts that differ with age, and the gait.
struct AgeTraits {
  AgeLevel age;
  Proportions growth;
  V3 neck_radii;          // head sizes
  float head_rise;        // head sizes, the head's height above the grown dog's place
  float tail_thickness;   // factor on the breed's tail and pompom
  float sweep_tail_step;  // a sweeping tail's piece length, tail radii
  bool young_joints;      // the legs take the breed's puppy stiffness
  StepKind steps;
  Tuning gait;
  // Walking away: stride and lift against the walk's (0: the walk's own steps).
  float away_stride, away_lift;
  const char* trick_sit;  // the sit pose a trainer's sit takes
  bool ready_to_sleep;    // gets ready, as for a trick, before lying down to sleep
  // Sitting: how hard the front legs press out of the shoulders, and how far they are turned
  // back against the risen trunk, of the trunk's rise.
  float sit_press = 0.5f;
  float sit_legs_back = 1.0f;
};

// The grown dogs' hip joints' stiffness.
constexpr float kLegScrew = 14.0f;

const BreedLook& LookOf(Breed breed);
const AgeTraits& TraitsOf(AgeLevel age);

}  // namespace tovik::doggen
