// MainLoop: the entry sequence after the instance check, and the loop that waits instead of
// spinning.
#pragma once

#include <cstdint>
#include <string>

#include "app/timed_application.h"
#include "app/window_procedure.h"
#include "platform/platform.h"

namespace tovik {

// Each pass takes every waiting event, shows what the window lost, and ticks while the window
// is active. Between passes it sleeps until the next event, timer or step deadline, so an idle
// window costs next to nothing; the tick's rules (fixed steps, at most two per frame, at most
// one step of backlog, a frame only after a step) are those of TimedApplication::Tick. A modal
// dialog needs no loop of its own: while it is open it takes the window's input and the world
// stands still, and these passes keep painting and answering the window.
class MainLoop {
 public:
  MainLoop(Platform& platform, TimedApplication& app)
      : platform_(platform), app_(app), procedure_(app) {}

  // Instance, window, splash, Start, one Tick, the window shown with the program cursor.
  // False (with *why) when the main window cannot be made.
  bool Enter(const std::string& command_line, std::string* why);
  // One pass; false once the quit event was taken (the exit code is then ExitCode()).
  bool Pass();
  // Sleeps until an event is waiting, a timer is due or the next step is due.
  void Wait();
  // Passes and waits until the loop ends; answers the exit code.
  int Run();
  int ExitCode() const { return procedure_.ExitCode(); }
  bool Ended() const { return ended_; }

  WindowProcedure& GetProcedure() { return procedure_; }

 private:
  Platform& platform_;
  TimedApplication& app_;
  WindowProcedure procedure_;
  bool ended_ = false;
};

}  // namespace tovik
