// End to end: the real tovik executable, headless, driven by scenario scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/instance_lock.h"
#include "tests/lib/bmp_fixture.h"
#include "tests/sound/sound_fixtures.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
constexpr uint32_t kTitleRed = 0xC83214;

// The log lines a clean run writes: the sound mixer reports that it started.
// A data folder with only the title image also says, once each, that the dog and the
// playfield's pictures are missing.
const std::vector<std::string> kBareDataFolder = {
    "tovik: LoadDog: no dog in the scene: Creatures\\YRover.ban or Behavior\\yrover.bbe is "
    "missing from the data folder",
    "tovik: backdrop: picture \"Bitmaps\\fieldmip.bmp\" could not be loaded",
    "tovik: backdrop: picture \"Bitmaps\\playfield.bmp\" could not be loaded"};

// A bare data folder has no interface pictures; each missing one says so once.
constexpr const char* kMissingInterfacePicture = "tovik: interface picture ";

std::string Unexpected(const std::string& log, const std::vector<std::string>& also = {}) {
  std::vector<std::string> expected = {"tovik: Mixer Created", "tovik: Mixier initialized"};
  expected.insert(expected.end(), also.begin(), also.end());
  std::string left;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (std::find(expected.begin(), expected.end(), line) == expected.end() &&
        line.rfind(kMissingInterfacePicture, 0) != 0)
      left += line + "\n";
  return left;
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tovik_e2e_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "data" / "Bitmaps");
    fs::create_directories(dir_ / "data" / "Sounds");
    // Closing plays the goodbye sound; a data folder without it would log that it is missing.
    testing::WriteFile(dir_ / "data" / "Sounds" / "exitapp.wav",
                       test::MakeWav(11025, 1, 8, 2205, [](int, int) { return 0.0; }));
    fs::create_directories(dir_ / "run");
    ::chmod((dir_ / "run").c_str(), 0700);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteTitle() {
    testing::WriteFile(dir_ / "data" / "Bitmaps" / "TovikSS.bmp",
                       testing::MakeBmp8(100, 60, {0, kTitleRed}, [](int, int) { return uint8_t{1}; }));
  }
  fs::path Script(const std::string& text) {
    fs::path p = dir_ / "script.txt";
    std::ofstream(p) << text;
    return p;
  }
  // Runs tovik with the arguments; answers its exit code and keeps what it wrote to stderr.
  int Run(const std::string& args, const std::string& env = "") {
    fs::path err = dir_ / "stderr.txt";
    std::string cmd = "cd " + dir_.string() + " && env " + env + " XDG_RUNTIME_DIR=" +
                      (dir_ / "run").string() + " timeout 30 " TOVIK_BINARY_DIR "/tovik " + args +
                      " >/dev/null 2>" + err.string();
    int status = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream s;
    s << in.rdbuf();
    stderr_ = s.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<uint32_t> Shot(const std::string& name, int* w, int* h) {
    std::vector<uint32_t> px;
    EXPECT_TRUE(testing::ReadBmp24(dir_ / name, w, h, &px)) << name;
    return px;
  }

  fs::path dir_;
  std::string stderr_;
};

TEST_F(RunnerTest, ShowsTheTitleImageThenTheScene) {
  WriteTitle();
  fs::path s = Script("# title, then the scene\nsteps 1\nscreenshot title.bmp\nseconds 0.8\n"
                      "screenshot plain.bmp\nscreenshot plain.png\nquit\n");
  ASSERT_EQ(Run("--headless --script " + s.string() + " --seed 5 --size 700x500 --data " +
                (dir_ / "data").string() + " --log-stderr"),
            0)
      << stderr_;
  EXPECT_EQ(Unexpected(stderr_, kBareDataFolder), "");  // nothing else
  int w = 0, h = 0;
  auto title = Shot("title.bmp", &w, &h);
  ASSERT_EQ(w, 700);
  ASSERT_EQ(h, 520);  // the menu bar strip above the 500 rows of the client area
  auto at = [&](const std::vector<uint32_t>& px, int x, int y) { return px[static_cast<size_t>(y + 20) * w + x]; };
  EXPECT_EQ(at(title, 350, 250), kTitleRed);
  EXPECT_EQ(at(title, 300, 220), kTitleRed);  // the image's top-left corner
  EXPECT_NE(at(title, 299, 250), kTitleRed);
  auto plain = Shot("plain.bmp", &w, &h);
  EXPECT_NE(at(plain, 350, 250), kTitleRed);
  EXPECT_EQ(at(plain, 10, 10), at(title, 10, 10));
  EXPECT_NE(at(plain, 10, 10), at(plain, 10, 490));  // sky above, ground below
  EXPECT_GT(fs::file_size(dir_ / "plain.png"), 700u * 500 * 3);
}

TEST_F(RunnerTest, SameSeedAndScriptGiveTheSamePicture) {
  WriteTitle();
  fs::path s = Script("steps 3\nscreenshot a.bmp\n");
  std::string args = "--headless --script " + s.string() + " --seed 9 --data " + (dir_ / "data").string();
  ASSERT_EQ(Run(args), 0) << stderr_;
  fs::rename(dir_ / "a.bmp", dir_ / "first.bmp");
  ASSERT_EQ(Run(args), 0) << stderr_;
  int w, h;
  EXPECT_EQ(Shot("first.bmp", &w, &h), Shot("a.bmp", &w, &h));
}

