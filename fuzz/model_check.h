// What both model harnesses do with a creature that read: write it back in both forms, read
// those, compare, and step the physics to see it stay finite.
#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "creature/model_file.h"
#include "creature/soft_animal.h"
#include "files/tree_node.h"

namespace tovik::fuzz {

inline bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline void CheckCreature(SoftAnimal& creature) {
  ModelFile writer;
  std::string text = writer.BuildText(creature);
  SoftAnimal again;
  if (ModelFile().ReadTextBuffer(again, text, "rewritten") != 0) std::abort();
  if (ModelFile().BuildText(again) != text) std::abort();
  // The tree form must carry the same model.
  std::unique_ptr<TreeNode> tree = ModelFile().BuildTree(creature);
  SoftAnimal from_tree;
  if (!tree || ModelFile().ReadTreeNode(from_tree, *tree, "rebuilt") != 0) std::abort();
  if (ModelFile().BuildText(from_tree) != text) std::abort();
  creature.BuildGroups();
  for (int i = 0; i < 48; ++i) {
    creature.PhysicsStepAll(1.0f / 24.0f);
    creature.ApplyGravityAll(SoftAnimal::kGravity, 1.0f / 24.0f);
    creature.Animate(1.0f / 24.0f);
    creature.FloorContact(nullptr, 1.0f / 24.0f);
  }
  for (int i = 0; i < creature.PartCount(); ++i) {
    const Limb& p = *creature.Part(i);
    if (!Finite(p.Pose().p) || !Finite(p.Velocity()) || !Finite(p.AngularVelocity())) std::abort();
  }
}

}  // namespace tovik::fuzz
