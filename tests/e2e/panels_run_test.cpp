// End to end: the Kennel, Scene, Growth Chart, help pages, certificate, Dog ID and
// photographs through the real tovik, headless, with settings in a fresh folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/lib/headless_run.h"
#include "tests/lib/json_value.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::JsonValue;

// Client pixels at 640 x 480: the Kennel's items and OK / Cancel of a two-button panel, the
// help arrows, the certificate's seals, the tool bar's Snapshot.
constexpr const char* kRover = "164 249";
constexpr const char* kPoodle = "320 249";
// The Scene test clicks this point too: its third item, the beach, sits where the Kennel shows the
// Boxer.
constexpr const char* kBoxer = "476 249";
// OK stands alone in the middle, at 320 of 640 pixels, on a panel without Cancel, such as the
// first run's Kennel. Once Cancel is there, OK moves left to 225 and has to be clicked with
// kOkLeft.
constexpr const char* kOkAlone = "320 377";
constexpr const char* kOkLeft = "225 377";
constexpr const char* kCancelRight = "416 377";
constexpr const char* kHelpOk = "321 381";
constexpr const char* kHelpLeft = "257 381";
constexpr const char* kHelpRight = "386 381";
constexpr const char* kSnapshot = "565 448";

// Presses and releases at one point, then runs one step, so that a "state" line put after it shows
// the program one step past the click. The text ends in a newline, so clicks and other script
// lines can be joined with a plain +.
std::string Click(const char* at) {
  return std::string("mouse-down ") + at + "\nmouse-up " + at + "\nsteps 1\n";
}

// The first run's Kennel answered with OK and the puppy help closed: a Rover in the playfield.
const std::string kFirstDog = "steps 30\n" + Click(kOkAlone) + Click(kHelpOk);

class PanelsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = run_.Folder();
    // On a case-sensitive file system this is not the "Pictures" folder that the proposal looks
    // for in HOME, so a test has to create that one itself.
    fs::create_directories(dir_ / "pictures");
    // HOME points into the run's folder, so the proposed folder without a stored one is its own.
    run_.SetEnvironment("HOME=" + dir_.string() + " XDG_CONFIG_HOME=" + (dir_ / "xdg").string());
  }
  // Each run keeps the settings of the runs before it.
  int Run(const std::string& script) {
    // The pixel constants hold only at this size. The relative "cfg" lands in the run's folder,
    // where Store() writes. The date is the same in every run, so no calendar day passes between
    // the runs of a test.
    const int code = run_.Run(script, "--seed 4 --size 640x480 --config cfg --now 2026-03-02T10:00");
    // Holds the latest run's log only. A failing ASSERT_EQ(Run(...)) streams log_ after the call
    // has returned, so the message shows the log of the run that failed.
    log_ = run_.Log();
    return code;
  }
  JsonValue State(const std::string& name) { return run_.State(name); }
  // Adds a stored value to the settings file (the later line of a name is the one read).
  void Store(const std::string& line) {
    // Opening for append creates the file but not the folder "cfg", so a run has to come first.
    // That is why some tests begin with a run of kFirstDog that only quits.
    std::ofstream(dir_ / "cfg" / "settings.ini", std::ios::app) << line << "\n";
  }
  // Ends in a slash because file names are appended to it directly, and because the stored
  // PhotoPath is compared with it in that form.
  std::string Pictures() const { return (dir_ / "pictures").string() + "/"; }
  // The text of the first field of the open dialog; the state must have been taken while the save
  // dialog was up.
  std::string Proposal(const JsonValue& s) { return s["dialog"]["fields"][0]["text"].text; }

  testing::HeadlessRun run_{TOVIK_BINARY_DIR "/tovik", TOVIK_DATA_DIR};
  fs::path dir_;
  std::string log_;
};

