// SoftAnimal: parts, colours, rigid groups, the per-frame update and drawing of a creature.
#include "creature/soft_animal.h"

#include <algorithm>
#include <cmath>

#include "behavior/behavior_node.h"
#include "body/attached.h"
#include "body/dynamic.h"
#include "body/jointed.h"
#include "body/massy.h"
#include "creature/detail/soft_animal_link.h"
#include "creature/model_file.h"
#include "graphics/camera.h"
#include "math/mat3.h"
#include "graphics/surface.h"

namespace tovik {

SoftAnimal::SoftAnimal() {
  changed_ = 1;
  link_ = std::make_unique<detail::SoftAnimalLink>(*this);
}

SoftAnimal::~SoftAnimal() {
  // The behavior goes first: its nodes hold the link, which goes last.
  behavior_root_ = nullptr;
  // The raw root pointer is nulled before this, because releasing the owner may destroy the tree
  // it points into.
  behavior_owner_.reset();
  DeleteParts();
  pose_driver_.reset();
}

int32_t SoftAnimal::ColourCount() const { return 2 * ColourTotal(); }

int32_t SoftAnimal::SetColour(uint8_t first_index) {
  colour_ = first_index;
  for (int32_t i = 0; i < PartCount(); ++i) {
    // Each colour takes two neighbouring palette entries, so the index is doubled: with
    // first_index 10, a part of colour 3 starts at 16 and its shade is 17. The cast wraps a result
    // beyond 255.
    parts_[i]->SetColour(static_cast<uint8_t>(first_index + 2 * ColourIndexOf(i)));
  }
  return 0;
}

uint32_t SoftAnimal::GetPaletteEntry(int32_t entry) const {
  if (entry < 0 || entry / 2 >= ColourTotal()) return 0;
  // Even entries are the plain colour and odd ones its shade: entry 5 is colour 2 at 0.8. The
  // colour's flags travel in the top byte, above the packed RGB.
  ColorEntry c = ScaleColor(entry % 2 == 0 ? 1.0f : 0.8f, colours_[entry / 2]);
  return c.Rgb() | uint32_t{c.flags} << 24;
}

int32_t SoftAnimal::Project(const Camera& camera) {
  creature_bounds_ = Rect{};
  for (auto& part : parts_) {
    part->Project(camera);
    creature_bounds_ = Union(creature_bounds_, part->GetBounds());
  }
  // Only the draw list is reordered. parts_ keeps model order, on which part indices and colour
  // indices depend.
  std::sort(draw_list_.begin(), draw_list_.end(), [](Limb* a, Limb* b) {
    return SceneObject::CompareDepth(a, b) < 0;
  });
  return 0;
}

Rect SoftAnimal::GetBounds() const { return creature_bounds_; }

int32_t SoftAnimal::Draw(Surface& surface, const Rect& clip) {
  for (Limb* part : draw_list_) part->Draw(surface, clip);
  // The second pass runs after every part has had its plain Draw, and goes in model order rather
  // than by depth. The mode is reset afterwards so that it does not carry over to whatever is
  // drawn next.
  surface.SetDrawMode(1, 9);
  for (auto& part : parts_) part->DrawLit(surface, clip);
  surface.ResetDrawMode();
  return 0;
}

int32_t SoftAnimal::DrawShadow(Surface& surface, const Rect& clip) {
  for (auto& part : parts_) part->DrawShadow(surface, clip);
  return 0;
}

int32_t SoftAnimal::ComputeDepth(const Camera& camera) {
  Vec3 p = ReferencePosition();
  Vec3 view;
  // When the camera cannot give a view position, the depth falls back to the z of the point in the
  // camera's own frame.
  depth_ = camera.ToView(&p, 1, &view) == 0 ? view.z : camera.Pose().WorldToLocal(p).z;
  return 0;
}

SceneObject* SoftAnimal::HitTest(int32_t x, int32_t y) {
  Limb* hit = PartAt(x, y);
  if (!hit) return nullptr;
  Limb* grab = GrabbablePartNear(*hit);
  return grab ? grab : hit;
}

bool SoftAnimal::WorldBox(Vec3* low, Vec3* high) const {
  bool any = false;
  for (const auto& part : parts_) {
    if (part->IsHidden()) continue;
    // The half extents of the part's ellipsoid along the world axes.
    const Vec3 r = part->GetRadii();
    const Mat3 m = part->GetPlacement().q.ToMatrix();
    const Vec3 a = m.row[0] * r.x, b = m.row[1] * r.y, c = m.row[2] * r.z;
    // Each row is one ellipsoid axis scaled by its radius, and the reach along a world axis is the
    // root of the summed squares of that column. Radii (3, 1, 1) turned 90 degrees about z give
    // half extents (1, 3, 1).
    const Vec3 half{std::sqrt(a.x * a.x + b.x * b.x + c.x * c.x), std::sqrt(a.y * a.y + b.y * b.y + c.y * c.y),
                    std::sqrt(a.z * a.z + b.z * b.z + c.z * c.z)};
    const Vec3 p = part->GetPlacement().p, lo = p - half, hi = p + half;
    // One test covers all six values, since an infinity or NaN in any of them makes the sum
    // non-finite. Such a part is left out of the box.
    if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) continue;
    *low = any ? Vec3{std::min(low->x, lo.x), std::min(low->y, lo.y), std::min(low->z, lo.z)} : lo;
    *high = any ? Vec3{std::max(high->x, hi.x), std::max(high->y, hi.y), std::max(high->z, hi.z)} : hi;
    any = true;
  }
  return any;
}

