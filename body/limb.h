// Limb: a rigid ellipsoidal body part with velocity, spin, a name and a displacement accumulator.
#pragma once

#include <string>
#include <vector>

#include "body/displacement.h"
#include "body/ellipsoid.h"
#include "math/placement.h"
#include "math/quat.h"
#include "math/vec3.h"

namespace tovik {

// The fixed simulation step that the integrator and the spring coefficients are built for.
inline constexpr float kBodyStep = 1.0f / 24.0f;  // seconds

// Sanity bounds on the state of a part. No user action comes near them (a thrown dog moves
// at a few tens of units per second); they only keep a wild input from growing without end.
// The spin bound (about five turns a second) is also what keeps a dog's legs from feeding
// each other: a jittering leg's springs, at 30 to 40 radians a second, once spun a puppy's
// chest up until the whole dog left the floor for good.
inline constexpr float kMaxSpeed = 1000.0f;         // units per second
inline constexpr float kMaxSpin = 30.0f;            // radians per second
inline constexpr float kMaxCoordinate = 100000.0f;  // units from the origin, per axis
// Attachment chains deeper than this are refused: Root and ApplyDisplacement climb them.
inline constexpr int kMaxAttachDepth = 64;

// The base body part: a rigid body with isotropic inertia. It moves only by what it
// integrates from its own velocity and by displacements handed to it; later classes add a
// parent, a joint, easing and mass.
class Limb : public Ellipsoid {
 public:
  Limb();
  ~Limb() override;
  Limb(const Limb&) = delete;
  Limb& operator=(const Limb&) = delete;

  // Scene object operations with a body-part meaning.
  int32_t Draw(Surface& surface, const Rect& clip) override;
  // A part hidden for good draws no lit area and no outline either: over the pixels of
  // whatever lies behind it they would show a part that is not drawn.
  int32_t DrawLit(Surface& surface, const Rect& clip) override;
  int32_t DrawOutline(Surface& surface, const Rect& clip) override;
  SceneObject* HitTest(int32_t x, int32_t y) override;
  void SetRadii(float x, float y, float z) override;
  // Mouse dragging: the part eases toward the pointer's world point like a damped spring.
  int32_t PressPoint(int32_t mx, int32_t my, const Vec3& point) override;
  int32_t DragPoint(int32_t mx, int32_t my, const Vec3& point) override;
  int32_t ReleasePoint(int32_t mx, int32_t my, const Vec3& point) override;

  virtual void Hide();
  virtual void Show();
  // Gravity g (units per second squared) over step seconds.
  virtual void ApplyGravity(float g, float step);
  virtual void PhysicsStep(float step);
  // Integrates the own velocity over the fixed step and commits.
  virtual void Update(float step);
  // Commits the accumulated changes to the state and empties the accumulator.
  virtual void ApplyAccumulated();
  virtual void ApplyDisplacement(const Displacement& d);
  // The change of the centre's motion that d, acting at its point, causes in this body.
  virtual Displacement ToCentre(const Displacement& d) const;
  virtual void DetachAll(Limb* part);
  virtual void Attach(Limb* part);
  virtual void Detach(Limb* part);
  virtual int32_t AttachmentCount() const;
  virtual Limb* Attachment(int32_t i) const;
  // Local coordinates of the joint's turning point.
  virtual void SetPivot(const Vec3& v);
  virtual void SetLinearRate(float rate);   // per second
  virtual void SetAngularRate(float rate);  // per second
  // letter x, y, z: translation; X, Y, Z: rotation; value in [-1, 1] of the joint's limit.
  virtual void SetDrive(char letter, float value);
  virtual void ClearDrives();
  virtual float Mass() const;
  virtual float Weight() const;
  virtual void SetRightingTime(float seconds);
  virtual void SetDensity(float density);
  virtual void SetGravityFactor(float factor);
  // The part whose rigid group this one belongs to.
  virtual Limb* Root();
  virtual float GyrationRadius() const;
  virtual Vec3 MeasuredOffset() const;
  virtual Quat MeasuredRotation() const;
  virtual Vec3 Pivot() const;
  virtual const char* ClassName() const;
  virtual int32_t IsHidden() const;
  virtual float Density() const;
  virtual float GravityFactor() const;
  virtual float RightingTime() const;
  virtual float LinearRate() const;
  virtual float AngularRate() const;
  virtual int32_t Index() const;
  virtual void SetIndex(int32_t i);
  // Number of parents above this part, looking at most limit + 1 levels up.
  virtual int32_t DepthInTree(int32_t limit) const;
  virtual void BlendMesh();
  virtual void ComputeAttachment();
  virtual void FollowParentVelocity();
  virtual void ComputeJoint();

