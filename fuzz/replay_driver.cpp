// Stand-in for libFuzzer's main under g++: runs the seed corpus, then mutates it for a while.
// Usage: harness [--seconds S] [--runs N] [--seed N] PATH... (files or folders of seeds)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Defined by the harness that is linked with this driver. Its return value is ignored; a failed
// check shows by ending the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened still adds a seed, an empty one.
void AddFile(const std::filesystem::path& p, std::vector<Bytes>& seeds) {
  std::ifstream in(p, std::ios::binary);
  seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AddPath(const std::filesystem::path& p, std::vector<Bytes>& seeds) {
  // With an error code these queries report failure instead of throwing, so a path that does not
  // exist adds no seed.
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(p, ec))
      if (e.is_regular_file()) AddFile(e.path(), seeds);
  } else if (std::filesystem::is_regular_file(p, ec)) {
    AddFile(p, seeds);
  }
}

// One random edit of the kinds that break parsers: flipped bits, "interesting" values written
// over lengths and counts, truncation, duplicated and deleted runs.
void Mutate(Bytes& b, std::mt19937& rng) {
  // Picks an index from 0 to n - 1, and 0 when n is 0, which avoids a remainder by zero.
  auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
  static const uint32_t kInteresting[] = {0, 1, 0x7f, 0x80, 0xff, 0x7fff, 0x8000, 0xffff,
                                          0x7fffffff, 0x80000000u, 0xffffffffu, 32, 64, 1000};
  switch (rng() % 7) {
    case 0: if (!b.empty()) b[pick(b.size())] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
    case 1: if (!b.empty()) b[pick(b.size())] = static_cast<uint8_t>(rng()); break;
    case 2: if (b.size() >= 4) {
      uint32_t v = kInteresting[rng() % (sizeof kInteresting / sizeof kInteresting[0])];
      // The offset stops at size - 4 so that all four bytes fit: with 10 bytes it is 0 to 6, and 6
      // + 4 = 10.
      std::memcpy(&b[pick(b.size() - 3)], &v, 4);
    } break;
    case 3: b.resize(pick(b.size() + 1)); break;
    case 4: if (!b.empty()) {
      // The run is 1 to 64 bytes long and ends inside the input: with 10 bytes and at = 6, the
      // length is 1 to 4.
      size_t at = pick(b.size()), len = 1 + pick(std::min<size_t>(64, b.size() - at));
      // Copied out first, because a vector may not insert a range of its own elements.
      Bytes run(b.begin() + at, b.begin() + at + len);
      b.insert(b.begin() + pick(b.size() + 1), run.begin(), run.end());
    } break;
    case 5: if (!b.empty()) {
      size_t at = pick(b.size()), len = 1 + pick(std::min<size_t>(64, b.size() - at));
      b.erase(b.begin() + at, b.begin() + at + len);
    } break;
    default: b.insert(b.begin() + pick(b.size() + 1), static_cast<uint8_t>(rng())); break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3;
  // A negative count means no limit, so that time alone ends the loop.
  long runs = -1;
  unsigned seed = 12345;
  std::vector<Bytes> seeds;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::strtoul(argv[++i], nullptr, 10);
    else AddPath(argv[i], seeds);
  }
  // The seeds run unchanged and outside both limits, so --runs 0 replays just the corpus.
  for (const Bytes& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  // Added after the replay so that the loop has something to pick from; without it, the remainder
  // by seeds.size() would divide by zero.
  if (seeds.empty()) seeds.emplace_back();
  std::mt19937 rng(seed);
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long n = 0;
  while ((runs < 0 || n < runs) && std::chrono::steady_clock::now() < end) {
    // A copy, so edits do not pile up in the corpus; each input is one to four edits away from a
    // seed.
    Bytes b = seeds[rng() % seeds.size()];
    for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) Mutate(b, rng);
    LLVMFuzzerTestOneInput(b.data(), b.size());
    ++n;
  }
  std::printf("fuzz: %zu seeds, %ld mutated inputs, no crash\n", seeds.size(), n);
  return 0;
}
