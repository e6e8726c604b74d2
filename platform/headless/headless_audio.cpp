// HeadlessAudio: synchronous pulls, and the recording that --audio-out asks for.
#include "platform/headless/headless_audio.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/error_log.h"
#include "platform/midi/fluid_midi_player.h"

namespace tovik {

// A stream on the hub; only one is open at a time.
class HeadlessAudioOutput : public AudioOutput {
 public:
  ~HeadlessAudioOutput() override { Close(); }
  bool Open(AudioSource* source) override {
    HeadlessAudio& hub = HeadlessAudio::Get();
    if (open_) return true;
    if (source == nullptr || hub.source_ != nullptr) {
      LogError("headless audio: a stream is already open");
      return false;
    }
    hub.source_ = source;
    open_ = true;
    return true;
  }
  void Close() override {
    if (!open_) return;
    HeadlessAudio::Get().source_ = nullptr;
    open_ = false;
  }
  bool IsOpen() const override { return open_; }
  int GetRate() const override { return open_ ? HeadlessAudio::kRate : 0; }
  int GetBufferFrames() const override { return HeadlessAudio::kBufferFrames; }

 private:
  bool open_ = false;
};

namespace {

void PutLe(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The canonical 44-byte header of 16-bit stereo PCM at the hub's rate.
void MakeHeader(uint8_t* h, uint32_t data_bytes) {
  std::memcpy(h, "RIFF", 4);
  PutLe(h + 4, data_bytes + 36, 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutLe(h + 16, 16, 4);
  PutLe(h + 20, 1, 2);
  PutLe(h + 22, 2, 2);
  PutLe(h + 24, HeadlessAudio::kRate, 4);
  PutLe(h + 28, HeadlessAudio::kRate * 4, 4);
  PutLe(h + 32, 4, 2);
  PutLe(h + 34, 16, 2);
  std::memcpy(h + 36, "data", 4);
  PutLe(h + 40, data_bytes, 4);
}

}  // namespace

// Never destroyed: streams may close during the program's exit in any order; the recording is
// finished by an exit handler instead.
HeadlessAudio& HeadlessAudio::Get() {
  static HeadlessAudio* hub = new HeadlessAudio;
  return *hub;
}

HeadlessAudio::~HeadlessAudio() { CloseOutputFile(); }

void HeadlessAudio::Install() {
  SetAudioOutputMaker([] { return std::make_unique<HeadlessAudioOutput>(); });
  SetMidiPlayerMaker(&MakeFluidMidiPlayer);
}

bool HeadlessAudio::SetOutputFile(const std::filesystem::path& path) {
  CloseOutputFile();
  output_failed_ = false;
  file_ = std::fopen(path.c_str(), "wb");
  uint8_t header[44];
  MakeHeader(header, 0);
  if (!file_ || std::fwrite(header, 1, sizeof header, file_) != sizeof header) {
    LogError("audio out: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
    if (file_) std::fclose(file_);
    file_ = nullptr;
    output_failed_ = true;
    return false;
  }
  file_path_ = path;
  file_bytes_ = 0;
  static bool handler = false;
  if (!handler) std::atexit([] { HeadlessAudio::Get().CloseOutputFile(); });
  handler = true;
  return true;
}

void HeadlessAudio::CloseOutputFile() {
  if (!file_) return;
  // A RIFF size field holds 32 bits; a longer recording keeps its first 4 GB described.
  uint32_t bytes = static_cast<uint32_t>(std::min<uint64_t>(file_bytes_, 0xFFFFFFFFull - 36));
  bytes -= bytes % 4;
  uint8_t header[44];
  MakeHeader(header, bytes);
  bool ok = std::fseek(file_, 0, SEEK_SET) == 0 &&
            std::fwrite(header, 1, sizeof header, file_) == sizeof header;
  ok = std::fclose(file_) == 0 && ok;
  if (!ok) {
    LogError("audio out: cannot finish \"%s\"", file_path_.c_str());
    output_failed_ = true;
  }
  file_ = nullptr;
}

void HeadlessAudio::Record(std::span<const int16_t> samples) {
  if (!file_) return;
  // Little-endian on disk whatever the host.
  uint8_t bytes[2 * 2 * kBufferFrames];
  size_t done = 0;
  while (done < samples.size()) {
    size_t n = std::min(samples.size() - done, sizeof bytes / 2);
    for (size_t i = 0; i < n; ++i) PutLe(bytes + 2 * i, static_cast<uint16_t>(samples[done + i]), 2);
    if (std::fwrite(bytes, 1, 2 * n, file_) != 2 * n) {
      LogError("audio out: cannot write \"%s\"; recording stopped", file_path_.c_str());
      std::fclose(file_);
      file_ = nullptr;
      output_failed_ = true;
      return;
    }
    file_bytes_ += 2 * n;
    done += n;
  }
}

std::span<const int16_t> HeadlessAudio::Pull(int frames) {
  frames = std::max(frames, 0);
  block_.assign(static_cast<size_t>(frames) * 2, 0);
  // Devices ask in blocks; so does the hub, so a stream sees the same sizes either way.
  for (int done = 0; done < frames && source_;) {
    int n = std::min(frames - done, kBufferFrames);
    source_->RenderAudio(block_.data() + 2 * done, n);
    done += n;
  }
  frames_pulled_ += static_cast<uint64_t>(frames);
  Record(block_);
  return block_;
}

void HeadlessAudio::Advance(double seconds) {
  if (!(seconds > 0.0)) return;
  carry_ += seconds * kRate;
  double whole = std::floor(carry_);
  carry_ -= whole;
  if (!source_ && !file_) {
    // Nothing to hear and nothing to record: time passes without a sample made.
    frames_pulled_ += static_cast<uint64_t>(whole);
    return;
  }
  // A long wait is rendered a second at a time, so no block grows with it.
  while (whole > 0.0) {
    double n = std::min(whole, static_cast<double>(kRate));
    if (file_) Pull(static_cast<int>(n));
    else Skip(static_cast<int>(n));
    whole -= n;
  }
}

void HeadlessAudio::Skip(int frames) {
  // Nobody listens: the stream moves on in the blocks a pull would make, without samples.
  for (int done = 0; done < frames;) {
    int n = std::min(frames - done, kBufferFrames);
    source_->SkipAudio(n);
    done += n;
  }
  frames_pulled_ += static_cast<uint64_t>(frames);
}

void InstallHeadlessAudio() { HeadlessAudio::Get().Install(); }

}  // namespace tovik