  // An empty text removes the name.
  void SetName(const std::string& text);
  const std::string& Name() const { return name_; }
  bool HasName() const { return !name_.empty(); }

  const Vec3& Velocity() const { return velocity_; }
  void SetVelocity(const Vec3& v) { velocity_ = v; }
  const Vec3& AngularVelocity() const { return angular_velocity_; }
  void SetAngularVelocity(const Vec3& w) { angular_velocity_ = w; }
  // Velocity of the material point at world point p: v + w x (p - centre).
  Vec3 VelocityAt(const Vec3& p) const;
  const Displacement& Accumulator() const { return accumulator_; }
  // The parts attached to this one.
  const std::vector<Limb*>& Dependents() const { return dependents_; }

  // Placement shortcuts onto the scene object's own.
  Placement& Pose() { return placement_; }
  const Placement& Pose() const { return placement_; }
  // Moves the part and its accumulator's point together, so nothing pending is misplaced.
  void PlaceAt(const Placement& where);
  // Moves the part by d, world units, leaving its motion as it is.
  void MoveBy(const Vec3& d);
  // Carries the part along with a body it rides on, which just moved from placement `from`
  // with velocity v and spin w to where `to` stands now: the part keeps its place in that
  // body's frame, and its motion changes by the change of the body's motion at its centre.
  void RideWith(const Placement& from, const Vec3& v, const Vec3& w, const Limb& to);

  // A leg that plants its paw: it is placed by its joint rather than pulled by a spring; while
  // it stands on the floor its paw stays where it was set down, the leg pivots about it toward
  // its joint's place, and the free body it hangs from rests on its top (AddCarry). Off unless
  // asked for (a pose's "p" drive), and off again when the part's drives are cleared; a leg
  // without it slides and is lifted like any other part.
  void SetPlanting(bool on) { planting_ = on; }
  bool Planting() const { return planting_; }
  // Whether the planting leg stood on the floor at the last contact.
  void SetStanding(bool on) { standing_ = on; }
  bool Standing() const { return standing_; }
  // Counts the steps the part has been planting in a row (its joint's Update calls it), and
  // answers whether it has only just stopped.
  bool CountPlanting();
  // Planting for long enough to be placed by its joint: a leg that begins to plant keeps its
  // spring a few steps, and comes into carrying its body over a few more, so a dog that starts
  // to walk from a posture far from its gait (a beg, a sprawl) comes into step, not down with
  // a lurch.
  bool Placed() const { return planting_ && plant_steps_ > kPlantIn; }
  float CarryWeight() const;
  static constexpr int32_t kPlantIn = 3;  // steps


  // A body carried on legs that stand on the floor: each planted leg reports, at the point
  // where the body holds the leg's top (lever, from the body's centre), how far the top of
  // the leg stands from there (world units). The reports of a step are gathered and taken in
  // by CarryOnLegs: the body moves (and turns about the vertical) to rest on the legs' tops.
  // `weight` (0..1) is how much the leg's report counts (see CarryWeight).
  void AddCarry(const Vec3& lever, const Vec3& mismatch, float weight = 1.0f);
  // Moves the body by the gathered carry at once, then forgets it.
  void CarryOnLegs();
  // Whether legs reported a carry since the last CarryOnLegs.
  bool Carried() const { return carry_.count > 0; }

 protected:
  friend class Attached;
  Vec3 velocity_;
  Vec3 angular_velocity_;
  float gyration_ = 1.0f;
  int32_t hidden_flag_ = 0;
  std::string name_;
  Displacement accumulator_;
  std::vector<Limb*> dependents_;
  int32_t index_ = -1;
  Vec3 grab_offset_;  // local point held by the mouse
  // The planted legs' reports of this step, summed.
  struct Carry {
    Vec3 mismatch;
    Vec3 lever;
    float turn = 0.0f;    // sum of (lever x mismatch).y
    float spread = 0.0f;  // sum of the levers' squared lengths along the floor
    float weight = 0.0f;  // sum of the reports' weights
    int32_t count = 0;
  };
  Carry carry_;
  bool planting_ = false;
  bool standing_ = false;
  int32_t plant_steps_ = 0;

  // Keeps a mesh on the part after its placement changed.
  void AfterMove();
  // Binds this part's mesh to several parts so that it stretches between them.
  void BindMeshToParts(const std::vector<Limb*>& parts);

 private:
  void DragToward(const Vec3& target);
};

}  // namespace tovik