TEST_F(PanelsRunTest, TheFirstRunGivesARoverPuppyAndItsHelpOverTheBackdrop) {
  ASSERT_EQ(Run("steps 30\nstate kennel.json\n" + Click(kOkAlone) + "state help.json\n"), 0) << log_;
  const JsonValue k = State("kennel.json");
  EXPECT_EQ(k["panel_mode"].number, 2);
  // No dog exists until OK is pressed: breed is 0 here and 1 in help.json.
  EXPECT_EQ(k["breed"].number, 0);
  EXPECT_EQ(k["panel"]["buttons"].Size(), 4u);  // three dogs and OK: no Cancel yet
  // Rover is already chosen when the Kennel opens, which is why kFirstDog can press OK without
  // clicking a dog.
  EXPECT_EQ(k["panel"]["buttons"][0]["state"].number, 2);
  EXPECT_TRUE(k["panel"]["backdrop"].boolean);
  EXPECT_EQ(k["menu"].IsNull(), true);
  const JsonValue h = State("help.json");
  EXPECT_EQ(h["breed"].number, 1);
  EXPECT_EQ(h["age"].number, 1);
  EXPECT_EQ(h["scene"].number, 1);
  EXPECT_EQ(h["panel_mode"].number, 7);
  EXPECT_EQ(h["panel"]["background"].text, "Bitmaps\\puphlplo.bmp");
  EXPECT_TRUE(h["panel"]["backdrop"].boolean);
  EXPECT_EQ(h["settings"]["DoggyType"].number, 1);
}

// A click on a dog only moves the panel's choice, OK then asks a question, and Yes alone changes
// the dog. The script leaves once at each of the first two stages, and the second run goes through
// to the end.
TEST_F(PanelsRunTest, TheKennelChangesTheDogOnlyOnYes) {
  // A Boxer named Max first; then Poodle chosen and cancelled, and chosen and refused.
  ASSERT_EQ(Run("steps 30\n" + Click(kBoxer) + Click(kOkAlone) + Click(kHelpOk) +
                "menu 40011\ntype Max\nanswer ok\nmenu 40021\nstate boxer.json\n" + Click(kPoodle) +
                "state chosen.json\n" + Click(kCancelRight) + "state cancelled.json\nmenu 40021\n" +
                Click(kPoodle) + Click(kOkLeft) + "answer no\nstate refused.json\nquit\n"), 0) << log_;
  const JsonValue b = State("boxer.json");
  EXPECT_EQ(b["breed"].number, 2);
  EXPECT_EQ(b["panel"]["buttons"].Size(), 5u);
  EXPECT_EQ(b["panel"]["buttons"][2]["state"].number, 2);  // the Boxer's button
  // The choice is a breed number, not a button index. The buttons stand as Rover, Poodle, Boxer,
  // while the breeds count Rover 1, Boxer 2, Poodle 3: the middle button, index 1, gives choice 3.
  EXPECT_EQ(State("chosen.json")["panel"]["choice"].number, 3);
  for (const char* name : {"cancelled.json", "refused.json"}) {
    const JsonValue s = State(name);
    EXPECT_EQ(s["breed"].number, 2) << name;
    EXPECT_EQ(s["panel_mode"].number, 0) << name;
    EXPECT_EQ(s["settings"]["DoggyName2"].text, "Max") << name;
  }
  // Yes to the Poodle: back to its default name and tag, a puppy on day 0 with its help.
  Store("DoggyName3 = STRING \"Fifi\"");
  Store("DoggyTag3 = STRING \"F\"");
  // A day other than 0, so that the 0 expected after Yes shows a reset and not just a value that
  // was there before.
  Store("Day = DWORD 3");
  ASSERT_EQ(Run("steps 2\nstate before.json\nmenu 40021\n" + Click(kPoodle) + Click(kOkLeft) +
                "answer yes\nstate yes.json\n"), 0) << log_;
  // Shows that the stored name was really read; otherwise "Puffy" further down would prove nothing
  // about the reset.
  EXPECT_EQ(State("before.json")["settings"]["DoggyName3"].text, "Fifi");
  const JsonValue y = State("yes.json");
  EXPECT_EQ(y["breed"].number, 3);
  EXPECT_EQ(y["age"].number, 1);
  EXPECT_EQ(y["settings"]["Day"].number, 0);
  EXPECT_EQ(y["settings"]["DoggyName3"].text, "Puffy");
  EXPECT_EQ(y["settings"]["DoggyTag3"].text, "P");
  EXPECT_EQ(y["panel_mode"].number, 7);
}

