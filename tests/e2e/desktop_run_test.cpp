// End to end: the desktop choices (volume, size, starting with the desktop) are kept, and a
// recorded run replays to the same state; a damaged recording is refused with its line.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/lib/headless_run.h"
#include "tests/lib/json_value.h"
#include "tests/lib/scratch_dir.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::JsonValue;

class DesktopRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.SetEnvironment("HOME=" + Dir().string() + " XDG_CONFIG_HOME=" + (Dir() / "xdg").string());
  }

  // Runs tovik headless with the options (and the script, when there is one); its exit code.
  int Run(const std::string& script, const std::string& options) {
    const int code = run_.Run(script, options);
    log_ = run_.Log();
    return code;
  }
  static std::string Read(const fs::path& p) { return testing::ScratchDir::Read(p.string()); }
  JsonValue State(const std::string& name) const { return run_.State(name); }
  const fs::path& Dir() const { return run_.Folder(); }
  std::string Config() const { return "--config " + (Dir() / "config").string(); }
  fs::path Autostart() const { return Dir() / "xdg" / "autostart" / "tovik.desktop"; }

  testing::HeadlessRun run_{TOVIK_BINARY_DIR "/tovik", TOVIK_DATA_DIR};
  std::string log_;
};

TEST_F(DesktopRunTest, VolumeAndSizeSurviveARestartAndTheAutostartEntryComesAndGoes) {
  // The Volume sub-menu and the runner command do the same.
  ASSERT_EQ(Run("dog 1 1\nmenu 40112\nsize 3\nmenu 40121\nsteps 2\nstate a.json\n", Config()), 0) << log_;
  ASSERT_TRUE(fs::exists(Autostart()));
  const std::string entry = Read(Autostart());
  EXPECT_NE(entry.find("Exec=\"" TOVIK_BINARY_DIR "/tovik\""), std::string::npos) << entry;
  if (std::system("command -v desktop-file-validate >/dev/null") == 0)
    EXPECT_EQ(std::system(("desktop-file-validate " + Autostart().string()).c_str()), 0);
  ASSERT_EQ(Run("steps 2\nstate b.json\nstart-with-desktop off\nsize auto\nvolume 0\nstate c.json\n",
                Config()), 0) << log_;
  JsonValue a = State("a.json"), b = State("b.json"), c = State("c.json");
  EXPECT_EQ(a["volume"].number, 25);
  EXPECT_EQ(b["volume"].number, 25);
  EXPECT_EQ(b["size"].number, 3);
  EXPECT_EQ(b["scale"].number, 3);
  EXPECT_TRUE(b["start_with_desktop"].boolean);
  EXPECT_FALSE(c["start_with_desktop"].boolean);
  EXPECT_FALSE(fs::exists(Autostart()));
  EXPECT_EQ(c["size"].number, 0);
  EXPECT_EQ(c["scale"].number, 1);
  EXPECT_EQ(c["volume"].number, 0);
  // Without settings a headless run leaves the desktop alone.
  EXPECT_NE(Run("start-with-desktop on\n", ""), 0);
  EXPECT_FALSE(fs::exists(Autostart()));
}

// Every recorded line type a hostile file might break, each refused with its line number.
TEST_F(DesktopRunTest, ADamagedRecordingIsRefusedWithItsLine) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "expected \"tovik-recording 1\""},
      {"tovik-recording 2\n", "line 1: expected \"tovik-recording 1\""},
      {"tovik-recording 1\nseed -3\n", "line 2: expected seed"},
      {"tovik-recording 1\nsize 0 480\n", "line 2: expected size"},
      {"tovik-recording 1\n4 mouse-down 1 2\n", "line 2: expected 3 numbers"},
      {"tovik-recording 1\n4 jump\n", "line 2: expected STEP EVENT"},
      {"tovik-recording 1\n9 close\n# a note\n3 close\n", "line 4: expected the steps in order"},
      {"tovik-recording 1\nsettings 4g\n", "line 2: expected settings HEX"},
      {"tovik-recording 1\n5 close\nend 2\n", "line 3: expected end STEP"},
      {"tovik-recording 1\nend 2\n1 close\n", "line 3: expected nothing after the end"},
      {"tovik-recording 1\n1 key-down 65 1 99999999999\n", "line 2: expected 3 numbers"},
  };
  for (const auto& c : cases) {
    std::ofstream(Dir() / "r.txt", std::ios::binary) << c.text;
    EXPECT_EQ(Run("", "--replay r.txt"), 2) << c.text;
    EXPECT_NE(log_.find(c.says), std::string::npos) << c.text << "\n" << log_;
  }
}

