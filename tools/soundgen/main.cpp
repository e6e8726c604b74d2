// soundgen: writes every sound and song of the program into a data folder's "Sounds".
// Usage: soundgen DATA_DIR [FILE...]; the files named must be exactly the ones it makes, so the
// build's list of outputs and the generator cannot drift apart. soundgen --describe prints one
// line per file (name, what it is) for the documentation.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tools/soundgen/song_book.h"
#include "tools/soundgen/sound_catalog.h"
#include "tools/soundgen/wave_file_writer.h"

namespace {

using namespace tovik::soundgen;

std::set<std::string> AllNames() {
  std::set<std::string> names;
  for (const SoundRecipe& r : SoundCatalog()) names.insert(r.file);
  for (const SongRecipe& s : SongBook()) names.insert(s.file);
  return names;
}

bool CheckExpected(int argc, char** argv) {
  if (argc <= 2) return true;
  std::set<std::string> expected(argv + 2, argv + argc);
  const std::set<std::string> made = AllNames();
  bool ok = true;
  for (const std::string& n : made)
    if (!expected.count(n)) ok = (std::fprintf(stderr, "soundgen: %s is made but not listed in the build\n", n.c_str()), false);
  for (const std::string& n : expected)
    if (!made.count(n)) ok = (std::fprintf(stderr, "soundgen: %s is listed in the build but not made\n", n.c_str()), false);
  return ok;
}

bool Write(const std::filesystem::path& dir, const std::string& file, const std::vector<uint8_t>& bytes) {
  if (WriteFileAtomically((dir / file).string(), bytes)) return true;
  std::fprintf(stderr, "soundgen: cannot write %s\n", (dir / file).string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--describe") {
    for (const SoundRecipe& r : SoundCatalog()) std::printf("%s\t%s\n", r.file.c_str(), r.what.c_str());
    for (const SongRecipe& s : SongBook()) std::printf("%s\t%s\n", s.file.c_str(), s.style.title.c_str());
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: soundgen DATA_DIR [FILE...]\n");
    return 2;
  }
  if (!CheckExpected(argc, argv)) return 1;
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Sounds";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  bool ok = true;
  for (const SoundRecipe& r : SoundCatalog()) ok = Write(dir, r.file, EncodeWave(RenderSound(r))) && ok;
  for (const SongRecipe& s : SongBook()) ok = Write(dir, s.file, ComposeSong(s)) && ok;
  return ok ? 0 : 1;
}
