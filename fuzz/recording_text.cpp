// Fuzz harness: any bytes as a recording. A recording that reads is written again, head and
// events, and must read back to the same seed, calendar, settings and events.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/input_journal.h"

namespace {

// The texts are compared as C strings, so bytes after the first zero do not count as a difference.
bool SameEvent(const tovik::PlatformEvent& a, const tovik::PlatformEvent& b) {
  return a.type == b.type && a.x == b.x && a.y == b.y && a.keys == b.keys && a.key == b.key &&
         a.repeat == b.repeat && a.flags == b.flags && a.width == b.width && a.height == b.height &&
         a.text_cursor == b.text_cursor && std::strcmp(a.text.data(), b.text.data()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tovik::Recording first;
  std::string why;
  if (!tovik::ParseRecording(text, "fuzz", &first, &why)) {
    // A refusal must give a reason that starts with "recording" and the name passed to the parser;
    // an empty reason aborts as well.
    if (why.find("recording fuzz") != 0) std::abort();
    return 0;
  }
  // The text is put together in the order head, size line, events, end line. A 640 by 480
  // recording gets the line "size 640 480".
  std::string again = tovik::RecordingHead(first);
  again += "size " + std::to_string(first.width) + " " + std::to_string(first.height) + "\n";
  for (const tovik::Recording::Entry& e : first.events) again += tovik::RecordingLine(e.step, e.event);
  again += "end " + std::to_string(first.end) + "\n";
  tovik::Recording second;
  if (!tovik::ParseRecording(again, "again", &second, &why)) std::abort();
  // The event counts are compared before the loop below, which indexes both lists by the first
  // one's size and would run past the end of a shorter second list.
  if (second.seed != first.seed || second.now != first.now || second.settings != first.settings ||
      second.width != first.width || second.height != first.height || second.end != first.end ||
      second.events.size() != first.events.size())
    std::abort();
  for (size_t i = 0; i < first.events.size(); ++i)
    if (second.events[i].step != first.events[i].step ||
        !SameEvent(second.events[i].event, first.events[i].event))
      std::abort();
  return 0;
}
