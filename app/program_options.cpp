// ProgramOptions: a keyword table of options, each with its own small reader.
#include "app/program_options.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "app/settings_store.h"
#include "platform/calendar_clock.h"

namespace tovik {
namespace {

using OptionReader = bool (*)(std::string_view value, ProgramOptions* o);

bool ReadSeed(std::string_view v, ProgramOptions* o) {
  uint64_t n = 0;
  // The limit is the largest uint32_t, so the cast below loses nothing. A given 0 is still a seed,
  // distinct from the unset one that PrepareJourney replaces when recording.
  if (!ParseUnsigned(v, 0xFFFFFFFFu, &n)) return false;
  o->seed = static_cast<uint32_t>(n);
  return true;
}

bool ReadSize(std::string_view v, ProgramOptions* o) {
  // "640x480" splits at index 3 into 640 and 480. A second x, as in "640x480x2", leaves "480x2"
  // for the height, which ParseUnsigned refuses. Zero passes ParseUnsigned and therefore has its
  // own test.
  size_t x = v.find_first_of("xX");
  uint64_t w = 0, h = 0;
  if (x == std::string_view::npos || !ParseUnsigned(v.substr(0, x), 8192, &w) ||
      !ParseUnsigned(v.substr(x + 1), 8192, &h) || w == 0 || h == 0)
    return false;
  o->width = static_cast<int32_t>(w);
  o->height = static_cast<int32_t>(h);
  return true;
}

bool ReadNow(std::string_view v, ProgramOptions* o) {
  int64_t seconds = 0;
  if (!ParseLocalDateTime(v, &seconds)) return false;
  o->now = seconds;
  return true;
}

// One row of the table, in one of two forms: a flag has only the member to set, an option with a
// value has expects and read. ParseProgramOptions tells them apart by expects alone, so a row with
// expects must have a reader and a row without it must have a flag.
struct Option {
  const char* name;
  const char* expects;  // null for a flag
  OptionReader read;
  bool ProgramOptions::*flag;
};

// The readers of paths refuse an empty value, because an empty field is how the rest of the
// program recognises an option that was not given. The text in expects is completed by the parser
// into a message such as "--data expects a folder".
const Option kOptions[] = {
    {"--headless", nullptr, nullptr, &ProgramOptions::headless},
    {"--log-stderr", nullptr, nullptr, &ProgramOptions::log_stderr},
    {"--help", nullptr, nullptr, &ProgramOptions::help},
    {"--script", "a script file", [](std::string_view v, ProgramOptions* o) {
       o->script = std::string(v);
       return !v.empty();
     }, nullptr},
    {"--seed", "a number 0 to 4294967295", ReadSeed, nullptr},
    {"--size", "WIDTHxHEIGHT, each 1 to 8192", ReadSize, nullptr},
    {"--data", "a folder", [](std::string_view v, ProgramOptions* o) {
       o->data_folder = std::string(v);
       return !v.empty();
     }, nullptr},
    {"--audio-out", "a WAV file to write", [](std::string_view v, ProgramOptions* o) {
       o->audio_out = std::string(v);
       return !v.empty();
     }, nullptr},
    {"--now", "a local date and time YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS", ReadNow, nullptr},
    {"--record", "a file to write", [](std::string_view v, ProgramOptions* o) {
       o->record = std::string(v);
       return !v.empty();
     }, nullptr},
    {"--replay", "a recording", [](std::string_view v, ProgramOptions* o) {
       o->replay = std::string(v);
       return !v.empty();
     }, nullptr},
    {"--state", "a file to write", [](std::string_view v, ProgramOptions* o) {
       o->state = std::string(v);
       return !v.empty();
     }, nullptr},
    {"--config", "a folder", [](std::string_view v, ProgramOptions* o) {
       o->config_folder = std::string(v);
       return !v.empty();
     }, nullptr},
};

}  // namespace

// Accepts decimal digits only, and the whole text must be used up: "12a", "+5", "-1" and " 7" all
// fail. A number too large for 64 bits fails through ec, a smaller one above max through the
// comparison. *value is written only on success.
bool ParseUnsigned(std::string_view text, uint64_t max, uint64_t* value) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v > max) return false;
  *value = v;
  return true;
}