Limb* SoftAnimal::PartAt(int32_t x, int32_t y) const {
  // The draw list runs farthest first.
  for (auto it = draw_list_.rbegin(); it != draw_list_.rend(); ++it) {
    // Walking backwards meets the nearest part first. The order is the one left by the last
    // Project, so parts added since then sit at the end and are tried first.
    if ((*it)->HitTest(x, y)) return *it;
  }
  return nullptr;
}

Limb* SoftAnimal::GrabbablePartNear(const Limb& part) const {
  if (part.HasShadow()) return const_cast<Limb*>(&part);
  Limb* best = nullptr;
  float best_d2 = 0.0f;
  for (const auto& candidate : parts_) {
    if (!candidate->HasShadow() || candidate->IsHidden()) continue;
    const Vec3 d = candidate->GetPlacement().p - part.GetPlacement().p;
    const float d2 = Dot(d, d);
    // Squared distances order the same way as distances, so no root is taken. On a tie the earlier
    // part in model order stays.
    if (!best || d2 < best_d2) {
      best = candidate.get();
      best_d2 = d2;
    }
  }
  return best;
}

int32_t SoftAnimal::LoadModel(const std::string& path) {
  ModelFile file;
  // The marker is looked for anywhere in the path, not only at its end, and case matters.
  if (path.find(".ban") != std::string::npos) return file.ReadTree(*this, path);
  return file.ReadText(*this, path);
}

int32_t SoftAnimal::LoadModelBinary(const std::string& path) {
  ModelFile file;
  // Straight to the text reader: a name holding both ".ani" and ".ban" must not send the two
  // loaders back and forth.
  if (path.find(".ani") != std::string::npos) return file.ReadText(*this, path);
  return file.ReadTree(*this, path);
}

std::unique_ptr<Limb> SoftAnimal::CreatePart(const std::string& class_name, const std::string&) {
  // Exactly four characters are compared, so "Dynamic" and "Dyna" both match, while a name shorter
  // than four matches nothing and becomes a plain Limb.
  auto is = [&](const char* prefix) { return class_name.compare(0, 4, prefix) == 0; };
  if (is("Dyna")) return std::make_unique<Dynamic>();
  if (is("Atta")) return std::make_unique<Attached>();
  if (is("Join")) return std::make_unique<Jointed>();
  if (is("Mass")) return std::make_unique<Massy>();
  return std::make_unique<Limb>();
}

