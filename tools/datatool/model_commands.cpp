// The data tool's model commands: compile, decompile and print a creature model.
#include <cstdio>

#include "body/limb.h"
#include "creature/model_file.h"
#include "creature/soft_animal.h"
#include "datatool_commands.h"

namespace tovik {
namespace {

// Fills the caller's creature and answers 0 on success. A path that cannot be opened fails the
// header test and so ends up with the tree reader.
int LoadModel(SoftAnimal& creature, const std::string& path) {
  ModelFile file;
  return IsTextFile(path, "SoftAnimal") ? file.ReadText(creature, path)
                                        : file.ReadTree(creature, path);
}

}  // namespace

// Only the text reader is tried, without the choice LoadModel makes, because the output is always
// the tree form.
int CompileModel(const std::string& in, const std::string& out) {
  SoftAnimal creature;
  ModelFile file;
  if (file.ReadText(creature, in) != 0) return Fail(in, "not a readable \"SoftAnimal\" model");
  if (file.WriteTree(creature, out) != 0) return Fail(out, "cannot be written");
  return 0;
}

int DecompileModel(const std::string& in, const std::string& out) {
  SoftAnimal creature;
  ModelFile file;
  if (file.ReadTree(creature, in) != 0) return Fail(in, "not a readable model tree file");
  if (file.WriteText(creature, out) != 0) return Fail(out, "cannot be written as text");
  return 0;
}

// On failure the names are left as they were and nothing is printed; reporting is up to the
// caller. On success the old contents are replaced, and each name's position is its part's index.
int ModelPartNames(const std::string& model, std::vector<std::string>& names) {
  SoftAnimal creature;
  if (LoadModel(creature, model) != 0) return 1;
  names.clear();
  for (int32_t i = 0; i < creature.PartCount(); ++i) names.push_back(creature.Part(i)->Name());
  return 0;
}

int PrintParts(const std::string& model) {
  SoftAnimal creature;
  if (LoadModel(creature, model) != 0) return Fail(model, "not a readable model");
  // The column widths are the same as in the row format below, so the two must be changed
  // together.
  std::printf("%-4s %-16s %-10s %-26s %s\n", "part", "name", "class", "radii", "parents");
  for (int32_t i = 0; i < creature.PartCount(); ++i) {
    const Limb* part = creature.Part(i);
    Vec3 r = part->GetRadii();
    char radii[64];
    // Three significant digits a radius keep the text well within the buffer: 0.12345 prints as
    // 0.123.
    std::snprintf(radii, sizeof(radii), "%.3g %.3g %.3g", static_cast<double>(r.x),
                  static_cast<double>(r.y), static_cast<double>(r.z));
    std::string parents;
    for (int32_t j = 0; j < part->AttachmentCount(); ++j) {
      const Limb* parent = part->Attachment(j);
      // An attachment is only a pointer, so its index is found by comparing addresses over all
      // parts. A part attached to parts 0 and 2 lists both, separated by a comma, each with its
      // index and name.
      for (int32_t k = 0; k < creature.PartCount(); ++k) {
        if (creature.Part(k) != parent) continue;
        if (!parents.empty()) parents += ", ";
        parents += std::to_string(k) + " " + parent->Name();
      }
    }
    // A part without parents shows "-", so the last column is never blank.
    std::printf("%-4d %-16s %-10s %-26s %s\n", i, part->Name().c_str(), part->ClassName(), radii,
                parents.empty() ? "-" : parents.c_str());
  }
  return 0;
}

}  // namespace tovik
