// End to end: the tool bar, panels, menus and dialogs through the real tovik, headless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/lib/bmp_fixture.h"
#include "tests/lib/json_value.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::JsonValue;

// Drives the tovik binary with small scripts and checks what it reports. A test passes its script
// to Run, which starts a new headless process in the test's own folder; the test then reads the
// JSON states or screenshots that the script asked for. The runs of one test share dir_, so a file
// must be read before a later Run writes the same name. log_ holds the error output of the latest
// run, for failed checks to print.
class InterfaceRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tovik_ui_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // This folder serves as XDG_RUNTIME_DIR, which by the XDG rules must be open to its owner
    // alone.
    fs::create_directories(dir_ / "run");
    ::chmod((dir_ / "run").c_str(), 0700);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Run(const std::string& script) {
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the program starts.
    std::ofstream(dir_ / "script.txt") << script;
    // The cd makes relative names in a script, such as s.json, land in dir_. The pixel positions
    // in the tests rely on the fixed size. A run that hangs is ended after 60 seconds and then
    // returns 124.
    std::string cmd = "cd " + dir_.string() + " && env XDG_RUNTIME_DIR=" + (dir_ / "run").string() +
                      " timeout 60 " TOVIK_BINARY_DIR "/tovik --headless --script script.txt --seed 4 "
                      "--size 640x480 --data " TOVIK_DATA_DIR " >/dev/null 2>" + (dir_ / "err.txt").string();
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir_ / "err.txt");
    std::stringstream s;
    s << in.rdbuf();
    log_ = s.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  JsonValue State(const std::string& name) {
    JsonValue v;
    // EXPECT, not ASSERT: a method that returns a value cannot use the fatal form. After a failed
    // read the caller gets v as it stands.
    EXPECT_TRUE(testing::ReadJsonFile((dir_ / name).string(), &v)) << name;
    return v;
  }
  std::vector<int> Numbers(const JsonValue& s) {
    std::vector<int> out;
    for (const JsonValue& b : s["toolbar"]["buttons"].items) out.push_back(static_cast<int>(b["number"].number));
    return out;
  }
  bool Played(const JsonValue& s, const std::string& name) {
    for (const JsonValue& p : s["sounds"].items)
      if (p["name"].text == name) return true;
    return false;
  }

  fs::path dir_;
  std::string log_;
};

TEST_F(InterfaceRunTest, TheBarShowsTheButtonsOfTheAgeWhereTheyBelong) {
  // The second number of the dog command is the age. Each three trick buttons fewer move the first
  // one 72 pixels to the right: 8, 80, 152.
  struct Case {
    const char* dog;
    std::vector<int> numbers;
    int first_trick_x;
  } cases[] = {{"dog 1 1", {0, 1, 2, 9, 10, 11, 12}, 152},
               {"dog 2 2", {0, 1, 2, 3, 4, 5, 9, 10, 11, 12}, 80},
               {"dog 3 3", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 8}};
  for (const Case& c : cases) {
    ASSERT_EQ(Run(std::string(c.dog) + "\nsteps 2\nstate s.json\n"), 0) << log_;
    const JsonValue s = State("s.json");
    EXPECT_EQ(Numbers(s), c.numbers) << c.dog;
    const JsonValue& buttons = s["toolbar"]["buttons"];
    const size_t n = buttons.Size();
    EXPECT_EQ(buttons[0]["rect"][0].number, c.first_trick_x) << c.dog;
    EXPECT_EQ(buttons[n - 4]["rect"][0].number, 445) << c.dog;  // the fixed four from 640 - 195
    EXPECT_EQ(buttons[0]["rect"][1].number, 480 - 64 + 8) << c.dog;
  }
}

