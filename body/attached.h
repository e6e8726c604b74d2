// Attached: a body part that hangs rigidly from a parent part.
#pragma once

#include <vector>

#include "body/limb.h"

namespace tovik {

// A part attached to one or more parts; the first attachment is its parent, which it follows
// rigidly. Displacements it receives go to the parent, so effects reach the root of the chain.
class Attached : public Limb {
 public:
  Attached() = default;
  ~Attached() override;

  void Update(float step) override;
  void ApplyDisplacement(const Displacement& d) override;
  // Null, this part itself, a part already attached, or a part that would close a loop of
  // attachments (or hang deeper than kMaxAttachDepth) is ignored.
  void Attach(Limb* part) override;
  void Detach(Limb* part) override;
  void DetachAll(Limb* part) override;
  int32_t AttachmentCount() const override;
  Limb* Attachment(int32_t i) const override;
  float Mass() const override;
  Limb* Root() override;
  const char* ClassName() const override;
  void BlendMesh() override;
  void ComputeAttachment() override;
  void FollowParentVelocity() override;

  Limb* Parent() const { return attachments_.empty() ? nullptr : attachments_.front(); }
  // J: the parent's placement in this part's frame (the inverse of the own without a parent).
  const Placement& AttachmentPlacement() const { return attachment_; }

 protected:
  std::vector<Limb*> attachments_;
  Placement attachment_;
};

}  // namespace tovik
