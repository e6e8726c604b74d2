// ProgramOptions: the command line of the tovik executable, and where its data folder is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tovik {

struct ProgramOptions {
  bool headless = false;       // --headless: no display, virtual time
  std::string script;          // --script FILE: scenario to run (headless only)
  std::optional<uint32_t> seed;  // --seed N
  int32_t width = 0;           // --size WxH: client size, pixels; 0 for the default
  int32_t height = 0;
  std::string data_folder;     // --data DIR
  std::string config_folder;   // --config DIR
  std::string audio_out;       // --audio-out PATH: a headless run records what it mixed (WAV)
  std::optional<int64_t> now;  // --now YYYY-MM-DDTHH:MM[:SS]: the calendar stands at this local time
  std::string record;          // --record FILE: every input event with its step, and the seed
  std::string replay;          // --replay FILE: the run of a recording, again
  std::string state;           // --state FILE: the state dump, written as the close is asked for
  bool without_settings = false;  // a replay of a run that read and saved no settings
  bool log_stderr = false;     // --log-stderr
  bool help = false;           // --help
};

// Answers false with *error naming the bad argument and what was expected.
bool ParseProgramOptions(int argc, const char* const* argv, ProgramOptions* options,
                         std::string* error);

// One line per option, for --help and usage errors.
const char* ProgramUsage();

// The data folder: --data when given, else "data" beside the executable, else the installed
// share/tovik beside its bin folder. Nullopt when none exists.
std::optional<std::filesystem::path> FindDataFolder(const ProgramOptions& options,
                                                    const std::filesystem::path& executable);

// Whether path is a folder settings can live in, made when missing: a folder the program can
// read and write. False with the reason in *why.
bool CheckConfigFolder(const std::string& path, std::string* why);

// Strict whole-string number readers shared by the options and the scenario script.
bool ParseUnsigned(std::string_view text, uint64_t max, uint64_t* value);
bool ParseSeconds(std::string_view text, double max, double* value);

}  // namespace tovik
