// The program's settings: a first run, the stored edge cases, values through two runs, dates
// saved more than once, damaged files kept aside, when saves happen, and the window's place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/dog_app.h"
#include "app/main_loop.h"
#include "app/scenario_runner.h"
#include "app/settings_file.h"
#include "app/settings_values.h"
#include "body/limb.h"
#include "dog/dog.h"
#include "platform/calendar_clock.h"
#include "platform/data_files.h"
#include "platform/error_log.h"
#include "resources/builtin_resources.h"
#include "tests/lib/scratch_dir.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

// 2026-03-01 10:00 local time, and the same record as the settings store it.
int64_t Noon() {
  int64_t t = 0;
  // The text is read as local time and the expected strings are formatted from local time too, so
  // the dates in these tests do not depend on the machine's time zone. Should the parse fail, the
  // result is 0.
  EXPECT_TRUE(ParseLocalDateTime("2026-03-01T10:00", &t));
  return t;
}

// Puts `lines` under the header of the section the program reads. Nothing is added after them, so
// callers supply their own line breaks, and a text cut off in the middle stays cut off.
std::string Section(const std::string& lines) {
  return "[Software\\Telmuri Interactive\\Tovik\\1.0]\n" + lines;
}

// Eight hex digits, least significant byte first: 100 is 0x64 and gives "64000000", -3000 is
// 0xFFFFF448 and gives "48f4ffff". The cast to unsigned keeps the shifts well defined for negative
// values.
std::string Hex32(int32_t v) {
  char buf[16];
  const uint32_t u = static_cast<uint32_t>(v);
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", u & 255, (u >> 8) & 255, (u >> 16) & 255, u >> 24);
  return buf;
}

// Sixteen bytes in the order left, top, right, bottom. The values are written as given, so a test
// can store rectangles that are inside out or far off the screen.
std::string PlacementLine(int32_t l, int32_t t, int32_t r, int32_t b) {
  return "WindowPlacement = BYTES " + Hex32(l) + " " + Hex32(t) + " " + Hex32(r) + " " + Hex32(b) + "\n";
}

// A stored date line for the moment `seconds`.
std::string DateLine(const char* name, int64_t seconds) {
  // Lets the settings code write the line, so the test holds no second copy of the date format.
  // The first serialized line, the section header, is cut off, since Section() puts one on.
  // Callers join more lines straight onto the result and so rely on its closing line break.
  SettingsFile f;
  WriteSettingDate(f, name, LocalTime(seconds));
  std::string text = f.Serialize();
  return text.substr(text.find('\n') + 1);
}

// One run of the real program on the headless platform with a settings folder.
struct Program {
  // The order of these members matters: `loop` and `run` are built with references to `platform`
  // and `app`, which must therefore be declared first and are destroyed last.
  HeadlessPlatform platform;
  DogApp app;
  MainLoop loop{platform, app};
  ScenarioRun run{platform, app, loop, "test"};

  // The program has been entered by the time this returns, so tests can look at its state and
  // window at once. With width and height 0 the stored placement decides the window; an empty
  // `displays` leaves the platform's own arrangement.
  explicit Program(const fs::path& config, int width = 0, int height = 0,
                   std::vector<PlatformRect> displays = {}) {
    // The displays have to be set before Enter, because the window already has its place when the
    // constructor ends.
    if (!displays.empty()) platform.SetDisplays(std::move(displays));
    RunOptions o;
    o.seed = 5;
    o.headless = true;
    o.config_folder = config.string();
    o.width = width;
    o.height = height;
    app.SetRunOptions(o);
    std::string why;
    EXPECT_TRUE(loop.Enter("", &why)) << why;
  }
  // Closing here makes the end of a block the end of a run, and closing saves:
  // EveryValueComesBackInTheNextRunAndUnknownLinesStay changes values without saving them itself
  // and finds them in the next run. A test that wants the file as the run left it must read it
  // after the block.
  ~Program() {
    std::string why;
    EXPECT_TRUE(run.Close(&why)) << why;
    app.SetWindow(nullptr);
    app.SetInstance(nullptr);
  }
  void Steps(uint64_t n) {
    std::string why;
    EXPECT_TRUE(run.RunSteps(n, &why)) << why;
  }
  std::string Name(int i) {
    // Room for the longest name kept, 127 bytes, and its terminator.
    char buf[128];
    app.GetDogName(buf, sizeof buf, i);
    return buf;
  }
  std::string Tag(int i) {
    char buf[128];
    app.GetDogTag(buf, sizeof buf, i);
    return buf;
  }
  PlatformRect Frame() {
    PlatformRect r;
    platform.GetWindowFrame(&r);
    return r;
  }
};

