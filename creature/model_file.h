// ModelFile: reads and writes creature models, in the ".ban" tree form and the "SoftAnimal" text form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/tree_document.h"

namespace tovik {

class SoftAnimal;

// A model file is outside input: whatever it holds, reading logs its reason (file and line)
// and refuses, or reads as far as it can, and never leaves the creature half-attached. The
// creature's parts are replaced only once the header has been accepted.
class ModelFile : public TreeDocument {
 public:
  // More parts than this in one model are ignored (with a logged reason); real creatures
  // have a few dozen.
  static constexpr int32_t kMaxParts = 1024;
  // Parent indices kept per part, and colours kept per creature.
  static constexpr int32_t kMaxParents = 16;
  static constexpr int32_t kMaxColours = 256;
  // Numbers in a model are kept within +-kMaxMagnitude (units, per second, seconds).
  static constexpr float kMaxMagnitude = 1.0e6f;
  // The longest text model read, bytes.
  static constexpr int64_t kMaxTextBytes = 16 << 20;
  // Version written by this program.
  static constexpr const char* kVersion = "0.2";

  // Tree form: 0, or 1 when the file cannot be read or its root is not a model.
  int32_t ReadTree(SoftAnimal& creature, const std::string& path);
  int32_t ReadTreeNode(SoftAnimal& creature, const TreeNode& root, const std::string& name);
  // Writes the creature in tree form (replacing the file only once all is written). 0 or 1.
  int32_t WriteTree(SoftAnimal& creature, const std::string& path);
  // Writes the creature as a VRML 2.0 scene of spheres (see creature/vrml_writer.h). 0 or 1.
  int32_t WriteVrml(SoftAnimal* creature, const char* path);
  // Builds the tree form in memory; the parts' indices are set to their order first.
  std::unique_ptr<TreeNode> BuildTree(SoftAnimal& creature) const;

  // Text form: 0, or 1 when the file cannot be read or does not start with a "SoftAnimal"
  // header that opens a block.
  int32_t ReadText(SoftAnimal& creature, const std::string& path);
  // The same from text in memory; name is used in messages.
  int32_t ReadTextBuffer(SoftAnimal& creature, std::string_view text, const std::string& name);
  // Writes the creature in text form. 0 or 1.
  int32_t WriteText(SoftAnimal& creature, const std::string& path);
  std::string BuildText(SoftAnimal& creature) const;

  // The version of the last model read.
  int32_t Major() const { return major_; }
  int32_t Minor() const { return minor_; }

 private:
  void SetVersion(std::string_view text);

  int32_t major_ = 0;
  int32_t minor_ = 0;
};

}  // namespace tovik
