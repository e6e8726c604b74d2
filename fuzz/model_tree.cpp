// Fuzz harness: any bytes as a ".ban" tree model file, read, written back, read and stepped.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/model_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                  "/tovik_fuzz_model_" + std::to_string(getpid()) + ".ban";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  tovik::SoftAnimal creature;
  if (creature.LoadModel(path) == 0) tovik::fuzz::CheckCreature(creature);
  return 0;
}
