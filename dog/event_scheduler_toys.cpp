// The scheduler's toy contacts: the dog bumping its ball, and balloons that bounce off each
// other and pop after five to seven touches.
#include <cmath>

#include "behavior/stimulus.h"
#include "body/displacement.h"
#include "body/limb.h"
#include "dog/dog.h"
#include "dog/event_scheduler.h"
#include "dog/scene.h"
#include "dog/scene_camera.h"
#include "math/random.h"
#include "sound/sound_server.h"

namespace tovik {
namespace {

constexpr const char* kPopSounds[2] = {"Sounds\\Balpop1.wav", "Sounds\\Balpop1.wav"};
constexpr int32_t kPopPriority = 1;

}  // namespace

int32_t EventScheduler::CollideParts(Limb& a, Limb& b) {
  if (!a.HasShadow() || !b.HasShadow()) return 0;
  const float ma = a.Mass(), mb = b.Mass();
  const Vec3 pa = a.Pose().p, pb = b.Pose().p;
  const Vec3 d = pb - pa;
  const float length = std::sqrt(Dot(d, d));
  const float pen = a.GyrationRadius() + b.GyrationRadius() - length;
  if (!(pen > 0.0f) || !(ma + mb > 0.0f)) return 0;
  // Two centres at one place have no direction between them; up is as good as any.
  const Vec3 n = length > 1e-6f ? d * (1.0f / length) : Vec3{0.0f, 1.0f, 0.0f};
  const float w = 1.0f / (ma + mb);
  const Vec3 c = pa - n * (pen * 0.5f);
  Displacement da{}, db{};
  da.point = db.point = c;
  da.dP = n * (-pen * ma * w);
  db.dP = n * (pen * mb * w);
  const float s = Dot(n, a.VelocityAt(c) - b.VelocityAt(c));
  if (s > 0.0f) {
    da.dV = n * (-s * ma * w);
    db.dV = n * (s * mb * w);
  }
  a.ApplyDisplacement(da);
  b.ApplyDisplacement(db);
  return 1;
}

// The first dog part that touches part, or null.
Limb* EventScheduler::Touching(Dog& dog, Limb& part) {
  for (int i = 0; i < dog.PartCount(); ++i)
    if (CollideParts(part, *dog.Part(i))) return dog.Part(i);
  return nullptr;
}

void EventScheduler::ToyContacts() {
  Dog* dog = hooks_.dog ? hooks_.dog() : nullptr;
  const auto* toys = hooks_.toys ? hooks_.toys() : nullptr;
  if (!dog || !toys || toys->empty() || dog->PartCount() == 0) return;
  const SceneKind kind = GetScene().Kind();
  if (kind == SceneKind::kPlayfield || kind == SceneKind::kBeach)
    BallContact(*(*toys)[0], *dog);
  else if (kind == SceneKind::kBallroom)
    BalloonContacts(*toys, *dog);
}

void EventScheduler::BallContact(SoftAnimal& ball, Dog& dog) {
  if (ball.PartCount() > 0 && Touching(dog, *ball.Part(0)))
    TrainingRing().Post("BallMove", &ball.Part(0)->Pose().p);
}

void EventScheduler::BalloonContacts(const std::vector<std::unique_ptr<SoftAnimal>>& toys, Dog& dog) {
  for (size_t i = 0; i < toys.size(); ++i)
    for (size_t j = i + 1; j < toys.size(); ++j)
      for (int pi = 0; pi < toys[i]->PartCount(); ++pi)
        for (int pj = 0; pj < toys[j]->PartCount(); ++pj)
          CollideParts(*toys[i]->Part(pi), *toys[j]->Part(pj));
  if (balloon_hits_.size() != toys.size()) balloon_hits_.assign(toys.size(), 0);
  for (size_t i = 0; i < toys.size(); ++i) {
    SoftAnimal& balloon = *toys[i];
    for (int p = 0; p < balloon.PartCount(); ++p) {
      Limb& part = *balloon.Part(p);
      if (!Touching(dog, part)) continue;
      TouchBalloon(balloon, part, balloon_hits_[i], dog);
      return;
    }
  }
}

// A touch below the balloon's fifth to seventh bounces it; the last pops it, and it comes
// back 5 to 10 units from the dog in x and z.
int32_t EventScheduler::TouchBalloon(SoftAnimal& balloon, Limb& part, int32_t& hits, Dog& dog) {
  if (++hits < RandomInt(5, 7)) {
    TrainingRing().Post("BallMove", &balloon.Part(0)->Pose().p);
    return 0;
  }
  hits = 0;
  Vec3 target = dog.Part(0)->Pose().p;
  target.x += RandomRange(5.0f, 10.0f);
  target.z += RandomRange(5.0f, 10.0f);
  SoundServer::Get().PlayWAV(kPopSounds[RandomInt(1, 11) % 2], kPopPriority);
  Scene& scene = GetScene();
  // The whole balloon goes, string and knot with the part that was touched.
  const Vec3 delta = target - part.Pose().p;
  for (int q = 0; q < balloon.PartCount(); ++q) {
    Limb& each = *balloon.Part(q);
    scene.DropIfDragged(&each);
    each.Pose().p = each.Pose().p + delta;
    each.SetVelocity(Vec3{});
    each.MarkChanged();
  }
  TrainingRing().Post("BalloonPop", &balloon.Part(0)->Pose().p);
  // A new view of the scene, unless the dog is in the middle of a trick or a reaction.
  if (scene.GetCamera() && !scene.GetSceneCamera().Director().Busy()) scene.GetSceneCamera().NewShot();
  return 1;
}

}  // namespace tovik