TEST_F(InterfaceRunTest, AClickCommandsADragOffDoesNot) {
  // Ten Come commands in a row are heard for certain; ten that were dragged off are none.
  std::string clicks = "steps 2\n", drags = "steps 2\n";
  // Both scripts press inside the bar, at y 440; the drag lets go at y 300, above the bar's top at
  // 416. The state after each round catches a stimulus that a later state may no longer list.
  for (int i = 0; i < 10; ++i) {
    const std::string state = "state s" + std::to_string(i) + ".json\n";
    clicks += "mouse-down 170 440\nmouse-up 170 440\nsteps 1\n" + state;
    drags += "mouse-down 170 440\nmouse-move 120 300\nmouse-up 120 300\nsteps 1\n" + state;
  }
  // Both scripts write s0.json to s9.json, so one run's files are read before the next run
  // replaces them. One state with TrainCome gives true; false needs all ten without it.
  auto came = [&](const std::string& script) {
    EXPECT_EQ(Run(script), 0) << log_;
    for (int i = 0; i < 10; ++i) {
      // The state is kept whole while the loop walks inside it.
      const JsonValue s = State("s" + std::to_string(i) + ".json");
      for (const JsonValue& p : s["stimuli"].items)
        if (p["name"].text == "TrainCome") return true;
    }
    return false;
  };
  EXPECT_TRUE(came(clicks));
  EXPECT_FALSE(came(drags));
}

TEST_F(InterfaceRunTest, TheTeenButtonReloadsTheDogWithTenButtons) {
  ASSERT_EQ(Run("steps 2\nmouse-down 600 444\nmouse-up 600 444\nsteps 2\nstate s.json\n"), 0) << log_;
  const JsonValue s = State("s.json");
  EXPECT_EQ(s["age"].number, 2);
  EXPECT_EQ(s["toolbar"]["buttons"].Size(), 10u);
}

TEST_F(InterfaceRunTest, AShownPanelTakesEveryClick) {
  ASSERT_EQ(Run("steps 2\nmenu 40002\nmouse-down 170 440\nmouse-up 170 440\nmouse-down 20 100\n"
                "mouse-up 20 100\nsteps 2\nstate s.json\n"),
            0)
      << log_;
  const JsonValue s = State("s.json");
  EXPECT_EQ(s["panel"]["id"].number, 1);
  EXPECT_FALSE(Played(s, "Sounds\\getattn.wav"));
  EXPECT_EQ(s["held"].boolean, false);
}

TEST_F(InterfaceRunTest, AHiddenBarTakesNoClickAndGivesTheCameraBack) {
  // Item 40025 toggles the bar: the first use hides it before the click on its place, the second
  // brings it back for t.json.
  ASSERT_EQ(Run("steps 2\nmenu 40025\nmouse-down 170 440\nmouse-up 170 440\nsteps 1\nstate s.json\n"
                "menu 40025\nsteps 1\nstate t.json\n"),
            0)
      << log_;
  const JsonValue s = State("s.json");
  EXPECT_FALSE(s["toolbar"]["shown"].boolean);
  EXPECT_FALSE(s["camera"]["auto"].boolean);
  EXPECT_FALSE(Played(s, "Sounds\\getattn.wav"));
  EXPECT_TRUE(State("t.json")["toolbar"]["shown"].boolean);
}

TEST_F(InterfaceRunTest, MenuItemsAreGreyedAndCheckedByTheProgramsState) {
  // The first 40007 leaves gadget 0 with its item unchecked; the second one checks it. Escape
  // closes each pop-up before the next command.
  ASSERT_EQ(Run("steps 2\nright-click 200 150\nstate pop.json\nkey Escape\nmenu 40014\nmenu 40007\n"
                "right-click 200 150\nstate once.json\nkey Escape\nmenu 40007\nright-click 200 150\n"
                "state twice.json\nkey Escape\ndog 0 1\nright-click 200 150\nstate none.json\n"),
            0)
      << log_;
  // Returns a copy, because the state passed in may be a temporary that is gone after the full
  // expression. An id that is not listed gives an empty value.
  auto item = [](const JsonValue& s, int id) {
    for (const JsonValue& m : s["menu"]["items"].items)
      if (m["id"].number == id) return m;
    return JsonValue();
  };
  const JsonValue pop = State("pop.json");
  EXPECT_EQ(pop["menu"]["rect"][0].number, 200);  // at the pointer
  EXPECT_EQ(pop["menu"]["rect"][1].number, 150);
  EXPECT_EQ(State("once.json")["gadget"].number, 0);
  EXPECT_EQ(State("once.json")["settings"]["Gadget"].number, 0);  // as the next save writes it
  EXPECT_FALSE(item(State("once.json"), 40007)["checked"].boolean);
  EXPECT_TRUE(item(State("twice.json"), 40007)["checked"].boolean);
  const JsonValue none = State("none.json");
  for (const JsonValue& m : none["menu"]["items"].items)
    EXPECT_EQ(m["enabled"].boolean, m["id"].number == 40026) << m["text"].text;
  EXPECT_NE(Run("steps 2\ndog 0 1\nmenu 40021\n"), 0);
  EXPECT_NE(log_.find("is greyed"), std::string::npos) << log_;
}

