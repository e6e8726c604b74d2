// InputJournal: the one door input comes in by. It stands between the program and its
// platform, and writes every input event with the step it arrived at (--record), or hands the
// program the events of a recording at their steps instead of the live ones (--replay).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/timed_application.h"
#include "platform/platform.h"

namespace tovik {

// What a recording holds: how the run began, and its input.
struct Recording {
  struct Entry {
    uint64_t step = 0;  // steps taken before the event arrived
    PlatformEvent event;
  };
  uint32_t seed = 0;
  int64_t now = 0;        // the calendar at the start, seconds since 1970
  int32_t width = 640;    // the client size at the start, pixels
  int32_t height = 480;
  std::string settings;   // the settings file the run started from (empty: none)
  bool no_settings = false;  // the run read and saved no settings at all (headless without --config)
  std::vector<Entry> events;
  uint64_t end = 0;       // the step the recording stopped at
};

// Reads a recording. The file is outside input: anything that is not one is refused with
// *why naming the file and line ("recording FILE line N: expected ...").
bool ReadRecording(const std::string& path, Recording* recording, std::string* why);
// The same for a recording's text; `name` names it in messages.
bool ParseRecording(std::string_view text, std::string_view name, Recording* recording,
                    std::string* why);
// The recording's text: its head (all but the size, which the window gives), and one line per
// event (empty for an event that is not input).
std::string RecordingHead(const Recording& head);
std::string RecordingLine(uint64_t step, const PlatformEvent& event);

class InputJournal : public Platform {
 public:
  InputJournal(Platform& inner, TimedApplication& app) : inner_(inner), app_(app) {}
  ~InputJournal() override;

  // Writes the recording's head now and each event as it arrives (flushed, so that a crash
  // keeps what led to it). False with *why when the file cannot be made.
  bool Record(const std::string& path, const Recording& head, std::string* why);
  // From now on the program gets the recording's input; live input is dropped until the
  // recording is used up (a close from the desktop still gets through).
  void Replay(Recording recording);
  // Whether every recorded event was handed out and the recording's last step was reached.
  bool ReplayDone() const;
  bool Replaying() const { return replaying_; }
  // Called once, as the first close request is handed to the program (before it closes), or
  // as the program closes its window itself (Exit in the menu) when no request came before.
  void OnFirstClose(std::function<void()> hook) { on_close_ = std::move(hook); }
  // Ends a recording with the step count ("end N") and closes the file.
  void Finish();

  PlatformRect GetScreenRect() override { return inner_.GetScreenRect(); }
  std::vector<PlatformRect> GetDisplayRects() override { return inner_.GetDisplayRects(); }
  bool CreateMainWindow(const WindowParams& params) override;
  void DestroyMainWindow() override;
  bool HasMainWindow() const override { return inner_.HasMainWindow(); }
  void ShowMainWindow() override { inner_.ShowMainWindow(); }
  void RaiseMainWindow() override { inner_.RaiseMainWindow(); }
  void SetWindowTitle(std::string_view title) override { inner_.SetWindowTitle(title); }
  void GetClientSize(int32_t* width, int32_t* height) override;
  bool GetWindowFrame(PlatformRect* frame) override { return inner_.GetWindowFrame(frame); }
  void GetLeastWindowFrame(const WindowParams& params, int32_t* width, int32_t* height) override {
    inner_.GetLeastWindowFrame(params, width, height);
  }
  bool ShowSplash(std::span<const uint8_t> bmp_file) override { return inner_.ShowSplash(bmp_file); }
  void HideSplash() override { inner_.HideSplash(); }
  bool PollEvent(PlatformEvent* event) override;
  void WaitEvent(uint32_t timeout_ms) override;
  void PostEvent(const PlatformEvent& event) override { inner_.PostEvent(event); }
  bool SetTimer(int32_t id, uint32_t interval_ms) override { return inner_.SetTimer(id, interval_ms); }
  bool KillTimer(int32_t id) override { return inner_.KillTimer(id); }
  uint32_t GetTicks() override { return inner_.GetTicks(); }
  void Sleep(uint32_t milliseconds) override { inner_.Sleep(milliseconds); }
  void Present(const FrameView& frame, std::span<const PlatformRect> rects) override {
    inner_.Present(frame, rects);
  }
  bool SetCursor(int cursor_id) override { return inner_.SetCursor(cursor_id); }
  void CaptureMouse(bool on) override { inner_.CaptureMouse(on); }
  bool MoveCursorTo(int32_t x, int32_t y) override { return inner_.MoveCursorTo(x, y); }
  // While recording or replaying, the keys held are those of the events handed out, so that
  // both runs see the same.
  bool IsKeyDown(int32_t key) override;
  void PresentMenuBar(const FrameView& strip, std::span<const PlatformRect> rects) override {
    inner_.PresentMenuBar(strip, rects);
  }
  // While a replay lasts its context menus are at client positions already.
  void ScreenToClient(int32_t* x, int32_t* y) override;
  void StartTextInput(const PlatformRect& caret) override { inner_.StartTextInput(caret); }
  void StopTextInput() override { inner_.StopTextInput(); }
  void ShowMessageBox(std::string_view title, std::string_view text) override {
    inner_.ShowMessageBox(title, text);
  }
  void SetScale(int factor) override { inner_.SetScale(factor); }
  int GetScale() const override { return inner_.GetScale(); }

 private:
  bool NextRecorded(PlatformEvent* event);
  void Note(const PlatformEvent& event);
  void Write(const PlatformEvent& event);
  void Put(const std::string& text);
  void Hold();

  Platform& inner_;
  TimedApplication& app_;
  FILE* out_ = nullptr;
  uint64_t written_ = 0;  // bytes of the recording so far
  bool full_ = false;     // the recording reached its largest size and stopped at step end_
  uint64_t end_ = 0;
  bool replaying_ = false;
  Recording replay_;
  size_t next_ = 0;
  std::set<int32_t> keys_down_;
  std::function<void()> on_close_;
};

}  // namespace tovik
