// Scenario scripts and the command line: what is accepted, and how refusals read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/program_options.h"
#include "app/scenario_runner.h"

namespace tovik {
namespace {

// Feeds small literal inputs to the script parser, the command table and the option parsers, and
// compares both the results and the wording of refusals. Nothing is run and no file is opened:
// script names such as "x.txt" serve only as labels in the messages. The first script mixes a
// comment, a blank line, a carriage return, a tab and a last line without a line end.
TEST(ScenarioScript, SplitsCommandsAndSkipsCommentsAndBlankLines) {
  std::vector<ScenarioLine> lines;
  std::string error;
  ASSERT_TRUE(ParseScenarioScript("# start\n\n  steps 3 \r\nscreenshot  a b.bmp\n\tquit", "s",
                                  &lines, &error));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].line, 3);
  EXPECT_EQ(lines[0].command, "steps");
  EXPECT_EQ(lines[0].args, "3");
  // The two spaces before the arguments are dropped, but the one inside them stays, so file names
  // may contain spaces.
  EXPECT_EQ(lines[1].args, "a b.bmp");
  EXPECT_EQ(lines[2].command, "quit");
  EXPECT_EQ(lines[2].line, 5);
}

TEST(ScenarioScript, RefusesWhatIsNotTextWithFileAndLine) {
  std::vector<ScenarioLine> lines;
  std::string error;
  // The length of 17 is needed because a string built from the bare literal would end at the NUL.
  // The first line takes 8 bytes and the second 9.
  EXPECT_FALSE(ParseScenarioScript(std::string("steps 1\nst\0eps 2\n", 17), "x.txt", &lines, &error));
  EXPECT_EQ(error, "script x.txt line 2: expected text, found a NUL byte");
  EXPECT_FALSE(ParseScenarioScript("quit\n" + std::string(5000, 'a'), "y", &lines, &error));
  EXPECT_NE(error.find("line 2"), std::string::npos);
}

TEST(ScenarioScript, BuiltinCommandsAreInTheTable) {
  for (const char* name : {"steps", "seconds", "screenshot", "quit"})
    EXPECT_NE(GetScenarioCommands().Find(name), nullptr) << name;
  EXPECT_EQ(GetScenarioCommands().Find("jump"), nullptr);
}

TEST(ProgramOptions, ReadsTheRunnerOptionsAndRefusesBadOnes) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    // An empty part is found in any string, so the accepted cases put no condition on the error
    // text.
    const char* error_part;
  } cases[] = {
      {{"--headless", "--script", "a.txt", "--seed", "42", "--size", "800x600"}, true, ""},
      {{"--headless", "--script=a.txt", "--data=/d", "--config", "/c", "--log-stderr"}, true, ""},
      {{"--script", "a.txt"}, false, "only with --headless"},
      {{"--seed", "-1"}, false, "--seed expects"},
      {{"--seed", "4294967296"}, false, "--seed expects"},
      {{"--size", "800"}, false, "--size expects"},
      {{"--size", "0x600"}, false, "--size expects"},
      {{"--size", "800x600x2"}, false, "--size expects"},
      {{"--seed"}, false, "--seed expects"},
      {{"--fly"}, false, "unknown option \"--fly\""},
  };
  for (const Case& c : cases) {
    // Parsing expects the program's name first, as in main, so it is put before each case's
    // arguments.
    std::vector<const char*> argv = {"tovik"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ProgramOptions o;
    std::string error;
    EXPECT_EQ(ParseProgramOptions(static_cast<int>(argv.size()), argv.data(), &o, &error), c.ok)
        << c.args[0] << " " << error;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
  }
  // The table checks only acceptance and messages; this second parse checks the values that are
  // stored.
  ProgramOptions o;
  std::string error;
  const char* argv[] = {"tovik", "--headless", "--seed", "42", "--size", "800x600"};
  ASSERT_TRUE(ParseProgramOptions(6, argv, &o, &error));
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
}

TEST(ProgramOptions, NumbersAreWholeStringsWithinRange) {
  uint64_t n = 0;
  double s = 0;
  EXPECT_TRUE(ParseUnsigned("12", 100, &n));
  EXPECT_EQ(n, 12u);
  // 101 is just past the limit of 100, and the last number does not fit in 64 bits, so it must not
  // wrap into range.
  for (const char* bad : {"", "1 ", "+1", "0x10", "101", "99999999999999999999999"})
    EXPECT_FALSE(ParseUnsigned(bad, 100, &n)) << bad;
  EXPECT_TRUE(ParseSeconds("0.5", 10, &s));
  EXPECT_DOUBLE_EQ(s, 0.5);
  // 1e400 is too large for a double, and NaN compares false with both bounds, so neither may slip
  // past the range test.
  for (const char* bad : {"-1", "nan", "inf", "11", "1e400", "2s"})
    EXPECT_FALSE(ParseSeconds(bad, 10, &s)) << bad;
}

}  // namespace
}  // namespace tovik
