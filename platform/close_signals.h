// CloseSignals: SIGTERM, SIGINT and SIGHUP become a close request the main loop handles in order.
#pragma once

#include <functional>
#include <thread>

namespace tovik {

// The signal handler only writes the signal's number into a pipe (nothing else is safe there)
// and puts the signal back to its default, so a second one ends a program that hangs. A
// listener thread reads the pipe and calls `on_close`, which posts the close event to the loop.
// One instance at a time; Uninstall (or the destructor) restores the previous handlers.
class CloseSignals {
 public:
  CloseSignals() = default;
  ~CloseSignals() { Uninstall(); }
  CloseSignals(const CloseSignals&) = delete;
  CloseSignals& operator=(const CloseSignals&) = delete;

  // False when the pipe, the thread or a handler cannot be set up (nothing is installed then).
  bool Install(std::function<void(int signal)> on_close);
  void Uninstall();

 private:
  std::function<void(int)> on_close_;
  std::thread listener_;
  int read_fd_ = -1;
  bool installed_ = false;
};

}  // namespace tovik
