// The real program, headless, plays generated effects and a song into its recording.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/soundgen/wave_file_check.h"

namespace tovik::soundgen {
namespace {

// Runs the built program as a separate process on a small script, then judges it by what it leaves
// behind: exit status, log text and recorded WAV. Script, log and recording share one temporary
// folder, removed only when the test reaches its end, so a failed ASSERT leaves them for
// inspection.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HeadlessPlayback, EffectsOverlapWithASongWithoutLoadErrors) {
  const std::filesystem::path program = std::filesystem::path(TOVIK_BINARY_DIR) / "tovik";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built";
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tovik_soundgen_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The inner block closes the stream, so the script is fully on disk before the program starts.
    std::ofstream script(dir / "play.txt");
    // The bark gets 0.3 seconds before the next two effects and the song join it; the 3 seconds
    // after that give the recording its overlap.
    script << "steps 2\n"
              "sound Sounds\\Barknear.wav\n"
              "seconds 0.3\n"
              "sound sounds\\ballmed.wav\n"
              "sound Sounds\\Cricket.wav\n"
              "music Sounds\\midi1.mid\n"
              "seconds 3\n"
              "quit\n";
  }
  // TOVIK_DATA_DIR is joined to its neighbours at compile time, so it must be a string literal.
  const std::string command = "'" + program.string() + "' --headless --seed 7 --log-stderr --data '" TOVIK_DATA_DIR "' --script '" +
                              (dir / "play.txt").string() + "' --audio-out '" + (dir / "out.wav").string() + "' 2> '" +
                              (dir / "log.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(dir / "log.txt");
  const std::string log = ReadText(dir / "log.txt");
  for (const char* failure : {"cannot be loaded", "Error opening", "Can't get sound", "answered"}) {
    EXPECT_EQ(log.find(failure), std::string::npos) << log;
  }
  const std::string bytes = ReadText(dir / "out.wav");
  WaveFileInfo info;
  ASSERT_EQ(CheckCanonicalWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &info), "");
  float peak = 0.0f;
  double energy = 0.0;
  for (float v : info.samples) {
    peak = std::max(peak, std::fabs(v));
    energy += double(v) * v;
  }
  EXPECT_GT(peak, 0.1f) << "the mix is nearly silent";
  EXPECT_LT(peak, 0.99f) << "the mix clips";
  // The maximum avoids dividing by zero for an empty recording, which then fails as silent.
  EXPECT_GT(std::sqrt(energy / std::max<size_t>(1, info.samples.size())), 0.01);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tovik::soundgen