// Gives each test its own scratch folder, a calendar clock that stands still, and a log it can
// read back. The clock and the log sink belong to the whole process, so they are set before each
// test and put back after it.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltinResources();
    SetDataRoot(TOVIK_DATA_DIR);
    // A fixed moment makes the stored dates and the date in a damaged file's new name exact, so
    // tests can compare whole strings. Time then moves when a test calls Advance.
    CalendarClock::Get().Fix(Noon());
    ErrorLog::Get().SetSink([this](std::string_view m) { log_ += std::string(m) + "\n"; });
  }
  void TearDown() override {
    // The sink holds `this` and writes to `log_`, so it has to be removed before the fixture is
    // destroyed.
    ErrorLog::Get().SetSink(nullptr);
    CalendarClock::Get().UseSystemClock();
  }
  fs::path Config() const { return dir_.Path() / "config"; }
  std::string File() const { return (Config() / "settings.ini").string(); }
  void Store(const std::string& text) {
    // Several tests delete the whole folder between cases, so it is made again before the file is
    // written.
    fs::create_directories(Config());
    dir_.Write("config/settings.ini", text);
  }
  // The saved file, read as the program reads it.
  SettingsFile Saved() {
    SettingsFile f;
    std::string why;
    EXPECT_TRUE(f.Parse(testing::ScratchDir::Read(File()), &why)) << why;
    return f;
  }
  // The lines the settings logged (sound and text may log their own).
  std::string SettingsLog() const {
    // Copies each stretch from "settings: " to the end of its line. The search for the line break
    // succeeds because the sink adds one to every message, and going on from there picks up the
    // next message.
    std::string out;
    size_t at = 0;
    while ((at = log_.find("settings: ", at)) != std::string::npos) {
      const size_t end = log_.find('\n', at);
      out += log_.substr(at, end - at + 1);
      at = end;
    }
    return out;
  }
  // One breed's file stands for the dog data. Where it is absent, the checks that need a loaded
  // dog are skipped and the rest of the test still runs.
  static bool HaveDogs() { return fs::exists(fs::path(TOVIK_DATA_DIR) / "Creatures" / "YRover.ban"); }

  testing::ScratchDir dir_;
  std::string log_;
};

TEST_F(SettingsTest, AFirstRunStartsANewDogWithTheDefaultsAndRemembersItsStart) {
  {
    // Nothing has been stored, not even the folder, so what follows are the defaults.
    Program p(Config());
    const ProgramState& s = GetProgramState();
    EXPECT_EQ(s.new_dog, 1);
    EXPECT_EQ(Number(s.breed), 1);
    EXPECT_EQ(Number(s.age_level), 1);
    EXPECT_EQ(Number(s.background), 1);
    EXPECT_EQ(p.Name(0), "Rover");
    EXPECT_EQ(p.Name(1), "Bogey");
    EXPECT_EQ(p.Name(2), "Puffy");
    EXPECT_EQ(p.Tag(0) + p.Tag(1) + p.Tag(2), "RBP");
    EXPECT_EQ(p.platform.GetTitle(), "Tovik Zubrel");
    const PlatformRect f = p.Frame();
    EXPECT_EQ(f.left, 0);
    EXPECT_EQ(f.right, 1920);
    EXPECT_EQ(f.bottom, 1080);
    if (HaveDogs()) {
      ASSERT_NE(p.app.GetDog(), nullptr);
      EXPECT_EQ(p.app.GetDog()->GetTagText(), "R");
    }
    // The new dog moves under the title; then the Kennel is offered and the world waits.
    if (HaveDogs()) {
      const Dog& dog = *p.app.GetDog();
      // The positions are copied, since the parts change theirs while the steps run. One part that
      // differs afterwards is enough.
      std::vector<Vec3> before;
      for (int i = 0; i < dog.PartCount(); ++i) before.push_back(dog.Part(i)->Pose().p);
      p.Steps(30);
      bool moved = false;
      for (int i = 0; i < dog.PartCount(); ++i) moved |= !(dog.Part(i)->Pose().p == before[i]);
      EXPECT_TRUE(moved);
      EXPECT_EQ(s.panel_mode, 2);
    }
    // Saved twice in one run, an hour apart: the start date stays this run's start.
    CalendarClock::Get().Advance(3600);
    EXPECT_EQ(p.app.SaveSettings(), 0);
  }
  // Read after the block, so this is the file left by the closing save, the last of the run.
  SettingsFile f = Saved();
  EXPECT_EQ(FormatDateTime(*ReadSettingDate(f, "BeginTime")), "2026-03-01 10:00:00");
  // No training day was counted in this run, so there is no last one to store.
  EXPECT_FALSE(ReadSettingDate(f, "LastTime"));
  EXPECT_EQ(ReadSettingNumber(f, "DoggyType"), 0u);  // the Kennel waits for the first choice
  EXPECT_EQ(ReadSettingText(f, "DoggyTag3"), "P");
  for (const char* absent : {"User1", "Dog1", "User2", "Dog2", "User3", "Dog3", "PhotoPath"})
    EXPECT_EQ(f.Find(kSettingsSection, absent), nullptr) << absent;
  EXPECT_EQ(SettingsLog(), "");
}