TEST_F(PanelsRunTest, TheSceneAppliesItsChoiceOnOkOnly) {
  // The same item is clicked twice, first left with Cancel and then with OK, so the two states
  // differ only by the button that closed the panel.
  ASSERT_EQ(Run(kFirstDog + "menu 40022\nstate open.json\n" + Click(kBoxer) + Click(kCancelRight) +
                "state cancelled.json\nmenu 40022\n" + Click(kBoxer) + Click(kOkLeft) + "state ok.json\n"), 0)
      << log_;
  const JsonValue open = State("open.json");
  EXPECT_EQ(open["panel"]["background"].text, "Bitmaps\\Scenbkgd.bmp");
  EXPECT_EQ(open["panel"]["buttons"][0]["state"].number, 2);  // the playfield
  EXPECT_EQ(State("cancelled.json")["scene"].number, 1);
  const JsonValue ok = State("ok.json");
  EXPECT_EQ(ok["scene"].number, 2);  // the beach sits at the right
  EXPECT_EQ(ok["settings"]["Background"].number, 2);
}

TEST_F(PanelsRunTest, TheHelpPagesTurnBothWaysAndTheOuterArrowsDoNothing) {
  struct Turn {
    const char* at;
    // The panel_mode expected after the click: 7, 8 and 9 are the three pages in order. Left on 7
    // stays at 7 and right on 9 stays at 9, so the pages do not wrap round.
    int mode;
    const char* background;
  } turns[] = {{kHelpLeft, 7, "Bitmaps\\puphlplo.bmp"}, {kHelpRight, 8, "Bitmaps\\grhelplo.bmp"},
               {kHelpRight, 9, "Bitmaps\\Mishlplo.bmp"}, {kHelpRight, 9, "Bitmaps\\Mishlplo.bmp"},
               {kHelpLeft, 8, "Bitmaps\\grhelplo.bmp"},  {kHelpLeft, 7, "Bitmaps\\puphlplo.bmp"}};
  // "dog 1 2" makes the Rover a teen, so the first help page has to be the teen's and not the
  // puppy's.
  std::string script = kFirstDog + "dog 1 2\n" + Click("517 448");  // the tool bar's Help
  for (size_t i = 0; i < std::size(turns); ++i)
    script += Click(turns[i].at) + "state t" + std::to_string(i) + ".json\n";
  ASSERT_EQ(Run(script + Click(kHelpOk) + "state closed.json\n"), 0) << log_;
  for (size_t i = 0; i < std::size(turns); ++i) {
    const JsonValue s = State("t" + std::to_string(i) + ".json");
    EXPECT_EQ(s["panel_mode"].number, turns[i].mode) << i;
    // Only the page of mode 7 depends on the dog's age. The table names the puppy's picture there,
    // so turns 0 and 5, the two that end on mode 7, expect the teen's instead.
    const std::string page = i == 0 || i == 5 ? "Bitmaps\\teenhplo.bmp" : turns[i].background;
    EXPECT_EQ(s["panel"]["background"].text, page) << i;
    // Help opened from the tool bar has no backdrop, unlike the help page that follows the first
    // run's Kennel.
    EXPECT_FALSE(s["panel"]["backdrop"].boolean) << i;
  }
  EXPECT_EQ(State("closed.json")["panel_mode"].number, 0);
}

TEST_F(PanelsRunTest, TheGrowthChartShowsTheBonesOfTheDayCounter) {
  ASSERT_EQ(Run(kFirstDog + "quit\n"), 0) << log_;
  for (int day : {0, 3, 5, 9}) {
    // The earlier Day lines may stay in the file, as the line appended last is the one read.
    Store("Day = DWORD " + std::to_string(day));
    ASSERT_EQ(Run("steps 2\nmenu 40023\nstate chart.json\n"), 0) << log_;
    const JsonValue s = State("chart.json");
    EXPECT_EQ(s["panel"]["background"].text, "Bitmaps\\Growbkgd.bmp");
    // The picture follows the day up to 5 and stays there: day 3 shows Bones_3, day 9 still
    // Bones_5.
    EXPECT_EQ(s["panel"]["overlay"].text, "Bitmaps\\Bones_" + std::to_string(std::min(day, 5)) + ".bmp") << day;
  }
}