std::string WithoutPlacement(const std::string& state) {
  // The window's place on the screen is the desktop's, not the run's.
  return std::regex_replace(state, std::regex("\"WindowPlacement\":\\[[^\\]]*\\]"), "");
}

TEST_F(DesktopRunTest, ARecordedRunReplaysToTheSameState) {
  // A drag of the dog and a key, then a look at the state 98 steps in.
  ASSERT_EQ(Run("steps 30\nmouse-move 300 300\nmouse-down 320 330\nsteps 5\nmouse-move 340 300\n"
                "steps 3\nmouse-up 340 300\nsteps 40\nkey F6\nsteps 20\nstate a.json\n",
                Config() + " --size 800x600 --record r.txt --now 2026-03-01T10:00"), 0) << log_;
  const std::string recording = Read(Dir() / "r.txt");
  EXPECT_NE(recording.find("30 mouse-down 320 330 1"), std::string::npos) << recording;
  EXPECT_NE(recording.find("\nsize 800 600\n"), std::string::npos) << recording;
  // The replay starts from the same settings, in a folder of its own: these are not touched.
  const std::string settings = Read(Dir() / "config" / "settings.ini");
  ASSERT_EQ(Run("steps 98\nstate b.json\n", "--replay r.txt"), 0) << log_;
  EXPECT_EQ(WithoutPlacement(Read(Dir() / "a.json")), WithoutPlacement(Read(Dir() / "b.json")));
  EXPECT_EQ(Read(Dir() / "config" / "settings.ini"), settings);
  // A second run of the same dog from its settings, replayed whole without a script.
  ASSERT_EQ(Run("steps 10\nkey-down Left Alt\nsteps 4\nkey-up Left Alt\nsteps 6\n",
                Config() + " --record r2.txt"), 0) << log_;
  EXPECT_NE(Read(Dir() / "r2.txt").find("settings 23"), std::string::npos);
  ASSERT_EQ(Run("", "--replay r2.txt"), 0) << log_;
}

// --state is written however the program is closed: by a close request, or by Exit in the menu
// (chosen by a command, or by the keys of the pop-up menu).
TEST_F(DesktopRunTest, TheStateIsWrittenAlsoWhenExitIsChosen) {
  for (const char* exit : {"quit\n", "menu 40026\n", "right-click 100 100\nkey X\n"}) {
    fs::remove(Dir() / "end.json");
    ASSERT_EQ(Run(std::string("steps 5\n") + exit + "steps 5\n", "--state end.json"), 0) << exit << log_;
    ASSERT_TRUE(fs::exists(Dir() / "end.json")) << exit;
    EXPECT_NE(Read(Dir() / "end.json").find("\"step\":5,"), std::string::npos) << exit;
  }
}

// A headless run without settings (no Kennel, the stored defaults' Rover) is replayed without
// them too, not as the first run of an empty settings folder.
TEST_F(DesktopRunTest, ARunWithoutSettingsReplaysWithoutThem) {
  // Start with the desktop chosen by the pop-up menu's keys is refused in both runs.
  ASSERT_EQ(Run("steps 30\nmouse-down 320 330\nsteps 5\nmouse-up 340 300\nright-click 100 100\nkey D\n"
                "steps 30\nstate a.json\n", "--size 800x600 --record r.txt --now 2026-03-01T10:00"), 0) << log_;
  EXPECT_NE(Read(Dir() / "r.txt").find("\nsettings none\n"), std::string::npos);
  ASSERT_EQ(Run("steps 65\nstate b.json\n", "--replay r.txt"), 0) << log_;
  EXPECT_EQ(WithoutPlacement(Read(Dir() / "a.json")), WithoutPlacement(Read(Dir() / "b.json")));
  EXPECT_NE(Read(Dir() / "b.json").find("\"panel_mode\":0"), std::string::npos);
  EXPECT_NE(Read(Dir() / "b.json").find("\"start_with_desktop\":false"), std::string::npos);
}

}  // namespace
}  // namespace tovik
