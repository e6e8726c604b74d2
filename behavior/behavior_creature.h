// BehaviorCreature: what a behavior tree needs of the creature it drives.
#pragma once

#include <string_view>

#include "math/placement.h"
#include "math/vec3.h"

namespace tovik {

// Parts are addressed by their index in the creature's part order; part 0 is the reference
// part the keywords measure from. The soft creature answers these through a small link object,
// so trees can also drive creatures built in tests.
class BehaviorCreature {
 public:
  virtual ~BehaviorCreature() = default;

  virtual int PartCount() const = 0;
  // The part's name; empty for a part without one or an index out of range.
  virtual std::string_view PartName(int part) const = 0;
  // All six joint drives of the part become 0.
  virtual void ClearPartDrives(int part) = 0;
  // The part is not drawn in the next frame only.
  virtual void HidePartNextFrame(int part) = 0;
  // Placement of part 0; identity when there are no parts.
  virtual Placement ReferencePlacement() const = 0;
  // Whether drives can be taken at all (a creature without a pose driver skips them).
  virtual bool HasPoseDriver() const = 0;
  // Adds a drive for this frame: mode 'r' rotation, 't' translation, anything else ignored.
  virtual void Drive(int part, char mode, const Vec3& amount) = 0;
  // Clears the drives of every part.
  virtual void ResetParts() = 0;

  // The first part with exactly this name, or -1 (an empty name matches nothing).
  int FindPart(std::string_view name) const;
  // The last part with exactly this name, or -1: pose commands bind this way.
  int FindLastPart(std::string_view name) const;
};

}  // namespace tovik
