// SoundServerWindow: opening songs as devices, starting them, and closing them at their end.
#include "sound/sound_server_window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/data_files.h"
#include "platform/error_log.h"
#include "sound/midi_file_check.h"

namespace tovik {
namespace {

// The whole song file, refused (with a reason) when it cannot be read or is too big to be one.
bool ReadSongFile(const char* name, std::vector<uint8_t>* bytes) {
  std::optional<std::filesystem::path> file = ResolveDataFile(name);
  if (!file) {
    LogError("song file %s: not found", name);
    return false;
  }
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(*file, ec);
  if (ec || !std::filesystem::is_regular_file(*file, ec) || size > kMaxMidiFileBytes) {
    LogError("song file %s: expected a regular file of at most 4 MB", name);
    return false;
  }
  std::FILE* in = std::fopen(file->c_str(), "rb");
  if (!in) {
    LogError("song file %s: cannot be opened", name);
    return false;
  }
  bytes->resize(size);
  bool ok = std::fread(bytes->data(), 1, size, in) == size;
  std::fclose(in);
  if (!ok) LogError("song file %s: expected %llu bytes, the file ended first", name,
                    static_cast<unsigned long long>(size));
  return ok;
}

}  // namespace

SoundServerWindow::SoundServerWindow(AudioEngine& engine) : engine_(engine) {}

SoundServerWindow::~SoundServerWindow() { CloseAllDevices(); }

int32_t SoundServerWindow::CreateWindow(const void* parent, const void* instance) {
  parent_ = parent;
  instance_ = instance;
  flags_ |= kWindowExists;
  return 0;
}

int32_t SoundServerWindow::OpenDevice(const char* path, int32_t* id) {
  std::vector<uint8_t> bytes;
  if (!ReadSongFile(path, &bytes) || !CheckMidiFile(bytes, path)) return kMidiCannotOpen;
  // Once music has played, the stream stays open: the last chord of a song rings out after
  // its device closes, and the synthesiser is not made again for the next song.
  if (!holds_stream_ && !engine_.Acquire()) return kMidiCannotOpen;
  holds_stream_ = true;
  MidiPlayer* music = engine_.GetMusic();
  if (!music || !music->Load(bytes)) {
    if (music) LogError("song file %s: the synthesiser refused it", path);
    return kMidiCannotOpen;
  }
  music_ = music;
  *id = next_device_id_++;
  devices_.push_back(*id);
  return 0;
}

bool SoundServerWindow::CloseDevice(int32_t id) {
  auto it = std::find(devices_.begin(), devices_.end(), id);
  if (it == devices_.end()) return false;
  devices_.erase(it);
  if (devices_.empty() && music_) {
    music_->Stop();
    music_ = nullptr;
  }
  return true;
}

void SoundServerWindow::CloseAllDevices() {
  while (!devices_.empty()) CloseDevice(devices_.back());
  flags_ &= ~kMidiPlaying;
  if (holds_stream_) engine_.Release();
  holds_stream_ = false;
}

int32_t SoundServerWindow::PlayMidi(const char* path) {
  if (midi_enabled_ == 0) return kMidiStarted;
  if (!path) return kMidiNullPath;
  if (!(flags_ & kWindowExists)) return kMidiNoWindow;
  if (flags_ & kMidiPlaying) return kMidiAlreadyPlaying;
  int32_t id = 0;
  if (OpenDevice(path, &id) != 0) return kMidiCannotOpen;
  sequencer_id_ = id;
  // The port query of a sequencer: our synthesiser always has its one output.
  if (!music_->Play()) {
    CloseDevice(id);
    return kMidiPlayFailed;
  }
  engine_.Wake();  // after Play: a block that began before it cannot count as silent
  end_noticed_ = false;
  flags_ |= kMidiPlaying;
  return kMidiStarted;
}

void SoundServerWindow::PollNotifications() {
  if ((flags_ & kMidiPlaying) && !end_noticed_ && music_ && music_->IsFinished()) {
    end_noticed_ = true;
    notices_.push_back(sequencer_id_);
  }
  while (!notices_.empty()) {
    int32_t id = notices_.front();
    notices_.pop_front();
    OnMciNotify(id);
  }
}

void SoundServerWindow::OnMciNotify(int32_t device_id) {
  if (!CloseDevice(device_id)) {
    // The one sound error a user would be told of; here it goes to the log with its caption.
    LogError("MCI Callback Error: device %d is not open", static_cast<int>(device_id));
    return;
  }
  if (device_id == sequencer_id_) flags_ &= ~kMidiPlaying;
}

}  // namespace tovik
