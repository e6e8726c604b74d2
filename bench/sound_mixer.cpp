// Benchmarks: mixing blocks with many voices and with music, and PlayWAV-to-sound delay.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/headless/headless_audio.h"
#include "platform/midi_player.h"
#include "platform/sdl/sdl_audio_output.h"
#include "sound/audio_engine.h"

namespace tovik {
namespace {

constexpr int kBlock = 512;

// `count` looping 22050 Hz buffers of noise-like samples (8-bit and 16-bit, mono and stereo).
std::vector<int> StartVoices(AudioEngine& engine, int count) {
  std::vector<int> slots;
  uint32_t seed = 1;
  for (int i = 0; i < count; ++i) {
    PcmFormat format{i % 3 == 0 ? 11025 : 22050, 1 + i % 2, i % 4 < 2 ? 16 : 8};
    uint32_t bytes = 22050u * static_cast<uint32_t>(format.BlockAlign());
    int slot = engine.CreateBuffer(format, bytes);
    uint8_t* data = engine.GetBufferData(slot);
    for (uint32_t b = 0; b < bytes; ++b) data[b] = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    engine.SetGains(slot, 0.1f, 0.1f);
    engine.Play(slot, true);
    slots.push_back(slot);
  }
  return slots;
}

void BM_MixVoices(benchmark::State& state) {
  HeadlessAudio::Get().Install();
  AudioEngine& engine = AudioEngine::Get();
  engine.Acquire();
  std::vector<int> slots = StartVoices(engine, static_cast<int>(state.range(0)));
  std::vector<int16_t> out(2 * kBlock);
  for (auto _ : state) {
    engine.RenderAudio(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBlock);  // frames
  for (int s : slots) engine.DestroyBuffer(s);
  engine.Release();
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(10)->Arg(64);

// A dense made-up song: chords on several channels, rendered by FluidSynth block by block.
void BM_MixMusic(benchmark::State& state) {
  HeadlessAudio::Get().Install();
  AudioEngine& engine = AudioEngine::Get();
  engine.Acquire();
  MidiPlayer* music = engine.GetMusic();
  if (!music) {
    state.SkipWithError("no soundfont");
    engine.Release();
    return;
  }
  std::vector<uint8_t> track;
  for (int i = 0; i < 200; ++i)
    for (int c = 0; c < 4; ++c) {
      uint8_t note = static_cast<uint8_t>(48 + (i * 7 + c * 4) % 36);
      track.insert(track.end(), {0x00, static_cast<uint8_t>(0x90 | c), note, 90});
      track.insert(track.end(), {0x60, static_cast<uint8_t>(0x80 | c), note, 0});
    }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> song = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x00, 0x60, 'M', 'T', 'r', 'k'};
  uint32_t n = static_cast<uint32_t>(track.size());
  song.insert(song.end(), {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                           static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
  song.insert(song.end(), track.begin(), track.end());
  music->Load(song);
  music->Play();
  std::vector<int16_t> out(2 * kBlock);
  for (auto _ : state) {
    engine.RenderAudio(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
  music->Stop();
  engine.Release();
}
BENCHMARK(BM_MixMusic);

// From the play request to the block that carries its first frame, on SDL's audio thread
// (the dummy driver without sound hardware). The counter adds the device block, which the
// sound then takes to reach the output: that sum is the delay a listener hears.
void BM_PlayToSoundLatency(benchmark::State& state) {
  InstallSdlAudio();
  AudioEngine& engine = AudioEngine::Get();
  if (!engine.Acquire()) {
    state.SkipWithError("no audio device");
    return;
  }
  int slot = engine.CreateBuffer({22050, 1, 16}, 4410);
  std::memset(engine.GetBufferData(slot), 0, 4410);
  double worst = 0;
  double total = 0;
  uint32_t seed = 7;
  for (auto _ : state) {
    engine.Stop(slot);
    while (!engine.HasTaken(slot)) std::this_thread::yield();
    // Requests come at any moment of the device's period, not just after a block.
    std::this_thread::sleep_for(std::chrono::microseconds(seed = (seed * 1103515245u + 12345u) % 11000));
    auto start = std::chrono::steady_clock::now();
    engine.Rewind(slot);
    engine.Play(slot, false);
    while (!engine.HasTaken(slot)) std::this_thread::yield();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, s);
    total += s;
    state.SetIterationTime(s);
  }
  double block = static_cast<double>(engine.GetBufferFrames()) / engine.GetRate();
  state.counters["device_block_ms"] = block * 1000;
  state.counters["mean_heard_ms"] = (total / static_cast<double>(state.iterations()) + block) * 1000;
  state.counters["worst_heard_ms"] = (worst + block) * 1000;
  engine.DestroyBuffer(slot);
  engine.Release();
}
BENCHMARK(BM_PlayToSoundLatency)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik
