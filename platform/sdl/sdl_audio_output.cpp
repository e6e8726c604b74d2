// SdlAudioOutput: SDL2 audio device, default driver first, then the dummy driver.
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>

#include "platform/error_log.h"
#include "platform/midi/fluid_midi_player.h"

namespace tovik {
namespace {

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
  if (source == nullptr) return false;
  source_ = source;
  SilenceAlsa();
  bool driver = SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver && OpenDevice()) {
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  if (!g_fell_back_logged)
    LogError("audio: no sound device (%s); running silently", SDL_GetError());
  g_fell_back_logged = true;
  // A driver that came up without a device keeps a thread looking for one (ALSA's wakes ten
  // times a second); the silent stream needs none of it.
  if (driver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Nobody hears the stream: rather than a thread that wakes for every block of silence, the
  // main thread lets the frames pass at the device's pace in Service.
  silent_ = true;
  rate_ = kWantedRate;
  frames_ = kWantedFrames;
  silent_last_ms_ = SDL_GetTicks();
  silent_carry_ = 0;
  return true;
}

void SdlAudioOutput::Service() {
  if (!silent_ || paused_) return;
  // The counter's difference stays right across its wrap; a long stall (a modal dialog, a
  // machine asleep) lets at most a few seconds pass at once.
  const uint32_t now = SDL_GetTicks();
  const uint64_t ms = std::min<uint32_t>(now - silent_last_ms_, kSilentCatchUpSeconds * 1000u);
  silent_last_ms_ = now;
  const uint64_t frame_ms = ms * static_cast<uint64_t>(rate_) + silent_carry_;
  silent_carry_ = frame_ms % 1000;
  if (frame_ms >= 1000) source_->SkipAudio(static_cast<int>(frame_ms / 1000));
}

void SdlAudioOutput::SetPaused(bool paused) {
  if (silent_ && paused != paused_) {
    // Paused, no time passes for the stream: it goes on from where it stopped.
    if (!paused) silent_last_ms_ = SDL_GetTicks();
    paused_ = paused;
    return;
  }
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
  if (silent_) {
    silent_ = false;
    paused_ = false;
    rate_ = 0;
    frames_ = 0;
    source_ = nullptr;
    return;
  }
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
