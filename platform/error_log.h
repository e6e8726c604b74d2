// ErrorLog: the process-wide diagnostic sink. Messages are composed and, by default, dropped.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tovik {

class ErrorLog {
 public:
  using Sink = std::function<void(std::string_view message)>;

  static ErrorLog& Get();

  // The file name the log would be written to ("error.log" by default); nothing writes it.
  void SetFileName(std::string_view name);
  const std::string& GetFileName() const { return file_name_; }

  // Composes one message. It reaches the sink and standard error only when they are set.
  void Write(std::string_view message);
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void VPrintf(const char* format, va_list args);

  // Debugging and tests: echo every message to standard error, or hand it to a sink.
  void SetEchoToStderr(bool on) { echo_ = on; }
  bool GetEchoToStderr() const { return echo_; }
  void SetSink(Sink sink) { sink_ = std::move(sink); }

  // Messages composed since start-up.
  uint64_t GetCount() const { return count_; }

 private:
  ErrorLog();
  std::string file_name_ = "error.log";
  Sink sink_;
  bool echo_ = false;
  uint64_t count_ = 0;
};

// Shorthand for ErrorLog::Get().Printf.
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tovik
