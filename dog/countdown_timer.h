// CountdownTimer: a timer that counts seconds down and answers once when asked after it ran out.
#pragma once

#include <cstdint>

namespace tovik {

class CountdownTimer {
 public:
  explicit CountdownTimer(int32_t id) : id_(id) {}

  int32_t Start(float seconds) {
    running_ = 1;
    time_ = seconds;
    return 0;
  }
  // 1 when stopped or run out; asking a running timer always stops it.
  int32_t Poll() {
    if (!running_) return 1;
    running_ = 0;
    return time_ <= 0.0f ? 1 : 0;
  }
  void Tick(float seconds) {
    if (running_ && time_ >= 0.0f) time_ -= seconds;
  }
  int32_t Id() const { return id_; }
  int32_t Running() const { return running_; }

 private:
  float time_ = 0.0f;
  int32_t running_ = 0;
  int32_t id_;
};

}  // namespace tovik
