// tovik-doggen: writes the text sources of the nine dogs (models and behaviors) and the
// drawings of their meshes into a folder.
#include <cstdio>
#include <fstream>
#include <string>

#include "dog/dog_roster.h"
#include "dog_model.h"
#include "dxf_writer.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "tovik-doggen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tovik-doggen OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (const tovik::DogEntry& d : tovik::kRoster) {
    if (!WriteFile(dir + "/" + d.model + ".txt", tovik::doggen::BuildModel(d.breed, d.age)) ||
        !WriteFile(dir + "/" + d.behavior + ".bbe.txt", tovik::doggen::BuildBehavior(d.breed, d.age))) {
      return 1;
    }
  }
  const std::string collar = tovik::doggen::WriteDxf(tovik::doggen::CollarFaces(), "Collar");
  return WriteFile(dir + "/Collar.dxf", collar) ? 0 : 1;
}
