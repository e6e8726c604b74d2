// tovik-flicgen: writes the birthday animation "Bday.flc", rendered from our own dog.
#include <cstdio>
#include <string>

#include "platform/atomic_file.h"
#include "tools/flicgen/flic_writer.h"
#include "tools/flicgen/party_frames.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tovik-flicgen OUT.flc DATA_FOLDER\n");
    return 2;
  }
  std::string error;
  const auto frames = tovik::flicgen::MakePartyFrames(argv[2], &error);
  // An empty list signals failure, with the reason in error; encoded, it would give only a bare
  // 128-byte header.
  if (frames.empty()) {
    std::fprintf(stderr, "tovik-flicgen: %s\n", error.c_str());
    return 1;
  }
  // Each frame advances the world by two ticks of 1/24 s, about 83 ms, hence the speed.
  const std::string bytes = tovik::flicgen::EncodeFlc(tovik::flicgen::kPartyWidth, tovik::flicgen::kPartyHeight, frames, 83);
  // Zero means success here, unlike the frames' empty check.
  if (tovik::WriteFileAtomically(argv[1], bytes) != 0) {
    std::fprintf(stderr, "tovik-flicgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
