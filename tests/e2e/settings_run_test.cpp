// End to end: the real tovik remembers between runs, closes with a save on a signal, and reads
// its calendar from --now and advance-clock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/lib/json_value.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::JsonValue;

// Each test works in its own scratch directory. Run starts the real program there and leaves its
// stderr in log_; State then parses the JSON files that the script's state commands wrote. A later
// Run replaces script.txt, stderr.txt and log_, but state files stay until a script writes the
// same name again.
class SettingsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps tests running in parallel out of each other's files.
    dir_ = fs::temp_directory_path() /
           ("tovik_settings_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static bool HaveDogs() { return fs::exists(fs::path(TOVIK_DATA_DIR) / "Creatures" / "OBoxer.ban"); }

  // Runs tovik headless on the script with the extra options; answers its exit code.
  int Run(const std::string& script, const std::string& extra) {
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the shell starts.
    std::ofstream(dir_ / "script.txt") << script;
    // The cd makes the relative names in the script land in dir_. HOME points there too, and with
    // XDG_CONFIG_HOME empty the default settings place is inside dir_ rather than the developer's
    // own. A run that hangs is ended by timeout, which then exits with 124.
    const std::string cmd = "cd " + dir_.string() + " && env HOME=" + dir_.string() +
                            " XDG_CONFIG_HOME= timeout 60 " TOVIK_BINARY_DIR
                            "/tovik --headless --script script.txt --data " TOVIK_DATA_DIR
                            " --log-stderr " + extra + " >/dev/null 2>stderr.txt";
    const int status = std::system(cmd.c_str());
    log_ = Read(dir_ / "stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void; after a
  // failed read the caller still gets v.
  JsonValue State(const std::string& name) {
    JsonValue v;
    EXPECT_TRUE(testing::ReadJsonFile((dir_ / name).string(), &v)) << name;
    return v;
  }
  // Two runs share settings only by both passing this directory.
  std::string Config() const { return "--config " + (dir_ / "config").string(); }

  fs::path dir_;
  std::string log_;
};

// The runner's dog, scene and gadget commands change what is stored, as the developer keys
// and menus do; the next run starts with them and writes every value as the first did.
TEST_F(SettingsRunTest, TheBoxerTeenInTheBallroomWithTheFlashlightComesBack) {
  if (!HaveDogs()) GTEST_SKIP() << "no dogs in the data folder";
  ASSERT_EQ(Run("dog 2 2\nscene 3\ngadget flashlight\nsteps 2\nstate s1.json\n",
                Config() + " --now 2026-03-01T10:00 --seed 4"), 0) << log_;
  // No dog, scene or gadget command here: those values can come only from the config directory the
  // first run filled.
  ASSERT_EQ(Run("steps 2\nstate s2.json\n", Config() + " --now 2026-03-05T09:30:15 --seed 4"), 0) << log_;
  JsonValue first = State("s1.json"), second = State("s2.json");
  EXPECT_TRUE(first["new_dog"].boolean);
  EXPECT_FALSE(second["new_dog"].boolean);
  EXPECT_EQ(second["breed"].number, 2);
  EXPECT_EQ(second["age"].number, 2);
  EXPECT_EQ(second["scene"].number, 3);
  EXPECT_EQ(second["gadget"].number, 0);
  EXPECT_EQ(second["dog"]["tag"].text, "B");
  EXPECT_GE(second["toys"].Size(), 4u);
  EXPECT_EQ(second["toys"][0]["kind"].text, "balloon");
  EXPECT_EQ(second["clock"].text, "2026-03-05 09:30:15");
  const JsonValue& s1 = first["settings"];
  const JsonValue& s2 = second["settings"];
  // Still the first run's --now, though the second run starts four days later.
  EXPECT_EQ(s2["BeginTime"].text, "2026-03-01 10:00:00");
  EXPECT_TRUE(s2["LastTime"].IsNull());
  EXPECT_EQ(s2["DoggyType"].number, 2);
  EXPECT_EQ(s2["Gadget"].number, 0);
  EXPECT_EQ(s2["WindowPlacement"].Size(), 4u);
  // Type, number and text are compared for each member, then array items one by one, so a mismatch
  // names its setting.
  for (const auto& [name, value] : s1.members) {
    if (name == "DogTime") continue;  // the dog's day went on
    EXPECT_EQ(value.type, s2[name].type) << name;
    EXPECT_EQ(value.number, s2[name].number) << name;
    EXPECT_EQ(value.text, s2[name].text) << name;
    for (size_t i = 0; i < value.items.size(); ++i) EXPECT_EQ(value.items[i].number, s2[name][i].number) << name;
  }
  // Pins the number of settings; with an empty object the loop above would pass without checking
  // anything.
  EXPECT_EQ(s1.Size(), 30u);
}

// SIGTERM, SIGINT and SIGHUP close the program as the user would: the goodbye, a save, the end.
TEST_F(SettingsRunTest, SignalsCloseTheProgramInOrderWithASave) {
  // 2678400 seconds is 31 days (31 x 86400), which keeps the script busy so that the signal, not
  // the script's end, closes the program.
  std::ofstream(dir_ / "script.txt") << "dog 3 1\nsteps 2\nseconds 2678400\n";
  const fs::path settings = dir_ / "config" / "settings.ini";
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    // Without this, the previous signal's settings.ini would satisfy the wait below.
    fs::remove_all(dir_ / "config");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int err = ::open((dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(err, 2);
      ::execl(TOVIK_BINARY_DIR "/tovik", "tovik", "--headless", "--script", (dir_ / "script.txt").c_str(),
              "--size", "640x480", "--data", TOVIK_DATA_DIR, "--config", (dir_ / "config").c_str(),
              "--log-stderr", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Polls for at most 10 s (1000 x 10 ms).
    for (int i = 0; i < 1000 && !fs::exists(settings); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(settings)) << "the chosen dog was saved at once";
    // Removes the early save, so the file read at the end can only have been written afterwards.
    fs::remove(settings);
    ::kill(child, sig);
    int status = 0;
    for (int i = 0; i < 2000 && ::waitpid(child, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "the program did not end within 20 s of the signal";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0) << Read(dir_ / "stderr.txt");
    EXPECT_NE(Read(settings).find("DoggyType = DWORD 3\n"), std::string::npos) << "saved at the close";
  }
}

TEST_F(SettingsRunTest, TheCalendarMovesOnlyWhenToldAndARunWithoutConfigSavesNothing) {
  // 90 scripted seconds leave the calendar at 23:30:00. Then 90061 is 86400 + 3600 + 60 + 1, a
  // day, an hour, a minute and a second, which crosses the year to 2027-01-02 00:31:01; -86400
  // takes back exactly one day.
  ASSERT_EQ(Run("seconds 90\nstate a.json\nadvance-clock 90061\nstate b.json\nadvance-clock -86400\n"
                "state c.json\n",
                "--now 2026-12-31T23:30 --size 640x480"), 0) << log_;
  EXPECT_EQ(State("a.json")["clock"].text, "2026-12-31 23:30:00");
  EXPECT_EQ(State("b.json")["clock"].text, "2027-01-02 00:31:01");
  EXPECT_EQ(State("c.json")["clock"].text, "2027-01-01 00:31:01");
  EXPECT_FALSE(fs::exists(dir_ / ".config")) << "a headless run without --config touches no settings";
  // A day that does not exist, a zone suffix and a plain word: each is refused as an option with
  // exit code 2, while a bad script line below gives 1.
  for (const char* bad : {"2026-02-30T10:00", "2026-03-01T10:00:00Z", "tomorrow"}) {
    EXPECT_EQ(Run("steps 1\n", std::string("--now ") + bad), 2) << bad;
    EXPECT_NE(log_.find("--now expects a local date and time"), std::string::npos) << log_;
  }
  EXPECT_EQ(Run("advance-clock 1.5\n", "--size 640x480"), 1);
  EXPECT_NE(log_.find("line 1: advance-clock: expected whole seconds"), std::string::npos) << log_;
}

}  // namespace
}  // namespace tovik