void SoftAnimal::BuildGroups() {
  groups_.clear();
  for (auto& owned : parts_) {
    Limb* p = owned.get();
    Limb* r = p->Root();
    auto it = std::find_if(groups_.begin(), groups_.end(),
                           [r](const auto& g) { return g->RootPart() == r; });
    if (it != groups_.end()) {
      // The root may already be here, added ahead of its own turn. With parts A, B, C that all
      // have root B, A creates the group [B, A], B is then skipped, and C is appended.
      if (!(*it)->Contains(p)) (*it)->Add(p);
      continue;
    }
    auto group = std::make_unique<PartGroup>();
    group->Add(r);
    if (p != r) group->Add(p);
    groups_.push_back(std::move(group));
  }
  // Contacts are sized only after every part has been placed, because each group needs one record
  // and one memory per item.
  for (auto& g : groups_) g->AllocateContacts(g->Count());
  // The old driver is released here; behaviors reach the driver through the creature each
  // time, so none keeps the old one.
  pose_driver_ = std::make_unique<PoseDriver>(this, PartCount());
}

void SoftAnimal::AddColour(const ColorEntry& colour) { colours_.push_back(colour); }

Limb* SoftAnimal::AddPart(std::unique_ptr<Limb> part) {
  if (!part) return nullptr;
  Limb* p = part.get();
  // The raw pointer is taken before the move empties part. It stays valid when parts_ grows, since
  // the vector moves the owners and not the limbs, so the draw list can keep it.
  parts_.push_back(std::move(part));
  draw_list_.push_back(p);
  return p;
}

Limb* SoftAnimal::FindPart(const std::string& text) const {
  if (text.empty()) return nullptr;
  for (auto& part : parts_) {
    if (part->Name() == text) return part.get();
  }
  return nullptr;
}

void SoftAnimal::DeleteParts() {
  // Groups point at the parts: they go with them, so a contact step before the next
  // BuildGroups finds nothing instead of freed parts.
  groups_.clear();
  // The draw list holds bare pointers and is emptied before the parts are destroyed. The pose
  // driver stays, sized for the old parts, until BuildGroups replaces it.
  draw_list_.clear();
  while (!parts_.empty()) parts_.pop_back();
  colours_.clear();
  colour_index_.clear();
}

Vec3 SoftAnimal::ReferencePosition() const {
  return parts_.empty() ? Vec3() : parts_[0]->Pose().p;
}

const Placement& SoftAnimal::ReferencePlacement() const {
  // The result is a reference, so a creature without parts needs an object that outlives the call.
  static const Placement identity;
  return parts_.empty() ? identity : parts_[0]->Pose();
}

void SoftAnimal::ApplyGravityAll(float g, float step) {
  for (auto& part : parts_) part->ApplyGravity(g, step);
}

void SoftAnimal::PhysicsStepAll(float step) {
  for (auto& part : parts_) part->PhysicsStep(step);
}

void SoftAnimal::Animate(float step) {
  if (behavior_root_ && behavior_enabled_) behavior_root_->Tick(step, 1.0f, nullptr);
  // The driver is null until BuildGroups has run. Drives given during the tick must reach the
  // joints before the updates below, or they would act a frame late. With the behavior disabled,
  // the parts are still updated.
  if (pose_driver_) pose_driver_->ApplyDrives();
  for (auto& part : parts_) part->Update(step);
  MarkChanged();
}

int32_t SoftAnimal::CollideObstacle(const SceneObject*, float) { return 0; }

int32_t SoftAnimal::CollideGroup(const SceneObject*, float, PartGroup&) { return 0; }

