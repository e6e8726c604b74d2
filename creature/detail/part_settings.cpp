// PartSettings: checked numbers, the configuring order of a read part, attaching the parts.
#include "creature/detail/part_settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "body/jointed.h"
#include "body/limb.h"
#include "creature/mesh_readers.h"
#include "creature/model_file.h"
#include "creature/soft_animal.h"
#include "platform/data_files.h"
#include "platform/error_log.h"

namespace tovik::detail {

// The word is copied because strtod needs a terminated string. As with atof, a word without a
// leading number reads as 0 and is not logged.
float ModelFloat(std::string_view word, const ReadPlace& where) {
  std::string text(word);
  double v = std::strtod(text.c_str(), nullptr);
  const double limit = ModelFile::kMaxMagnitude;
  if (std::isfinite(v) && std::fabs(v) <= limit) return static_cast<float>(v);
  LogError("model %s line %d: expected a number within +-%g, got \"%s\"", where.file->c_str(),
           where.line, limit, text.c_str());
  // Only NaN passes this test. An infinity, such as 1e999 gives, falls through and becomes the
  // limit with its own sign.
  if (!std::isfinite(v) && !std::isinf(v)) return 0.0f;
  return static_cast<float>(v < 0 ? -limit : limit);
}

int32_t ModelInt(std::string_view word, const ReadPlace& where) {
  std::string text(word);
  // strtoll reports overflow through errno but never clears it, so an old ERANGE would make a good
  // number look out of range.
  errno = 0;
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  const long long lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  if (errno == 0 && v >= lo && v <= hi) return static_cast<int32_t>(v);
  LogError("model %s line %d: expected a 32-bit integer, got \"%s\"", where.file->c_str(),
           where.line, text.c_str());
  // The sign picks the end of the range: 3000000000 becomes 2147483647. On overflow strtoll itself
  // returns its largest or smallest value, so the sign still holds.
  return static_cast<int32_t>(v < 0 ? lo : hi);
}

std::string ModelNumber(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.10g", static_cast<double>(v));
  return b;
}

std::string ModelWord(std::string_view word, const ReadPlace& where) {
  if (word.size() <= kMaxWord) return std::string(word);
  LogError("model %s line %d: a word of %zu characters is cut to %zu", where.file->c_str(),
           where.line, word.size(), kMaxWord);
  return std::string(word.substr(0, kMaxWord));
}

std::string LocateModel(const std::string& path) {
  std::error_code error;
  // A path that exists as given wins over the data folder. The error_code form keeps exists from
  // throwing, and a failed check counts as not found.
  if (path.empty() || std::filesystem::exists(path, error)) return path;
  if (std::filesystem::path(path).is_absolute()) return path;
  std::optional<std::filesystem::path> found = ResolveDataFile(path);
  return found ? found->string() : path;
}

// An orientation is taken as written, so a unit quaternion keeps its exact digits. One that is
// far from unit length would scale every turn it makes (and a zero one would squash the part
// to a point), so it is normalised, and a zero one becomes the identity.
Quat ReadOrientation(const Quat& q, const ReadPlace& where) {
  // The tolerance applies to the squared length, so lengths within about 0.0005 of 1 pass
  // unchanged. A quaternion of length 2 gives 4 here and is normalised; NaN fails the comparison
  // too and is logged.
  float l2 = q.LengthSquared();
  if (std::fabs(l2 - 1.0f) <= 1e-3f) return q;
  LogError("model %s line %d: expected a unit orientation, got length %g; it is normalised",
           where.file->c_str(), where.line, std::sqrt(static_cast<double>(l2)));
  return q.Normalized();  // the identity for a zero or overflowing one
}

// Settings with a has_ flag are applied only when the model wrote them, so the new part otherwise
// keeps its own values; the two rates are always set. Both early returns come before anything is
// added to the creature or to pairs.
int32_t ConfigurePart(SoftAnimal& creature, PartSettings& s, int32_t major, int32_t minor,
                      std::vector<std::pair<int32_t, int32_t>>& pairs, const ReadPlace& where) {
  if (creature.PartCount() >= ModelFile::kMaxParts) {
    LogError("model %s line %d: more than %d parts; the rest are ignored", where.file->c_str(),
             where.line, ModelFile::kMaxParts);
    return 1;
  }
  // Models before 0.2 gave their free root a screw rate that the physics of today would
  // turn into a spin; they meant none.
  if (major < 1 && minor < 2 && s.parents.empty()) s.screw_rate = 0.0f;
  std::unique_ptr<Limb> part = creature.CreatePart(s.class_name, s.name);
  if (!part) return 1;
  if (!s.name.empty()) part->SetName(s.name);
  if (s.has_radii) part->SetRadii(s.radii.x, s.radii.y, s.radii.z);
  // Starting from the part's own pose lets a model give just a position or just an orientation and
  // leave the other half as it was.
  Placement pose = part->Pose();
  if (s.has_position) pose.p = s.position;
  if (s.has_orientation) pose.q = ReadOrientation(s.orientation, where);
  part->PlaceAt(pose);
  if (s.has_pivot) part->SetPivot(s.pivot);
  part->SetLinearRate(s.slide_rate);
  part->SetAngularRate(s.screw_rate);
  if (s.lit) part->SetLit(1);
  if (s.shadow) part->SetShadow(1);
  if (s.hidden) part->Hide();
  if (s.has_density) part->SetDensity(s.density);
  if (s.has_buoyancy) part->SetGravityFactor(s.buoyancy);
  if (s.has_restore) part->SetRightingTime(s.restore_time);
  // The loaders are installed before the file names are handed over, and only for a part that
  // names a file. Repeated calls change nothing once loaders are set.
  if (!s.mesh_file.empty() || !s.texture_file.empty()) InstallMeshReaders();
  if (!s.mesh_file.empty()) part->SetMeshFile(s.mesh_file.c_str());
  if (!s.texture_file.empty()) part->SetTextureFile(s.texture_file.c_str());
  creature.AddColourIndex(static_cast<uint8_t>(s.colour_index));
  // Taken before AddPart, so the count is the new part's index: with three parts present it is 3.
  // Parents are only noted here, since a part may name one that is read later.
  int32_t index = creature.PartCount();
  for (int32_t parent : s.parents) pairs.emplace_back(index, parent);
  creature.AddPart(std::move(part));
  return 0;
}

Vec3 WrittenPivot(const Limb& part) {
  if (auto* j = dynamic_cast<const Jointed*>(&part)) return j->LocalPivot();
  return part.Pivot();
}

// Call this once after the last ConfigurePart on the same creature, because the pairs hold indices
// into its finished part list.
void FinishModel(SoftAnimal& creature, const std::vector<std::pair<int32_t, int32_t>>& pairs,
                 const std::string& file) {
  for (const auto& [index, parent_index] : pairs) {
    Limb* part = creature.Part(index);
    Limb* parent = creature.Part(parent_index);
    if (!parent) {
      LogError("model %s: part %d names parent %d, which does not exist; it stays unattached",
               file.c_str(), index, parent_index);
      continue;
    }
    // A refused attachment shows only as an unchanged count, so the count is compared before and
    // after. A plain Limb is left out of the message.
    int32_t before = part->AttachmentCount();
    part->Attach(parent);
    if (part->AttachmentCount() == before && part->ClassName() != std::string_view("Limb")) {
      LogError("model %s: part %d cannot hang from part %d (itself, twice, a loop or too deep)",
               file.c_str(), index, parent_index);
    }
  }
  // This covers unattached parts as well, and waits until every pair has been tried.
  for (int32_t i = 0; i < creature.PartCount(); ++i) creature.Part(i)->BlendMesh();
}

}  // namespace tovik::detail
