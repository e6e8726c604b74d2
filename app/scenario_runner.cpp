// ScenarioRunner: script parsing, the command table, and running the loop in virtual time.
#include "app/scenario_runner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tovik {
namespace {

// Reads a script, splits it into numbered command lines and runs them one after another against
// the program. The whole script is parsed and its command names looked up before the first handler
// is called. Handlers move time with RunSteps or RunMilliseconds, which alternate a pass of the
// loop with a wait limited by a budget. A loop that has ended counts as success there, and it also
// stops the remaining lines. At the end the program is closed if it still runs.
constexpr size_t kMaxLine = 4096;
constexpr uint64_t kMaxScriptBytes = 16u << 20;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string Where(std::string_view file, int line) {
  return "script " + std::string(file) + " line " + std::to_string(line) + ": ";
}

// Reads at most the size limit and a block more, so an endless source (a device, a pipe) is
// refused without being read whole.
bool ReadScriptText(const std::string& file, std::string* text, std::string* error) {
  // With an error code the folder test does not throw; a missing file answers false here and is
  // reported by the open below.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    *error = "script " + file + ": expected a script file, found a folder";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "script " + file + ": cannot open the file";
    return false;
  }
  char block[65536];
  // The last read usually comes up short and fails, yet its bytes still count. A file of 70000
  // bytes gives blocks of 65536 and 4464, then a read with gcount 0 ends the loop.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    // Tested before the append, so text does not grow past the limit.
    if (text->size() + static_cast<uint64_t>(in.gcount()) > kMaxScriptBytes) {
      *error = "script " + file + ": expected at most 16 MB";
      return false;
    }
    text->append(block, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) {
    *error = "script " + file + ": cannot read the file";
    return false;
  }
  return true;
}

}  // namespace

void ScenarioCommandTable::Add(std::string_view name, ScenarioCommandFn fn) {
  // A replaced entry keeps its place, so Names lists commands in the order they were first added.
  for (auto& e : entries_)
    if (e.first == name) {
      e.second = fn;
      return;
    }
  entries_.emplace_back(std::string(name), fn);
}

// Null for an unknown name; RunScenarioScript uses this to reject a script up front.
ScenarioCommandFn ScenarioCommandTable::Find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.first == name) return e.second;
  return nullptr;
}

std::vector<std::string> ScenarioCommandTable::Names() const {
  std::vector<std::string> names;
  for (const auto& e : entries_) names.push_back(e.first);
  return names;
}

bool ParseScenarioScript(std::string_view text, std::string_view file,
                         std::vector<ScenarioLine>* lines, std::string* error) {
  int number = 0;
  size_t pos = 0;
  // Editors may begin a UTF-8 file with a byte-order mark; it is not part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    // For a last line without a newline this goes one past the end, which the loop test accepts as
    // finished.
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so messages give the line number an
    // editor shows.
    ++number;
    if (raw.size() > kMaxLine) {
      *error = Where(file, number) + "expected a line of at most 4096 bytes";
      return false;
    }
    if (raw.find('\0') != std::string_view::npos) {
      *error = Where(file, number) + "expected text, found a NUL byte";
      return false;
    }
    std::string_view s = Trim(raw);
    if (s.empty() || s.front() == '#') continue;
    size_t space = s.find_first_of(" \t");
    ScenarioLine l;
    l.line = number;
    // Without a blank, space is npos and the whole line is the command. "key Left Shift" splits
    // into "key" and "Left Shift"; further splitting is left to the handler.
    l.command = std::string(s.substr(0, space));
    if (space != std::string_view::npos) l.args = std::string(Trim(s.substr(space)));
    lines->push_back(std::move(l));
  }
  return true;
}

bool ScenarioRun::RunSteps(uint64_t count, std::string* error) {
  // The target is an absolute step count, so steps taken by a pass count as well as those after a
  // wait. A count of 0 returns without a pass.
  const uint64_t target = app.GetStepCount() + count;
  // Generous: two steps' time per step, and a second more, before giving up.
  uint64_t allowance = count * 84 + 1000;
  while (app.GetStepCount() < target) {
    if (!loop.Pass()) return true;
    if (app.GetStepCount() >= target) break;
    // Checked after the pass, so a step that falls due at the very end of the allowance is still
    // taken. For 10 steps the allowance is 10 * 84 + 1000 = 1840 ms.
    if (allowance == 0) {
      *error = "no step was taken in " + std::to_string(count * 84 + 1000) +
               " ms of virtual time (is the timer suspended?)";
      return false;
    }
    const uint32_t before = platform.GetTicks();
    // The cap keeps the value within 32 bits; a longer allowance is used up over several rounds.
    platform.SetWaitBudget(static_cast<uint32_t>(std::min<uint64_t>(allowance, 1u << 30)));
    loop.Wait();
    // A wait may use less than its budget, so the time that really passed is subtracted. The
    // minimum keeps the unsigned value from wrapping below 0.
    allowance -= std::min<uint64_t>(allowance, platform.GetTicks() - before);
  }
  platform.SetWaitBudget(0);
  return true;
}

bool ScenarioRun::RunMilliseconds(uint64_t milliseconds, std::string* error) {
  uint64_t left = milliseconds;
  // The pass comes before the test of left, so work due at the last millisecond is still done, and
  // 0 ms gives one pass.
  while (loop.Pass()) {
    if (left == 0) break;
    const uint32_t before = platform.GetTicks();
    platform.SetWaitBudget(static_cast<uint32_t>(std::min<uint64_t>(left, 1u << 30)));
    loop.Wait();
    left -= std::min<uint64_t>(left, platform.GetTicks() - before);
  }
  platform.SetWaitBudget(0);
  return true;
}

bool ScenarioRun::Close(std::string* error) {
  if (loop.Ended()) return true;
  PlatformEvent close;
  close.type = EventType::kClose;
  platform.Inject(close);
  // The result is not needed: RunMilliseconds answers true even if time runs out, so the loop
  // itself is asked whether it ended.
  RunMilliseconds(10000, error);
  if (!loop.Ended()) {
    *error = "the program did not end within 10 s of virtual time after being closed";
    return false;
  }
  return true;
}

bool RunScenarioScript(ScenarioRun& run, std::string* error) {
  std::string text;
  if (!ReadScriptText(run.file, &text, error)) return false;
  std::vector<ScenarioLine> lines;
  if (!ParseScenarioScript(text, run.file, &lines, error)) return false;
  const ScenarioCommandTable& table = GetScenarioCommands();
  // Every command is checked before anything runs, so a typo fails at once.
  for (const ScenarioLine& l : lines)
    if (!table.Find(l.command)) {
      *error = Where(run.file, l.line) + "unknown command \"" + l.command + "\"";
      return false;
    }
  for (const ScenarioLine& l : lines) {
    // A quit line, or a program that ended by itself, makes the rest of the script be skipped
    // without an error.
    if (run.loop.Ended()) break;
    run.line = l.line;
    std::string why;
    if (!table.Find(l.command)(run, l.args, &why)) {
      *error = Where(run.file, l.line) + l.command + ": " + why;
      return false;
    }
  }
  run.line = 0;
  // After a quit line this returns at once, as the loop has already ended.
  return run.Close(error);
}

}  // namespace tovik