bool ParseSeconds(std::string_view text, double max, double* value) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also reads "inf" and "nan". The finiteness test is needed for nan, which would pass
  // both range comparisons because each of them is false for it.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) ||
      v < 0 || v > max)
    return false;
  *value = v;
  return true;
}

// Each argument is looked up in kOptions, then either sets its flag or hands its value to the
// row's reader. The first error ends the parsing with a message in *error, and the options read
// before it stay set, so the caller must not go on with them. A repeated option with a value keeps
// the last one.
bool ParseProgramOptions(int argc, const char* const* argv, ProgramOptions* options,
                         std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    bool has_value = false;
    // Only the first "=" divides, so a value may contain more: "--data=/a=b" gives "--data" and
    // "/a=b".
    if (size_t eq = arg.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_value = true;
    }
    const Option* found = nullptr;
    for (const Option& o : kOptions)
      if (arg == o.name) found = &o;
    if (!found) {
      *error = "unknown option \"" + std::string(arg) + "\"";
      return false;
    }
    if (!found->expects) {
      options->*(found->flag) = true;
      continue;
    }
    if (!has_value) {
      if (i + 1 >= argc) {
        *error = std::string(found->name) + " expects " + found->expects;
        return false;
      }
      // Advancing i here keeps the loop from reading the value as an option of its own.
      value = argv[++i];
    }
    if (!found->read(value, options)) {
      *error = std::string(found->name) + " expects " + found->expects + ", not \"" +
               std::string(value) + "\"";
      return false;
    }
  }
  // Combinations are checked after the loop, so the order of the options on the command line does
  // not matter.
  if (!options->record.empty() && !options->replay.empty()) {
    *error = "--record and --replay cannot be used together";
    return false;
  }
  if (!options->script.empty() && !options->headless) {
    *error = "--script runs only with --headless";
    return false;
  }
  return true;
}

const char* ProgramUsage() {
  // Nothing ties this text to kOptions; an option added to the table has to be added here by hand.
  return "usage: tovik [--data DIR] [--config DIR] [--seed N] [--now DATE] [--log-stderr]\n"
         "             [--record FILE | --replay FILE] [--state FILE]\n"
         "       tovik --headless [--script FILE] [--seed N] [--size WxH] [--data DIR] "
         "[--config DIR] [--now DATE] [--log-stderr] [--audio-out FILE] "
         "[--record FILE | --replay FILE] [--state FILE]\n"
         "DATE is local time, YYYY-MM-DDTHH:MM[:SS]\n";
}

bool CheckConfigFolder(const std::string& path, std::string* why) {
  // A missing folder is made, as the settings would make it; one that cannot be is refused
  // now rather than leaving the run without settings.
  if (!MakeFolders(path, why)) return false;
  // On a folder, execute permission is what allows the files inside to be opened, so it is needed
  // along with read and write.
  if (::access(path.c_str(), R_OK | W_OK | X_OK) != 0) {
    *why = path + " is a folder the program cannot read and write: " + std::strerror(errno);
    return false;
  }
  return true;
}

// A folder named by the user is the only one tried, without falling back. RunProgram ends with
// code 2 when that one is no folder, but goes on without data when none was named and the usual
// places have none.
std::optional<std::filesystem::path> FindDataFolder(const ProgramOptions& options,
                                                    const std::filesystem::path& executable) {
  std::error_code ec;
  if (!options.data_folder.empty()) {
    if (std::filesystem::is_directory(options.data_folder, ec)) return options.data_folder;
    return std::nullopt;
  }
  const std::filesystem::path dir = executable.parent_path();
  // For /opt/bin/tovik this tries /opt/bin/data, then /opt/share/tovik; the first that is a folder
  // is taken.
  for (const std::filesystem::path& p : {dir / "data", dir.parent_path() / "share" / "tovik"})
    if (std::filesystem::is_directory(p, ec)) return p;
  return std::nullopt;
}

}  // namespace tovik
