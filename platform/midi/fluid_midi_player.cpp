// FluidMidiPlayer: one synthesiser per audio stream, one song at a time.
#include "platform/midi/fluid_midi_player.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/error_log.h"

namespace tovik {
namespace {

// FluidSynth prints to the console by default; the program keeps its own log instead.
void SilenceFluidSynth() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
    fluid_set_log_function(level, nullptr, nullptr);
}

bool g_soundfont_failure_logged = false;

class FluidMidiPlayer : public MidiPlayer {
 public:
  ~FluidMidiPlayer() override {
    Stop();
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }

  bool Start(int rate) {
    rate_ = rate;
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", rate);
    // Effects play at full scale; music sits under them.
    fluid_settings_setnum(settings_, "synth.gain", 0.6);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    synth_ = new_fluid_synth(settings_);
    if (!synth_) return false;
    std::string font = GetSoundFontPath();
    if (fluid_synth_sfload(synth_, font.c_str(), 1) == FLUID_FAILED) {
      if (!g_soundfont_failure_logged)
        LogError("music: cannot load the soundfont \"%s\"; songs are silent", font.c_str());
      g_soundfont_failure_logged = true;
      return false;
    }
    return true;
  }

  bool Load(std::span<const uint8_t> file_image) override {
    Stop();
    // A player hooks itself into the synthesiser's timers: never while a block renders.
    std::lock_guard lock(render_mutex_);
    // What is left of the last song's tail goes; the new one starts from the default programs.
    fluid_synth_system_reset(synth_);
    tail_frames_ = 0;
    fluid_player_t* player = new_fluid_player(synth_);
    if (!player) return false;
    // The player copies the image, so the caller's bytes may go at once.
    if (fluid_player_add_mem(player, file_image.data(), file_image.size()) != FLUID_OK) {
      delete_fluid_player(player);
      return false;
    }
    player_ = player;
    return true;
  }

  bool Play() override {
    std::lock_guard lock(render_mutex_);
    bool ok = player_ && fluid_player_play(player_) == FLUID_OK;
    if (ok) sounding_.store(true, std::memory_order_release);
    return ok;
  }

  void Stop() override {
    // The render thread drives the player from inside the synthesiser: it skips the blocks
    // that come while the player goes.
    std::lock_guard lock(render_mutex_);
    if (!player_) return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
    // Notes are let go, not cut: a song that ends rings out its last chord and its reverb.
    fluid_synth_all_notes_off(synth_, -1);
    tail_frames_ = kTailSeconds * rate_;
  }

  bool IsSounding() const override { return sounding_.load(std::memory_order_acquire); }

  bool IsFinished() override {
    std::lock_guard lock(render_mutex_);
    if (!player_) return true;
    if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) return true;
    // The status says "done" seconds after the last note (voices release, then a grace
    // period); the song's musical end is its last tick. Ticks are known once it has loaded.
    int total = fluid_player_get_total_ticks(player_);
    return total > 0 && fluid_player_get_current_tick(player_) >= total;
  }

  void Render(float* mix, int frames) override {
    // Never wait for the main thread: while it swaps songs, this block has no music.
    std::unique_lock lock(render_mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    if (!player_) {
      if (tail_frames_ <= 0) {
        sounding_.store(false, std::memory_order_release);
        return;
      }
      tail_frames_ -= frames;
    }
    while (frames > 0) {
      int n = std::min(frames, kChunk);
      fluid_synth_write_float(synth_, n, scratch_, 0, 2, scratch_, 1, 2);
      for (int i = 0; i < 2 * n; ++i) mix[i] += scratch_[i];
      mix += 2 * n;
      frames -= n;
    }
  }

 private:
  static constexpr int kChunk = 512;
  static constexpr int kTailSeconds = 3;
  int rate_ = 0;
  int tail_frames_ = 0;  // frames still rendered after a song has gone
  std::atomic<bool> sounding_{false};
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
  std::mutex render_mutex_;
  float scratch_[2 * kChunk] = {};
};

}  // namespace

std::unique_ptr<MidiPlayer> MakeFluidMidiPlayer(int rate) {
  SilenceFluidSynth();
  auto player = std::make_unique<FluidMidiPlayer>();
  if (!player->Start(rate)) return nullptr;
  return player;
}

}  // namespace tovik
