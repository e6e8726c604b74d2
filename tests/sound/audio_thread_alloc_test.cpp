// The mix path must never allocate: it runs on the device's thread, where a stall is heard.
#include <atomic>
#include <cstdlib>
#include <new>

#include "sound/sound_server.h"
#include "tests/sound/sound_fixtures.h"

namespace {
thread_local bool t_counting = false;
std::atomic<int> g_allocations{0};
}  // namespace

// The replacements pair malloc with free themselves; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (t_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace tovik::test {
namespace {

class AudioThreadAllocTest : public SoundTest {};

TEST_F(AudioThreadAllocTest, MixingEffectsAndTheirChangesAllocatesNothing) {
  Write("Sounds/a.wav", MakeLevelWav(11025, 2, 8, 5000, 0.2));
  Write("Sounds/b.wav", MakeLevelWav(44100, 1, 16, 300, 0.2));
  SoundServer server;
  ASSERT_EQ(server.PlayWAV("Sounds\\a.wav", 1), 0);
  ASSERT_EQ(server.PlayWAV("Sounds\\b.wav", 1), 0);
  server.FindSound("Sounds\\a.wav")->SetPan(0.2f);
  int16_t out[2 * 1024];
  t_counting = true;
  for (int i = 0; i < 40; ++i) {
    AudioEngine::Get().RenderAudio(out, 1024);
    t_counting = false;
    // Changes made between blocks are taken by the next one.
    if (i == 10) server.GetWaveSound("Sounds\\b.wav")->StartPlayback(1);
    if (i == 20) server.StopAll();
    if (i == 30) server.PlayWAV("Sounds\\a.wav", 1);
    t_counting = true;
  }
  t_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace tovik::test
