// HeadlessRun: runs the real tovik headless on a script in a scratch folder of its own and
// reads back its log and state dumps.
#pragma once

#include <string>

#include "tests/lib/json_value.h"
#include "tests/lib/scratch_dir.h"

namespace tovik::testing {

class HeadlessRun {
 public:
  // The program and the data folder it runs on.
  HeadlessRun(std::string program, std::string data) : program_(std::move(program)), data_(std::move(data)) {}

  // Runs the script with the extra options (seed, size); the exit code, -1 when it did not
  // end by itself within a minute. An empty script runs the program without one.
  int Run(const std::string& script, const std::string& options = "--seed 11 --size 640x480");
  // What the run logged beyond the lines every run writes.
  std::string Unexpected() const;
  const std::string& Log() const { return log_; }
  // A state dump the script wrote (null when it cannot be read).
  JsonValue State(const std::string& name) const;
  std::string File(const std::string& name) const { return dir_.File(name); }
  const std::filesystem::path& Folder() const { return dir_.Path(); }
  // Variables set for every run, "NAME=value ..." (HOME, XDG_CONFIG_HOME).
  void SetEnvironment(std::string assignments) { environment_ = std::move(assignments); }

 private:
  std::string program_;
  std::string data_;
  ScratchDir dir_;
  std::string log_;
  std::string environment_;
};

}  // namespace tovik::testing
