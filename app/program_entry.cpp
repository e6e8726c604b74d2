// RunProgram: options, data folder, the single-instance check, then the window or the runner.
#include "app/program_entry.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/dog_app.h"
#include "app/main_loop.h"
#include "app/program_options.h"
#include "app/scenario_runner.h"
#include "app/settings_store.h"
#include "platform/calendar_clock.h"
#include "platform/close_signals.h"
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

RunOptions MakeRunOptions(const ProgramOptions& o) {
  RunOptions r;
  r.seed = o.seed;
  r.headless = o.headless;
  // A window run keeps its settings in the user's folder; a headless one only where it is told.
  r.config_folder = o.config_folder;
  if (r.config_folder.empty() && !o.headless) r.config_folder = SettingsStore::DefaultFolder();
  r.width = o.width;
  r.height = o.height;
  return r;
}

PlatformEvent CloseRequest() {
  PlatformEvent close;
  close.type = EventType::kClose;
  return close;
}

// The application object outlives the platform; it must not keep pointing at it.
void Detach(DogApp& app) {
  app.SetWindow(nullptr);
  app.SetInstance(nullptr);
}

int RunHeadless(const ProgramOptions& options) {
  HeadlessAudio::Get().Install();
  if (!options.audio_out.empty() && !HeadlessAudio::Get().SetOutputFile(options.audio_out)) {
    std::fprintf(stderr, "tovik: cannot write --audio-out %s\n", options.audio_out.c_str());
    return 1;
  }
  HeadlessPlatform platform;
  DogApp& app = GetDogApp();
  app.SetRunOptions(MakeRunOptions(options));
  MainLoop loop(platform, app);
  std::string why;
  if (!loop.Enter("", &why)) {
    std::fprintf(stderr, "tovik: %s\n", why.c_str());
    Detach(app);
    return 1;
  }
  // A signal closes the program as the user would; the runner then stops at its next command.
  CloseSignals signals;
  signals.Install([&platform](int) { platform.PostEvent(CloseRequest()); });
  ScenarioRun run{platform, app, loop, options.script};
  bool ok = true;
  if (options.script.empty()) {
    ok = run.Close(&why);
  } else {
    ok = RunScenarioScript(run, &why);
  }
  signals.Uninstall();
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

int RunWindow(const ProgramOptions& options) {
  auto lock = std::make_unique<InstanceLock>(InstanceLock::DefaultFolder());
  if (lock->Acquire() == InstanceLock::Result::kOtherRunning) return 0;
  std::string why;
  std::unique_ptr<Platform> platform = CreateSdlPlatform(&why);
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
  app.SetRunOptions(MakeRunOptions(options));
  MainLoop loop(*platform, app);
  int code = 1;
  if (loop.Enter("", &why))
    code = loop.Run();
  else
    std::fprintf(stderr, "tovik: %s\n", why.c_str());
  signals.Uninstall();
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
  return options.headless ? RunHeadless(options) : RunWindow(options);
}

}  // namespace tovik
