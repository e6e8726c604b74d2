// Fuzz harness: scenario scripts and command lines are split and read without running them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_options.h"
#include "app/scenario_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<tovik::ScenarioLine> lines;
  std::string error;
  if (tovik::ParseScenarioScript(text, "fuzz", &lines, &error)) {
    for (const tovik::ScenarioLine& l : lines) {
      uint64_t n = 0;
      double s = 0;
      tovik::ParseUnsigned(l.args, 100000000, &n);
      tovik::ParseSeconds(l.args, 2678400, &s);
      (void)tovik::GetScenarioCommands().Find(l.command);
    }
  }
  // The same bytes as a command line: words split at blanks.
  std::vector<std::string> words = {"tovik"};
  size_t pos = 0;
  while (pos < text.size() && words.size() < 64) {
    size_t end = text.find_first_of(" \n\t", pos);
    if (end == std::string_view::npos) end = text.size();
    if (end > pos) words.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  tovik::ProgramOptions options;
  tovik::ParseProgramOptions(static_cast<int>(argv.size()), argv.data(), &options, &error);
  return 0;
}