// The tag is cut by characters, not bytes: "É" takes two bytes in UTF-8 and "狗" three, and both
// must come through whole, in the settings as well as on the dog.
TEST_F(PanelsRunTest, DogIdStoresTheNameAndTheTagsFirstCharacter) {
  struct Case {
    const char* name;
    const char* tag;
    const char* stored_name;
    const char* stored_tag;
  } cases[] = {{"Rex", "Rex", "Rex", "R"}, {"Émile", "Émile", "Émile", "É"}, {"", "", "Rover", "R"},
               {"", "狗狗", "Rover", "狗"}};
  for (const Case& c : cases) {
    // Each case needs the first run's Kennel again, since kFirstDog clicks through it, and must
    // not see the name stored by the case before.
    fs::remove_all(dir_ / "cfg");
    // Selects the whole field and deletes it, so the typed text replaces what the dialog filled in
    // and is not added to it.
    const std::string clear = "key-down Left Ctrl\nkey A\nkey-up Left Ctrl\nkey Delete\n";
    std::string typed = "menu 40011\n" + clear;
    // An empty text sends no "type" line, so the field stays as the clearing left it.
    if (*c.name) typed += std::string("type ") + c.name + "\n";
    typed += "key Tab\n" + clear;
    if (*c.tag) typed += std::string("type ") + c.tag + "\n";
    ASSERT_EQ(Run(kFirstDog + typed + "answer ok\nstate s.json\n"), 0) << log_;
    const JsonValue s = State("s.json");
    EXPECT_EQ(s["settings"]["DoggyName1"].text, c.stored_name) << c.name;
    EXPECT_EQ(s["settings"]["DoggyTag1"].text, c.stored_tag) << c.tag;
    EXPECT_EQ(s["dog"]["tag"].text, c.stored_tag) << c.tag;
  }
}

TEST_F(PanelsRunTest, TheCertificateIsEarnedOnceAndTheSealsSwitchBreeds) {
  // F5 is pressed while Alt and F10 are held, and both are released before the next key. Only then
  // does the E that follows open the names dialog.
  const std::string developer = "key-down Left Alt\nkey-down F10\nkey F5\nkey-up F10\nkey-up Left Alt\n";
  // The names are typed once. "answer no" leads back to the names dialog, and the second OK and
  // Yes store Ann and Rex without typing them again, so the dialog has to keep its fields.
  ASSERT_EQ(Run(kFirstDog + "menu 40024\nstate sorry.json\nanswer ok\n" + developer +
                "key E\nstate names.json\ntype Ann\nkey Tab\ntype Rex\nanswer ok\nanswer no\n"
                "state still.json\nanswer ok\nanswer yes\nstate earned.json\n" + Click("304 40") +
                "state poodle.json\nanswer ok\n" + Click("112 40") + "state rover.json\n"), 0) << log_;
  const JsonValue sorry = State("sorry.json");
  EXPECT_EQ(sorry["panel_mode"].number, 5);
  EXPECT_EQ(sorry["dialog"]["caption"].text, "Sorry!");
  EXPECT_EQ(sorry["panel"]["texts"].Size(), 0u);
  EXPECT_EQ(State("names.json")["dialog"]["resource"].number, 204);
  EXPECT_EQ(State("still.json")["dialog"]["resource"].number, 204);
  const JsonValue earned = State("earned.json");
  EXPECT_EQ(earned["dialog"].IsNull(), true);
  ASSERT_EQ(earned["panel"]["texts"].Size(), 2u);
  EXPECT_EQ(earned["panel"]["texts"][0]["text"].text, "Ann");
  EXPECT_EQ(earned["panel"]["texts"][0]["y"].number, 310);
  EXPECT_EQ(earned["panel"]["texts"][1]["text"].text, "Rex");
  EXPECT_EQ(earned["panel"]["texts"][1]["y"].number, 370);
  // The 1 is the breed: names are kept for each breed apart, so the Poodle's seal shows "Sorry!"
  // with no texts, and going back to the Rover's shows both names again.
  EXPECT_EQ(earned["settings"]["User1"].text, "Ann");
  EXPECT_EQ(earned["settings"]["Dog1"].text, "Rex");
  const JsonValue poodle = State("poodle.json");
  EXPECT_EQ(poodle["panel"]["background"].text, "Bitmaps\\Podcerbk.bmp");
  EXPECT_EQ(poodle["dialog"]["caption"].text, "Sorry!");
  EXPECT_EQ(poodle["panel"]["texts"].Size(), 0u);
  const JsonValue rover = State("rover.json");
  EXPECT_EQ(rover["panel"]["background"].text, "Bitmaps\\Rovcerbk.bmp");
  EXPECT_EQ(rover["panel"]["texts"].Size(), 2u);
}

