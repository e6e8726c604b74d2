// Mixer: opening and releasing the stream, and the error texts of the device calls.
#include "sound/mixer.h"

#include "platform/error_log.h"
#include "sound/sound_buffer.h"

namespace tovik {

// Keeps one counted hold on the engine's stream and turns result codes into log lines. Initialize
// drops an earlier hold before it acquires a new one, and direct_sound_ is set only after Acquire
// succeeds. Release uses that pointer to decide whether there is a hold to give back, so each
// success is matched by one release.
void ReportDirectSoundError(uint32_t code, const char* where) {
  static const struct {
    uint32_t code;
    const char* message;
  } kMessages[] = {
      {kSoundNotImplemented, "feature unsuported. Report to Qo Software"},
      {kSoundNoAggregation, "No aggreagation. Report to Qo"},
      {kSoundOutOfMemory, "out of memory. Report to Qo Software"},
      {kSoundInvalidArgument, "Invalid parameter. Report to Qo Software"},
      {kSoundAllocated, "Resource already allocated. Report to Qo Software"},
      {kSoundInvalidCall, "Invalid call. Report to Qo Software"},
      {kSoundPriorityNeeded, "Priority needed. Report to Qo Software"},
      {kSoundBadFormat, "bad format. Report to Qo Software"},
      {kSoundNoDriver, "No driver available. Report to Qo"},
      {kSoundUninitialized, "direct sound uninitialized. Report to Qo Software"},
  };
  // A null `where` is logged as an empty string, because %s needs a real one.
  for (const auto& m : kMessages)
    if (m.code == code) LogError("%s %s", where ? where : "", m.message);
}

Mixer::Mixer(AudioEngine& engine) : engine_(engine) { LogError("Mixer Created"); }

Mixer::~Mixer() { Release(); }

// Can be called repeatedly: the pointer is cleared on the first call, so the destructor may follow
// an explicit Release without giving the hold back twice.
void Mixer::Release() {
  primary_ = false;
  if (direct_sound_) {
    direct_sound_ = nullptr;
    engine_.Release();
  }
  initialized_ = 0;
}

int32_t Mixer::Initialize() {
  if (initialized_) Release();
  if (direct_sound_) Release();
  if (!engine_.Acquire()) {
    ReportDirectSoundError(kSoundNoDriver, "DirectSoundCreate");
    LogError("Can't Initialize Direct Sound");
    return 1;
  }
  direct_sound_ = &engine_;
  // The stream runs from the moment it opens, so mixing is going before the first effect.
  primary_ = true;
  initialized_ = 1;
  LogError("Mixier initialized");
  return 0;
}

}  // namespace tovik
