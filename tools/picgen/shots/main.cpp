// picshot: renders the dogs and scenes with the program's own engine, for the interface
// pictures picgen makes from them.
//   picshot <data folder> <output folder>   writes every shot as <name>.bmp
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/data_files.h"
#include "tools/picgen/shots/dog_shots.h"
#include "tools/picgen/shots/scene_shots.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: picshot <data folder> <output folder>\n");
    return 2;
  }
  tovik::SetDataRoot(argv[1]);
  const std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out);
  bool ok = true;
  for (const picshot::DogShot& s : picshot::DogShots()) {
    ok = picshot::WriteDogShot(s, out / (std::string(s.name) + ".bmp")) && ok;
  }
  for (const picshot::SceneShot& s : picshot::SceneShots()) {
    ok = picshot::WriteSceneShot(s, out / (std::string(s.name) + ".bmp")) && ok;
  }
  return ok ? 0 : 1;
}
