// SdlAudioOutput: SDL2 audio device, default driver first, then the dummy driver.
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>

#include "platform/error_log.h"
#include "platform/midi/fluid_midi_player.h"

namespace tovik {
namespace {

// Once every driver has failed, later opens fail quietly: one logged line per run.
bool g_no_audio_at_all = false;
bool g_fell_back_logged = false;
// The output whose device thread is parked on its lock (at most one stream is open).
SdlAudioOutput* g_parked = nullptr;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without sound hardware, ALSA prints several lines of its own before SDL gives up on it; the
// program says what happened in one line of its log instead. ALSA is looked up, not linked:
// SDL loads it the same way, and a system without it simply has nothing to silence.
void SilenceAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&IgnoreAlsaMessage);
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = kWantedRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kWantedFrames;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the rate may differ: SDL converts format and channels for us.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  rate_ = have.freq;
  frames_ = have.samples;
  return true;
}

bool SdlAudioOutput::Open(AudioSource* source) {
  if (IsOpen()) return true;
  if (g_no_audio_at_all || source == nullptr) return false;
  source_ = source;
  SilenceAlsa();
  bool driver = SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver && OpenDevice()) {
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  std::string why = SDL_GetError();
  // With the subsystem up, SDL_AudioInit swaps its driver even when others hold it; with no
  // driver at all, the subsystem comes up on the dummy one.
  bool dummy = driver ? SDL_AudioInit("dummy") == 0
                      : (SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE),
                         SDL_InitSubSystem(SDL_INIT_AUDIO) == 0);
  if (dummy && OpenDevice()) {
    if (!g_fell_back_logged)
      LogError("audio: no sound device (%s); running silently", why.c_str());
    g_fell_back_logged = true;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  LogError("audio: no sound device and no silent driver (%s); sound is off", why.c_str());
  g_no_audio_at_all = true;
  source_ = nullptr;
  return false;
}

void SdlAudioOutput::SetPaused(bool paused) {
  if (device_ == 0 || paused == paused_) return;
  paused_ = paused;
  if (paused) {
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);  // waits for a running callback, then holds the thread
    g_parked = this;
  } else {
    if (g_parked == this) g_parked = nullptr;
    // Unpaused while still held, so the thread runs the callback as soon as it is let go.
    SDL_PauseAudioDevice(device_, 0);
    SDL_UnlockAudioDevice(device_);
  }
}

void SdlAudioOutput::Close() {
  if (device_ == 0) return;
  // Closing waits for the device's thread, which must not be parked on the lock.
  SetPaused(false);
  // SDL_CloseAudioDevice waits for a running callback to return.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  rate_ = 0;
  frames_ = 0;
  source_ = nullptr;
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  out->source_->RenderAudio(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

void ReleaseParkedAudio() {
  if (g_parked) g_parked->SetPaused(false);
}

void InstallSdlAudio() {
  SetAudioOutputMaker([] { return std::make_unique<SdlAudioOutput>(); });
  SetMidiPlayerMaker(&MakeFluidMidiPlayer);
}

}  // namespace tovik
