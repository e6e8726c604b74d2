// Floor, panorama and whole-backdrop drawing at 640 x 480 and 1920 x 1080.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "math/quat.h"
#include "graphics/backdrop.h"
#include "platform/data_files.h"

namespace tovik {
namespace {

// Writes an 8-bit BMP of w x h with a busy pattern so every texel fetch differs.
void WriteBmp(const std::filesystem::path& path, int w, int h, int colors) {
  // BMP rows are padded to a multiple of four bytes: a width of 5 takes 8, while 256 and 1280 stay
  // as they are.
  const int row = (w + 3) & ~3;
  // The pixels follow a 14-byte file header, a 40-byte info header and four bytes per colour: 16
  // colours put them at 14 + 40 + 64 = 118.
  const uint32_t offset = 14 + 40 + 4 * colors, size = offset + row * h;
  std::vector<uint8_t> b;
  // Appends the low n bytes of v, lowest first, as BMP fields are little-endian.
  auto put = [&](uint32_t v, int n) { for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i))); };
  b.push_back('B'); b.push_back('M'); put(size, 4); put(0, 4); put(offset, 4);
  put(40, 4); put(w, 4); put(h, 4); put(1, 2); put(8, 2); put(0, 4); put(row * h, 4);
  put(0, 4); put(0, 4); put(colors, 4); put(0, 4);
  // Each entry is blue, green, red and a zero byte. Blue fits its byte only up to i = 51 (51 * 5 =
  // 255); the 48 colours used here end at 235.
  for (int i = 0; i < colors; ++i) put(uint32_t(i * 5) | uint32_t(i * 3) << 8 | uint32_t(255 - i) << 16, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < row; ++x) b.push_back(uint8_t((x * 7 + y * 13) % colors));
  // The temporary stream closes at the end of this statement, so the file is complete before
  // anything loads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
}

struct Scene {
  Backdrop backdrop;
  Camera camera;
  Surface frame;
  Rect all;
  Scene(int w, int h) {
    // A static local, so the bitmaps are written once per process, by the first Scene, and later
    // ones reuse them.
    static const std::filesystem::path root = [] {
      auto r = std::filesystem::temp_directory_path() / "tovik_bench_backdrop";
      std::filesystem::create_directories(r / "Bitmaps");
      WriteBmp(r / "Bitmaps" / "floor.bmp", 256, 512, 16);
      WriteBmp(r / "Bitmaps" / "pano.bmp", 1280, 200, 48);
      return r;
    }();
    SetDataRoot(root);
    backdrop.LoadFloor("Bitmaps\\floor.bmp");
    backdrop.SetFloorTile(20.0f, 16.0f);
    backdrop.LoadPanorama("Bitmaps\\pano.bmp");
    backdrop.SetBands(64);
    // The training shot: 22 units away, focal 200, looking slightly down.
    camera.SetViewportSize(320, 240);
    camera.SetSize(w, h);
    camera.SetFocal(200.0f);
    camera.Pose().Reset();
    camera.Pose().MoveWorld({0.0f, 4.0f, 22.0f});
    camera.Pose().TurnLocal(Quat::FromAxisLetter('x', -4.0f));
    frame.Resize(w, h);
    all = Rect{0, 0, w, h};
    // Done after the size, focal length and pose are set, and outside the timed loops, so the
    // drawing benchmarks measure drawing from an already prepared backdrop.
    backdrop.Prepare(camera);
  }
};

void BM_Floor(benchmark::State& state) {
  Scene s(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) s.backdrop.Floor()->DrawFloor(s.frame, &s.all);
  // Counts pixels as items, 640 * 480 = 307200 per pass, so the reported rates can be compared
  // between frame sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_Panorama(benchmark::State& state) {
  Scene s(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) s.backdrop.Panorama()->DrawPanorama(s.frame, &s.all);
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_Backdrop(benchmark::State& state) {
  Scene s(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) s.backdrop.Draw(s.frame, s.all);
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_PrepareAfterCameraMove(benchmark::State& state) {
  Scene s(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) s.backdrop.Prepare(s.camera);
}

// Chained onto each registration below; the two Args become range(0), the width, and range(1), the
// height.
#define SIZES ->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Floor) SIZES;
BENCHMARK(BM_Panorama) SIZES;
BENCHMARK(BM_Backdrop) SIZES;
BENCHMARK(BM_PrepareAfterCameraMove) SIZES;

}  // namespace
}  // namespace tovik