TEST_F(RunnerTest, HeadlessRunsTakeNoLockAndRaiseNobody) {
  std::atomic<int> raised{0};
  InstanceLock running(dir_ / "run");  // as if the windowed program were running
  ASSERT_EQ(running.Acquire(), InstanceLock::Result::kFirst);
  ASSERT_TRUE(running.Listen([&] { ++raised; }));
  fs::path s = Script("steps 2\nscreenshot a.bmp\n");
  EXPECT_EQ(Run("--headless --script " + s.string() + " --data " + (dir_ / "data").string()), 0)
      << stderr_;
  EXPECT_TRUE(fs::exists(dir_ / "a.bmp"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(raised.load(), 0);
}

TEST_F(RunnerTest, BadScriptsFailWithFileAndLineBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"steps 1\njump high\nscreenshot never.bmp\n", "line 2: unknown command \"jump\""},
      {"steps many\n", "line 1: steps: expected a step count"},
      {"seconds -1\n", "line 1: seconds: expected seconds"},
      {"screenshot\n", "line 1: screenshot: expected a file name"},
      {"quit now\n", "line 1: quit: expected nothing after quit"},
  };
  for (const Case& c : cases) {
    fs::path s = Script(c.script);
    EXPECT_EQ(Run("--headless --script " + s.string() + " --data " + (dir_ / "data").string()), 1)
        << c.script;
    EXPECT_NE(stderr_.find("script " + s.string() + " " + c.message), std::string::npos) << stderr_;
    EXPECT_FALSE(fs::exists(dir_ / "never.bmp"));
  }
  EXPECT_EQ(Run("--headless --script " + (dir_ / "missing.txt").string()), 1);
  EXPECT_NE(stderr_.find("cannot open"), std::string::npos) << stderr_;
  EXPECT_EQ(Run("--headless --seed x"), 2);
  EXPECT_NE(stderr_.find("--seed expects"), std::string::npos) << stderr_;
}

TEST_F(RunnerTest, UnusableScriptsRecordingsAndFoldersFailWithAReason) {
  const std::string data = " --data " + (dir_ / "data").string();
  const fs::path plain = Script("steps 1\n");
  struct Case {
    std::string args;
    int code;
    std::string message;
  } cases[] = {
      // An endless source is refused at the size limit, not read whole.
      {"--headless --script /dev/zero", 1, "script /dev/zero: expected at most 16 MB"},
      {"--headless --script " + (dir_ / "data").string(), 1, "expected a script file, found a folder"},
      {"--headless --script " + plain.string() + " --audio-out /dev/full", 1,
       "the --audio-out recording /dev/full could not be written whole"},
      {"--headless --script " + plain.string() + " --config " + plain.string(), 2,
       plain.string() + " is not a folder"},
      {"--headless --script " + plain.string() + " --config " + plain.string() + "/sub", 2,
       "cannot make the folder " + plain.string() + "/sub"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args + data), c.code) << c.args;
    EXPECT_NE(stderr_.find(c.message), std::string::npos) << c.args << "\n" << stderr_;
  }
  // A byte-order mark before the first command is not part of it.
  fs::path bom = Script("\xEF\xBB\xBFsteps 1\nscreenshot a.bmp\n");
  EXPECT_EQ(Run("--headless --script " + bom.string() + data), 0) << stderr_;
  EXPECT_TRUE(fs::exists(dir_ / "a.bmp"));
}

TEST_F(RunnerTest, WithoutADisplayItSaysHowToRunHeadlessInOneLine) {
  // No display named, and one named that is not there (SDL would fall back to showing nothing).
  for (const char* env : {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                          "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987"}) {
    EXPECT_EQ(Run("", env), 1) << env;
    EXPECT_EQ(std::count(stderr_.begin(), stderr_.end(), '\n'), 1) << stderr_;
    EXPECT_NE(stderr_.find("--headless"), std::string::npos) << stderr_;
  }
}

// The generated data beside the program: the painted title image is shown, then taken away.
TEST_F(RunnerTest, BuiltDataShowsTheGeneratedTitleImage) {
  if (!fs::exists(fs::path(TOVIK_DATA_DIR) / "Bitmaps" / "TovikSS.bmp"))
    GTEST_SKIP() << "no generated title image in " TOVIK_DATA_DIR;
  fs::path s = Script("steps 1\nscreenshot title.bmp\nsteps 20\nscreenshot plain.bmp\n");
  ASSERT_EQ(Run("--headless --script " + s.string() + " --size 640x480 --log-stderr"), 0) << stderr_;
  int w, h;
  auto title = Shot("title.bmp", &w, &h);
  auto plain = Shot("plain.bmp", &w, &h);
  ASSERT_EQ(title.size(), plain.size());
  EXPECT_NE(title[240 * 640 + 320], plain[240 * 640 + 320]);
}

}  // namespace
}  // namespace tovik