TEST_F(InterfaceRunTest, TheKeyboardReachesEveryItem) {
  // F10 lights the bar, Down opens the menu; Down walks every item, Right opens the gadgets.
  std::string script = "steps 2\nkey F10\nkey Down\n";
  // The state is taken before each Down, so k0 shows the item lit when the menu opens and k10 the
  // one reached after ten moves.
  for (int i = 0; i < 11; ++i) script += "state k" + std::to_string(i) + ".json\nkey Down\n";
  script += "key Home\nstate wrap.json\n";
  // The Escapes leave the menus before the second way in is tried. Alt stays down around M, so the
  // two arrive together.
  ASSERT_EQ(Run(script + "key Escape\nkey Escape\nkey Escape\nkey-down Left Alt\nkey M\nkey-up Left Alt\n"
                         "key Right\nkey F\nstate gadget.json\n"),
            0)
      << log_;
  std::vector<int> seen;
  for (int i = 0; i < 11; ++i) {
    const JsonValue s = State("k" + std::to_string(i) + ".json");
    seen.push_back(static_cast<int>(s["menu"]["highlight"].number));
  }
  // Separators skipped; after Exit the Size and Volume sub-menus and Start with the desktop.
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 3, 5, 6, 8, 9, 10, 11, 13, 15}));
  const JsonValue g = State("gadget.json");
  EXPECT_EQ(g["gadget"].number, 0);  // F chose Flashlight in the Gadget sub-menu
  EXPECT_TRUE(g["menu"].IsNull());
}

TEST_F(InterfaceRunTest, TheDogIdDialogTakesTypedTextAndAnswers) {
  // Backspace must take away a character, not a byte: these Cyrillic letters are two bytes each in
  // UTF-8, and Жучка becomes Жучк. The five steps before still.json would give a running world
  // time to move the dog.
  ASSERT_EQ(Run("steps 2\nmenu 40011\nstate open.json\ntype Rexy\nkey Tab\ntype Жучка\nkey Backspace\n"
                "state typed.json\nsteps 5\nstate still.json\nanswer ok\nstate closed.json\n"),
            0)
      << log_;
  const JsonValue open = State("open.json");
  EXPECT_EQ(open["dialog"]["resource"].number, 157);
  const JsonValue typed = State("typed.json");
  EXPECT_EQ(typed["dialog"]["fields"][0]["text"].text, "Rexy");
  EXPECT_EQ(typed["dialog"]["fields"][1]["text"].text, "Жучк");
  // The world stands still while the dialog is open.
  EXPECT_EQ(State("still.json")["dog"]["parts"][0]["position"][0].number,
            typed["dog"]["parts"][0]["position"][0].number);
  EXPECT_TRUE(State("closed.json")["dialog"].IsNull());
}

