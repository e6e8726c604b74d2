// MemorySound: the canonical image, loading from resources and files, the play-sound channel.
#include "sound/memory_sound.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/data_files.h"
#include "platform/error_log.h"
#include "sound/wave_header.h"

namespace tovik {
namespace {

// Builds each sound as one heap block, the 44 header bytes first and the samples behind them, with
// samples_ pointing into that block. Both loaders take the same path: ReadWaveHeader vets the
// header, SetFormat empties the sound and stores the format, Allocate writes a fresh header, and
// only then are the samples copied or read in. That order matters, because Allocate sizes the
// block from the block_align that SetFormat has just stored. Playback passes the engine a view of
// samples_.
void PutLe(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char above 127 may be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The table is a local static, built on first use, so a registration made during static
// initialisation finds it ready.
std::map<std::string, std::span<const uint8_t>>& WaveResources() {
  static std::map<std::string, std::span<const uint8_t>> table;
  return table;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// A second registration under the same name, whatever its letter case, replaces the first.
void RegisterWaveResource(std::string_view name, std::span<const uint8_t> image) {
  WaveResources()[Lower(name)] = image;
}

std::span<const uint8_t> FindWaveResource(std::string_view name) {
  auto it = WaveResources().find(Lower(name));
  return it == WaveResources().end() ? std::span<const uint8_t>() : it->second;
}

MemorySound::MemorySound() : info_(std::make_unique<WaveFormatInfo>()) {}

// The channel is stopped here, while the image still exists; info_ frees its memory only after
// this body ends.
MemorySound::~MemorySound() { Allocate(0); }

int32_t MemorySound::SetFormat(int32_t rate, int32_t stereo, int32_t sixteen_bit) {
  Allocate(0);
  WaveFormatInfo& f = *info_;
  f.sample_rate = rate;
  f.sample_count = 0;
  f.stereo = stereo ? 1 : 0;
  f.sixteen_bit = sixteen_bit ? 1 : 0;
  // 16-bit stereo gives 2 x 2 = 4 bytes per frame and, on the next line, format code 1 | 2 = 3.
  f.block_align = (f.sixteen_bit ? 2 : 1) * (f.stereo ? 2 : 1);
  f.format_code = f.stereo | (f.sixteen_bit << 1);
  return 0;
}

// On failure the sound is left empty but keeps its format. The frame count is set only once the
// memory is held, so GetSampleBytes never exceeds the block.
int32_t MemorySound::Allocate(int32_t frames) {
  AudioEngine::Get().StopImage();
  WaveFormatInfo& f = *info_;
  f.image.reset();
  samples_ = nullptr;
  f.sample_count = 0;
  if (frames == 0) return 0;
  // The product is taken in 64 bits because 2147483647 frames of 4 bytes do not fit in 32. A
  // negative count turns into a huge value here, so the next line tests its sign separately.
  uint64_t bytes = static_cast<uint64_t>(frames) * static_cast<uint64_t>(f.block_align);
  if (frames < 0 || bytes > WaveHeader::kMaxData) return 1;
  f.image.reset(new (std::nothrow) uint8_t[kHeaderBytes + bytes]);
  if (!f.image) return 1;
  f.sample_count = frames;
  uint8_t* h = f.image.get();
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, so 1000 sample bytes give
  // 1036.
  PutLe(h + 4, static_cast<uint32_t>(bytes + 36), 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutLe(h + 16, 16, 4);
  PutLe(h + 20, 1, 2);
  PutLe(h + 22, f.stereo ? 2 : 1, 2);
  PutLe(h + 24, static_cast<uint32_t>(f.sample_rate), 4);
  PutLe(h + 28, static_cast<uint32_t>(f.block_align * f.sample_rate), 4);
  PutLe(h + 32, static_cast<uint32_t>(f.block_align), 2);
  PutLe(h + 34, f.sixteen_bit ? 16 : 8, 2);
  std::memcpy(h + 36, "data", 4);
  PutLe(h + 40, static_cast<uint32_t>(bytes), 4);
  samples_ = h + kHeaderBytes;
  return 0;
}

int32_t MemorySound::SetDuration(float seconds) {
  // Part frames are dropped: half a second at 11025 frames per second is 5512.5, so 5512 are
  // allocated.
  double frames = std::trunc(static_cast<double>(info_->sample_rate) * seconds);
  // NaN, negative and absurd lengths all fail in Allocate.
  if (!(frames >= 0.0) || frames > 2147483647.0) return Allocate(-1);
  return Allocate(static_cast<int32_t>(frames));
}

int32_t MemorySound::LoadImage(std::span<const uint8_t> image, std::string_view name) {
  WaveHeader w;
  // A short image counts as having nothing behind the header; the unsigned subtraction would
  // otherwise wrap to a huge size.
  uint64_t after = image.size() >= WaveHeader::kSize ? image.size() - WaveHeader::kSize : 0;
  if (!ReadWaveHeader(image, after, name, &w)) return 1;
  SetFormat(w.sample_rate, w.channels == 2, w.bits == 16);
  // The division keeps whole frames only: 1003 bytes at 4 per frame would give 250 frames.
  if (Allocate(static_cast<int32_t>(w.data_size / static_cast<uint32_t>(w.block_align))) != 0)
    return 1;
  // An empty sound has a null samples_, which must not reach memcpy even for zero bytes.
  if (GetSampleBytes() > 0) std::memcpy(samples_, image.data() + kHeaderBytes, GetSampleBytes());
  return 0;
}

int32_t MemorySound::LoadFromResource(std::string_view name) {
  std::span<const uint8_t> image = FindWaveResource(name);
  if (image.empty()) return 1;
  return LoadImage(image, name);
}

int32_t MemorySound::LoadFromFile(std::string_view path) {
  // A resource that is absent or fails to load falls through to the file of the same name.
  if (LoadFromResource(path) == 0) return 0;
  std::optional<std::filesystem::path> file = ResolveDataFile(path);
  if (!file) return 1;
  // A pipe or a device under a sound's name would block the read or never end.
  std::error_code kind;
  if (!std::filesystem::is_regular_file(*file, kind)) {
    LogError("sound file %.*s: expected a regular file", static_cast<int>(path.size()), path.data());
    return 1;
  }
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file->c_str(), "rb"));
  if (!in) return 1;
  uint8_t header[kHeaderBytes];
  if (std::fread(header, 1, sizeof header, in.get()) != sizeof header) {
    LogError("sound file %.*s: expected a 44-byte WAVE header", static_cast<int>(path.size()),
             path.data());
    return 1;
  }
  // The header's sizes are checked against the file's before anything is allocated.
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(*file, ec);
  if (ec || size < sizeof header) return 1;
  WaveHeader w;
  if (!ReadWaveHeader(header, size - sizeof header, path, &w)) return 1;
  SetFormat(w.sample_rate, w.channels == 2, w.bits == 16);
  if (Allocate(static_cast<int32_t>(w.data_size / static_cast<uint32_t>(w.block_align))) != 0)
    return 1;
  size_t want = GetSampleBytes();
  // The samples go straight into the image, so a short read empties the sound again rather than
  // leave it partly filled.
  if (want > 0 && std::fread(samples_, 1, want, in.get()) != want) {
    LogError("sound file %.*s: expected %zu sample bytes, the file ended first",
             static_cast<int>(path.size()), path.data(), want);
    Allocate(0);
    return 1;
  }
  return 0;
}

uint32_t MemorySound::GetSampleBytes() const {
  return static_cast<uint32_t>(info_->sample_count) * static_cast<uint32_t>(info_->block_align);
}

PcmFormat MemorySound::GetPcmFormat() const {
  return PcmFormat{info_->sample_rate, info_->stereo ? 2 : 1, GetBits()};
}

float MemorySound::GetDuration() const {
  if (info_->sample_rate <= 0) return 0.0f;
  return static_cast<float>(info_->sample_count) / static_cast<float>(info_->sample_rate);
}

int32_t MemorySound::PlayImage(bool loop) {
  if (!samples_ || info_->sample_rate <= 0) return 1;
  return AudioEngine::Get().PlayImage(GetPcmFormat(), {samples_, GetSampleBytes()}, loop) ? 0 : 1;
}

int32_t MemorySound::Play() { return PlayImage(false); }
int32_t MemorySound::PlayLoop() { return PlayImage(true); }

int32_t MemorySound::Stop() {
  AudioEngine::Get().StopImage();
  return 0;
}

}  // namespace tovik
