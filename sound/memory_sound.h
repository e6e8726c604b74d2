// MemorySound: one PCM sound held as a complete canonical RIFF/WAVE image in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "sound/audio_engine.h"

namespace tovik {

struct WaveFormatInfo {
  int32_t sample_rate = 11025;  // frames per second
  int32_t sample_count = 0;     // frames held
  int32_t block_align = 1;      // bytes per frame: (16-bit ? 2 : 1) x (stereo ? 2 : 1)
  int32_t stereo = 0;           // non-zero for two channels
  int32_t sixteen_bit = 0;      // non-zero for 16-bit samples, else 8-bit
  int32_t format_code = 0;      // bit 0 stereo, bit 1 16-bit
  // The 44-byte header and sample_count x block_align sample bytes; null when empty.
  std::unique_ptr<uint8_t[]> image;
};

// Statuses: 0 success, 1 failure. Files are data names ("Sounds\Barknear.wav") resolved in
// the data folder; the built-in "WAVE" resources are looked up first.
class MemorySound {
 public:
  static constexpr int kHeaderBytes = 44;

  MemorySound();
  virtual ~MemorySound();
  MemorySound(const MemorySound&) = delete;
  MemorySound& operator=(const MemorySound&) = delete;

  // Empties the sound and sets its format (the flags are 0 or non-zero).
  int32_t SetFormat(int32_t rate, int32_t stereo, int32_t sixteen_bit);
  // Room for `frames` frames behind a fresh header; 0 leaves the sound empty. The samples are
  // not cleared. Stops the play-sound channel first, as any change of the image does.
  int32_t Allocate(int32_t frames);
  int32_t SetDuration(float seconds);
  int32_t LoadFromResource(std::string_view name);
  int32_t LoadFromFile(std::string_view path);
  // The play-sound channel: one sound at a time, program-wide.
  virtual int32_t Play();
  virtual int32_t PlayLoop();
  virtual int32_t Stop();

  int32_t GetSampleCount() const { return info_->sample_count; }
  int32_t GetSampleRate() const { return info_->sample_rate; }
  float GetDuration() const;  // seconds
  int32_t IsStereo() const { return info_->stereo; }
  int32_t GetBlockAlign() const { return info_->block_align; }
  int32_t GetBits() const { return info_->sixteen_bit ? 16 : 8; }

  const WaveFormatInfo& GetInfo() const { return *info_; }
  const uint8_t* GetImage() const { return info_->image.get(); }
  uint8_t* GetSamples() { return samples_; }
  const uint8_t* GetSamples() const { return samples_; }
  uint32_t GetSampleBytes() const;
  PcmFormat GetPcmFormat() const;

 private:
  int32_t LoadImage(std::span<const uint8_t> image, std::string_view name);
  int32_t PlayImage(bool loop);

  std::unique_ptr<WaveFormatInfo> info_;
  uint8_t* samples_ = nullptr;
};

// Built-in "WAVE" resources: canonical WAV file images by name (any letter case). The bytes
// are not copied and must live as long as the program.
void RegisterWaveResource(std::string_view name, std::span<const uint8_t> image);
std::span<const uint8_t> FindWaveResource(std::string_view name);

}  // namespace tovik
