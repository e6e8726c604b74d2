// End to end: what the real tovik does with damaged data files and with a dog lost out of the
// world: a clear reason, the dog the user had, and a dog back on its feet near the middle.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/lib/json_value.h"
#include "tests/lib/scratch_dir.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::JsonValue;

enum class Damage { kTruncated, kOverwrittenInTheMiddle, kHeaderZeroed };

const char* NameOf(Damage d) {
  switch (d) {
    case Damage::kTruncated: return "truncated";
    case Damage::kOverwrittenInTheMiddle: return "overwritten in the middle";
    case Damage::kHeaderZeroed: return "header zeroed";
  }
  return "";
}

std::string Damaged(std::string bytes, Damage d) {
  switch (d) {
    case Damage::kTruncated:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::kOverwrittenInTheMiddle: {
      uint32_t r = 12345;
      for (size_t i = bytes.size() / 2 - 32; i < bytes.size() / 2 + 32; ++i) {
        r = r * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(r >> 24);
      }
      break;
    }
    case Damage::kHeaderZeroed:
      for (size_t i = 0; i < 64 && i < bytes.size(); ++i) bytes[i] = 0;
      break;
  }
  return bytes;
}

// The chest's up direction, from its orientation [x, y, z, w]: its y component.
double UpY(const JsonValue& q) {
  const double x = q[0].number, z = q[2].number;
  return 1 - 2 * (x * x + z * z);
}

class DamageRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(TOVIK_DATA_DIR) / "Creatures" / "MRover.ban"))
      GTEST_SKIP() << "no generated dogs in " TOVIK_DATA_DIR;
    fs::create_directories(dir_.Path() / "run");
    ::chmod((dir_.Path() / "run").c_str(), 0700);
  }

  // A data folder of links to the built data, with `name` replaced by a damaged copy.
  fs::path DataWith(const std::string& name, Damage damage) {
    const fs::path data = dir_.Path() / "data";
    fs::remove_all(data);
    for (const auto& e : fs::recursive_directory_iterator(TOVIK_DATA_DIR)) {
      const fs::path to = data / fs::relative(e.path(), TOVIK_DATA_DIR);
      if (e.is_directory()) fs::create_directories(to);
      else if (fs::relative(e.path(), TOVIK_DATA_DIR) != name) fs::create_symlink(e.path(), to);
    }
    std::ofstream(data / name, std::ios::binary)
        << Damaged(testing::ScratchDir::Read((fs::path(TOVIK_DATA_DIR) / name).string()), damage);
    return data;
  }

  int Run(const std::string& script, const fs::path& data = TOVIK_DATA_DIR) {
    std::ofstream(dir_.Path() / "script.txt") << script;
    const fs::path err = dir_.Path() / "stderr.txt";
    const std::string cmd = "cd " + dir_.Path().string() + " && env XDG_RUNTIME_DIR=" +
                            (dir_.Path() / "run").string() + " timeout 60 " TOVIK_BINARY_DIR
                            "/tovik --headless --seed 7 --size 640x480 --script script.txt --data " +
                            data.string() + " --log-stderr >/dev/null 2>" + err.string();
    const int status = std::system(cmd.c_str());
    log_ = testing::ScratchDir::Read(err.string());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Logged(const std::string& text) const { return log_.find(text) != std::string::npos; }
  JsonValue State(const std::string& name) {
    JsonValue v;
    EXPECT_TRUE(testing::ReadJsonFile(dir_.File(name), &v)) << name;
    return v;
  }
  static const JsonValue& Chest(const JsonValue& state) {
    for (const JsonValue& p : state["dog"]["parts"].items)
      if (p["name"].text == "Chest") return p;
    return state["dog"]["parts"][0];
  }

  testing::ScratchDir dir_;
  std::string log_;
};

