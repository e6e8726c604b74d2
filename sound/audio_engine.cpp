// AudioEngine: buffer states handed to the audio thread, resampling, mixing and clipping.
#include "sound/audio_engine.h"

#include <algorithm>
#include <cstring>

#include "platform/error_log.h"

namespace tovik {
namespace {

constexpr float kInv24 = 1.0f / 16777216.0f;

template <int kBits>
float SampleAt(const uint8_t* data, uint32_t index) {
  if constexpr (kBits == 8) {
    return (static_cast<int>(data[index]) - 128) * (1.0f / 128.0f);
  } else {
    const uint8_t* p = data + 2 * static_cast<size_t>(index);
    return static_cast<int16_t>(p[0] | (p[1] << 8)) * (1.0f / 32768.0f);
  }
}

// Adds frames of one buffer into the mix, resampled by linear interpolation. Answers false
// when a buffer that does not loop has run out.
template <int kBits, int kChannels>
bool MixFrames(const uint8_t* data, uint32_t frames, bool loop, uint64_t& position,
               uint64_t step, float gain_left, float gain_right, float* mix, int count) {
  const uint64_t length = static_cast<uint64_t>(frames) << 32;
  for (int i = 0; i < count; ++i) {
    uint32_t f = static_cast<uint32_t>(position >> 32);
    // The last frame of a sound that does not loop is held, not blended with silence.
    uint32_t g = f + 1 < frames ? f + 1 : (loop ? 0 : f);
    // 24 bits of the fraction convert straight from a signed int, the fast conversion.
    float t = static_cast<float>(static_cast<int32_t>((position & 0xFFFFFFFFu) >> 8)) * kInv24;
    float l0 = SampleAt<kBits>(data, f * kChannels);
    float l1 = SampleAt<kBits>(data, g * kChannels);
    float left = l0 + (l1 - l0) * t;
    float right = left;
    if constexpr (kChannels == 2) {
      float r0 = SampleAt<kBits>(data, f * 2 + 1);
      float r1 = SampleAt<kBits>(data, g * 2 + 1);
      right = r0 + (r1 - r0) * t;
    }
    mix[2 * i] += left * gain_left;
    mix[2 * i + 1] += right * gain_right;
    position += step;
    if (position >= length) {
      if (!loop) return false;
      position %= length;
    }
  }
  return true;
}

// Without branches, so the compiler can clip a whole block at once.
int16_t Clip(float v) {
  return static_cast<int16_t>(std::min(std::max(v * 32768.0f, -32768.0f), 32767.0f));
}

}  // namespace

AudioEngine& AudioEngine::Get() {
  static AudioEngine engine;
  return engine;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() { Close(); }

bool AudioEngine::Acquire() {
  if (output_) {
    ++references_;
    return true;
  }
  std::unique_ptr<AudioOutput> output = MakeAudioOutput();
  if (!output) {
    LogError("audio: no audio backend is installed");
    return false;
  }
  // The rate is known only once the device is open; until then nothing is mixed.
  if (!output->Open(this)) return false;
  if (output->GetRate() <= 0) {
    output->Close();
    LogError("audio: the device gave no frame rate");
    return false;
  }
  rate_ = output->GetRate();
  buffer_frames_ = output->GetBufferFrames();
  output_ = std::move(output);
  references_ = 1;
  ++open_count_;
  return true;
}

void AudioEngine::Release() {
  if (references_ <= 0) return;
  if (--references_ == 0) Close();
}

void AudioEngine::Close() {
  if (!output_) return;
  output_->Close();  // the audio thread is done with everything from here on
  paused_ = false;
  output_.reset();
  {
    std::lock_guard lock(mutex_);
    music_for_render_ = nullptr;
    for (int i = 0; i < dirty_count_; ++i) dirty_[dirty_list_[i]] = false;
    dirty_count_ = 0;
  }
  music_.reset();
  music_failed_ = false;
  for (int i = 0; i < kMaxBuffers; ++i) {
    slots_[i] = Slot{};
    controls_[i] = Control{};
    voices_[i] = Voice{};
    reported_[i].store(0);
  }
  image_slot_ = -1;
  image_holds_stream_ = false;
  references_ = 0;
  rate_ = 0;
  buffer_frames_ = 0;
  CollectRetired(true);
}

bool AudioEngine::ValidSlot(int slot) const {
  return slot >= 0 && slot < kMaxBuffers && slots_[slot].used;
}

void AudioEngine::Publish(int slot) {
  ++controls_[slot].serial;
  if (!dirty_[slot]) {
    dirty_[slot] = true;
    dirty_list_[dirty_count_++] = static_cast<uint16_t>(slot);
  }
  // Under mutex_: the device is resumed by the caller once the lock is let go (the device's
  // thread takes mutex_ inside its callback, which holds the device's own lock).
  wake_serial_.fetch_add(1, std::memory_order_release);
}

void AudioEngine::Wake() {
  wake_serial_.fetch_add(1, std::memory_order_release);
  Resume();
}

void AudioEngine::Resume() {
  if (!paused_) return;
  paused_ = false;
  if (output_) output_->SetPaused(false);
}

void AudioEngine::PauseIfSilent() {
  if (!output_ || paused_) return;
  const uint64_t quiet = (uint64_t{wake_serial_.load(std::memory_order_relaxed)} << 1) | 1;
  // A silent block that began after the last Wake saw every change made so far.
  if (silent_at_.load(std::memory_order_acquire) != quiet) return;
  paused_ = true;
  output_->SetPaused(true);
}

void AudioEngine::CollectRetired(bool stream_closed) {
  std::erase_if(retired_, [&](const Retired& r) {
    uint32_t taken = static_cast<uint32_t>(reported_[r.slot].load() >> 1);
    return stream_closed || static_cast<int32_t>(taken - r.serial) >= 0;
  });
}

int AudioEngine::CreateBuffer(const PcmFormat& format, uint32_t bytes) {
  CollectRetired(false);
  if (!output_ || format.BlockAlign() <= 0 || format.rate <= 0 || bytes < static_cast<uint32_t>(format.BlockAlign()))
    return -1;
  int slot = 0;
  while (slot < kMaxBuffers && slots_[slot].used) ++slot;
  if (slot == kMaxBuffers) return -1;
  Slot& s = slots_[slot];
  s.storage.reset(new (std::nothrow) uint8_t[bytes]);
  if (!s.storage) return -1;
  s.bytes = bytes;
  s.used = true;
  std::unique_lock lock(mutex_);
  Control& c = controls_[slot];
  c.data = s.storage.get();
  c.frames = bytes / static_cast<uint32_t>(format.BlockAlign());
  // The step is worked out here: the audio thread never reads the main thread's fields.
  c.step = (static_cast<uint64_t>(format.rate) << 32) / static_cast<uint64_t>(rate_);
  c.channels = static_cast<int16_t>(format.channels);
  c.bits = static_cast<int16_t>(format.bits);
  ++c.generation;
  c.playing = false;
  c.loop = false;
  c.gain_left = c.gain_right = 1.0f;
  Publish(slot);
  lock.unlock();
  Resume();
  return slot;
}

uint8_t* AudioEngine::GetBufferData(int slot) {
  return ValidSlot(slot) ? slots_[slot].storage.get() : nullptr;
}

uint32_t AudioEngine::GetBufferBytes(int slot) const {
  return ValidSlot(slot) ? slots_[slot].bytes : 0;
}

void AudioEngine::DestroyBuffer(int slot) {
  if (!ValidSlot(slot)) return;
  uint32_t serial;
  {
    std::lock_guard lock(mutex_);
    Control& c = controls_[slot];
    c.data = nullptr;
    c.frames = 0;
    c.playing = false;
    ++c.generation;
    Publish(slot);
    serial = c.serial;
  }
  retired_.push_back(Retired{std::move(slots_[slot].storage), slot, serial});
  slots_[slot] = Slot{};
  CollectRetired(false);
}

void AudioEngine::CatchUp(int slot) {
  uint64_t reported = reported_[slot].load(std::memory_order_acquire);
  if (static_cast<uint32_t>(reported >> 1) == controls_[slot].serial)
    controls_[slot].playing = (reported & 1) != 0;
}

void AudioEngine::Change(int slot, void (*edit)(Control&, bool), bool arg) {
  if (!ValidSlot(slot)) return;
  {
    std::lock_guard lock(mutex_);
    CatchUp(slot);
    edit(controls_[slot], arg);
    Publish(slot);
  }
  Resume();
}

void AudioEngine::Rewind(int slot) {
  Change(slot, [](Control& c, bool) { ++c.rewinds; }, false);
}

void AudioEngine::Play(int slot, bool loop) {
  Change(slot, [](Control& c, bool l) { c.playing = true; c.loop = l; ++c.commands; }, loop);
}

void AudioEngine::Stop(int slot) {
  Change(slot, [](Control& c, bool) { c.playing = false; ++c.commands; }, false);
}

bool AudioEngine::IsPlaying(int slot) const {
  if (!ValidSlot(slot)) return false;
  uint64_t reported = reported_[slot].load(std::memory_order_acquire);
  // Until the audio thread has taken the latest change, the wanted state is the answer.
  if (static_cast<uint32_t>(reported >> 1) != controls_[slot].serial) return controls_[slot].playing;
  return (reported & 1) != 0;
}

bool AudioEngine::HasTaken(int slot) const {
  return ValidSlot(slot) && static_cast<uint32_t>(reported_[slot].load(std::memory_order_acquire) >>
                                                  1) == controls_[slot].serial;
}

bool AudioEngine::IsLooping(int slot) const {
  return IsPlaying(slot) && controls_[slot].loop;
}

void AudioEngine::SetGains(int slot, float left, float right) {
  if (!ValidSlot(slot)) return;
  std::lock_guard lock(mutex_);
  CatchUp(slot);
  controls_[slot].gain_left = std::clamp(left, 0.0f, 1.0f);
  controls_[slot].gain_right = std::clamp(right, 0.0f, 1.0f);
  Publish(slot);
}

bool AudioEngine::PlayImage(const PcmFormat& format, std::span<const uint8_t> samples, bool loop) {
  StopImage();
  if (samples.empty()) return false;
  if (!image_holds_stream_ && !Acquire()) return false;
  image_holds_stream_ = true;
  image_slot_ = CreateBuffer(format, static_cast<uint32_t>(samples.size()));
  if (image_slot_ < 0) return false;
  std::memcpy(GetBufferData(image_slot_), samples.data(), samples.size());
  Play(image_slot_, loop);
  return true;
}

void AudioEngine::StopImage() {
  if (image_slot_ >= 0) DestroyBuffer(image_slot_);
  image_slot_ = -1;
  if (image_holds_stream_) {
    image_holds_stream_ = false;
    Release();
  }
}

MidiPlayer* AudioEngine::GetMusic() {
  if (!output_ || music_failed_) return nullptr;
  if (!music_) {
    // Made after the device opened, at the rate it gave, so songs keep their tempo.
    music_ = MakeMidiPlayer(rate_);
    if (!music_) {
      music_failed_ = true;
      return nullptr;
    }
    std::lock_guard lock(mutex_);
    music_for_render_ = music_.get();
  }
  return music_.get();
}

MidiPlayer* AudioEngine::TakeChanges() {
  int count;
  MidiPlayer* music;
  {
    std::lock_guard lock(mutex_);
    music = music_for_render_;
    count = dirty_count_;
    for (int i = 0; i < count; ++i) {
      uint16_t slot = dirty_list_[i];
      taken_[i] = slot;
      taken_controls_[i] = controls_[slot];
      dirty_[slot] = false;
    }
    dirty_count_ = 0;
  }
  for (int i = 0; i < count; ++i) {
    Voice& v = voices_[taken_[i]];
    const Control& c = taken_controls_[i];
    bool fresh = c.generation != v.control.generation;
    if (fresh || c.rewinds != v.control.rewinds) v.position = 0;
    // A sound that ended by itself stays ended through a change of gain.
    bool playing = (fresh || c.commands != v.control.commands) ? c.playing : v.control.playing;
    v.control = c;
    v.control.playing = playing && c.data && c.frames > 0;
    reported_[taken_[i]].store((static_cast<uint64_t>(c.serial) << 1) | v.control.playing,
                               std::memory_order_release);
  }
  return music;
}

void AudioEngine::Ended(Voice& v, int slot) {
  // Stopped at the end; the next play starts again from the beginning, as a device's does.
  v.control.playing = false;
  v.position = 0;
  reported_[slot].store(static_cast<uint64_t>(v.control.serial) << 1, std::memory_order_release);
}

void AudioEngine::MixVoice(Voice& v, int slot, float* mix, int frames) {
  const Control& c = v.control;
  bool going = false;
  int kind = (c.bits == 16 ? 2 : 0) + (c.channels == 2 ? 1 : 0);
  switch (kind) {
    case 0: going = MixFrames<8, 1>(c.data, c.frames, c.loop, v.position, c.step, c.gain_left, c.gain_right, mix, frames); break;
    case 1: going = MixFrames<8, 2>(c.data, c.frames, c.loop, v.position, c.step, c.gain_left, c.gain_right, mix, frames); break;
    case 2: going = MixFrames<16, 1>(c.data, c.frames, c.loop, v.position, c.step, c.gain_left, c.gain_right, mix, frames); break;
    default: going = MixFrames<16, 2>(c.data, c.frames, c.loop, v.position, c.step, c.gain_left, c.gain_right, mix, frames); break;
  }
  if (!going) Ended(v, slot);
}

void AudioEngine::AdvanceVoice(Voice& v, int slot, int frames) {
  const uint64_t length = static_cast<uint64_t>(v.control.frames) << 32;
  // MixFrames steps frame by frame and ends, or wraps, once the position reaches the length;
  // wrapping modulo the length at every crossing is wrapping the sum once.
  const unsigned __int128 end = static_cast<unsigned __int128>(v.position) +
                                static_cast<unsigned __int128>(v.control.step) * static_cast<unsigned>(frames);
  if (end < length) {
    v.position = static_cast<uint64_t>(end);
  } else if (v.control.loop) {
    v.position = static_cast<uint64_t>(end % length);
  } else {
    Ended(v, slot);
  }
}

void AudioEngine::SetMasterVolume(float gain) {
  master_.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
}

bool AudioEngine::MixBlock(int16_t* out, int frames, MidiPlayer* music) {
  bool any = music != nullptr && music->IsSounding();
  for (int slot = 0; slot < kMaxBuffers && !any; ++slot) any = voices_[slot].control.playing;
  if (!any) {
    // Most of the time nothing sounds: long quiet runs cost next to nothing.
    std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
    return false;
  }
  while (frames > 0) {
    int n = std::min(frames, kChunkFrames);
    std::fill(mix_, mix_ + 2 * n, 0.0f);
    for (int slot = 0; slot < kMaxBuffers; ++slot)
      if (voices_[slot].control.playing) MixVoice(voices_[slot], slot, mix_, n);
    if (music && music->IsSounding()) music->Render(mix_, n);
    const float master = master_.load(std::memory_order_relaxed);
    for (int i = 0; i < 2 * n; ++i) out[i] = Clip(mix_[i] * master);
    out += 2 * n;
    frames -= n;
  }
  return true;
}

void AudioEngine::RenderAudio(int16_t* out, int frames) {
  // The serial is read before the changes are taken: a Wake after this block began makes the
  // block's silence count for nothing.
  const uint32_t serial = wake_serial_.load(std::memory_order_acquire);
  MidiPlayer* music = TakeChanges();
  if (!MixBlock(out, frames, music))
    silent_at_.store((uint64_t{serial} << 1) | 1, std::memory_order_release);
}

void AudioEngine::SkipAudio(int frames) {
  const uint32_t serial = wake_serial_.load(std::memory_order_acquire);
  MidiPlayer* music = TakeChanges();
  if (music && music->IsSounding()) {
    // The song must be rendered to move on; then the buffers are mixed with it as always.
    for (int done = 0; done < frames; done += kChunkFrames)
      MixBlock(skipped_, std::min(frames - done, kChunkFrames), music);
    return;
  }
  bool any = false;
  for (int slot = 0; slot < kMaxBuffers; ++slot) {
    Voice& v = voices_[slot];
    if (!v.control.playing) continue;
    any = true;
    AdvanceVoice(v, slot, frames);
  }
  if (!any) silent_at_.store((uint64_t{serial} << 1) | 1, std::memory_order_release);
}

}  // namespace tovik