TEST_F(InterfaceRunTest, TheStripPopUpAndDialogAreCrispAtScaleOneAndTwo) {
  ASSERT_EQ(Run("seconds 1\nscreenshot plain.bmp\nright-click 200 150\nscreenshot pop.bmp\n"
                "screenshot pop2.bmp 2\nkey Escape\nmenu 40011\nscreenshot dlg.bmp\nscreenshot dlg2.bmp 2\n"),
            0)
      << log_;
  int w = 0, h = 0, w2 = 0, h2 = 0;
  std::vector<uint32_t> plain, pop, pop2, dlg, dlg2;
  ASSERT_TRUE(testing::ReadBmp24(dir_ / "plain.bmp", &w, &h, &plain));
  ASSERT_TRUE(testing::ReadBmp24(dir_ / "pop.bmp", &w, &h, &pop));
  ASSERT_TRUE(testing::ReadBmp24(dir_ / "pop2.bmp", &w2, &h2, &pop2));
  ASSERT_TRUE(testing::ReadBmp24(dir_ / "dlg.bmp", &w, &h, &dlg));
  ASSERT_TRUE(testing::ReadBmp24(dir_ / "dlg2.bmp", &w2, &h2, &dlg2));
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 500);  // 20 rows of menu bar above the client area
  ASSERT_EQ(w2, 1280);
  ASSERT_EQ(h2, 1000);
  auto at = [](const std::vector<uint32_t>& px, int width, int x, int y) { return px[static_cast<size_t>(y) * width + x]; };
  EXPECT_EQ(at(plain, w, 600, 5), 0xC0C0C0u);  // the strip's face
  // The pop-up's corner is at client (200, 150), so this pixel lies 10 right and 3 down inside it,
  // below the 20 menu rows. The next check shows that the colour comes from the pop-up.
  EXPECT_EQ(at(pop, w, 210, 20 + 153), 0xC0C0C0u);  // the pop-up's face under the pointer
  EXPECT_NE(at(plain, w, 210, 20 + 153), 0xC0C0C0u);
  EXPECT_EQ(at(dlg, w, 320, 20 + 176), 0x000080u);  // the dialog's caption
  for (const auto* pair : {&pop, &dlg}) {
    const std::vector<uint32_t>& one = *pair;
    const std::vector<uint32_t>& two = pair == &pop ? pop2 : dlg2;
    int differ = 0;
    // d runs through the four pixels of a block: pixel (3, 5) is compared with (6, 10), (7, 10),
    // (6, 11) and (7, 11).
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int d = 0; d < 4; ++d) differ += at(two, w2, 2 * x + d % 2, 2 * y + d / 2) != at(one, w, x, y);
    EXPECT_EQ(differ, 0) << "each pixel is a sharp 2 x 2 block";
  }
}

// A panel shows its picture in the picture's own colours: the interface band's colours are the
// tool bar's, and every panel picture is shifted into that same band.
TEST_F(InterfaceRunTest, APanelShowsItsPictureInItsOwnColours) {
  ASSERT_EQ(Run("steps 2\nmenu 40002\nsteps 2\nscreenshot papers.bmp\n"), 0) << log_;
  int w = 0, h = 0;
  std::vector<uint32_t> shot;
  ASSERT_TRUE(testing::ReadBmp24(dir_ / "papers.bmp", &w, &h, &shot));
  std::ifstream in(fs::path(TOVIK_DATA_DIR) / "Bitmaps" / "Paprbkgd.bmp", std::ios::binary);
  const std::string bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 1078 is the 14-byte file header, the 40-byte info header and 256 palette entries of 4 bytes.
  ASSERT_GT(bmp.size(), 1078u);
  // Lowest byte first, as BMP stores numbers. The uint8_t cast keeps a char of 0x80 or more from
  // spreading its sign into the higher bits.
  auto u32 = [&](size_t at) { return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 |
                                     uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 3])) << 24; };
  const int pw = int(u32(18)), ph = int(u32(22));
  const size_t offset = u32(10), stride = (size_t(pw) + 3) & ~size_t(3);
  // The centred panel's top left in the window picture: the client area is 640 x 480 below
  // the 20-row menu bar.
  const int left = (640 - pw) / 2, top = 20 + (480 - ph) / 2;
  int compared = 0, differ = 0;
  for (int y = 4; y < 60; y += 3)  // the title ribbon: no buttons or texts over it
    for (int x = 4; x < pw - 4; x += 5) {
      // BMP rows are stored from the bottom up, so row y from the top is stored row ph - 1 - y;
      // the screenshot array counts from the top.
      const uint8_t index = uint8_t(bmp[offset + stride * (ph - 1 - y) + x]);
      // A palette entry is blue, green, red and a spare byte; read lowest first and masked it
      // becomes 0xRRGGBB, like the pixels in shot.
      const uint32_t rgb = u32(54 + 4 * index) & 0xFFFFFF;
      differ += shot[size_t(top + y) * w + left + x] != rgb;
      ++compared;
    }
  // Keeps the test from passing on next to no pixels: with 19 rows sampled, at least 79 columns
  // are needed, so a picture at least 399 wide.
  EXPECT_GT(compared, 1500);
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace tovik
