// Dog models: builds the "SoftAnimal" text of each breed and age from shared body proportions.
#include "dog_model.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tovik::doggen {
namespace {

struct Rgb {
  int r, g, b;
};

struct Part {
  const char* cls = "Attached";
  std::string name;
  int parent = -1;
  int colour = 0;
  V3 radii;
  V3 position;
  V3 pivot;
  bool has_pivot = false;
  float slide = 0.0f;
  float screw = 0.0f;
  float density = 0.0f;
  float rest = 0.0f;
  bool shade = true;
  bool shadow = false;  // the shadow flag ("Opaq"): the part casts a shadow and can be grabbed
  bool hidden = false;
  bool has_orientation = false;
  float orientation[4] = {0, 0, 0, 1};  // quaternion x y z w
  std::string mesh, texture;            // data names of a mesh drawing and its texture
};

// The colours of one dog, in the order the parts refer to them.
enum Colour { kCoat, kPatch, kDark, kBlack, kEyeWhite, kPink, kCollar, kTag, kShade, kColourCount };

struct Builder {
  std::vector<Part> parts;
  int Add(Part p) {
    parts.push_back(std::move(p));
    return static_cast<int>(parts.size()) - 1;
  }
};

std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4g", static_cast<double>(v));
  std::string s = b;
  return s == "-0" ? "0" : s;
}

std::string Triple(const V3& v) { return Num(v.x) + " " + Num(v.y) + " " + Num(v.z); }

