// RunProgram: the process entry of tovik, for the window or a headless scenario.
#pragma once

namespace tovik {

// Answers the process exit code: 0 after a normal end (also when another instance was asked
// to come forward), 1 when the program could not run (no display, no window, a failed
// scenario), 2 for a bad command line.
int RunProgram(int argc, const char* const* argv);

}  // namespace tovik
