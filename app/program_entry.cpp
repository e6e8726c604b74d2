// RunProgram: options, data folder, the single-instance check, then the window or the runner.
#include "app/program_entry.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/autostart_entry.h"
#include "app/dog_app.h"
#include "app/input_journal.h"
#include "app/main_loop.h"
#include "app/program_options.h"
#include "app/scenario_runner.h"
#include "app/scenario_scene_commands.h"
#include "app/settings_store.h"
#include "platform/calendar_clock.h"
#include "platform/close_signals.h"
#include "platform/atomic_file.h"
#include "platform/data_files.h"
#include "platform/error_log.h"
#include "platform/font_rasterizer.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_platform.h"
#include "platform/instance_lock.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/text/sdl_font_rasterizer.h"
#include "platform/sdl/sdl_platform.h"
#include "resources/builtin_resources.h"

namespace tovik {
namespace {

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return p;
  return std::filesystem::absolute(argv0 ? argv0 : "tovik", ec);
}

RunOptions MakeRunOptions(const ProgramOptions& o, const std::filesystem::path& executable) {
  RunOptions r;
  r.seed = o.seed;
  r.headless = o.headless;
  // A window run keeps its settings in the user's folder; a headless one only where it is told.
  r.config_folder = o.config_folder;
  if (r.config_folder.empty() && !o.headless) r.config_folder = SettingsStore::DefaultFolder();
  r.width = o.width;
  r.height = o.height;
  // A headless run touches the desktop's autostart folder only when it keeps settings too.
  if (!o.headless || !o.config_folder.empty()) r.autostart_folder = AutostartEntry::DefaultFolder();
  r.executable = executable.string();
  // A replay keeps what it would write to the desktop in its own folder.
  if (!o.replay.empty()) r.autostart_folder = o.config_folder + "/autostart";
  // ... and like the run it replays, it has no settings and leaves the desktop alone.
  if (o.without_settings) r.config_folder.clear(), r.autostart_folder.clear();
  return r;
}

PlatformEvent CloseRequest() {
  PlatformEvent close;
  close.type = EventType::kClose;
  return close;
}

// Record and replay: the head a recording starts with, or the recording being replayed with
// the private settings folder it runs in (the user's own settings are never touched by it).
struct Journey {
  Recording head;
  Recording replay;
  std::string replay_folder;

