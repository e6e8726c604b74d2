// VRML export: a creature as a VRML 2.0 scene of scaled spheres nested by attachment.
#pragma once

#include <cstdint>
#include <string>

namespace tovik {

class SoftAnimal;

// The scene text: one material per creature colour, then part 0 with every part that hangs
// from it (a part with several parents under each). False, with the reason in *reason, when the
// parts hang too deep or are written too many times over to make a file of sensible size.
bool BuildVrml(SoftAnimal& creature, std::string& out, std::string* reason = nullptr);

// Writes the scene to path (replacing the file only once all is written). 1 when the creature
// or path is missing, the scene cannot be built or the file cannot be written, else 0.
int32_t WriteVrml(SoftAnimal* creature, const char* path);

}  // namespace tovik
