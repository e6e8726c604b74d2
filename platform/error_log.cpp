// ErrorLog: composes messages; TOVIK_LOG=stderr echoes them for debugging.
#include "platform/error_log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tovik {

// Every message, whether it comes through LogError, Printf or Write, ends in Write of the one
// shared instance, which counts it and then passes it to standard error and the sink if they are
// set.
ErrorLog::ErrorLog() {
  const char* env = std::getenv("TOVIK_LOG");
  echo_ = env && std::strcmp(env, "stderr") == 0;
}

ErrorLog& ErrorLog::Get() {
  static ErrorLog log;
  return log;
}

void ErrorLog::SetFileName(std::string_view name) { file_name_ = std::string(name); }

void ErrorLog::Write(std::string_view message) {
  ++count_;
  if (echo_) std::fprintf(stderr, "tovik: %.*s\n", static_cast<int>(message.size()), message.data());
  if (sink_) sink_(message);
}

void ErrorLog::VPrintf(const char* format, va_list args) {
  char small[512];
  va_list copy;
  // A va_list can be walked only once, and a long message is formatted twice.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return;
  // n leaves out the terminator: 511 characters fit in small, 512 take the second pass with a
  // 513-byte buffer.
  if (static_cast<size_t>(n) < sizeof small) {
    Write(std::string_view(small, static_cast<size_t>(n)));
    return;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  Write(std::string_view(big.data(), static_cast<size_t>(n)));
}

void ErrorLog::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VPrintf(format, args);
  va_end(args);
}

void LogError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ErrorLog::Get().VPrintf(format, args);
  va_end(args);
}

}  // namespace tovik
