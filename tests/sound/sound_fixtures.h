// Test fixtures for the sound tests: WAV and MIDI images made in code, a data folder, the log.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "platform/error_log.h"
#include "platform/headless/headless_audio.h"

namespace tovik::test {

inline void PutLe(std::vector<uint8_t>& v, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) v[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A canonical WAV image; `sample(frame, channel)` gives values in [-1, 1].
inline std::vector<uint8_t> MakeWav(int rate, int channels, int bits, int frames,
                                    const std::function<double(int, int)>& sample) {
  int align = channels * bits / 8;
  std::vector<uint8_t> v(44 + static_cast<size_t>(frames) * align);
  std::memcpy(v.data(), "RIFF", 4);
  PutLe(v, 4, static_cast<uint32_t>(v.size() - 8), 4);
  std::memcpy(v.data() + 8, "WAVEfmt ", 8);
  PutLe(v, 16, 16, 4);
  PutLe(v, 20, 1, 2);
  PutLe(v, 22, static_cast<uint32_t>(channels), 2);
  PutLe(v, 24, static_cast<uint32_t>(rate), 4);
  PutLe(v, 28, static_cast<uint32_t>(rate * align), 4);
  PutLe(v, 32, static_cast<uint32_t>(align), 2);
  PutLe(v, 34, static_cast<uint32_t>(bits), 2);
  std::memcpy(v.data() + 36, "data", 4);
  PutLe(v, 40, static_cast<uint32_t>(frames * align), 4);
  size_t at = 44;
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      double s = std::clamp(sample(f, c), -1.0, 1.0);
      if (bits == 8) {
        v[at++] = static_cast<uint8_t>(std::lround(128 + s * 127));
      } else {
        PutLe(v, at, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))), 2);
        at += 2;
      }
    }
  return v;
}

// A constant level: shows sums, clipping and lengths without any waveform arithmetic.
inline std::vector<uint8_t> MakeLevelWav(int rate, int channels, int bits, int frames,
                                         double level) {
  return MakeWav(rate, channels, bits, frames, [=](int, int) { return level; });
}

// A format 0 song of `notes` quarter notes on a piano at 120 beats a minute.
inline std::vector<uint8_t> MakeMidiSong(int notes) {
  std::vector<uint8_t> track;
  auto event = [&](std::initializer_list<uint8_t> bytes) { track.insert(track.end(), bytes); };
  event({0x00, 0xC0, 0x00});  // program: piano
  for (int i = 0; i < notes; ++i) {
    event({0x00, 0x90, static_cast<uint8_t>(60 + i % 12), 100});
    event({0x83, 0x60, 0x80, static_cast<uint8_t>(60 + i % 12), 0});  // 480 ticks later
  }
  event({0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> v = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                            'M', 'T', 'r', 'k'};
  uint32_t n = static_cast<uint32_t>(track.size());
  v.insert(v.end(), {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                     static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
  v.insert(v.end(), track.begin(), track.end());
  return v;
}

// Captures every log line while alive.
class LogCapture {
 public:
  LogCapture() { ErrorLog::Get().SetSink([this](std::string_view m) { lines.emplace_back(m); }); }
  ~LogCapture() { ErrorLog::Get().SetSink(nullptr); }
  bool Has(std::string_view text) const {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// A data folder of its own with a "Sounds" folder, and the headless audio hub installed.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("tovik_sound_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Sounds");
    SetDataRoot(root_);
    HeadlessAudio::Get().Install();
  }
  void TearDown() override {
    SetDataRoot(".");
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, std::span<const uint8_t> bytes) {
    std::ofstream out(root_ / relative, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Pulls frames from the stream; answers the left channel as values in [-1, 1].
  std::vector<float> PullLeft(int frames) {
    std::span<const int16_t> s = HeadlessAudio::Get().Pull(frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) left[static_cast<size_t>(i)] = s[2 * static_cast<size_t>(i)] / 32768.0f;
    return left;
  }
  static float Peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::abs(x));
    return p;
  }
  std::filesystem::path root_;
};

}  // namespace tovik::test