// Names left empty are stored as none: the certificate shows two empty lines, again when opened
// later, and the run goes on.
TEST_F(PanelsRunTest, TheCertificateWithNoNamesEnteredShowsEmptyLines) {
  const std::string developer = "key-down Left Alt\nkey-down F10\nkey F5\nkey-up F10\nkey-up Left Alt\n";
  ASSERT_EQ(Run(kFirstDog + developer + "key E\nkey F5\nanswer ok\nanswer yes\nstate earned.json\n" +
                Click("320 438") + "menu 40024\nstate again.json\nsteps 24\n"), 0) << log_;
  for (const char* name : {"earned.json", "again.json"}) {
    const JsonValue s = State(name);
    SCOPED_TRACE(name);
    EXPECT_EQ(s["panel_mode"].number, 5);
    EXPECT_TRUE(s["dialog"].IsNull());
    ASSERT_EQ(s["panel"]["texts"].Size(), 2u);
    EXPECT_EQ(s["panel"]["texts"][0]["text"].text, "");
    EXPECT_EQ(s["panel"]["texts"][1]["text"].text, "");
    // The first entry is the Rover's; it reaches 2 even though no names were entered.
    EXPECT_EQ(s["growth"]["certificate"][0].number, 2);
  }
}

TEST_F(PanelsRunTest, TheNamesDialogCannotBeCancelled) {
  const std::string developer = "key-down Left Alt\nkey-down F10\nkey F5\nkey-up F10\nkey-up Left Alt\n";
  // An answer the dialog does not accept makes the whole run end with an exit code other than 0,
  // so the refusal is checked by the code and by the log.
  EXPECT_NE(Run(kFirstDog + developer + "key E\nanswer cancel\n"), 0);
  EXPECT_NE(log_.find("cannot be cancelled"), std::string::npos) << log_;
}

// The last character before the extension counts on through the digits and then the letters: 1
// becomes 2, 9 becomes A, Z goes round to 0, and a small i becomes a small j. The rest of the name
// is kept.
TEST_F(PanelsRunTest, PhotographsAreProposedUnderTheNextNameInTheFolderUsedLast) {
  struct Case {
    const char* saved_as;  // the photograph before, in the pictures folder
    const char* next;
  } cases[] = {{"Rover1.bmp", "Rover2.bmp"}, {"Rover9.bmp", "RoverA.bmp"}, {"RoverZ.bmp", "Rover0.bmp"},
               {"Bäri.bmp", "Bärj.bmp"}};
  ASSERT_EQ(Run(kFirstDog + Click(kSnapshot) + "state first.json\nanswer cancel\nquit\n"), 0) << log_;
  // No folder stored: the home folder's Pictures when there is one, else the home folder.
  EXPECT_EQ(Proposal(State("first.json")), (dir_ / "Rover1.bmp").string());
  for (const Case& c : cases) {
    // "photo" saves under the given name, and the Snapshot click then opens the dialog whose
    // proposal has to follow from it.
    ASSERT_EQ(Run("steps 2\nphoto " + Pictures() + c.saved_as + "\n" + Click(kSnapshot) + "state s.json\n"), 0)
        << log_;
    const JsonValue s = State("s.json");
    EXPECT_EQ(Proposal(s), Pictures() + c.next) << c.saved_as;
    EXPECT_EQ(s["settings"]["PhotoPath"].text, Pictures());
    EXPECT_EQ(s["settings"]["PhotoTitle1"].text, c.saved_as);
    EXPECT_NE(s["dialog"]["text"].text.find(c.saved_as), std::string::npos);
  }
}

