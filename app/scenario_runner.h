// ScenarioRunner: runs the real program on the headless platform from a script of commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/dog_app.h"
#include "app/main_loop.h"
#include "platform/headless/headless_platform.h"

namespace tovik {

// What a command works with: the headless platform, the program and its loop.
struct ScenarioRun {
  HeadlessPlatform& platform;
  DogApp& app;
  MainLoop& loop;
  std::string file;  // the script, for messages
  int line = 0;      // the line being run

  // Runs the loop until `count` more steps were taken. False (with *error) when no step
  // comes in a long stretch of virtual time (the timer is suspended while inactive).
  bool RunSteps(uint64_t count, std::string* error);
  // Runs the loop for `milliseconds` of virtual time, waking as the real loop would.
  bool RunMilliseconds(uint64_t milliseconds, std::string* error);
  // Asks the program to close, as the user would, and runs it until the loop ends.
  bool Close(std::string* error);
};

// A command gets the text after its name (trimmed); false with *error stops the run.
using ScenarioCommandFn = bool (*)(ScenarioRun& run, std::string_view args, std::string* error);

class ScenarioCommandTable {
 public:
  // A later entry with the same name replaces the earlier one.
  void Add(std::string_view name, ScenarioCommandFn fn);
  ScenarioCommandFn Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::vector<std::pair<std::string, ScenarioCommandFn>> entries_;
};

// The table of every command: the built-in ones and each subsystem's set. A subsystem adds
// its set with a function Add...ScenarioCommands(ScenarioCommandTable&) listed in
// scenario_commands.cpp.
const ScenarioCommandTable& GetScenarioCommands();
void AddBuiltinScenarioCommands(ScenarioCommandTable& table);  // steps, seconds, screenshot, quit

// One script line that holds a command.
struct ScenarioLine {
  int line = 0;
  std::string command;
  std::string args;
};

// Splits a script into command lines; blank lines and lines starting with # are skipped.
// False (with *error naming file and line) for text that is not a script: a NUL byte or a
// line longer than 4096 bytes.
bool ParseScenarioScript(std::string_view text, std::string_view file,
                         std::vector<ScenarioLine>* lines, std::string* error);

// Reads and runs the script `file` on a started program; a script that ends without quit
// closes the program at its end. Answers false with *error ("script FILE line N: ...").
bool RunScenarioScript(ScenarioRun& run, std::string* error);

}  // namespace tovik
