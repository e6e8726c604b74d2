// PartSettings: what a model reader collects about one part before it makes the part.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "math/quat.h"
#include "math/vec3.h"

namespace tovik {

class Limb;
class SoftAnimal;

namespace detail {

struct PartSettings {
  std::string class_name;  // empty: a Limb
  std::string name;
  std::vector<int32_t> parents;
  int32_t colour_index = 0;
  bool has_radii = false, has_position = false, has_orientation = false, has_pivot = false;
  Vec3 radii, position, pivot;
  Quat orientation;
  float slide_rate = 40.0f;  // per second
  float screw_rate = 10.0f;  // per second
  bool lit = false, shadow = false, hidden = false;
  bool has_density = false, has_buoyancy = false, has_restore = false;
  float density = 0.0f, buoyancy = 0.0f, restore_time = 0.0f;
  std::string mesh_file, texture_file;
};

// Where a number read from a model came from, for the messages.
struct ReadPlace {
  const std::string* file;
  int32_t line;  // 0 for the tree form
};

// atof and atoi as a model file means them, but a number that is not finite or lies beyond
// the model limits is logged and kept within them (not finite: 0).
float ModelFloat(std::string_view word, const ReadPlace& where);
int32_t ModelInt(std::string_view word, const ReadPlace& where);
// A float as the writers put it: 10 significant digits, which read back to the same float.
std::string ModelNumber(float v);
// Words and names keep at most this many characters.
inline constexpr size_t kMaxWord = 32;
std::string ModelWord(std::string_view word, const ReadPlace& where);

// A model named as the program names its data ("Creatures\\YRover.ban") is found in the data
// folder; any other path is used as it is.
std::string LocateModel(const std::string& path);

// Makes the part from its settings and adds it; remembers its parent indices in pairs.
// Answers 0, or 1 when the creature already has the most parts a model may hold.
int32_t ConfigurePart(SoftAnimal& creature, PartSettings& s, int32_t major, int32_t minor,
                      std::vector<std::pair<int32_t, int32_t>>& pairs, const ReadPlace& where);
// The pivot a writer stores: every jointed part's own (the Pivot operation answers it for
// massy parts only, and a model must keep the pivots of eased and rigid joints too).
Vec3 WrittenPivot(const Limb& part);

// Attaches every remembered (part, parent index) pair, then blends the meshes.
void FinishModel(SoftAnimal& creature, const std::vector<std::pair<int32_t, int32_t>>& pairs,
                 const std::string& file);

}  // namespace detail
}  // namespace tovik