V3 operator+(const V3& a, const V3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(const V3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// Breed colours: coat, patches, dark points, black, eye white, tongue, collar, tag, and a
// second coat shade (Rover's darker saddle, the boxer's darker fawn ears, the poodle's shaded
// curls).
void BreedColours(Breed breed, Rgb out[kColourCount]) {
  static const Rgb kRover[kColourCount] = {{156, 98, 52},   {238, 232, 220}, {96, 58, 30},
                                           {28, 22, 20},    {246, 246, 240}, {214, 96, 110},
                                           {40, 90, 200},   {232, 194, 64},  {124, 76, 40}};
  static const Rgb kBoxer[kColourCount] = {{206, 150, 88},  {244, 240, 230}, {44, 32, 26},
                                           {20, 16, 16},    {246, 246, 240}, {214, 96, 110},
                                           {200, 36, 40},   {226, 214, 200}, {164, 108, 60}};
  static const Rgb kPoodle[kColourCount] = {{236, 230, 220}, {252, 250, 244}, {212, 204, 192},
                                            {30, 22, 22},    {250, 250, 246}, {220, 100, 120},
                                            {210, 60, 160},  {232, 194, 64},  {226, 218, 204}};
  const Rgb* table = breed == Breed::kBoxer ? kBoxer : breed == Breed::kPoodle ? kPoodle : kRover;
  for (int i = 0; i < kColourCount; ++i) out[i] = table[i];
}

float Length(const V3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The right eye relative to the centre of the head, in units of the head size: the eye, its
// iris where it rests, looks out and draws back to, and its lid where it rests, lies tucked
// and shuts. The shut lid sits a little out along the eye's outward direction and holds the
// whole eye, so it covers the eye and the drawn-back iris from every side the eye shows on,
// and, being the nearer, is drawn over them. The tucked lid lies well inside the head's lit
// area, in the coat colour, where it does not show.
struct EyeLayout {
  V3 eye, eye_radii;
  V3 iris_rest, iris_look, iris_shut, iris_radii;
  V3 lid_rest, lid_tucked, lid_shut, lid_radii;
};

EyeLayout RightEyeLayout() {
  EyeLayout e;
  const float head_r = 0.2f;
  e.eye = {head_r * 0.82f, head_r * 0.32f, head_r * 0.42f};
  e.eye_radii = {0.035f, 0.045f, 0.04f};
  const V3 out = e.eye * (1.0f / Length(e.eye));
  e.iris_radii = {0.028f, 0.032f, 0.028f};
  e.iris_look = e.eye + V3{e.eye_radii.x * 0.65f, 0, -0.004f};
  e.iris_rest = e.iris_look + V3{-0.004f, 0, 0};
  e.iris_shut = e.eye + out * -0.004f;
  e.lid_shut = e.eye + out * 0.012f;
  e.lid_radii = {0.052f, 0.055f, 0.051f};
  e.lid_rest = {0, 0.03f, 0.03f};
  e.lid_tucked = e.lid_rest + V3{-0.01f, 0, 0};
  return e;
}

void Mirror(Builder& b, Part p) {
  Part left = p, right = p;
  left.name = "Left" + p.name;
  right.name = "Right" + p.name;
  left.position.z = -p.position.z;
  left.pivot.z = -p.pivot.z;
  b.Add(left);
  b.Add(right);
}

// A small round part riding on `parent`: the pieces of tails and the puffs of a curly coat.
Part Ball(const std::string& name, int parent, int colour, const V3& centre, float r) {
  Part p;
  p.name = name;
  p.parent = parent;
  p.colour = colour;
  p.radii = {r, r, r};
  p.position = centre;
  return p;
}

// A cluster of `count` puffs of radius r spread evenly over the upper part of an ellipsoid
// (centre, extent), from its top down to the height `down` (-1 the bottom, 0 the middle) of
// it, in two alternating colours: what makes a clipped, curly coat.
void Cluster(Builder& b, const std::string& name, int parent, const V3& centre, const V3& extent,
             float r, int count, float down, int colour_a, int colour_b) {
  for (int i = 0; i < count; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float y = 1.0f - t * (1.0f - down);
    const float ring = std::sqrt(std::fmax(0.0f, 1.0f - y * y));
    const float phi = 2.3999632f * static_cast<float>(i);
    const V3 at{centre.x + extent.x * ring * std::cos(phi), centre.y + extent.y * y,
                centre.z + extent.z * ring * std::sin(phi)};
    b.Add(Ball(name + std::to_string(i + 1), parent, i % 2 ? colour_b : colour_a, at, r));
  }
}

// A tail of round pieces from `start`, each step `step` long in the direction that `angles`
// (degrees above straight back) give it, hung on `parent`, narrowing from radius r to r_end;
// answers where it ended.
V3 Chain(Builder& b, const std::string& name, int parent, int colour, V3 start, float step, float r,
         float r_end, const std::vector<float>& angles) {
  const size_t n = angles.size();
  for (size_t k = 0; k < n; ++k) {
    const float rad = angles[k] * 3.1415927f / 180.0f;
    const float t = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
    start = start + V3{-step * std::cos(rad), step * std::sin(rad), 0};
    b.Add(Ball(name + std::to_string(k + 1), parent, colour, start, r + (r_end - r) * t));
  }
  return start;
}

// The collar as a person sees it: a textured band (a mesh of our own drawing) round the neck,
// its axis tilted up along the neck, the buckle at the throat, a little forward of the neck's
// centre so that seen from the front it is drawn over the neck. It rides on the trunk; being
// drawn only, it is listed after every part the behaviors and the physics know.
Part CollarBand(Breed breed, float hs, const V3& neck_pos, const V3& neck_radii) {
  Part band;
  band.name = "CollarBand";
  band.parent = 0;
  band.colour = kCollar;
  band.shade = false;
  const float tilt = 50.0f * 3.1415927f / 180.0f;  // the band's axis above the horizontal
  const float turn = 0.5f * (tilt - 0.5f * 3.1415927f);
  band.has_orientation = true;
  band.orientation[2] = std::sin(turn);
  band.orientation[3] = std::cos(turn);
  const float throat = std::hypot(neck_radii.x * std::sin(tilt), neck_radii.y * std::cos(tilt));
  band.radii = {throat * 1.08f, 0.035f * hs, neck_radii.z * 1.1f};
  // Its lowest point counts in the trunk's floor contact: it sits up the neck (along its axis)
  // until it reaches no lower than the flat collar does.
  const float reach = std::hypot(band.radii.x * std::cos(tilt), band.radii.y * std::sin(tilt));
  const float up = std::fmax(0.0f, reach - neck_radii.y * 0.4f) / std::sin(tilt);
  band.position = neck_pos + V3{0.04f * hs + up * std::cos(tilt), -0.03f * hs + up * std::sin(tilt), 0};
  band.mesh = "Creatures\\Collar.dxf";
  band.texture = breed == Breed::kBoxer    ? "Bitmaps\\BoxerCollar.bmp"
                 : breed == Breed::kPoodle ? "Bitmaps\\PoodleCollar.bmp"
                                           : "Bitmaps\\RoverCollar.bmp";
  return band;
}

}  // namespace

Proportions ProportionsFor(Breed breed, AgeLevel age) {
  Proportions p;
  // Adult Rover, the medium dog every other size is measured against.
  p.scale = 1.0f;
  p.body_length = 1.0f;
  p.body_height = 1.0f;
  p.leg_length = 0.72f;
  p.leg_thickness = 0.085f;
  p.head_size = 1.0f;
  p.paw_size = 1.0f;
  p.muzzle_length = 1.0f;
  if (breed == Breed::kBoxer) {  // Boxer: deep chest, short muzzle, sturdy legs
    p.body_height = 1.15f;
    p.body_length = 1.15f;
    p.leg_thickness = 0.095f;
    p.muzzle_length = 0.55f;
    p.leg_length = 0.74f;
  } else if (breed == Breed::kPoodle) {  // Poodle: slim, long legs
    p.body_height = 0.92f;
    p.body_length = 1.05f;
    p.leg_length = 0.86f;
    p.leg_thickness = 0.07f;
    p.muzzle_length = 1.1f;
  }
  if (age == AgeLevel::kPuppy) {  // puppy: round body, big head and paws, short legs
    p.scale = 0.5f;
    p.body_length *= 0.85f;
    p.body_height *= 1.1f;
    p.leg_length *= 0.72f;
    p.leg_thickness *= 1.35f;
    p.head_size = 1.45f;
    p.paw_size = 1.5f;
    p.muzzle_length *= 0.7f;
  } else if (age == AgeLevel::kTeen) {  // teen: lanky
    p.scale = 0.78f;
    p.body_length *= 0.95f;
    p.body_height *= 0.88f;
    p.leg_length *= 1.12f;
    p.leg_thickness *= 0.9f;
    p.head_size = 1.08f;
    p.paw_size = 1.1f;
  }
  return p;
}

std::string BuildModel(Breed breed, AgeLevel age) {
  const Proportions pr = ProportionsFor(breed, age);
  const float s = pr.scale;
  Rgb colours[kColourCount];
  BreedColours(breed, colours);
  Builder b;

  // Sizes in world units.
  const float chest_rx = 0.40f * pr.body_length * s;
  const float chest_ry = 0.30f * pr.body_height * s;
  const float chest_rz = 0.27f * pr.body_height * s;
  const float rear_rx = 0.38f * pr.body_length * s;
  const float rear_ry = 0.26f * pr.body_height * s;
  const float rear_rz = 0.25f * pr.body_height * s;
  const float half_leg = 0.5f * pr.leg_length * s;
  const float leg_r = pr.leg_thickness * s;
  const float paw_rx = 0.1f * pr.paw_size * s;
  const float paw_ry = 0.05f * pr.paw_size * s;
  const float paw_rz = 0.075f * pr.paw_size * s;
  const float leg_top = paw_ry + 2.0f * half_leg;
  const float body_y = leg_top + 0.35f * chest_ry;
  const float chest_x = 0.75f * chest_rx;
  const float rear_x = -0.8f * rear_rx;
  const float leg_z = 0.62f * chest_rz;

  // 0: the chest, the reference part the keywords measure from: one body for the whole trunk,
  // centred between the legs so that they carry it evenly.
  const float trunk_x = 0.5f * (chest_x + rear_x);
  Part chest;
  chest.cls = "Massy";
  chest.name = "Chest";
  chest.colour = kCoat;
  chest.radii = {0.5f * (chest_x + chest_rx - rear_x + rear_rx) * 0.92f, 0.92f * rear_ry, 0.92f * rear_rz};
  chest.position = {trunk_x, body_y, 0};
  chest.density = 1.0f;
  chest.rest = 0.4f;
  chest.shadow = true;
  const int kChest = b.Add(chest);

  // The shoulders and the hindquarters round the trunk out at each end.
  Part rear;
  rear.name = "Rear";
  rear.parent = kChest;
  rear.colour = kCoat;
  rear.radii = {rear_rx, rear_ry, rear_rz};
  rear.position = {rear_x, body_y, 0};
  rear.shadow = true;
  const int kRear = b.Add(rear);
  Part shoulders = rear;
  shoulders.name = "Shoulders";
  shoulders.radii = {chest_rx, chest_ry, chest_rz};
  shoulders.position = {chest_x, body_y, 0};
  b.Add(shoulders);

  // Legs: heavy stiff bodies hanging from the chest and the rear, each with a paw.
  struct LegSpec {
    const char* name;
    int parent;
    float x;
  } legs[2] = {{"Front", kChest, chest_x + 0.35f * chest_rx},
               {"Back", kChest, rear_x - 0.3f * rear_rx}};
  for (const LegSpec& l : legs) {
    for (int side = 0; side < 2; ++side) {
      const float z = side == 0 ? -leg_z : leg_z;
      const std::string prefix = std::string(l.name) + (side == 0 ? "Left" : "Right");
      Part leg;
      leg.cls = "Massy";
      leg.name = prefix + "Leg";
      leg.parent = l.parent;
      leg.colour = breed == Breed::kPoodle ? kCoat : kCoat;
      leg.radii = {leg_r, half_leg, leg_r};
      leg.position = {l.x, leg_top - half_leg, z};
      leg.pivot = {0, half_leg, 0};
      leg.has_pivot = true;
      leg.slide = 30.0f;
      // A puppy's short legs bend under it at the hip with the grown dogs' joints: standing on
      // them let go, its paws slide out from under it until the chest is down at half its
      // height. Stiffer joints hold the boxer puppy up; the Rover and poodle puppies tip over
      // on them when left alone a while, so they keep the grown dogs' joints.
      leg.screw = age == AgeLevel::kPuppy && breed == Breed::kBoxer ? 28.0f : 14.0f;
      // Each leg weighs a fifth of the trunk: much lighter legs fold under it, heavier ones
      // swing the body back and forth instead of carrying it forward.
      leg.density = 0.2f * (chest.radii.x * chest.radii.y * chest.radii.z) / (leg_r * half_leg * leg_r);
      leg.shadow = true;
      const int leg_index = b.Add(leg);
      Part paw;
      paw.name = prefix + "Paw";
      paw.parent = leg_index;
      // Rover has one white sock, the boxer white front paws.
      const bool front = l.name[0] == 'F';
      bool white = (breed == Breed::kRover && side == 1 && front) || (breed == Breed::kBoxer && front);
      paw.colour = white ? kPatch : breed == Breed::kPoodle ? kCoat : kCoat;
      paw.radii = {paw_rx, paw_ry, paw_rz};
      paw.position = {l.x, paw_ry, z};
      b.Add(paw);
      if (breed == Breed::kPoodle) {
        // Pompom bracelets above the poodle's paws, curly on top. The curls stay inside the
        // bracelet's outline: the bracelet dips below the floor in a long stride, and every
        // part that touches the floor there changes how the feet carry the body.
        Part puff;
        puff.name = prefix + "Puff";
        puff.parent = leg_index;
        puff.colour = kPatch;
        const float r = leg_r * 1.9f;
        puff.radii = {r, r * 1.1f, r};
        puff.position = {l.x, paw_ry + 2.4f * r, z};
        const int kPuff = b.Add(puff);
        Cluster(b, prefix + "Curl", kPuff, puff.position, {r * 0.55f, r * 0.6f, r * 0.55f}, r * 0.4f, 6,
                -0.3f, kShade, kPatch);
      }
    }
  }

  // Neck, head and face. The head eases toward its pose, so looking around stays smooth.
  const float hs = pr.head_size * s;
  const V3 neck_pos{chest_x + 0.8f * chest_rx, body_y + 0.55f * chest_ry, 0};
  Part neck;
  neck.name = "Neck";
  neck.parent = kChest;
  neck.colour = kCoat;
  neck.radii = {0.15f * hs, 0.2f * hs, 0.14f * hs};
  if (age == AgeLevel::kPuppy) neck.radii = {0.1f * hs, 0.12f * hs, 0.1f * hs};
  neck.position = neck_pos;
  b.Add(neck);

  // The boxer's head is broad and heavy for its body.
  const float head_r = 0.2f * hs * (breed == Breed::kBoxer ? 1.12f : 1.0f);
  const V3 head_pos = neck_pos + V3{0.12f * hs, 0.22f * hs + (age == AgeLevel::kPuppy ? -0.04f * hs : 0.0f), 0};
  Part head;
  head.cls = "Dynamic";
  head.name = "Head";
  head.parent = kChest;
  head.colour = kCoat;
  head.radii = {head_r * 1.05f, head_r, head_r * 0.92f};
  head.position = head_pos;
  head.pivot = {-0.1f * hs, -0.22f * hs, 0};
  head.has_pivot = true;
  head.slide = 12.0f;
  head.screw = 8.0f;
  head.shadow = true;
  const int kHead = b.Add(head);

  const float ml = pr.muzzle_length;
  const float muzzle_rx = 0.14f * hs * (0.5f + 0.5f * ml);
  Part muzzle;
  muzzle.name = "Muzzle";
  muzzle.parent = kHead;
  muzzle.colour = breed == Breed::kBoxer ? kDark : (breed == Breed::kRover ? kPatch : kCoat);
  muzzle.radii = {muzzle_rx, 0.085f * hs * (breed == Breed::kBoxer ? 1.25f : 1.0f), 0.1f * hs * (breed == Breed::kBoxer ? 1.3f : 1.0f)};
  muzzle.position = head_pos + V3{head_r * 0.75f + muzzle_rx * 0.6f, -0.06f * hs, 0};
  b.Add(muzzle);
  const V3 muzzle_tip = muzzle.position + V3{muzzle.radii.x * 0.9f, 0.04f * hs, 0};

  Part nose;
  nose.name = "Nose";
  nose.parent = kHead;
  nose.colour = kBlack;
  nose.radii = {0.045f * hs, 0.035f * hs, 0.05f * hs};
  nose.position = muzzle_tip;
  b.Add(nose);

  Part jaw;
  jaw.cls = "Dynamic";
  jaw.name = "Jaw";
  jaw.parent = kHead;
  jaw.colour = kPink;
  jaw.radii = {muzzle_rx * 0.85f, 0.035f * hs, 0.075f * hs};
  jaw.position = muzzle.position + V3{-0.1f * muzzle_rx, -muzzle.radii.y * 0.85f, 0};
  jaw.pivot = {-muzzle_rx * 0.8f, 0.02f * hs, 0};
  jaw.has_pivot = true;
  jaw.slide = 20.0f;
  jaw.screw = 20.0f;
  b.Add(jaw);

  if (breed == Breed::kBoxer) {
    // The boxer's black mask: dark cheeks round a blunt muzzle, with heavy flews hanging
    // either side of it.
    Part mask;
    mask.name = "Mask";
    mask.parent = kHead;
    mask.colour = kDark;
    mask.radii = {head_r * 0.5f, head_r * 0.5f, head_r * 0.78f};
    mask.position = head_pos + V3{head_r * 0.52f, -head_r * 0.2f, 0};
    b.Add(mask);
    Part flew;
    flew.name = "Flew";
    flew.parent = kHead;
    flew.colour = kDark;
    flew.radii = {muzzle.radii.x * 0.8f, muzzle.radii.y * 0.62f, muzzle.radii.z * 0.42f};
    flew.position = muzzle.position + V3{0.15f * muzzle.radii.x, -0.5f * muzzle.radii.y, 0.62f * muzzle.radii.z};
    Mirror(b, flew);
  }
  if (breed == Breed::kRover) {
    // A white blaze up the face.
    Part blaze;
    blaze.name = "Blaze";
    blaze.parent = kHead;
    blaze.colour = kPatch;
    blaze.radii = {0.12f * hs, 0.1f * hs, 0.06f * hs};
    blaze.position = head_pos + V3{head_r * 0.62f, head_r * 0.35f, 0};
    b.Add(blaze);
  }

  // Eyes and irises: the "Blink" keyword hides these four by name. The irises and the lids
  // ease toward their drives, so the eyes close and open rather than snap, but quickly: an
  // eased part starts from where it is at every drive, and the steps drive the eyes open on
  // every pose, so a slow one lags the bobbing head out of its eye.
  const EyeLayout layout = RightEyeLayout();
  Part eye;
  eye.name = "Eye";
  eye.parent = kHead;
  eye.colour = kEyeWhite;
  eye.radii = layout.eye_radii * hs;
  eye.position = head_pos + layout.eye * hs;
  Mirror(b, eye);
  Part iris = eye;
  iris.cls = "Dynamic";
  iris.name = "Iris";
  iris.colour = kBlack;
  iris.radii = layout.iris_radii * hs;
  iris.position = head_pos + layout.iris_rest * hs;
  iris.slide = 60.0f;
  Mirror(b, iris);
  Part lid = eye;
  lid.cls = "Dynamic";
  lid.name = "Eyelid";
  lid.colour = kCoat;
  lid.radii = layout.lid_radii * hs;
  lid.position = head_pos + layout.lid_rest * hs;
  lid.slide = 60.0f;
  Mirror(b, lid);

  // Ears: they ease toward their pose and flap as the head moves.
  Part ear;
  ear.cls = "Dynamic";
  ear.name = "Ear";
  ear.parent = kHead;
  ear.slide = 8.0f;
  ear.screw = 6.0f;
  ear.shadow = true;
  ear.has_pivot = true;
  if (breed == Breed::kRover) {  // floppy, hanging beside the cheeks
    ear.colour = kDark;
    ear.radii = {0.09f * hs, 0.16f * hs, 0.035f * hs};
    ear.position = head_pos + V3{-0.02f * hs, head_r * 0.1f, head_r * 0.95f};
    ear.pivot = {0, 0.13f * hs, 0};
  } else if (breed == Breed::kBoxer) {  // small, folded high on the head, darker than the coat
    ear.colour = kShade;
    ear.radii = {0.08f * hs, 0.07f * hs, 0.03f * hs};
    ear.position = head_pos + V3{0.0f, head_r * 0.82f, head_r * 0.72f};
    ear.pivot = {0, 0.05f * hs, 0};
  } else {  // long and curly
    ear.colour = kDark;
    ear.radii = {0.1f * hs, 0.2f * hs, 0.06f * hs};
    ear.position = head_pos + V3{-0.04f * hs, -head_r * 0.2f, head_r * 0.95f};
    ear.pivot = {0, 0.17f * hs, 0};
  }
  Mirror(b, ear);
  if (breed == Breed::kPoodle) {
    // The top-knot: a dome of small curls on the crown, and curls down each long ear.
    const int kRightEar = static_cast<int>(b.parts.size()) - 1;
    const V3 crown = head_pos + V3{-0.03f * hs, head_r * 0.8f, 0};
    b.Add(Ball("Topknot", kHead, kPatch, crown, 0.1f * hs));
    Cluster(b, "Topknot", kHead, crown, {0.11f * hs, 0.08f * hs, 0.11f * hs}, 0.055f * hs, 11, -0.3f,
            kPatch, kShade);
    for (int side = 0; side < 2; ++side) {
      const Part e = b.parts[kRightEar - 1 + side];
      const float out = side == 0 ? -1.0f : 1.0f;
      const V3 rows[5] = {{0.03f, 0.1f, 0}, {-0.04f, 0.02f, 0}, {0.04f, -0.06f, 0}, {-0.03f, -0.13f, 0},
                          {0.02f, -0.19f, 0}};
      for (int i = 0; i < 5; ++i) {
        const V3 at = e.position + V3{rows[i].x * hs, rows[i].y * hs, out * 0.035f * hs};
        b.Add(Ball(e.name + "Curl" + std::to_string(i + 1), kRightEar - 1 + side, i % 2 ? kShade : kCoat, at,
                   0.06f * hs));
      }
    }
  }

  // Collar and tag: the tag is a body of its own that swings below the collar.
  // The collar the tag hangs from; the band of our own mesh drawing (added last) shows it.
  Part collar;
  collar.name = "Collar";
  collar.parent = kChest;
  collar.colour = kCollar;
  collar.radii = {0.04f * hs, neck.radii.y * 0.4f, neck.radii.z * 1.08f};
  collar.position = neck_pos + V3{0.02f * hs, -0.03f * hs, 0};
  collar.hidden = true;
  const int kCollar = b.Add(collar);
  Part tag;
  tag.cls = "Massy";
  tag.name = "Dogtag";
  tag.parent = kCollar;
  tag.colour = kTag;
  const float tag_r = 0.055f * (0.5f + 0.5f * hs);
  tag.radii = {tag_r * 0.4f, tag_r, tag_r};
  tag.position = collar.position + V3{collar.radii.x + tag_r * 0.5f, -collar.radii.y - tag_r * 0.8f, 0};
  tag.pivot = {0, tag_r * 1.2f, 0};
  tag.has_pivot = true;
  // The tag hangs from the collar: a body hung straight from the trunk beside the legs
  // swings about the trunk instead of holding its place.
  tag.density = 1.0f;
  tag.slide = 30.0f;
  tag.screw = 20.0f;
  b.Add(tag);

  // Markings on the body.
  if (breed == Breed::kRover) {
    Part patch;
    patch.name = "SidePatch";
    patch.parent = kRear;
    patch.colour = kPatch;
    patch.radii = {rear_rx * 0.45f, rear_ry * 0.55f, rear_rz * 0.35f};
    patch.position = {rear_x + 0.1f * rear_rx, body_y + 0.35f * rear_ry, rear_rz * 0.78f};
    b.Add(patch);
    Part saddle = patch;
    saddle.name = "ShoulderPatch";
    saddle.parent = kChest;
    saddle.radii = {chest_rx * 0.35f, chest_ry * 0.45f, chest_rz * 0.3f};
    saddle.position = {chest_x - 0.2f * chest_rx, body_y + 0.4f * chest_ry, -chest_rz * 0.8f};
    b.Add(saddle);
    // A darker saddle over the back, in two halves so that from either side the near half lies
    // nearer than the trunk and is drawn over it.
    Part back;
    back.name = "Saddle";
    back.parent = kChest;
    back.colour = kShade;
    back.radii = {rear_rx * 1.1f, rear_ry * 0.42f, rear_rz * 0.5f};
    back.position = {0.5f * (rear_x + chest_x) - 0.1f * rear_rx, body_y + 0.56f * rear_ry, 0.35f * rear_rz};
    Mirror(b, back);
  }
  if (breed != Breed::kPoodle) {
    Part bib;
    bib.name = "Bib";
    bib.parent = kChest;
    bib.colour = kPatch;
    // The boxer's white chest runs deep, down between the front legs.
    if (breed == Breed::kBoxer) {
      bib.radii = {chest_rx * 0.46f, chest_ry * 0.76f, chest_rz * 0.76f};
      bib.position = {chest_x + 0.62f * chest_rx, body_y - 0.14f * chest_ry, 0};
    } else {
      bib.radii = {chest_rx * 0.4f, chest_ry * 0.55f, chest_rz * 0.7f};
      bib.position = {chest_x + 0.68f * chest_rx, body_y - 0.1f * chest_ry, 0};
    }
    b.Add(bib);
  } else {
    // The poodle's mane: a jacket of curls over the upper shoulders and chest, clear of the
    // floor when the dog lies, and a ruff round the neck.
    Cluster(b, "Mane", kChest, {chest_x + 0.1f * chest_rx, body_y + 0.05f * chest_ry, 0},
            {chest_rx * 0.9f, chest_ry * 0.85f, chest_rz * 0.95f}, chest_ry * 0.36f, 22, -0.12f, kPatch,
            kShade);
    Cluster(b, "Ruff", kChest, neck_pos, {neck.radii.x * 1.05f, neck.radii.y * 0.8f, neck.radii.z * 1.05f},
            0.075f * hs, 9, -0.6f, kShade, kPatch);
  }

  // Tail: a base piece that eases toward its pose, carrying a curve of round pieces. Rover's is
  // long and sweeps up to a white tip on a second, lagging joint; the boxer's is a short stub
  // carried up; the poodle's stands up and ends in a pompom.
  const V3 tail_base{rear_x - 0.9f * rear_rx, body_y + 0.45f * rear_ry, 0};
  const float tr = (breed == Breed::kRover ? 0.045f : breed == Breed::kBoxer ? 0.055f : 0.032f) * s * (age == AgeLevel::kPuppy ? 1.3f : 1.0f);
  Part tail;
  tail.cls = "Dynamic";
  tail.name = "Tail";
  tail.parent = kRear;
  tail.colour = kCoat;
  tail.slide = 10.0f;
  tail.screw = 10.0f;
  tail.shadow = true;
  tail.has_pivot = true;
  tail.radii = {tr * 1.4f, tr * 1.1f, tr * 1.1f};
  tail.position = tail_base + V3{-tr, 0.4f * tr, 0};
  tail.pivot = {tr, -0.4f * tr, 0};
  const int kTail = b.Add(tail);
  if (breed == Breed::kRover) {
    const float step = (age == AgeLevel::kPuppy ? 1.15f : 1.5f) * tr;  // a puppy's tail is shorter for its size
    const V3 bend = Chain(b, "TailPiece", kTail, kCoat, tail.position, step, tr * 1.12f, tr, {8, 14, 20, 26});
    Part tip = tail;
    tip.name = "TailTip";
    tip.parent = kTail;
    tip.shadow = false;
    tip.radii = {tr * 0.98f, tr * 0.98f, tr * 0.98f};
    tip.position = bend + V3{-step * 0.8f, step * 0.55f, 0};
    tip.pivot = {step * 0.8f, -step * 0.55f, 0};
    const int kTip = b.Add(tip);
    const V3 end = Chain(b, "TailEnd", kTip, kCoat, tip.position, step, tr * 0.95f, tr * 0.88f, {38, 44});
    b.Add(Ball("TailWhite", kTip, kPatch, end + V3{-step * 0.65f, step * 0.75f, 0}, tr * 0.95f));
  } else if (breed == Breed::kBoxer) {
    Chain(b, "TailStub", kTail, kCoat, tail.position, 1.1f * tr, tr * 0.95f, tr * 0.85f, {55, 65});
  } else {
    const V3 top = Chain(b, "TailPiece", kTail, kCoat, tail.position, 1.4f * tr, tr, tr * 0.85f, {55, 62, 70, 76});
    // The pompom: a core with a cluster of curls round it.
    const float pr_r = 0.075f * s * (age == AgeLevel::kPuppy ? 1.3f : 1.0f);
    const V3 pom_at = top + V3{-0.3f * pr_r, 1.1f * pr_r, 0};
    const int kPom = b.Add(Ball("Pompom", kTail, kPatch, pom_at, pr_r));
    Cluster(b, "PompomCurl", kPom, pom_at, {pr_r * 0.75f, pr_r * 0.75f, pr_r * 0.75f}, pr_r * 0.55f, 9,
            -0.6f, kShade, kPatch);
    // The poodle's hindquarters are clipped into a puff, curly on top.
    Part hip;
    hip.name = "HipPuff";
    hip.parent = kRear;
    hip.colour = kPatch;
    hip.radii = {rear_rx * 0.6f, rear_ry * 0.75f, rear_rz * 1.05f};
    hip.position = {rear_x - 0.35f * rear_rx, body_y + 0.1f * rear_ry, 0};
    const int kHip = b.Add(hip);
    Cluster(b, "HipCurl", kHip, hip.position, hip.radii * 0.85f, rear_ry * 0.3f, 12, -0.2f, kShade, kPatch);
  }

  b.Add(CollarBand(breed, hs, neck_pos, neck.radii));

  std::string out = "SoftAnimal 0.2 {\n";
  for (const Rgb& c : colours) {
    out += "Colo " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + "\n";
  }
  for (const Part& p : b.parts) {
    out += "Limb {\n";
    out += std::string("  Clas ") + p.cls + "\n";
    out += "  Type " + p.name + "\n";
    if (p.parent >= 0) out += "  Pare " + std::to_string(p.parent) + "\n";
    out += "  Inde " + std::to_string(p.colour) + "\n";
    out += "  Scal " + Triple(p.radii) + "\n";
    out += "  Tran " + Triple(p.position) + "\n";
    if (p.has_pivot) out += "  Offs " + Triple(p.pivot) + "\n";
    if (p.has_orientation) {
      out += "  Orie " + Num(p.orientation[0]) + " " + Num(p.orientation[1]) + " " + Num(p.orientation[2]) + " " +
             Num(p.orientation[3]) + "\n";
    }
    if (!p.mesh.empty()) out += "  Mesh " + p.mesh + "\n";
    if (!p.texture.empty()) out += "  Text " + p.texture + "\n";
    if (p.slide > 0.0f) out += "  Slid " + Num(p.slide) + "\n";
    if (p.screw > 0.0f) out += "  Scre " + Num(p.screw) + "\n";
    if (p.density > 0.0f) out += "  Dens " + Num(p.density) + "\n";
    if (p.rest > 0.0f) out += "  Rest " + Num(p.rest) + "\n";
    if (p.shade) out += "  Shad\n";
    if (p.shadow) out += "  Opaq\n";
    if (p.hidden) out += "  Hidd\n";
    out += "}\n";
  }
  out += "}\n";
  return out;
}

EyeDrives EyeDrivesFor(Breed, AgeLevel) {
  const EyeLayout e = RightEyeLayout();
  // A translation drive of 1 moves a part by half its radius along that axis; the head size
  // scales the distances and the radii alike.
  auto drive = [](const V3& to, const V3& from, const V3& radii) {
    return V3{(to.x - from.x) / (0.5f * radii.x), (to.y - from.y) / (0.5f * radii.y), (to.z - from.z) / (0.5f * radii.z)};
  };
  return {drive(e.iris_look, e.iris_rest, e.iris_radii), drive(e.iris_shut, e.iris_rest, e.iris_radii),
          drive(e.lid_tucked, e.lid_rest, e.lid_radii), drive(e.lid_shut, e.lid_rest, e.lid_radii)};
}

}  // namespace tovik::doggen
