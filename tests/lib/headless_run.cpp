// HeadlessRun: the program in a child shell, its standard error kept as the log.
#include "tests/lib/headless_run.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace tovik::testing {

int HeadlessRun::Run(const std::string& script, const std::string& options) {
  if (!script.empty()) dir_.Write("script.txt", script);
  const std::string run = dir_.File("run");
  std::filesystem::create_directories(run);
  ::chmod(run.c_str(), 0700);
  const std::string err = dir_.File("stderr.txt");
  const std::string cmd = "cd " + dir_.Path().string() + " && env XDG_RUNTIME_DIR=" + run + " " +
                          environment_ + " timeout 60 " + program_ + " --headless " +
                          (script.empty() ? "" : "--script script.txt ") + options + " --data " +
                          data_ + " --log-stderr >/dev/null 2>" + err;
  const int status = std::system(cmd.c_str());
  log_ = ScratchDir::Read(err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string HeadlessRun::Unexpected() const {
  std::string left;
  std::istringstream in(log_);
  for (std::string line; std::getline(in, line);)
    // Dialogs are logged as they open and are answered; a script that answers them expects it.
    if (line != "tovik: Mixer Created" && line != "tovik: Mixier initialized" &&
        line.rfind("tovik: dialog \"", 0) != 0)
      left += line + "\n";
  return left;
}

JsonValue HeadlessRun::State(const std::string& name) const {
  JsonValue v;
  ReadJsonFile(dir_.File(name), &v);
  return v;
}

}  // namespace tovik::testing