// The edge cases of what is stored, each a file, what the program makes of it, and what it saves.
TEST_F(SettingsTest, StoredValuesFollowTheirRules) {
  // Three days before the fixed moment. A start date alone does not make a returning dog: the
  // first two cases share this line, and the breed stored beside it decides.
  const std::string begin = DateLine("BeginTime", Noon() - 86400 * 3);
  struct Case {
    const char* what;
    std::string lines;
    std::function<void(Program&, const SettingsFile& saved)> check;
  } cases[] = {
      {"a stored breed 0 is a new dog even with a start date", begin + "DoggyType = DWORD 0\n",
       [](Program& p, const SettingsFile& saved) {
         // A stored 0 is a valid value and not a missing one: the breed stays 0 and no dog is
         // loaded, where a file without the line gives breed 1.
         EXPECT_EQ(GetProgramState().new_dog, 1);
         EXPECT_EQ(Number(GetProgramState().breed), 0);
         EXPECT_EQ(p.app.GetDog(), nullptr);
       }},
      {"a chosen breed with a start date is no new dog", begin + "DoggyType = DWORD 3\nDoggyAge = DWORD 2\n",
       [](Program& p, const SettingsFile& saved) {
         EXPECT_EQ(GetProgramState().new_dog, 0);
         EXPECT_EQ(Number(GetProgramState().breed), 3);
         EXPECT_EQ(Number(GetProgramState().age_level), 2);
         if (HaveDogs()) {
      // Breed 3 takes the third name, index 2, which is "Puffy" by default because the file stores
      // no name.
      EXPECT_EQ(p.platform.GetTitle(), "Puffy");
    }
       }},
      {"a window off the left is shifted onto the screen, its size kept", PlacementLine(-3000, 100, -2200, 700),
       [](Program& p, const SettingsFile& saved) {
         // The stored rectangle is 800 x 600, from -3000 to -2200 across. Moving it right by 3000
         // gives 0 to 800; top and bottom were on the screen already and stay.
         const PlatformRect f = p.Frame();
         EXPECT_EQ(f.left, 0);
         EXPECT_EQ(f.top, 100);
         EXPECT_EQ(f.right, 800);
         EXPECT_EQ(f.bottom, 700);
         EXPECT_EQ(*ReadSettingPlacement(saved, "WindowPlacement"), (Rect{0, 100, 800, 700}));
       }},
      {"DogTime 2048 is half a day, written back as 2048", "DogTime = DWORD 2048\n",
       [](Program&, const SettingsFile& saved) {
         // The stored number counts 4096ths of a day: 2048 / 4096 = 0.5. A float holds that
         // exactly, so the plain comparison is sound.
         EXPECT_EQ(GetProgramState().dog_time, 0.5f);
         EXPECT_EQ(ReadSettingNumber(saved, "DogTime"), 2048u);
       }},
      {"an owner's name without the dog's leaves no certificate", "User2 = STRING \"Ann\"\n",
       [](Program& p, const SettingsFile& saved) {
         // The program counts certificates from 0 and the file from 1, so index 1 here is User2
         // and Dog2. The owner's name is still loaded although the certificate's state is 0.
         EXPECT_EQ(p.app.GetCertificateState(1), 0);
         EXPECT_STREQ(p.app.GetOwnerName(1), "Ann");
         EXPECT_EQ(saved.Find(kSettingsSection, "Dog2"), nullptr);
       }},
      {"the dog's name stores the certificate's names", "Dog2 = STRING \"Bo\"\n",
       [](Program& p, const SettingsFile& saved) {
         // The dog's name alone gives state 2. Both names are then saved, which is why User2
         // appears as an empty text and not as a missing line.
         EXPECT_EQ(p.app.GetCertificateState(1), 2);
         EXPECT_EQ(ReadSettingText(saved, "User2"), "");
         EXPECT_EQ(ReadSettingText(saved, "Dog2"), "Bo");
       }},
      {"an empty name is not written, so the stored one comes back", "DoggyName1 = STRING \"Max\"\n",
       [](Program& p, const SettingsFile&) {
         p.app.SetDogName("", 0);
         EXPECT_EQ(p.app.SaveSettings(), 0);
         // `saved` was read before this check made its change, so the file has to be parsed again.
         SettingsFile f;
         ASSERT_TRUE(f.Parse(testing::ScratchDir::Read(
                                 p.app.GetRunOptions().config_folder + "/settings.ini"), nullptr));
         EXPECT_EQ(ReadSettingText(f, "DoggyName1"), "Max");
       }},
      {"values of the wrong type, size or range are ignored",
       "DoggyType = STRING \"2\"\nDoggyName1 = DWORD 5\nDoggyTag2 = STRING \"" + std::string(128, 'x') +
           "\"\nDoggyAge = DWORD 4\nBackground = DWORD 0\nGadget = STRING \"0\"\nDogTime = DWORD 4096\n"
           "WindowPlacement = BYTES 00000000 00000000 80020000\n" + begin.substr(0, begin.size() - 10) + "\n",
       [](Program& p, const SettingsFile&) {
         // Each bad value counts as missing and leaves its default, without spoiling the others.
         // Some miss by the least step: a tag of 128 bytes where 127 fit, age 4, background 0,
         // DogTime 4096. The placement has 12 bytes instead of 16, and the start date lacks its
         // last ten characters, so the dog is a new one.
         const ProgramState& s = GetProgramState();
         EXPECT_EQ(Number(s.breed), 1);
         EXPECT_EQ(s.new_dog, 1);
         EXPECT_EQ(Number(s.age_level), 1);
         EXPECT_EQ(Number(s.background), 1);
         EXPECT_EQ(s.gadget, 1);
         EXPECT_EQ(s.dog_time, 0.0f);
         EXPECT_EQ(p.Name(0), "Rover");
         EXPECT_EQ(p.Tag(1), "B");
         EXPECT_EQ(p.Frame().right, 1920);
       }},
      {"a 127-byte name is the longest kept", "DoggyName3 = STRING \"" + std::string(127, 'y') + "\"\n",
       [](Program& p, const SettingsFile&) { EXPECT_EQ(p.Name(2), std::string(127, 'y')); }},
      {"the sound and playfulness values are kept, a 2 written back as 0",
       "Sound = DWORD 2\nPlayfulness = DWORD 7\n",
       [](Program&, const SettingsFile& saved) {
         // The results match the lowest bit of the stored numbers: 2 & 1 is 0 and 7 & 1 is 1. A
         // test for nonzero would have turned the 2 into 1.
         EXPECT_EQ(ReadSettingNumber(saved, "Sound"), 0u);
         EXPECT_EQ(ReadSettingNumber(saved, "Playfulness"), 1u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Config());
    Store(Section(c.lines));
    {
      Program p(Config());
      p.Steps(1);
      // Saved by hand so that the file holds this run's values before `check` compares them with
      // the live program, which must still be running then.
      EXPECT_EQ(p.app.SaveSettings(), 0);
      c.check(p, Saved());
    }
    // Looked at after the block, so messages from the closing save count too. The log is then
    // emptied to keep one case's messages out of the next.
    EXPECT_EQ(SettingsLog(), "") << "nothing is reported";
    log_.clear();
  }
}

TEST_F(SettingsTest, EveryValueComesBackInTheNextRunAndUnknownLinesStay) {
  Store("# mine\n[Elsewhere]\nX = DWORD 1\n" +
        Section(PlacementLine(100, 100, 900, 700) + "Mood = QWORD 77\nPhotoPath = STRING \"/home/ann/Pictures/\"\n"
                "PhotoTitle2 = STRING \"bogey.bmp\"\n"));
  {
    Program p(Config());
    ProgramState& s = GetProgramState();
    p.app.LoadDog(Breed::kBoxer, AgeLevel::kAdult);
    s.background = SceneKind::kBeach;
    s.day = 5;
    s.gadget = 0;
    s.dog_time = 0.25f;
    // The quotes, the backslash and the line break would end or split the stored text if written
    // as they are; the last two bytes are one UTF-8 character.
    p.app.SetDogName("Bo \"the\" \\ Dog\n\xC3\xA9", 1);
    p.app.SetDogTag("\xE2\x99\xA5", 1);
    p.app.SetOwnerName("Ann", 2);
    p.app.SetCertificateDogName("Puff", 2);
    p.app.SetCertificateState(2, 1);
    // This moves the client area, while the file stores the outer frame. The next run's frame
    // therefore starts at 300 and 200 less the frame's side and top.
    p.platform.MoveClient(300, 200);
  }
  Program p(Config());
  const ProgramState& s = GetProgramState();
  EXPECT_EQ(Number(s.breed), 2);
  EXPECT_EQ(Number(s.age_level), 3);
  EXPECT_EQ(Number(s.background), 2);
  EXPECT_EQ(s.day, 5);
  EXPECT_EQ(s.gadget, 0);
  EXPECT_EQ(s.dog_time, 0.25f);
  EXPECT_EQ(s.new_dog, 0);
  EXPECT_EQ(p.Name(1), "Bo \"the\" \\ Dog\n\xC3\xA9");
  EXPECT_EQ(p.Tag(1), "\xE2\x99\xA5");
  EXPECT_STREQ(p.app.GetOwnerName(2), "Ann");
  EXPECT_STREQ(p.app.GetCertificateDogName(2), "Puff");
  // Set to 1 above, yet 2 after loading: the state follows from the stored dog's name, as in the
  // certificate cases of StoredValuesFollowTheirRules.
  EXPECT_EQ(p.app.GetCertificateState(2), 2);
  const PlatformRect f = p.Frame();
  EXPECT_EQ(f.left, 300 - HeadlessPlatform::kFrameSide);
  EXPECT_EQ(f.top, 200 - HeadlessPlatform::kFrameTop);
  if (HaveDogs()) {
      EXPECT_EQ(p.platform.GetTitle(), "Bo \"the\" \\ Dog\n\xC3\xA9");
    }
  const std::string text = testing::ScratchDir::Read(File());
  for (const char* kept : {"# mine\n", "[Elsewhere]\nX = DWORD 1\n", "Mood = QWORD 77\n",
                           "PhotoPath = STRING \"/home/ann/Pictures/\"\n", "PhotoTitle2 = STRING \"bogey.bmp\"\n"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
}

// A day later: a counted training day stores now as the last one, and an age reached at this
// start begins today, however often the run saves.
TEST_F(SettingsTest, DatesStayRightWhenSavedAgainAndAgain) {
  Store(Section(DateLine("BeginTime", Noon() - 86400 * 10) + "DoggyType = DWORD 1\n"));
  // The clock moves before the program starts, so this run begins at 11:00, and the stored date of
  // ten days earlier, 2026-02-19, must survive its saves.
  CalendarClock::Get().Advance(3600);
  Program p(Config());
  EXPECT_EQ(p.app.SaveSettings(), 0);
  EXPECT_EQ(FormatDateTime(*ReadSettingDate(Saved(), "BeginTime")), "2026-02-19 10:00:00");
  GetProgramState().age_advanced = 1;
  GetProgramState().training_day_done = 1;
  // The steps run at 11:10, 11:20 and 11:30. The first one sees the changed state and saves, which
  // dates LastTime 11:10; the later two find nothing new. BeginTime becomes 11:00, the start of
  // the run, and not the moment of the save.
  for (int i = 0; i < 3; ++i) {
    CalendarClock::Get().Advance(600);
    p.Steps(1);
  }
  const SettingsFile f = Saved();
  EXPECT_EQ(FormatDateTime(*ReadSettingDate(f, "BeginTime")), "2026-03-01 11:00:00");
  EXPECT_EQ(FormatDateTime(*ReadSettingDate(f, "LastTime")), "2026-03-01 11:10:00")
      << "saved at the change that counted the day";
}

TEST_F(SettingsTest, AFileThatIsNotOursIsKeptAsideAndTheDogStartsAfresh) {
  // The first text is given its length, 16, because it contains zero bytes that would end a plain
  // C string. The others are a file cut off inside a text, bytes that are not valid UTF-8, and a
  // line of more than 70000 characters.
  const std::string cases[] = {
      std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
      Section("DoggyType = DWORD 3\nDoggyName1 = STRING \"Ro"),
      Section("DoggyName1 = STRING \"\xFF\xFE\"\n"),
      Section("DoggyName1 = STRING \"" + std::string(70000, 'a') + "\"\n"),
  };
  for (const std::string& bytes : cases) {
    // An empty folder leaves the dated name free. The clock stands still, so a file kept by the
    // case before would have the same name.
    fs::remove_all(Config());
    Store(bytes);
    log_.clear();
    {
      Program p(Config());
      EXPECT_EQ(GetProgramState().new_dog, 1);
      EXPECT_EQ(p.Name(0), "Rover");
    }
    const fs::path aside = Config() / "settings.ini.damaged-20260301-100000";
    // The kept file is compared byte for byte with what was stored, so the program may move it but
    // not repair or rewrite it.
    EXPECT_EQ(testing::ScratchDir::Read(aside.string()), bytes) << "kept whole";
    const std::string said = SettingsLog();
    // One damaged file gives exactly one message, and that message names the place where the file
    // went.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("kept as " + aside.string()), std::string::npos) << said;
    EXPECT_EQ(ReadSettingNumber(Saved(), "DoggyType"), 1u);
  }
  // A second damaged file in the same second does not replace the first one kept.
  Store("\x01\n");
  { Program p(Config()); }
  // The folder still holds the file kept by the loop's last case, under the same date and time, so
  // the new one gets "-2".
  EXPECT_TRUE(fs::exists(Config() / "settings.ini.damaged-20260301-100000-2"));
  // Something that is no file at all is moved aside the same way.
  fs::remove_all(Config());
  // A folder stands where the file should be. It is moved with its contents, which leaves the name
  // free for a regular file.
  fs::create_directories(Config() / "settings.ini" / "inside");
  { Program p(Config()); }
  EXPECT_TRUE(fs::exists(Config() / "settings.ini.damaged-20260301-100000" / "inside"));
  EXPECT_TRUE(fs::is_regular_file(File()));
}

// A save after each stored change and every five minutes of running; none while nothing changed.
TEST_F(SettingsTest, SavesFollowChangesAndTime) {
  Program p(Config(), 640, 480);
  p.app.LoadDog(Breed::kRover, AgeLevel::kPuppy);  // chosen: no Kennel comes between
  p.Steps(2);
  ASSERT_TRUE(fs::exists(File())) << "a new dog's start is saved at once";
  const std::string temporaries_left = (Config() / "settings.ini.Ab12Cd").string();
  // Written while the program is running, after its start has done its clearing, so it should
  // still be there at the end of the test.
  dir_.Write("config/settings.ini.Ab12Cd", "half");
  // With the file deleted, its return shows that a save took place. The 24 steps that follow
  // change nothing and must not bring it back.
  fs::remove(File());
  p.Steps(24);
  EXPECT_FALSE(fs::exists(File()));
  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"gadget", [] { GetProgramState().gadget = 0; }},
      {"scene", [] { GetProgramState().background = SceneKind::kBallroom; }},
      {"dog", [&] { p.app.LoadDog(Breed::kPoodle, AgeLevel::kPuppy); }},
      {"day", [] { GetProgramState().day += 1; }},
      {"name", [&] { p.app.SetDogName("Rex", 0); }},
  };
  // A change has to be noticed within one step. Deleting the file afterwards readies the check for
  // the next change.
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    p.Steps(1);
    EXPECT_TRUE(fs::exists(File()));
    fs::remove(File());
  }
  std::string why;
  // 299 seconds fall one short of the five minutes. The next 1.5 make 300.5, and since nothing
  // changes meanwhile, the save that follows comes from time alone.
  ASSERT_TRUE(p.run.RunMilliseconds(299000, &why)) << why;
  EXPECT_FALSE(fs::exists(File()));
  ASSERT_TRUE(p.run.RunMilliseconds(1500, &why)) << why;
  EXPECT_TRUE(fs::exists(File())) << "five minutes of running";
  EXPECT_TRUE(fs::exists(temporaries_left)) << "only a start clears a cut-short save's leftovers";
}

// The whole window, frame and menu strip included, opens and is saved on the display, its client
// area at least 640 x 480, whatever rectangle was stored.
TEST_F(SettingsTest, TheWindowOpensWhollyOnItsDisplay) {
  const std::vector<std::vector<PlatformRect>> arrangements = {
      {{0, 0, 1920, 1080}},
      {{0, 0, 1920, 1080}, {-1280, 300, 0, 1324}},
      {{0, 0, 660, 520}},  // just large enough for the least window with its frame
  };
  // Rectangles that are inside out, empty, a single pixel, far off the screen, larger than it, or
  // as wide as 32 bits allow, where a plain 32-bit subtraction of the edges would overflow.
  const Rect stored[] = {
      {1024, 768, 0, 0},          {1920, 1080, 1920, 1080}, {1919, 1079, 1920, 1080},
      {-5000, -5000, -4990, -4990}, {0, 0, 5000, 5000},     {-1000, 1200, -900, 1300},
      {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},         {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
  };
  for (const std::vector<PlatformRect>& displays : arrangements)
    for (const Rect& s : stored) {
      SCOPED_TRACE(::testing::Message() << s.left << " " << s.top << " " << s.right << " " << s.bottom
                                        << " on " << displays.size() << " display(s) of width "
                                        << displays.front().right - displays.front().left);
      Store(Section(PlacementLine(s.left, s.top, s.right, s.bottom)));
      // Kept outside the block because it is compared with the saved file once the program has
      // closed.
      PlatformRect frame;
      {
        Program p(Config(), 0, 0, displays);
        frame = p.Frame();
        int32_t w = 0, h = 0;
        p.platform.GetClientSize(&w, &h);
        EXPECT_GE(w, 640);
        EXPECT_GE(h, 480);
        bool on = false;
        // One display must hold the whole frame; a window lying across two of them does not count.
        for (const PlatformRect& d : displays)
          on |= frame.left >= d.left && frame.top >= d.top && frame.right <= d.right && frame.bottom <= d.bottom;
        EXPECT_TRUE(on) << frame.left << " " << frame.top << " " << frame.right << " " << frame.bottom;
      }
      EXPECT_EQ(*ReadSettingPlacement(Saved(), "WindowPlacement"),
                (Rect{frame.left, frame.top, frame.right, frame.bottom}));
    }
}

TEST_F(SettingsTest, AStartClearsWhatACutShortSaveLeft) {
  Store(Section("Day = DWORD 4\n"));
  dir_.Write("config/settings.ini.Ab12Cd", "half");
  // The start has to tell the two names apart: "settings.ini.Ab12Cd" goes and "settings.ini.keep"
  // stays, so sharing the beginning "settings.ini." is not enough to be deleted.
  dir_.Write("config/settings.ini.keep", "not ours");
  Program p(Config());
  EXPECT_EQ(GetProgramState().day, 4);
  EXPECT_FALSE(fs::exists(Config() / "settings.ini.Ab12Cd"));
  EXPECT_TRUE(fs::exists(Config() / "settings.ini.keep"));
}

// The rule without a program around it. The size comes first: a side below the least is grown, one
// above the display is cut. Then the rectangle is moved onto the display. {900, 700, 100, 50} has
// negative sides and becomes 640 x 480 at 900, 700; its bottom would be 1180, so the top moves up
// to 600.
TEST(WindowPlacementTest, TheStoredRectangleIsBroughtOntoADisplay) {
  const std::vector<Rect> one = {{0, 0, 1920, 1080}};
  const std::vector<Rect> two = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
  const std::vector<Rect> small = {{-700, -500, -100, -100}};  // 600 x 400, left of and above the origin
  struct Case {
    const char* what;
    Rect stored;
    // A reference to one of the lists above, which display the result belongs to being part of the
    // case. {1800, 100, 2600, 700} has 120 columns on the first display and 680 on the second, so
    // it goes to the second; a rectangle that touches neither goes to the first.
    const std::vector<Rect>& displays;
    int32_t least_width, least_height;  // the least outer size: frame and menu strip included
    Rect placed;
  } cases[] = {
      {"kept as it was", {100, 50, 900, 650}, one, 640, 480, {100, 50, 900, 650}},
      {"grown to the least size", {100, 50, 300, 200}, one, 640, 480, {100, 50, 740, 530}},
      {"off the left", {-5000, 10, -4000, 710}, one, 640, 480, {0, 10, 1000, 710}},
      {"off the top and right", {1800, -40, 2600, 560}, one, 640, 480, {1120, 0, 1920, 600}},
      {"off the bottom", {10, 1000, 810, 1600}, one, 640, 480, {10, 480, 810, 1080}},
      {"larger than the screen", {-10, -10, 3000, 2000}, one, 640, 480, {0, 0, 1920, 1080}},
      {"on the second display", {2000, 100, 2800, 700}, two, 640, 480, {2000, 100, 2800, 700}},
      {"mostly on the second display", {1800, 100, 2600, 700}, two, 640, 480, {1920, 100, 2720, 700}},
      {"on a display no longer there", {4000, 100, 4800, 700}, two, 640, 480, {1120, 100, 1920, 700}},
      {"the far ends of 32 bits", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, one, 640, 480, {0, 0, 1920, 1080}},
      {"turned inside out", {900, 700, 100, 50}, one, 640, 480, {900, 600, 1540, 1080}},
      {"inside out at the bottom right grows by its frame and stays on",
       {1024, 768, 0, 0}, one, 648, 512, {1024, 568, 1672, 1080}},
      {"tiny at the far bottom right", {1919, 1079, 1920, 1080}, one, 648, 512, {1272, 568, 1920, 1080}},
      {"inside out at the bottom right, a frame and menu strip",
       {1920, 1080, 0, 0}, one, 652, 534, {1268, 546, 1920, 1080}},
      {"the least size that fits is kept at the bottom right of the second display",
       {3100, 1000, 3150, 1020}, two, 648, 532, {2552, 492, 3200, 1024}},
      {"larger than the screen is cut to it, not below the least size",
       {-10, -10, 3000, 2000}, one, 648, 512, {0, 0, 1920, 1080}},
      {"a display smaller than the least size shows the window's left and top",
       {-200, -200, -150, -150}, small, 648, 532, {-700, -500, -52, 32}},
      {"a least size below 640 x 480 is taken as 640 x 480", {0, 0, 10, 10}, one, 0, -5, {0, 0, 640, 480}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CorrectWindowPlacement(c.stored, c.displays, c.least_width, c.least_height), c.placed) << c.what;
  // Called without a least size, so 640 and 480 apply: 5 + 640 = 645 and 5 + 480 = 485.
  EXPECT_EQ(CorrectWindowPlacement({5, 5, 6, 6}, one), (Rect{5, 5, 645, 485})) << "640 x 480 unless told";
}

// Every stored rectangle, on every display arrangement, comes out wholly on a display and at
// least the least size; one that already is so is kept as it was.
TEST(WindowPlacementTest, EveryRectangleEndsWhollyOnADisplay) {
  const std::vector<std::vector<Rect>> arrangements = {
      {{0, 0, 1920, 1080}},
      {{0, 0, 640, 480}},
      {{0, 0, 1920, 1080}, {-1280, 200, 0, 1224}},
      {{0, 0, 3840, 2160}, {3840, -600, 5040, 1320}},
      {{INT32_MAX - 2000, INT32_MAX - 1500, INT32_MAX, INT32_MAX}},
      {{INT32_MIN, INT32_MIN, INT32_MIN + 1000, INT32_MIN + 800}},
  };
  // Values on and beside the displays' edges, and both ends of the 32-bit range. Left, top and
  // right run through the whole list independently, so many rectangles are inside out or empty.
  const int32_t edges[] = {INT32_MIN, INT32_MIN + 1, -100000, -1300, -1, 0, 1, 300, 1000, 1079,
                           1080, 1900, 1920, 2160, 5000, INT32_MAX - 1, INT32_MAX};
  const int32_t leasts[][2] = {{640, 480}, {648, 512}, {652, 534}, {1288, 1040}};
  int checked = 0;
  for (const std::vector<Rect>& displays : arrangements)
    for (const auto& least : leasts)
      for (int32_t l : edges)
        for (int32_t t : edges)
          for (int32_t r : edges)
            for (int32_t b : {INT32_MIN, 0, 600, 1080, INT32_MAX}) {
              const Rect stored{l, t, r, b};
              const Rect placed = CorrectWindowPlacement(stored, displays, least[0], least[1]);
              // Widened before subtracting: INT32_MAX - INT32_MIN is 4294967295, which does not
              // fit in 32 bits.
              const int64_t w = int64_t{placed.right} - placed.left;
              const int64_t h = int64_t{placed.bottom} - placed.top;
              ASSERT_GE(w, least[0]);
              ASSERT_GE(h, least[1]);
              // Wholly on a display, or at the left (top) edge of one too narrow (low) for it.
              bool on = false, inside = false;
              for (const Rect& d : displays) {
                // Width and height are judged apart, since a display can be too narrow yet high
                // enough. The one from 3840 to 5040 is 1200 wide and 1920 high: for a least size
                // of 1288 x 1040 the window must start at its left edge but lie wholly within its
                // height.
                const bool across = d.Width() >= least[0] ? placed.left >= d.left && placed.right <= d.right
                                                          : placed.left == d.left;
                const bool down = d.Height() >= least[1] ? placed.top >= d.top && placed.bottom <= d.bottom
                                                         : placed.top == d.top;
                // Both directions must hold for the same display, so they are joined here and not
                // after the loop.
                on |= across && down;
                inside |= stored.left >= d.left && stored.right <= d.right && stored.top >= d.top &&
                          stored.bottom <= d.bottom;
              }
              ASSERT_TRUE(on) << l << " " << t << " " << r << " " << b << " on " << displays.front().left
                              << ", least " << least[0] << " x " << least[1];
              // Needed beside `inside`, which compares edges alone and can be true for a rectangle
              // turned inside out. Its negative width or height fails here.
              const bool big_enough = int64_t{stored.right} - stored.left >= least[0] &&
                                      int64_t{stored.bottom} - stored.top >= least[1];
              if (big_enough && inside) {
                ASSERT_EQ(placed, stored);
              }
              ++checked;
            }
  // The loops make 6 x 4 x 17 x 17 x 17 x 5 = 589560 rectangles. The count guards against lists
  // cut so short that the test would pass while checking little.
  EXPECT_GT(checked, 100000);
}

// Accepted texts have two-digit fields, a "T" between date and time, and seconds that may be left
// out. The day must exist in its month: 29 February passes in 2028, a leap year, and is refused in
// 2026. Hour 24 and second 60 are refused too.
TEST(CalendarClockTest, ReadsLocalDatesAndMovesOnlyWhenTold) {
  struct Case {
    const char* text;
    const char* shown;  // null: refused
  } cases[] = {
      {"2026-03-01T10:00", "2026-03-01 10:00:00"}, {"2028-02-29T23:59:59", "2028-02-29 23:59:59"},
      {"1970-01-02T00:00", "1970-01-02 00:00:00"}, {"2026-02-29T10:00", nullptr},
      {"2026-04-31T10:00", nullptr},               {"2026-03-01T24:00", nullptr},
      {"2026-03-01 10:00", nullptr},               {"2026-3-1T10:00", nullptr},
      {"2026-03-01T10:00:60", nullptr},            {"2026-03-01T10", nullptr},
      {"", nullptr},                               {"2026-03-01T10:00Z", nullptr},
  };
  for (const Case& c : cases) {
    int64_t t = 0;
    EXPECT_EQ(ParseLocalDateTime(c.text, &t), c.shown != nullptr) << c.text;
    // A refused text gives no moment to format, so the shown form is checked for accepted ones.
    if (c.shown) {
      EXPECT_EQ(FormatDateTime(LocalTime(t)), c.shown);
    }
  }
  // A clock of the test's own, so the one the program shares through Get() is left as it was.
  CalendarClock clock;
  int64_t t = 0;
  ASSERT_TRUE(ParseLocalDateTime("2026-12-31T23:00", &t));
  clock.Fix(t);
  EXPECT_EQ(clock.Now(), t);
  // 3661 seconds are 1 hour, 1 minute and 1 second, which carries 23:00:00 on 31 December over the
  // day, the month and the year.
  clock.Advance(3600 + 61);
  EXPECT_EQ(FormatDateTime(clock.LocalNow()), "2027-01-01 00:01:01");
  clock.UseSystemClock();
  EXPECT_FALSE(clock.IsFixed());
}

}  // namespace
}  // namespace tovik
