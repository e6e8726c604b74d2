// tovik-doggen: writes the text sources of the nine dogs (models and behaviors) and the
// drawings of their meshes into a folder.
#include <cstdio>
#include <fstream>
#include <string>

#include "dog_model.h"
#include "dxf_writer.h"

namespace {

// Names of the models and behaviors by breed and age, as the program loads them.
const char* kModels[9] = {"YRover", "MRover", "ORover", "YBoxer", "MBoxer",
                          "OBoxer", "YPoodle", "MPoodle", "OPoodle"};
const char* kBehaviors[9] = {"yrover", "mrover", "orover", "YBoxer", "MBoxer",
                             "OBoxer", "YPoodle", "MPoodle", "OPoodle"};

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
  for (int b = 1; b <= 3; ++b) {
    for (int a = 1; a <= 3; ++a) {
      const int i = 3 * (b - 1) + (a - 1);
      const auto breed = static_cast<tovik::Breed>(b);
      const auto age = static_cast<tovik::AgeLevel>(a);
      if (!WriteFile(dir + "/" + kModels[i] + ".txt", tovik::doggen::BuildModel(breed, age)) ||
          !WriteFile(dir + "/" + kBehaviors[i] + ".bbe.txt", tovik::doggen::BuildBehavior(breed, age))) {
        return 1;
      }
    }
  }
  const std::string collar = tovik::doggen::WriteDxf(tovik::doggen::CollarFaces(), "Collar");
  return WriteFile(dir + "/Collar.dxf", collar) ? 0 : 1;
}