TEST_F(PanelsRunTest, WithoutANameTheProposalIsMyDogInThePicturesFolder) {
  ASSERT_EQ(Run(kFirstDog + "quit\n"), 0) << log_;
  Store("DoggyName1 = STRING \"\"");
  // With this folder present the proposal moves here from the home folder itself, where the test
  // before finds it.
  fs::create_directories(dir_ / "Pictures");  // no pictures folder set up: ~/Pictures
  ASSERT_EQ(Run("steps 2\n" + Click(kSnapshot) + "state s.json\n"), 0) << log_;
  EXPECT_EQ(Proposal(State("s.json")), (dir_ / "Pictures" / "MyDog1.bmp").string());
}

TEST_F(PanelsRunTest, ACancelledOrFailedSaveWritesNothingAndKeepsTheOldFile) {
  const std::string old_file = Pictures() + "Old.bmp";
  std::ofstream(old_file) << "old";
  fs::create_directories(dir_ / "pictures" / "sub");
  // Three attempts fail in different ways: a path that goes through a file as if it were a folder,
  // a No to replacing Old.bmp, and a Yes to replacing a folder. Each needs two answers, the first
  // for the message and the second to cancel the save dialog behind it.
  ASSERT_EQ(Run(kFirstDog + Click(kSnapshot) + "answer cancel\nphoto " + old_file +
                "/New.bmp\nstate refused.json\nanswer ok\nanswer cancel\nphoto " + old_file +
                "\nstate question.json\nanswer no\nanswer cancel\nphoto " + Pictures() +
                "sub\nanswer yes\nstate failed.json\nanswer ok\nanswer cancel\nstate after.json\n"), 0) << log_;
  EXPECT_NE(State("refused.json")["dialog"]["text"].text.find("There is no folder"), std::string::npos);
  const JsonValue question = State("question.json");
  EXPECT_EQ(question["dialog"]["resource"].number, 207);
  EXPECT_NE(question["dialog"]["text"].text.find("Old.bmp already exists"), std::string::npos);
  // The question's two lines are logged as one, so every log line is the program's.
  EXPECT_NE(log_.find("opened: Old.bmp already exists. Do you want to replace it?\n"), std::string::npos) << log_;
  EXPECT_NE(State("failed.json")["dialog"]["text"].text.find("could not be saved"), std::string::npos);
  const JsonValue after = State("after.json");
  EXPECT_TRUE(after["dialog"].IsNull());
  // The folder and title are stored by a successful save only; none has happened in this test's
  // fresh settings.
  EXPECT_TRUE(after["settings"]["PhotoPath"].IsNull());
  EXPECT_TRUE(after["settings"]["PhotoTitle1"].IsNull());
  std::ifstream in(old_file);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "old");
  EXPECT_TRUE(fs::is_directory(dir_ / "pictures" / "sub"));
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "pictures")) files += entry.exists();
  // The two entries are Old.bmp and the folder "sub", both made by the test itself.
  EXPECT_EQ(files, 2u) << "no temporary left behind";
}

TEST_F(PanelsRunTest, ThePhotographIsTheFrameAsShownAndOpensInImageMagick) {
  if (std::system("command -v compare >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ImageMagick";
  const std::string photo = Pictures() + "Shot.bmp";
  // No step runs between "screenshot" and "photo", so both take the same frame.
  ASSERT_EQ(Run(kFirstDog + "menu 40002\nsteps 2\nscreenshot shot.png\nphoto " + photo + "\n"), 0) << log_;
  // The screenshot has the 20-row menu strip above the client area.
  const std::string cmd = "cd " + dir_.string() + " && convert shot.png -crop 640x480+0+20 +repage client.png && "
                          "identify -format '%w %h %z' " + photo + " > size.txt && "
                          "compare -metric AE " + photo + " client.png null: 2> ae.txt";
  // compare ends with 1 when the pictures differ, so a single wrong pixel already stops the test
  // here. It prints its count on stderr, hence the 2> into ae.txt.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream size(dir_ / "size.txt"), ae(dir_ / "ae.txt");
  std::string w, h, depth, differing;
  size >> w >> h >> depth;
  ae >> differing;
  // %z is the depth of one colour channel, so 8 here does not mean 8 bits a pixel.
  EXPECT_EQ(w + " " + h + " " + depth, "640 480 8");
  EXPECT_EQ(differing, "0");
}

}  // namespace
}  // namespace tovik
