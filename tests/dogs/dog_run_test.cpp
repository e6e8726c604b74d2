// The dogs in the real program, headless through the scenario runner: loaded by breed and age,
// called and told to sit, checked from the runner's state dump.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "body/math/vec3.h"

namespace tovik::testing {
namespace {

namespace fs = std::filesystem;

class DogRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(TOVIK_BINARY_DIR "/tovik")) GTEST_SKIP() << "the program is not built";
    dir_ = fs::temp_directory_path() /
           ("tovik_dogs_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "run");
    ::chmod((dir_ / "run").c_str(), 0700);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the script; answers the exit code.
  int Run(const std::string& script) {
    std::ofstream(dir_ / "script.txt") << script;
    const std::string cmd = "cd " + dir_.string() + " && env XDG_RUNTIME_DIR=" + (dir_ / "run").string() +
                            " timeout 60 " TOVIK_BINARY_DIR "/tovik --headless --script script.txt --seed 11"
                            " --size 640x480 --data " TOVIK_DATA_DIR " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string State(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The position of the dog's part of that name in a state dump; NaN when it is not there.
  static Vec3 PartPosition(const std::string& state, const std::string& part) {
    const float nan = std::nanf("");
    size_t at = state.find("\"name\":\"" + part + "\"");
    if (at == std::string::npos) return Vec3(nan, nan, nan);
    at = state.find("\"position\":[", at);
    if (at == std::string::npos) return Vec3(nan, nan, nan);
    float x, y, z;
    if (std::sscanf(state.c_str() + at, "\"position\":[%f,%f,%f]", &x, &y, &z) != 3) return Vec3(nan, nan, nan);
    return Vec3(x, y, z);
  }
  static bool PraiseRequested(const std::string& state) {
    return state.find("\"praise_request\":true") != std::string::npos;
  }
  static std::string Load(int breed, int age) {
    return "dog " + std::to_string(breed) + " " + std::to_string(age) + "\nsteps 24\n";
  }

  fs::path dir_;
};

TEST_F(DogRun, GrownDogsComeToAFloorPointInFront) {
  for (int breed = 1; breed <= 3; ++breed) {
    ASSERT_EQ(Run(Load(breed, 3) + "place dog 0 1 0\nsteps 12\nstimulus TrainCome 8 0 0\nseconds 15\nstate s.json\n"), 0);
    const Vec3 chest = PartPosition(State("s.json"), "Chest");
    EXPECT_LT((chest - Vec3(8, 0, 0)).Length(), 2.0f) << "breed " << breed;
  }
}

// Teens turn round to a call from beside or behind and are there 12 s later.
TEST_F(DogRun, TeensTurnToAFloorPointBesideAndBehind) {
  struct Call {
    int breed;
    const char* stimulus;
    Vec3 at;
  };
  const Call calls[] = {{1, "CatsHead", Vec3(0, 0, 8)}, {2, "TrainCome", Vec3(-8, 0, 0)}, {3, "CatsHead", Vec3(0, 0, -8)}};
  for (const Call& c : calls) {
    char stimulus[96];
    std::snprintf(stimulus, sizeof stimulus, "stimulus %s %g %g %g\n", c.stimulus, c.at.x, c.at.y, c.at.z);
    ASSERT_EQ(Run(Load(c.breed, 2) + "place dog 0 1 0\nsteps 12\n" + stimulus + "seconds 12\nstate s.json\n"), 0);
    const Vec3 chest = PartPosition(State("s.json"), "Chest");
    EXPECT_LT((chest - c.at).Length(), 2.0f) << "breed " << c.breed << " " << c.stimulus;
  }
}

// Called from straight behind, a grown dog turns round, walks there and stays.
TEST_F(DogRun, GrownDogsComeToAFloorPointBehind) {
  for (int breed = 1; breed <= 3; ++breed) {
    ASSERT_EQ(Run(Load(breed, 3) + "place dog 0 1 0\nsteps 12\nstimulus TrainCome -8 0 0\nseconds 15\nstate s.json\n"), 0);
    const Vec3 chest = PartPosition(State("s.json"), "Chest");
    EXPECT_LT((chest - Vec3(-8, 0, 0)).Length(), 2.0f) << "breed " << breed;
  }
}

TEST_F(DogRun, EveryDogSitsAndAsksForPraise) {
  for (int breed = 1; breed <= 3; ++breed) {
    for (int age = 1; age <= 3; ++age) {
      ASSERT_EQ(Run(Load(breed, age) + "stimulus TrainSit 0 0 0\nseconds 3\nstate s.json\n"), 0);
      const std::string state = State("s.json");
      SCOPED_TRACE("breed " + std::to_string(breed) + " age " + std::to_string(age));
      EXPECT_TRUE(PraiseRequested(state));
      EXPECT_LT(PartPosition(state, "Rear").y, PartPosition(state, "Chest").y - 0.02f);
    }
  }
}

}  // namespace
}  // namespace tovik::testing
