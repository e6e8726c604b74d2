// InstanceLock: one running program per user; a second start asks the first to come forward.
#pragma once

#include <filesystem>
#include <functional>
#include <thread>

namespace tovik {

// A lock file ("tovik.lock", held with flock) and a Unix socket ("tovik.sock") in a private
// folder of the user. The first instance holds the lock and listens; a later one finds the lock
// held, sends "raise" on the socket and is told to exit.
class InstanceLock {
 public:
  enum class Result {
    kFirst,         // we hold the lock; call Listen to hear raise requests
    kOtherRunning,  // another instance holds it and was asked to raise its window
    kUnavailable,   // no safe folder or lock file: run without the single-instance check
  };

  // `folder` must be private to the user (owned, not a symlink, no group or other write).
  explicit InstanceLock(std::filesystem::path folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Result Acquire();

  // Starts a listener thread that calls `on_raise` (on that thread) for every raise request.
  // Only after Acquire answered kFirst.
  bool Listen(std::function<void()> on_raise);

  // $XDG_RUNTIME_DIR when it is set, else /tmp/tovik-<uid> (created with mode 0700).
  static std::filesystem::path DefaultFolder();

 private:
  bool FolderIsPrivate();
  bool SendRaise();
  void Serve();

  std::filesystem::path folder_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  int wake_pipe_[2] = {-1, -1};
  std::function<void()> on_raise_;
  std::thread thread_;
};

}  // namespace tovik
