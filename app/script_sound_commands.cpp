// The scenario commands "sound" and "music", through the program's sound server.
#include "app/script_sound_commands.h"

#include <string>

#include "platform/data_files.h"
#include "platform/error_log.h"
#include "sound/sound_server.h"

namespace tovik {
namespace {

// The name must be a data file; what the server then answers goes to the log, as in play.
bool CheckName(std::string_view args, std::string* error) {
  if (args.empty()) {
    *error = "expected a data name such as Sounds\\Barknear.wav";
    return false;
  }
  if (!ResolveDataFile(args)) {
    *error = "no data file " + std::string(args);
    return false;
  }
  return true;
}

bool Sound(ScenarioRun& run, std::string_view args, std::string* error) {
  if (!CheckName(args, error)) return false;
  std::string name(args);
  int32_t result = SoundServer::Get().PlayWAV(name.c_str(), 1);
  if (result != 0) LogError("script %s line %d: sound %s answered %d", run.file.c_str(), run.line,
                            name.c_str(), static_cast<int>(result));
  return true;
}

bool Music(ScenarioRun& run, std::string_view args, std::string* error) {
  if (!CheckName(args, error)) return false;
  std::string name(args);
  SoundServer& server = SoundServer::Get();
  // Start-up makes the server's window; a script may run before the program has one.
  if (!(server.GetFlags() & SoundServerWindow::kWindowExists)) server.CreateWindow();
  int32_t result = server.PlayMidiFile(name.c_str());
  if (result != 0) LogError("script %s line %d: music %s answered %d", run.file.c_str(), run.line,
                            name.c_str(), static_cast<int>(result));
  return true;
}

}  // namespace

void AddSoundScenarioCommands(ScenarioCommandTable& table) {
  table.Add("sound", Sound);
  table.Add("music", Music);
}

}  // namespace tovik
