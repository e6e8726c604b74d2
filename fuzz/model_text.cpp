// Fuzz harness: any bytes as a "SoftAnimal" text model. A model that reads is written back and
// read again to the same text, then stepped: no value may become infinite or NaN.
#include <cstdint>
#include <string_view>

#include "fuzz/model_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tovik::SoftAnimal creature;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (tovik::ModelFile().ReadTextBuffer(creature, text, "fuzz.ani") == 0) tovik::fuzz::CheckCreature(creature);
  return 0;
}
