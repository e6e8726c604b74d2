// Dog models: builds the "SoftAnimal" text of each breed and age from shared body proportions.
#include "dog_model.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "dog_traits.h"

namespace tovik::doggen {
namespace {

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

// An ellipsoid riding on `parent`: a marking or a puff of the coat.
Part Piece(const std::string& name, int parent, int colour, const V3& radii, const V3& centre) {
  Part p;
  p.name = name;
  p.parent = parent;
  p.colour = colour;
  p.radii = radii;
  p.position = centre;
  return p;
}

// A small round part riding on `parent`: the pieces of tails and the puffs of a curly coat.
Part Ball(const std::string& name, int parent, int colour, const V3& centre, float r) {
  return Piece(name, parent, colour, {r, r, r}, centre);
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
Part CollarBand(const char* texture, float hs, const V3& neck_pos, const V3& neck_radii) {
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
  band.texture = texture;
  return band;
}

// Where the parts of one dog go: its sizes in world units and the parts others hang on.
struct Frame {
  const BreedLook* look;
  const AgeTraits* traits;
  Proportions pr;
  float s;
  float chest_rx, chest_ry, chest_rz, rear_rx, rear_ry, rear_rz;
  float half_leg, leg_r, paw_rx, paw_ry, paw_rz;
  float leg_top, body_y, chest_x, rear_x, leg_z;
  float hs = 0, head_r = 0;
  V3 neck_pos, head_pos;
  int chest = -1, rear = -1, head = -1;
  Part neck, muzzle;
};

Frame Measure(Breed breed, AgeLevel age) {
  Frame f;
  f.look = &LookOf(breed);
  f.traits = &TraitsOf(age);
  f.pr = ProportionsFor(breed, age);
  const Proportions& pr = f.pr;
  const float s = f.s = pr.scale;
  f.chest_rx = 0.40f * pr.body_length * s;
  f.chest_ry = 0.30f * pr.body_height * s;
  f.chest_rz = 0.27f * pr.body_height * s;
  f.rear_rx = 0.38f * pr.body_length * s;
  f.rear_ry = 0.26f * pr.body_height * s;
  f.rear_rz = 0.25f * pr.body_height * s;
  f.half_leg = 0.5f * pr.leg_length * s;
  f.leg_r = pr.leg_thickness * s;
  f.paw_rx = 0.1f * pr.paw_size * s;
  f.paw_ry = 0.05f * pr.paw_size * s;
  f.paw_rz = 0.075f * pr.paw_size * s;
  f.leg_top = f.paw_ry + 2.0f * f.half_leg;
  f.body_y = f.leg_top + 0.35f * f.chest_ry;
  f.chest_x = 0.75f * f.chest_rx;
  f.rear_x = -0.8f * f.rear_rx;
  f.leg_z = 0.62f * f.chest_rz;
  f.hs = pr.head_size * s;
  f.head_r = 0.2f * f.hs * f.look->head_breadth;
  return f;
}

// The chest, the reference part the keywords measure from: one body for the whole trunk,
// centred between the legs so that they carry it evenly; the shoulders and the hindquarters
// round the trunk out at each end.
void AddTrunk(Builder& b, Frame& f) {
  Part chest;
  chest.cls = "Massy";
  chest.name = "Chest";
  chest.colour = kCoat;
  chest.radii = {0.5f * (f.chest_x + f.chest_rx - f.rear_x + f.rear_rx) * 0.92f, 0.92f * f.rear_ry, 0.92f * f.rear_rz};
  chest.position = {0.5f * (f.chest_x + f.rear_x), f.body_y, 0};
  chest.density = 1.0f;
  chest.rest = 0.4f;
  chest.shadow = true;
  f.chest = b.Add(chest);
  Part rear;
  rear.name = "Rear";
  rear.parent = f.chest;
  rear.colour = kCoat;
  rear.radii = {f.rear_rx, f.rear_ry, f.rear_rz};
  rear.position = {f.rear_x, f.body_y, 0};
  rear.shadow = true;
  f.rear = b.Add(rear);
  Part shoulders = rear;
  shoulders.name = "Shoulders";
  shoulders.radii = {f.chest_rx, f.chest_ry, f.chest_rz};
  shoulders.position = {f.chest_x, f.body_y, 0};
  b.Add(shoulders);
}

// Pompom bracelets above a clipped dog's paws, curly on top. The curls stay inside the
// bracelet's outline: the bracelet dips below the floor in a long stride, and every part that
// touches the floor there changes how the feet carry the body.
void AddBracelet(Builder& b, const Frame& f, const std::string& prefix, int leg, float x, float z) {
  Part puff;
  puff.name = prefix + "Puff";
  puff.parent = leg;
  puff.colour = kPatch;
  const float r = f.leg_r * 1.9f;
  puff.radii = {r, r * 1.1f, r};
  puff.position = {x, f.paw_ry + 2.4f * r, z};
  const int kPuff = b.Add(puff);
  Cluster(b, prefix + "Curl", kPuff, puff.position, {r * 0.55f, r * 0.6f, r * 0.55f}, r * 0.4f, 6, -0.3f, kShade,
          kPatch);
}

// One leg: a heavy stiff body hanging from the trunk, with its paw.
void AddLeg(Builder& b, const Frame& f, const std::string& prefix, float x, float z, bool white) {
  const Part& chest = b.parts[f.chest];
  Part leg;
  leg.cls = "Massy";
  leg.name = prefix + "Leg";
  leg.parent = f.chest;
  leg.colour = kCoat;
  leg.radii = {f.leg_r, f.half_leg, f.leg_r};
  leg.position = {x, f.leg_top - f.half_leg, z};
  leg.pivot = {0, f.half_leg, 0};
  leg.has_pivot = true;
  leg.slide = 30.0f;
  // A puppy's short legs bend under it at the hip with the grown dogs' joints: standing on
  // them let go, its paws slide out from under it until the chest is down at half its height.
  // Stiffer joints hold the boxer puppy up; the Rover and poodle puppies tip over on them when
  // left alone a while, so they keep the grown dogs' joints.
  leg.screw = f.traits->young_joints ? f.look->puppy_leg_screw : kLegScrew;
  // Each leg weighs a fifth of the trunk: much lighter legs fold under it, heavier ones swing
  // the body back and forth instead of carrying it forward.
  leg.density = 0.2f * (chest.radii.x * chest.radii.y * chest.radii.z) / (f.leg_r * f.half_leg * f.leg_r);
  leg.shadow = true;
  const int leg_index = b.Add(leg);
  // A dog that walks on planted legs turns its paws at the ankle as fast as a planted leg at
  // the hip (twice its joint's rates), so its walk's drives keep them flat on the floor while
  // the legs swing over them.
  Part paw;
  if (f.traits->gait.plant_reach > 0.0f) {
    paw.cls = "Dynamic";
    paw.slide = 2.0f * leg.slide;
    paw.screw = 2.0f * leg.screw;
  }
  paw.name = prefix + "Paw";
  paw.parent = leg_index;
  paw.colour = white ? kPatch : kCoat;
  paw.radii = {f.paw_rx, f.paw_ry, f.paw_rz};
  paw.position = {x, f.paw_ry, z};
  b.Add(paw);
  if (f.look->coat == CoatKind::kClipped) AddBracelet(b, f, prefix, leg_index, x, z);
}

void AddLegs(Builder& b, const Frame& f) {
  const struct {
    const char* name;
    float x;
    int white[2];  // left, right
  } pairs[2] = {{"Front", f.chest_x + 0.35f * f.chest_rx, {kWhiteFrontLeft, kWhiteFrontRight}},
                {"Back", f.rear_x - 0.3f * f.rear_rx, {0, 0}}};
  for (const auto& pair : pairs) {
    for (int side = 0; side < 2; ++side) {
      const std::string prefix = std::string(pair.name) + (side == 0 ? "Left" : "Right");
      AddLeg(b, f, prefix, pair.x, side == 0 ? -f.leg_z : f.leg_z, (f.look->white_paws & pair.white[side]) != 0);
    }
  }
}

// Neck, head, muzzle, nose and jaw. The head eases toward its pose, so looking around stays
// smooth.
void AddHead(Builder& b, Frame& f) {
  const float hs = f.hs;
  f.neck_pos = {f.chest_x + 0.8f * f.chest_rx, f.body_y + 0.55f * f.chest_ry, 0};
  f.neck.name = "Neck";
  f.neck.parent = f.chest;
  f.neck.colour = kCoat;
  f.neck.radii = f.traits->neck_radii * hs;
  f.neck.position = f.neck_pos;
  b.Add(f.neck);

  f.head_pos = f.neck_pos + V3{0.12f * hs, 0.22f * hs + f.traits->head_rise * hs, 0};
  Part head;
  head.cls = "Dynamic";
  head.name = "Head";
  head.parent = f.chest;
  head.colour = kCoat;
  head.radii = {f.head_r * 1.05f, f.head_r, f.head_r * 0.92f};
  head.position = f.head_pos;
  head.pivot = {-0.1f * hs, -0.22f * hs, 0};
  head.has_pivot = true;
  head.slide = 12.0f;
  head.screw = 8.0f;
  head.shadow = true;
  f.head = b.Add(head);

  const float muzzle_rx = 0.14f * hs * (0.5f + 0.5f * f.pr.muzzle_length);
  Part& muzzle = f.muzzle;
  muzzle.name = "Muzzle";
  muzzle.parent = f.head;
  muzzle.colour = f.look->muzzle_colour;
  muzzle.radii = {muzzle_rx, 0.085f * hs * f.look->muzzle_depth, 0.1f * hs * f.look->muzzle_width};
  muzzle.position = f.head_pos + V3{f.head_r * 0.75f + muzzle_rx * 0.6f, -0.06f * hs, 0};
  b.Add(muzzle);

  Part nose;
  nose.name = "Nose";
  nose.parent = f.head;
  nose.colour = kBlack;
  nose.radii = {0.045f * hs, 0.035f * hs, 0.05f * hs};
  nose.position = muzzle.position + V3{muzzle.radii.x * 0.9f, 0.04f * hs, 0};
  b.Add(nose);

  Part jaw;
  jaw.cls = "Dynamic";
  jaw.name = "Jaw";
  jaw.parent = f.head;
  jaw.colour = kPink;
  jaw.radii = {muzzle_rx * 0.85f, 0.035f * hs, 0.075f * hs};
  jaw.position = muzzle.position + V3{-0.1f * muzzle_rx, -muzzle.radii.y * 0.85f, 0};
  jaw.pivot = {-muzzle_rx * 0.8f, 0.02f * hs, 0};
  jaw.has_pivot = true;
  jaw.slide = 20.0f;
  jaw.screw = 20.0f;
  b.Add(jaw);
}

// The masked coat's dark cheeks round a blunt muzzle, with heavy flews hanging either side of
// it; the patched coat's white blaze up the face.
void AddFaceMarkings(Builder& b, const Frame& f) {
  const Part& muzzle = f.muzzle;
  if (f.look->coat == CoatKind::kMasked) {
    Part mask;
    mask.name = "Mask";
    mask.parent = f.head;
    mask.colour = kDark;
    mask.radii = {f.head_r * 0.5f, f.head_r * 0.5f, f.head_r * 0.78f};
    mask.position = f.head_pos + V3{f.head_r * 0.52f, -f.head_r * 0.2f, 0};
    b.Add(mask);
    Part flew;
    flew.name = "Flew";
    flew.parent = f.head;
    flew.colour = kDark;
    flew.radii = {muzzle.radii.x * 0.8f, muzzle.radii.y * 0.62f, muzzle.radii.z * 0.42f};
    flew.position = muzzle.position + V3{0.15f * muzzle.radii.x, -0.5f * muzzle.radii.y, 0.62f * muzzle.radii.z};
    Mirror(b, flew);
  } else if (f.look->coat == CoatKind::kPatched) {
    Part blaze;
    blaze.name = "Blaze";
    blaze.parent = f.head;
    blaze.colour = kPatch;
    blaze.radii = {0.12f * f.hs, 0.1f * f.hs, 0.06f * f.hs};
    blaze.position = f.head_pos + V3{f.head_r * 0.62f, f.head_r * 0.35f, 0};
    b.Add(blaze);
  }
}

// Eyes and irises: the "Blink" keyword hides these four by name. The irises and the lids ease
// toward their drives, so the eyes close and open rather than snap, but quickly: an eased part
// starts from where it is at every drive, and the steps drive the eyes open on every pose, so
// a slow one lags the bobbing head out of its eye.
void AddEyes(Builder& b, const Frame& f) {
  const EyeLayout layout = RightEyeLayout();
  const float hs = f.hs;
  Part eye;
  eye.name = "Eye";
  eye.parent = f.head;
  eye.colour = kEyeWhite;
  eye.radii = layout.eye_radii * hs;
  eye.position = f.head_pos + layout.eye * hs;
  Mirror(b, eye);
  Part iris = eye;
  iris.cls = "Dynamic";
  iris.name = "Iris";
  iris.colour = kBlack;
  iris.radii = layout.iris_radii * hs;
  iris.position = f.head_pos + layout.iris_rest * hs;
  iris.slide = 60.0f;
  Mirror(b, iris);
  Part lid = eye;
  lid.cls = "Dynamic";
  lid.name = "Eyelid";
  lid.colour = kCoat;
  lid.radii = layout.lid_radii * hs;
  lid.position = f.head_pos + layout.lid_rest * hs;
  lid.slide = 60.0f;
  Mirror(b, lid);
}

// The clipped coat's top-knot, a dome of small curls on the crown, and curls down each long ear
// (the last two parts added).
void AddTopknot(Builder& b, const Frame& f) {
  const float hs = f.hs;
  const int kRightEar = static_cast<int>(b.parts.size()) - 1;
  const V3 crown = f.head_pos + V3{-0.03f * hs, f.head_r * 0.8f, 0};
  b.Add(Ball("Topknot", f.head, kPatch, crown, 0.1f * hs));
  Cluster(b, "Topknot", f.head, crown, {0.11f * hs, 0.08f * hs, 0.11f * hs}, 0.055f * hs, 11, -0.3f, kPatch, kShade);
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

// Ears: they ease toward their pose and flap as the head moves.
void AddEars(Builder& b, const Frame& f) {
  const float hs = f.hs, head_r = f.head_r;
  Part ear;
  ear.cls = "Dynamic";
  ear.name = "Ear";
  ear.parent = f.head;
  ear.slide = 8.0f;
  ear.screw = 6.0f;
  ear.shadow = true;
  ear.has_pivot = true;
  switch (f.look->ears) {
    case EarKind::kFloppy:  // hanging beside the cheeks, in the dark points' colour
      ear.colour = kDark;
      ear.radii = {0.09f * hs, 0.16f * hs, 0.035f * hs};
      ear.position = f.head_pos + V3{-0.02f * hs, head_r * 0.1f, head_r * 0.95f};
      ear.pivot = {0, 0.13f * hs, 0};
      break;
    case EarKind::kFolded:  // small, folded high on the head, darker than the coat
      ear.colour = kShade;
      ear.radii = {0.08f * hs, 0.07f * hs, 0.03f * hs};
      ear.position = f.head_pos + V3{0.0f, head_r * 0.82f, head_r * 0.72f};
      ear.pivot = {0, 0.05f * hs, 0};
      break;
    case EarKind::kLong:
      ear.colour = kDark;
      ear.radii = {0.1f * hs, 0.2f * hs, 0.06f * hs};
      ear.position = f.head_pos + V3{-0.04f * hs, -head_r * 0.2f, head_r * 0.95f};
      ear.pivot = {0, 0.17f * hs, 0};
      break;
  }
  Mirror(b, ear);
  if (f.look->coat == CoatKind::kClipped) AddTopknot(b, f);
}

// Collar and tag: the tag is a body of its own that swings below the collar. The collar the
// tag hangs from is hidden; the band of our own mesh drawing (added last) shows it.
void AddCollar(Builder& b, const Frame& f) {
  const float hs = f.hs;
  Part collar;
  collar.name = "Collar";
  collar.parent = f.chest;
  collar.colour = kCollar;
  collar.radii = {0.04f * hs, f.neck.radii.y * 0.4f, f.neck.radii.z * 1.08f};
  collar.position = f.neck_pos + V3{0.02f * hs, -0.03f * hs, 0};
  collar.hidden = true;
  const int kCollarPart = b.Add(collar);
  Part tag;
  tag.cls = "Massy";
  tag.name = "Dogtag";
  tag.parent = kCollarPart;
  tag.colour = kTag;
  const float tag_r = 0.055f * (0.5f + 0.5f * hs);
  tag.radii = {tag_r * 0.4f, tag_r, tag_r};
  tag.position = collar.position + V3{collar.radii.x + tag_r * 0.5f, -collar.radii.y - tag_r * 0.8f, 0};
  tag.pivot = {0, tag_r * 1.2f, 0};
  tag.has_pivot = true;
  // The tag hangs from the collar: a body hung straight from the trunk beside the legs swings
  // about the trunk instead of holding its place.
  tag.density = 1.0f;
  tag.slide = 30.0f;
  tag.screw = 20.0f;
  b.Add(tag);
}

// The patched coat's white patches on the flank and shoulder and a darker saddle over the
// back, in two halves so that from either side the near half lies nearer than the trunk and is
// drawn over it.
void AddPatches(Builder& b, const Frame& f) {
  Part patch = Piece("SidePatch", f.rear, kPatch, {f.rear_rx * 0.45f, f.rear_ry * 0.55f, f.rear_rz * 0.35f},
                     {f.rear_x + 0.1f * f.rear_rx, f.body_y + 0.35f * f.rear_ry, f.rear_rz * 0.78f});
  b.Add(patch);
  Part saddle = patch;
  saddle.name = "ShoulderPatch";
  saddle.parent = f.chest;
  saddle.radii = {f.chest_rx * 0.35f, f.chest_ry * 0.45f, f.chest_rz * 0.3f};
  saddle.position = {f.chest_x - 0.2f * f.chest_rx, f.body_y + 0.4f * f.chest_ry, -f.chest_rz * 0.8f};
  b.Add(saddle);
  Part back;
  back.name = "Saddle";
  back.parent = f.chest;
  back.colour = kShade;
  back.radii = {f.rear_rx * 1.1f, f.rear_ry * 0.42f, f.rear_rz * 0.5f};
  back.position = {0.5f * (f.rear_x + f.chest_x) - 0.1f * f.rear_rx, f.body_y + 0.56f * f.rear_ry, 0.35f * f.rear_rz};
  Mirror(b, back);
}

// A white bib (the masked coat's runs deep, down between the front legs), or the clipped
// coat's mane: a jacket of curls over the upper shoulders and chest, clear of the floor when
// the dog lies, and a ruff round the neck.
void AddChestCoat(Builder& b, const Frame& f) {
  if (f.look->coat == CoatKind::kClipped) {
    Cluster(b, "Mane", f.chest, {f.chest_x + 0.1f * f.chest_rx, f.body_y + 0.05f * f.chest_ry, 0},
            {f.chest_rx * 0.9f, f.chest_ry * 0.85f, f.chest_rz * 0.95f}, f.chest_ry * 0.36f, 22, -0.12f, kPatch,
            kShade);
    Cluster(b, "Ruff", f.chest, f.neck_pos,
            {f.neck.radii.x * 1.05f, f.neck.radii.y * 0.8f, f.neck.radii.z * 1.05f}, 0.075f * f.hs, 9, -0.6f, kShade,
            kPatch);
    return;
  }
  Part bib;
  bib.name = "Bib";
  bib.parent = f.chest;
  bib.colour = kPatch;
  if (f.look->coat == CoatKind::kMasked) {
    bib.radii = {f.chest_rx * 0.46f, f.chest_ry * 0.76f, f.chest_rz * 0.76f};
    bib.position = {f.chest_x + 0.62f * f.chest_rx, f.body_y - 0.14f * f.chest_ry, 0};
  } else {
    bib.radii = {f.chest_rx * 0.4f, f.chest_ry * 0.55f, f.chest_rz * 0.7f};
    bib.position = {f.chest_x + 0.68f * f.chest_rx, f.body_y - 0.1f * f.chest_ry, 0};
  }
  b.Add(bib);
}

// A long tail that sweeps up to a white tip on a second, lagging joint.
void AddSweepTail(Builder& b, const Frame& f, const Part& tail, int kTail, float tr) {
  const float step = f.traits->sweep_tail_step * tr;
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
}

// A tail carried high, ending in a pompom: a core with a cluster of curls round it.
void AddPompomTail(Builder& b, const Frame& f, const Part& tail, int kTail, float tr) {
  const V3 top = Chain(b, "TailPiece", kTail, kCoat, tail.position, 1.4f * tr, tr, tr * 0.85f, {55, 62, 70, 76});
  const float pr_r = 0.075f * f.s * f.traits->tail_thickness;
  const V3 pom_at = top + V3{-0.3f * pr_r, 1.1f * pr_r, 0};
  const int kPom = b.Add(Ball("Pompom", kTail, kPatch, pom_at, pr_r));
  Cluster(b, "PompomCurl", kPom, pom_at, {pr_r * 0.75f, pr_r * 0.75f, pr_r * 0.75f}, pr_r * 0.55f, 9, -0.6f, kShade,
          kPatch);
}

// The clipped coat's hindquarters: a puff, curly on top.
void AddHipPuff(Builder& b, const Frame& f) {
  const Part hip = Piece("HipPuff", f.rear, kPatch, {f.rear_rx * 0.6f, f.rear_ry * 0.75f, f.rear_rz * 1.05f},
                         {f.rear_x - 0.35f * f.rear_rx, f.body_y + 0.1f * f.rear_ry, 0});
  const int kHip = b.Add(hip);
  Cluster(b, "HipCurl", kHip, hip.position, hip.radii * 0.85f, f.rear_ry * 0.3f, 12, -0.2f, kShade, kPatch);
}

// Tail: a base piece that eases toward its pose, carrying a curve of round pieces.
void AddTail(Builder& b, const Frame& f) {
  const V3 tail_base{f.rear_x - 0.9f * f.rear_rx, f.body_y + 0.45f * f.rear_ry, 0};
  const float tr = f.look->tail_radius * f.s * f.traits->tail_thickness;
  Part tail;
  tail.cls = "Dynamic";
  tail.name = "Tail";
  tail.parent = f.rear;
  tail.colour = kCoat;
  tail.slide = 10.0f;
  tail.screw = 10.0f;
  tail.shadow = true;
  tail.has_pivot = true;
  tail.radii = {tr * 1.4f, tr * 1.1f, tr * 1.1f};
  tail.position = tail_base + V3{-tr, 0.4f * tr, 0};
  tail.pivot = {tr, -0.4f * tr, 0};
  const int kTail = b.Add(tail);
  switch (f.look->tail) {
    case TailKind::kSweep:
      AddSweepTail(b, f, tail, kTail, tr);
      break;
    case TailKind::kStub:
      Chain(b, "TailStub", kTail, kCoat, tail.position, 1.1f * tr, tr * 0.95f, tr * 0.85f, {55, 65});
      break;
    case TailKind::kPompom:
      AddPompomTail(b, f, tail, kTail, tr);
      break;
  }
  if (f.look->coat == CoatKind::kClipped) AddHipPuff(b, f);
}

std::string ModelText(const Rgb (&colours)[kColourCount], const std::vector<Part>& parts) {
  std::string out = "SoftAnimal 0.2 {\n";
  for (const Rgb& c : colours) {
    out += "Colo " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + "\n";
  }
  for (const Part& p : parts) {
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
  return out + "}\n";
}

}  // namespace

Proportions ProportionsFor(Breed breed, AgeLevel age) {
  const Proportions& build = LookOf(breed).build;
  const Proportions& growth = TraitsOf(age).growth;
  Proportions p;
  p.scale = growth.scale;
  p.body_length = build.body_length * growth.body_length;
  p.body_height = build.body_height * growth.body_height;
  p.leg_length = build.leg_length * growth.leg_length;
  p.leg_thickness = build.leg_thickness * growth.leg_thickness;
  p.head_size = growth.head_size;
  p.paw_size = growth.paw_size;
  p.muzzle_length = build.muzzle_length * growth.muzzle_length;
  return p;
}

// The parts in the order the model lists them, facing +x: trunk, legs, head and face, eyes,
// ears, collar, body markings, tail.
std::string BuildModel(Breed breed, AgeLevel age) {
  Frame f = Measure(breed, age);
  Builder b;
  AddTrunk(b, f);
  AddLegs(b, f);
  AddHead(b, f);
  AddFaceMarkings(b, f);
  AddEyes(b, f);
  AddEars(b, f);
  AddCollar(b, f);
  if (f.look->coat == CoatKind::kPatched) AddPatches(b, f);
  AddChestCoat(b, f);
  AddTail(b, f);
  b.Add(CollarBand(f.look->collar_texture, f.hs, f.neck_pos, f.neck.radii));
  return ModelText(f.look->colours, b.parts);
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

namespace tovik::doggen {

float SitRise(Breed breed, AgeLevel age, float press) {
  const Frame f = Measure(breed, age);
  // In the trunk's frame, from the chest's centre: the rear's centre and the top of a front leg.
  const float centre_x = 0.5f * (f.chest_x + f.rear_x);
  const float rear_x = f.rear_x - centre_x;
  const float front_x = f.chest_x + 0.35f * f.chest_rx - centre_x;
  const float front_y = f.leg_top - f.body_y;
  // A straight front leg reaches the floor from its top; pressed out, by part of a half leg.
  const float reach = f.leg_top + 0.5f * press * f.half_leg;
  // The top of the front leg above the floor when the rear rests on it, the trunk risen by a.
  auto top = [&](float a) {
    const float s = std::sin(a), c = std::cos(a);
    const float below_rear = std::sqrt(f.rear_rx * s * f.rear_rx * s + f.rear_ry * c * f.rear_ry * c);
    return below_rear - rear_x * s + front_x * s + front_y * c;
  };
  float lo = 0.0f, hi = 1.4f;
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (lo + hi);
    (top(mid) < reach ? lo : hi) = mid;
  }
  return 0.5f * (lo + hi) * 57.29578f;
}

}  // namespace tovik::doggen