  ~Journey() {
    std::error_code ec;
    if (!replay_folder.empty()) std::filesystem::remove_all(replay_folder, ec);
  }
};

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool PrepareReplay(ProgramOptions* o, Journey* j, std::string* why) {
  if (!ReadRecording(o->replay, &j->replay, why)) return false;
  o->seed = j->replay.seed;
  o->now = j->replay.now;
  o->width = j->replay.width;
  o->height = j->replay.height;
  std::string folder = (std::filesystem::temp_directory_path() / "tovik-replay-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return *why = "cannot make a folder for the replay's settings", false;
  j->replay_folder = o->config_folder = folder;
  // A run that had no settings is replayed without them (not as a first run in an empty folder).
  o->without_settings = j->replay.no_settings;
  if (!j->replay.settings.empty() &&
      WriteFileAtomically(folder + "/" + SettingsStore::kFileName, j->replay.settings, why) != 0)
    return false;
  return true;
}

// The seed is chosen here when none was given, so that the recording can say which it was.
bool PrepareJourney(ProgramOptions* o, Journey* j, std::string* why) {
  if (!o->replay.empty()) return PrepareReplay(o, j, why);
  if (o->record.empty()) return true;
  if (!o->seed) o->seed = static_cast<uint32_t>(CalendarClock::Get().Now());
  j->head.seed = *o->seed;
  j->head.now = o->now.value_or(CalendarClock::Get().Now());
  const std::string folder = MakeRunOptions(*o, {}).config_folder;
  if (!folder.empty())
    j->head.settings = ReadWhole(std::filesystem::path(folder) / SettingsStore::kFileName);
  else
    j->head.no_settings = true;
  return true;
}

// The state dump of --state: what the runner's state command writes, as the close comes in. The
// runner's commands are made first, since they keep the stimuli and sounds the dump lists.
void DumpStateAtClose(const std::string& path, InputJournal& journal) {
  if (path.empty()) return;
  GetScenarioCommands();
  journal.OnFirstClose([path] {
    std::string why;
    if (WriteFileAtomically(path, SceneStateJson(GetDogApp()) + "\n", &why) != 0)
      LogError("--state %s: %s", path.c_str(), why.c_str());
  });
}

bool StartJournal(const ProgramOptions& o, Journey& j, InputJournal& journal, std::string* why) {
  DumpStateAtClose(o.state, journal);
  if (!o.replay.empty()) journal.Replay(j.replay);
  return o.record.empty() || journal.Record(o.record, j.head, why);
}

// The application object outlives the platform; it must not keep pointing at it.
void Detach(DogApp& app) {
  app.SetWindow(nullptr);
  app.SetInstance(nullptr);
}

// Without a script a replay runs until its recording is used up, and then closes.
bool RunReplayToEnd(ScenarioRun& run, InputJournal& journal, std::string* why) {
  while (!run.loop.Ended() && !journal.ReplayDone())
    if (!run.RunSteps(1, why)) return false;
  return run.Close(why);
}

int RunHeadless(const ProgramOptions& options, Journey& journey) {
  HeadlessAudio::Get().Install();
  if (!options.audio_out.empty() && !HeadlessAudio::Get().SetOutputFile(options.audio_out)) {
    std::fprintf(stderr, "tovik: cannot write --audio-out %s\n", options.audio_out.c_str());
    return 1;
  }
  HeadlessPlatform platform;
  DogApp& app = GetDogApp();
  app.SetRunOptions(MakeRunOptions(options, ExecutablePath(nullptr)));
  InputJournal journal(platform, app);
  MainLoop loop(journal, app);
  std::string why;
  if (!StartJournal(options, journey, journal, &why) || !loop.Enter("", &why)) {
    std::fprintf(stderr, "tovik: %s\n", why.c_str());
    Detach(app);
    return 1;
  }
  // A signal closes the program as the user would; the runner then stops at its next command.
  CloseSignals signals;
  signals.Install([&platform](int) { platform.PostEvent(CloseRequest()); });
  ScenarioRun run{platform, app, loop, options.script};
  bool ok = true;
  if (!options.script.empty()) {
    ok = RunScenarioScript(run, &why);
  } else if (journal.Replaying()) {
    ok = RunReplayToEnd(run, journal, &why);
  } else {
    ok = run.Close(&why);
  }
  signals.Uninstall();
  journal.Finish();
  Detach(app);
  HeadlessAudio::Get().CloseOutputFile();
  if (ok && HeadlessAudio::Get().OutputFailed()) {
    ok = false;
    why = "the --audio-out recording " + options.audio_out + " could not be written whole";
  }
  if (!ok) {
    LogError("%s", why.c_str());
    std::fprintf(stderr, "tovik: %s\n", why.c_str());
    return 1;
  }
  return loop.ExitCode();
}

int RunWindow(const ProgramOptions& options, Journey& journey) {
  auto lock = std::make_unique<InstanceLock>(InstanceLock::DefaultFolder());
  if (lock->Acquire() == InstanceLock::Result::kOtherRunning) return 0;
  std::string why;
  std::unique_ptr<Platform> platform = CreateSdlPlatform(&why, GetDogApp().GetWindowClassName());
  if (!platform) {
    std::fprintf(stderr, "tovik: %s\n", why.c_str());
    return 1;
  }
  InstallSdlAudio();
  Platform* p = platform.get();
  lock->Listen([p] {
    PlatformEvent raise;
    raise.type = EventType::kRaise;
    p->PostEvent(raise);
  });
  CloseSignals signals;
  signals.Install([p](int) { p->PostEvent(CloseRequest()); });
  DogApp& app = GetDogApp();
  app.SetRunOptions(MakeRunOptions(options, ExecutablePath(nullptr)));
  InputJournal journal(*platform, app);
  MainLoop loop(journal, app);
  int code = 1;
  if (StartJournal(options, journey, journal, &why) && loop.Enter("", &why))
    code = loop.Run();
  else
    std::fprintf(stderr, "tovik: %s\n", why.c_str());
  signals.Uninstall();
  journal.Finish();
  lock.reset();  // stops the listener before the platform it posts to goes
  Detach(app);
  return code;
}

}  // namespace

int RunProgram(int argc, const char* const* argv) {
  ProgramOptions options;
  std::string error;
  if (!ParseProgramOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "tovik: %s\n%s", error.c_str(), ProgramUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(ProgramUsage(), stdout);
    return 0;
  }
  if (options.log_stderr) ErrorLog::Get().SetEchoToStderr(true);
  if (std::string why; !options.config_folder.empty() && !CheckConfigFolder(options.config_folder, &why)) {
    std::fprintf(stderr, "tovik: --config %s: %s\n", options.config_folder.c_str(), why.c_str());
    return 2;
  }
  Journey journey;
  if (!PrepareJourney(&options, &journey, &error)) {
    std::fprintf(stderr, "tovik: %s\n", error.c_str());
    return 2;
  }
  if (options.now) CalendarClock::Get().Fix(*options.now);
  RegisterBuiltinResources();
  // Text on surfaces is rasterised by SDL_ttf in both the window and headless runs.
  SetFontRasterizer(std::make_unique<SdlFontRasterizer>());
  if (auto data = FindDataFolder(options, ExecutablePath(argc > 0 ? argv[0] : nullptr))) {
    SetDataRoot(*data);
  } else if (!options.data_folder.empty()) {
    std::fprintf(stderr, "tovik: --data %s is not a folder\n", options.data_folder.c_str());
    return 2;
  } else {
    LogError("no data folder beside the program or in share/tovik; running without data");
  }
  return options.headless ? RunHeadless(options, journey) : RunWindow(options, journey);
}

}  // namespace tovik
