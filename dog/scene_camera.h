// SceneCamera: the camera that films the dog, placing itself through its shot director.
#pragma once

#include <cstdint>
#include <memory>

#include "dog/shot_director.h"
#include "graphics/camera.h"

namespace tovik {

class Limb;

class SceneCamera : public Camera {
 public:
  SceneCamera();
  ~SceneCamera() override;

  int32_t SetViewportSize(int32_t w, int32_t h) override;
  int32_t SetSize(int32_t w, int32_t h) override;
  int32_t Start() { return 0; }
  // One step of seconds: glides, follow-mode checks, idle random shots, then the pose.
  int32_t Advance(float seconds);
  // What the camera frames: the dog's jaw, its chest's orientation and velocity and where it is
  // drawn; the first toy's position, velocity and where it is drawn.
  int32_t SetSubjects(const Vec3& head, const Quat& body_orientation, const Vec3& body_velocity,
                      const Rect& dog_bounds, const Vec3& toy_position, const Vec3& toy_velocity,
                      const Rect& toy_bounds);
  // The first part of the first toy, which the follow-mode toy shot moves next to the dog.
  void SetToyPart(Limb* part) { director_->toy_part = part; }
  // A world box holding the dog, which shots are framed on.
  void SetDogBox(const Vec3& low, const Vec3& high);
  // 1 while the dog performs a trick or reacts to the user: no new shot is taken then.
  void SetDogBusy(int32_t busy) { director_->dog_busy = busy; }
  // Keeps the dog framed: follows it as it moves and keeps its size in the shot; a new shot when
  // the dog (or in normal mode a toy near it) has left the view, or, alone, when the dog has
  // stayed tiny or out of view.
  int32_t Reframe();
  int32_t UserActive();
  int32_t ResetIdle();
  // Arrow keys; repeat is the key's repeat count.
  int32_t TurnLeft(int32_t repeat);
  int32_t TurnRight(int32_t repeat);
  int32_t RaiseView(int32_t repeat);
  int32_t LowerView(int32_t repeat);
  int32_t EndTurn();
  int32_t NewShot();
  int32_t ToyShot();
  int32_t CloseUp();
  int32_t HomeShot();
  // 1 when the view changed since the last call (the scene then redraws everything).
  int32_t TakeChanged();
  int32_t Refresh();
  int32_t SetAuto(int32_t flag);
  // A fixed camera at `at` looking at `look` with that focal length (mm): it holds there,
  // whatever the shot director does, until ReleaseFixed. False when the two points coincide
  // or the focal length is not positive.
  bool FixAt(const Vec3& at, const Vec3& look, float focal);
  void ReleaseFixed();
  bool IsFixed() const { return fixed_; }
  int32_t IsAuto() const { return director_->auto_mode; }

  const ShotDirector& Director() const { return *director_; }
  ShotDirector& Director() { return *director_; }

 private:
  // The share of r's area inside the view (0 for an empty r).
  float VisibleShare(const Rect& r) const;
  // At least 60% of r lies inside the view.
  bool MostlyInView(const Rect& r) const { return VisibleShare(r) >= 0.6f; }
  // Glides the look-at point to the dog when it nears the edge, and the distance when the dog
  // has long been far from the size the shot keeps.
  void FollowDog();
  void KeepSize(const Rect& r);
  // Glides the look-at point to p.
  void Aim(const Vec3& p);
  // Alone: a new shot when the dog has been tiny or mostly out of view for a while.
  void GuardAlone();
  // Normal mode, dog or toy out of view: a close-up, a toy shot or a new shot, at random.
  void ReframeNormal();
  // The dog is mostly in view and not tiny.
  bool DogShown() const;
  // Whether the toy is too far from the dog to share a shot with it.
  bool ToyFar() const;

  // Sets the pose of the fixed camera over whatever the director set.
  void ApplyFixed();

  std::unique_ptr<ShotDirector> director_;
  bool fixed_ = false;
  Vec3 fixed_at_{}, fixed_look_{};
  float fixed_focal_ = 50.0f;
  int32_t fixed_moved_ = 0;  // fixed anew since the last TakeChanged
};

}  // namespace tovik
