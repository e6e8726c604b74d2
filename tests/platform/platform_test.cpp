// The platform's own pieces: window timers, frame conversion, the headless backend, screenshots.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/frame_converter.h"
#include "platform/headless/headless_platform.h"
#include "platform/screenshot_writer.h"
#include "platform/shown_frame.h"
#include "platform/window_timers.h"

namespace tovik {
namespace {

TEST(WindowTimers, FiresOncePerIntervalAndOnceWhenLate) {
  WindowTimers t;
  t.Set(1, 41, 1000);
  EXPECT_EQ(t.MillisecondsToNext(1000), 41u);
  EXPECT_EQ(t.TakeDue(1040), 0);
  EXPECT_EQ(t.TakeDue(1041), 1);
  EXPECT_EQ(t.TakeDue(1041), 0);
  // Two seconds late: one event, then the next a whole interval later.
  EXPECT_EQ(t.TakeDue(3000), 1);
  EXPECT_EQ(t.TakeDue(3000), 0);
  EXPECT_EQ(t.MillisecondsToNext(3000), 41u);
  EXPECT_TRUE(t.Kill(1));
  EXPECT_FALSE(t.Kill(1));
  EXPECT_EQ(t.MillisecondsToNext(3000), WindowTimers::kNone);
}

TEST(WindowTimers, SurvivesTheCounterWrapping) {
  WindowTimers t;
  const uint32_t near_end = 0xFFFFFFF0u;
  t.Set(1, 41, near_end);
  EXPECT_EQ(t.MillisecondsToNext(near_end), 41u);
  EXPECT_EQ(t.TakeDue(near_end + 40), 0);  // wrapped past zero, not yet due
  EXPECT_EQ(t.TakeDue(near_end + 41), 1);
}

// A 3 x 2 frame stored bottom-up (negative pitch), as the program's surfaces are.
struct TinyFrame {
  uint8_t storage[2 * 4] = {3, 4, 5, 0, 0, 1, 2, 0};  // bottom row first, stride 4
  uint8_t palette[1024] = {};
  FrameView View() {
    for (int i = 0; i < 256; ++i) palette[i * 4] = static_cast<uint8_t>(i);
    return FrameView{storage + 4, -4, 3, 2, palette};
  }
};

TEST(FrameConverter, ScalesByWholeFactorsAndReadsBottomUpRows) {
  TinyFrame f;
  FrameView v = f.View();
  std::array<uint32_t, 256> lut;
  for (uint32_t i = 0; i < 256; ++i) lut[i] = 100 + i;
  for (int scale : {1, 2, 3}) {
    const int w = 3 * scale, h = 2 * scale;
    std::vector<uint32_t> dst(static_cast<size_t>(w) * h, 0);
    ConvertFrameRect(v, lut, {0, 0, 3, 2}, scale, reinterpret_cast<uint8_t*>(dst.data()), w * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t want = 100 + static_cast<uint32_t>((y / scale) * 3 + x / scale);
        ASSERT_EQ(dst[static_cast<size_t>(y) * w + x], want) << scale << " " << x << "," << y;
      }
  }
}

TEST(FrameConverter, TouchesOnlyTheRectangleAndClipsToTheFrame) {
  TinyFrame f;
  FrameView v = f.View();
  std::array<uint32_t, 256> lut;
  for (uint32_t i = 0; i < 256; ++i) lut[i] = i + 1;
  std::vector<uint32_t> dst(6, 0);
  PlatformRect r = ClipToFrame({1, -5, 99, 1}, 3, 2);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.bottom, 1);
  ConvertFrameRect(v, lut, r, 1, reinterpret_cast<uint8_t*>(dst.data()), 12);
  EXPECT_EQ(dst, (std::vector<uint32_t>{0, 2, 3, 0, 0, 0}));
  PlatformRect empty = ClipToFrame({5, 0, 9, 2}, 3, 2);
  EXPECT_EQ(empty.right - empty.left, 0);
}

// The pair-table converter against the plain loop: every start column and width (the eight-byte
// steps and their tails), bottom-up rows, and new colours after the first ones.
TEST(FrameConverter, PairTableWritesWhatThePlainLoopWrites) {
  const int w = 300, h = 5, stride = 300;
  std::vector<uint8_t> storage(static_cast<size_t>(stride) * h);
  for (size_t i = 0; i < storage.size(); ++i) storage[i] = static_cast<uint8_t>(i * 131 + i / 7);
  FrameView v{storage.data() + stride * (h - 1), -stride, w, h, nullptr};
  FrameConverter converter;
  for (uint32_t round : {1u, 2u, 3u}) {
    converter.SetStreaming(round == 3);  // stores past the cache: the same pixels
    std::array<uint32_t, 256> lut;
    for (uint32_t i = 0; i < 256; ++i) lut[i] = (i * 2654435761u) ^ (round << 28);
    converter.SetColors(lut);
    for (int left = 0; left < 10; ++left)
      for (int right = left; right <= w; right += 7) {
        PlatformRect r{left, 1, right, h};
        std::vector<uint32_t> want(static_cast<size_t>(w) * h, 7), got = want;
        ConvertFrameRect(v, lut, r, 1, reinterpret_cast<uint8_t*>(want.data()), w * 4);
        // Rounds 2 and 3 also keep the source pixels, as a present does for what it shows.
        std::vector<uint8_t> kept(storage.size(), 1);
        uint8_t* keep = round >= 2 ? kept.data() + r.top * w + left : nullptr;
        converter.Convert(v, r, 1, reinterpret_cast<uint8_t*>(got.data()), w * 4, keep, w);
        ASSERT_EQ(got, want) << round << ": " << left << ".." << right;
        for (int y = 0; keep && y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const bool inside = y >= r.top && y < r.bottom && x >= r.left && x < r.right;
            ASSERT_EQ(kept[static_cast<size_t>(y) * w + x], inside ? v.pixels[y * v.pitch + x] : 1)
                << round << ": " << x << "," << y;
          }
      }
  }
}

// Every pair of rows that differ in one run of columns (at the edges, inside the eight-byte
// steps and across them), and rows that do not differ at all.
TEST(ShownFrame, FindsExactlyTheChangedColumns) {
  for (int n : {0, 1, 7, 8, 9, 23, 64}) {
    std::vector<uint8_t> shown(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) shown[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 37 + 5);
    ColumnSpan same = FindChangedColumns(shown.data(), shown.data(), n);
    EXPECT_EQ(same.first, same.end) << n;
    for (int first = 0; first < n; ++first)
      for (int end = first + 1; end <= n; ++end) {
        std::vector<uint8_t> now = shown;
        now[static_cast<size_t>(first)] ^= 0x80;
        now[static_cast<size_t>(end - 1)] ^= 0x01;
        ColumnSpan s = FindChangedColumns(now.data(), shown.data(), n);
        ASSERT_EQ(s.first, first) << n << ": " << first << ".." << end;
        ASSERT_EQ(s.end, end) << n << ": " << first << ".." << end;
      }
  }
}

// What a window would show, converted through ShownFrame, is always the frame; a second present
// of the same picture sends nothing; a forgotten copy sends everything again, and only a
// present of the whole frame makes the copy trusted.
TEST(ShownFrame, HandsOnOnlyWhatChangedAndStartsOverWhenForgotten) {
  const int w = 40, h = 6;
  std::vector<uint8_t> storage(static_cast<size_t>(w) * h, 3);
  FrameView v{storage.data() + w * (h - 1), -w, w, h, nullptr};  // bottom-up, as surfaces are
  std::vector<uint8_t> window(storage.size(), 0);
  int spans = 0;
  ShownFrame shown;
  auto present = [&](const PlatformRect& r) {
    PlatformRect changed = shown.Update(v, r, [&](const PlatformRect& s, uint8_t* keep) {
      ++spans;
      ASSERT_EQ(s.bottom, s.top + 1);
      for (int x = s.left; x < s.right; ++x) {
        window[static_cast<size_t>(s.top) * w + x] = v.pixels[s.top * v.pitch + x];
        keep[x - s.left] = v.pixels[s.top * v.pitch + x];
      }
    });
    shown.Confirm(r.left == 0 && r.top == 0 && r.right == w && r.bottom == h);
    return changed;
  };
  auto window_is_frame = [&] {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (window[static_cast<size_t>(y) * w + x] != v.pixels[y * v.pitch + x]) return false;
    return true;
  };
  const PlatformRect all{0, 0, w, h};
  PlatformRect first = present({2, 1, 10, 3});  // not trusted yet: the rectangle as asked
  EXPECT_EQ(first.left, 2);
  EXPECT_EQ(first.bottom, 3);
  EXPECT_FALSE(shown.IsValid());
  present(all);
  EXPECT_TRUE(shown.IsValid());
  EXPECT_TRUE(window_is_frame());
  spans = 0;
  PlatformRect none = present(all);
  EXPECT_EQ(spans, 0);
  EXPECT_EQ(none.right - none.left, 0);
  // Two pixels change, one inside the repaint rectangle: only it is sent.
  uint8_t* top_row = storage.data() + w * (h - 1);
  top_row[1 * v.pitch + 5] = 9;
  top_row[4 * v.pitch + 30] = 9;
  PlatformRect one = present({0, 0, 20, h});
  EXPECT_EQ(spans, 1);
  EXPECT_EQ(one.left, 5);
  EXPECT_EQ(one.top, 1);
  EXPECT_EQ(one.right, 6);
  EXPECT_EQ(one.bottom, 2);
  present(all);
  EXPECT_TRUE(window_is_frame());
  // The window lost its pixels: everything asked for goes again.
  shown.Forget();
  std::fill(window.begin(), window.end(), 0);
  spans = 0;
  present({0, 2, w, 4});
  EXPECT_EQ(spans, 2);
  EXPECT_FALSE(shown.IsValid());
  present(all);
  EXPECT_TRUE(window_is_frame());
}

// The scripted run any test would make: a window, a timer, input, frames.
std::vector<uint32_t> RunScriptedSession(HeadlessPlatform& p, std::vector<EventType>* seen) {
  WindowParams w;
  w.width = 640;
  w.height = 480;
  p.CreateMainWindow(w);
  p.ShowMainWindow();
  p.SetTimer(1, 41);
  TinyFrame f;
  FrameView v = f.View();
  PlatformEvent key;
  key.type = EventType::kKeyDown;
  key.key = 'Q';
  p.SetWaitBudget(1000);
  for (int i = 0; i < 30; ++i) {
    if (i == 7) p.Inject(key);
    p.WaitEvent(Platform::kWaitForever);
    PlatformEvent e;
    while (p.PollEvent(&e)) seen->push_back(e.type);
    p.Present(v, std::vector<PlatformRect>{{0, 0, 3, 2}});
  }
  return {p.GetTicks(), static_cast<uint32_t>(p.GetPresentCount()), p.GetScreen()[1]};
}

TEST(HeadlessPlatform, SameScriptGivesTheSameEventsClockAndPicture) {
  HeadlessPlatform a, b;
  std::vector<EventType> ea, eb;
  auto ra = RunScriptedSession(a, &ea);
  auto rb = RunScriptedSession(b, &eb);
  EXPECT_EQ(ra, rb);
  EXPECT_EQ(ea, eb);
  EXPECT_EQ(a.GetScreen(), b.GetScreen());
  // Showing activates; the timer fires every 41 ms of virtual time; the key is held.
  ASSERT_FALSE(ea.empty());
  EXPECT_EQ(ea.front(), EventType::kActivate);
  EXPECT_EQ(std::count(ea.begin(), ea.end(), EventType::kTimer), 24);  // 1000 ms budget / 41
  EXPECT_TRUE(a.IsKeyDown('Q'));
  EXPECT_EQ(a.GetTicks(), 1000u);
  EXPECT_EQ(a.GetScreen()[1], 0x010000u);  // palette entry 1 has red 1
}

TEST(HeadlessPlatform, WaitNeverMovesTheClockPastItsBudget) {
  HeadlessPlatform p;
  p.CreateMainWindow({});
  p.WaitEvent(500);
  EXPECT_EQ(p.GetTicks(), 0u);
  p.SetWaitBudget(30);
  p.WaitEvent(20);
  p.WaitEvent(Platform::kWaitForever);
  EXPECT_EQ(p.GetTicks(), 30u);
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t Be32(const uint8_t* d) { return uint32_t{d[0]} << 24 | d[1] << 16 | d[2] << 8 | d[3]; }

TEST(ScreenshotWriter, WritesBmpAndPngThatHoldThePixels) {
  const std::vector<uint32_t> px = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000001};
  auto dir = std::filesystem::temp_directory_path();
  auto bmp = dir / "tovik_shot_test.bmp";
  auto png = dir / "tovik_shot_test.PNG";
  ASSERT_TRUE(WriteScreenshot(bmp, px, 3, 2));
  ASSERT_TRUE(WriteScreenshot(png, px, 3, 2));
  auto b = ReadFile(bmp);
  ASSERT_EQ(b.size(), 54u + 2 * 12);
  EXPECT_EQ(b[0], 'B');
  // Bottom row first, blue green red: the first pixel stored is (0, 1) = 0xAABBCC.
  EXPECT_EQ(b[54], 0xCC);
  EXPECT_EQ(b[56], 0xAA);
  auto g = ReadFile(png);
  ASSERT_GT(g.size(), 8u + 25 + 12);
  EXPECT_EQ(std::memcmp(g.data() + 12, "IHDR", 4), 0);
  EXPECT_EQ(Be32(g.data() + 16), 3u);
  EXPECT_EQ(Be32(g.data() + 20), 2u);
  // The IDAT holds a zlib stream of one stored block: filter byte, then RGB per row.
  size_t idat = 8 + 25;
  ASSERT_EQ(std::memcmp(g.data() + idat + 4, "IDAT", 4), 0);
  const uint8_t* z = g.data() + idat + 8;
  EXPECT_EQ(z[2], 1);                     // final stored block
  EXPECT_EQ(z[3] | z[4] << 8, 2 * 10);    // two rows of 1 + 9 bytes
  const uint8_t* raw = z + 7;
  EXPECT_EQ(raw[0], 0);
  EXPECT_EQ(raw[1], 0x11);
  EXPECT_EQ(raw[10 + 1], 0xAA);
  EXPECT_FALSE(WriteScreenshot(dir / "no_such_folder_tovik" / "x.bmp", px, 3, 2));
  std::filesystem::remove(bmp);
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace tovik
