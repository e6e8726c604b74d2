// Attached: attaching and detaching, rigid following of the parent, passing pushes upward.
#include "body/attached.h"

#include <algorithm>

namespace tovik {
namespace {

// Whether target can be reached from `from` by climbing attachments. Each part is visited
// once, so a web of parts with several parents each costs no more than its size.
bool Reaches(const Limb* from, const Limb* target, std::vector<const Limb*>& seen) {
  // The target test comes before the visited test, so a search that starts at the target succeeds
  // at once. A part already in the list can be skipped, because any success ends the whole search.
  if (from == target) return true;
  if (std::find(seen.begin(), seen.end(), from) != seen.end()) return false;
  seen.push_back(from);
  for (int32_t i = 0; i < from->AttachmentCount(); ++i) {
    if (Reaches(from->Attachment(i), target, seen)) return true;
  }
  return false;
}

void Erase(std::vector<Limb*>& list, const Limb* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// Each attachment keeps a back pointer to this part in its dependents_, which would dangle once
// this part is gone.
Attached::~Attached() {
  for (Limb* a : attachments_) Erase(a->dependents_, this);
  attachments_.clear();
}

void Attached::Update(float) {
  Limb* parent = Parent();
  if (!parent) return;
  // The stored relation is inverse(own) o parent, so parent o inverse(relation) gives back the own
  // placement at the parent's current pose. This must come before the velocity step, which reads
  // placement_.p.
  placement_ = ComposeInverse(parent->Pose(), attachment_);
  FollowParentVelocity();
  AfterMove();
}

void Attached::ApplyDisplacement(const Displacement& d) {
  if (Limb* parent = Parent()) parent->ApplyDisplacement(d);
}

void Attached::Attach(Limb* part) {
  if (!part || part == this) return;
  if (std::find(attachments_.begin(), attachments_.end(), part) != attachments_.end()) return;
  std::vector<const Limb*> seen;
  // The search climbs from the new part. If that part already hangs from this one, directly or
  // through others, attaching it would close a loop, and recursive climbs such as Root and Mass
  // could run without end.
  if (Reaches(part, this, seen)) return;
  if (part->DepthInTree(kMaxAttachDepth) >= kMaxAttachDepth) return;
  part->dependents_.push_back(this);
  attachments_.push_back(part);
  // Only the first attachment is followed, so later ones leave the stored relation alone.
  if (attachments_.size() == 1) ComputeAttachment();
}

void Attached::Detach(Limb* part) {
  auto it = std::find(attachments_.begin(), attachments_.end(), part);
  if (!part || it == attachments_.end()) return;
  Limb* old_parent = Parent();
  Erase(part->dependents_, this);
  attachments_.erase(it);
  // With attachments A and B, removing B keeps A as parent and the relation stands. Removing A
  // makes B the parent, so the relation is measured afresh from the current placement and the part
  // does not jump at the next Update.
  if (Parent() != old_parent) ComputeAttachment();
}

void Attached::DetachAll(Limb* part) {
  for (Limb* a : attachments_) Erase(a->dependents_, this);
  attachments_.clear();
  if (part) {
    Attach(part);
  } else {
    ComputeAttachment();
  }
}

int32_t Attached::AttachmentCount() const { return static_cast<int32_t>(attachments_.size()); }

Limb* Attached::Attachment(int32_t i) const {
  if (i < 0 || i >= AttachmentCount()) return nullptr;
  return attachments_[i];
}

float Attached::Mass() const {
  Limb* parent = Parent();
  return parent ? parent->Mass() : 1e20f;
}

Limb* Attached::Root() {
  Limb* parent = Parent();
  return parent ? parent->Root() : this;
}

const char* Attached::ClassName() const { return "Attached"; }

void Attached::BlendMesh() {
  if (AttachmentCount() > 1) BindMeshToParts(attachments_);
}

void Attached::ComputeAttachment() {
  Limb* parent = Parent();
  attachment_ = parent ? InverseCompose(placement_, parent->Pose()) : Inverse(placement_);
}

void Attached::FollowParentVelocity() {
  Limb* parent = Parent();
  if (!parent) return;
  angular_velocity_ = parent->AngularVelocity();
  velocity_ = parent->VelocityAt(placement_.p);
}

}  // namespace tovik