// The puppy Rover plays; the user presses the developer key for the teen Rover, whose model or
// behavior is damaged; the puppy plays on, and the log says why.
constexpr char kTeenRoverByKey[] =
    "steps 24\nstate before.json\n"
    "key-down Left Alt\nkey-down F10\nkey F5\nkey-up F10\nkey-up Left Alt\n"
    "key 2\nsteps 48\nstate after.json\n";

TEST_F(DamageRunTest, ADamagedDogFileLeavesTheDogTheUserHad) {
  for (const char* file : {"Creatures/MRover.ban", "Behavior/mrover.bbe"}) {
    for (Damage damage : {Damage::kTruncated, Damage::kOverwrittenInTheMiddle, Damage::kHeaderZeroed}) {
      SCOPED_TRACE(std::string(file) + " " + NameOf(damage));
      const fs::path data = DataWith(file, damage);
      ASSERT_EQ(Run(kTeenRoverByKey, data), 0) << log_;
      const JsonValue before = State("before.json"), after = State("after.json");
      EXPECT_EQ(after["breed"].number, 1);
      EXPECT_EQ(after["age"].number, 1);
      ASSERT_EQ(after["dog"]["parts"].Size(), before["dog"]["parts"].Size());
      EXPECT_GT(after["behavior_path"].Size(), 0u);  // the puppy's behavior still runs
      const std::string what = std::string(file).find(".ban") != std::string::npos ? "model" : "behavior";
      std::string name = file;
      name.replace(name.find('/'), 1, "\\");
      EXPECT_TRUE(Logged("LoadDog: the dog in the scene stays as it was: the " + what + " " + name +
                         " could not be read"))
          << log_;
      EXPECT_TRUE(Logged(" at byte ")) << log_;  // the tree file's own reason, with the offset
      // The runner's dog command fails the same way.
      EXPECT_EQ(Run("steps 2\ndog 1 2\n", data), 1);
      EXPECT_TRUE(Logged("line 2: dog: the dog's model or behavior file could not be loaded")) << log_;
    }
  }
}

// The panorama is damaged: the scene is drawn without it, and the log says which picture.
TEST_F(DamageRunTest, ADamagedPictureIsRefusedAndTheSceneGoesOn) {
  for (Damage damage : {Damage::kTruncated, Damage::kOverwrittenInTheMiddle, Damage::kHeaderZeroed}) {
    SCOPED_TRACE(NameOf(damage));
    ASSERT_EQ(Run("steps 30\nscreenshot s.bmp\n", DataWith("Bitmaps/playfield.bmp", damage)), 0)
        << log_;
    EXPECT_TRUE(fs::exists(dir_.File("s.bmp")));
    EXPECT_TRUE(Logged("\"Bitmaps\\playfield.bmp\" could not be loaded")) << log_;
  }
}

TEST_F(DamageRunTest, ALostDogIsSetDownNearTheMiddleOnItsFeetAndALongThrowStays) {
  struct Case {
    const char* name;
    const char* place;
    bool lost;
  } cases[] = {
      {"under the floor", "0 -1000000 0", true},
      {"hundreds of units out", "350 0.3 -120", true},
      {"hundreds of units up", "-20 400 10", true},
      {"a long throw", "30 0.3 25", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run(std::string("steps 24\nplace dog ") + c.place + "\nseconds 4\nstate s.json\n"), 0)
        << log_;
    const JsonValue s = State("s.json");
    const JsonValue& chest = Chest(s);
    const double out = std::hypot(chest["position"][0].number, chest["position"][2].number);
    EXPECT_EQ(Logged("was set down near the middle"), c.lost) << log_;
    if (c.lost) {
      EXPECT_LT(out, 3.0);
      EXPECT_GT(UpY(chest["orientation"]), 0.8);
      for (const JsonValue& p : s["dog"]["parts"].items) EXPECT_GT(p["lowest"].number, -0.05) << p["name"].text;
    } else {
      EXPECT_GT(out, 35.0);
    }
  }
}

}  // namespace
}  // namespace tovik