void SoftAnimal::FloorContact(const SceneObject* floor, float step) {
  for (auto& g : groups_) FloorContactGroup(floor, step, *g);
  // A body standing on planting legs rests on them once every leg has touched the floor.
  for (auto& g : groups_) {
    // The smaller count is used because a part added to the group after AllocateContacts has no
    // contact memory. This loop starts only when the floor contact of all groups is resolved.
    int32_t n = std::min(g->Count(), g->ContactCapacity());
    if (n > 0) CarryOnLegs(g->Items().data(), n);
  }
}

void SoftAnimal::ResetParts() {
  for (auto& part : parts_) part->ClearDrives();
}

int32_t SoftAnimal::PlaceTextures(int32_t first, int32_t end, const std::function<void(int32_t, uint32_t)>& put) {
  for (auto& part : parts_) {
    TextureImage* texture = part->GetTextureImage();
    // A texture that does not fit is passed over, but later ones are still tried. From 240 with
    // end 256, a texture of 10 colours takes 240 to 249, one of 16 is skipped, and one of 6 fills
    // 250 to 255.
    if (!texture || first < 0 || first + texture->ColourCount() > std::min(end, 256)) continue;
    texture->SetColour(static_cast<uint8_t>(first));
    for (int32_t k = 0; k < texture->ColourCount(); ++k) put(first + k, texture->GetPaletteEntry(k));
    first += texture->ColourCount();
  }
  return first;
}

void SoftAnimal::ExportColours(std::vector<std::array<uint8_t, 3>>& list) const {
  for (const ColorEntry& c : colours_) list.push_back({c.red, c.green, c.blue});
}

ColorEntry SoftAnimal::ColourAt(int32_t i) const {
  // The remainder of a negative number is negative or zero in C++, so 256 is added before the
  // second modulo: -1 gives 255 and 257 gives 1.
  int32_t k = ((i % 256) + 256) % 256;
  return k < ColourTotal() ? colours_[k] : ColorEntry{};
}

void SoftAnimal::SetBehaviorRoot(BehaviorNode* root) { behavior_root_ = root; }

void SoftAnimal::SetBehaviorEnabled(int32_t flag) { behavior_enabled_ = flag; }

void SoftAnimal::ContactHook(Limb&) {}

// The contact resolver takes a plain function and a context pointer. This turns the pointer back
// into the creature, and the virtual ContactHook then reaches a derived class's override.
void SoftAnimal::OnContact(void* self, Limb& part) {
  static_cast<SoftAnimal*>(self)->ContactHook(part);
}

void SoftAnimal::FloorContactGroup(const SceneObject*, float, PartGroup& group) {
  int32_t n = std::min(group.Count(), group.ContactCapacity());
  if (n <= 0) return;
  ResolveFloorContact(group.Items().data(), n, group.Records(), group.Memory(), &SoftAnimal::OnContact,
                      this);
}

BehaviorCreature& SoftAnimal::BehaviorLink() { return *link_; }

Limb* SoftAnimal::Part(int32_t i) const {
  if (i < 0 || i >= PartCount()) return nullptr;
  return parts_[i].get();
}

int32_t SoftAnimal::IndexOfPart(const Limb* part) const {
  for (int32_t i = 0; i < PartCount(); ++i) {
    // Parts are compared by address only, so a pointer to another creature's part is simply not
    // found. Null gives -1 too, since AddPart never stores a null.
    if (parts_[i].get() == part) return i;
  }
  return -1;
}

PartGroup* SoftAnimal::Group(int32_t i) const {
  if (i < 0 || i >= GroupCount()) return nullptr;
  return groups_[i].get();
}

uint8_t SoftAnimal::ColourIndexOf(int32_t i) const {
  // Colour indices are matched to parts purely by position, so AddColourIndex calls must follow
  // the order of AddPart. Parts beyond the end of the list use colour 0.
  if (i < 0 || i >= static_cast<int32_t>(colour_index_.size())) return 0;
  return colour_index_[i];
}

}  // namespace tovik
