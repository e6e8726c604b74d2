// HeadlessPlatform: virtual time, a queue of scripted events, and the picture in memory.
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/error_log.h"
#include "platform/frame_converter.h"
#include "platform/headless/headless_audio.h"
#include "platform/resources.h"

namespace tovik {

// Plays the window system in memory: AdvanceClock moves virtual time for timers and audio
// together, and PollEvent hands out queued events before due timers. Present stores only palette
// indices and notes the rectangles touched; ConvertPending turns those into 32-bit pixels when the
// picture is read or the stored state is about to change. CreateMainWindow sizes the buffers and
// has to come before presents and timers. The client width is the row length of the index, screen
// and strip buffers, so they are always resized together.
HeadlessPlatform::HeadlessPlatform() = default;

// Shows in GetScreenRect only while no display list is set.
void HeadlessPlatform::SetScreenSize(int32_t width, int32_t height) {
  screen_w_ = width;
  screen_h_ = height;
}

// Audio is mixed in step with the virtual clock, so a recording keeps the run's timing.
void HeadlessPlatform::AdvanceClock(uint32_t milliseconds) {
  now_ += milliseconds;
  // 16 ms are 705.6 frames at 44100 Hz; the hub makes 705 and carries the fraction into the next
  // call.
  HeadlessAudio::Get().Advance(milliseconds / 1000.0);
}

void HeadlessPlatform::Inject(const PlatformEvent& event) {
  // The key table changes at once, while the event still waits in the queue, so IsKeyDown can run
  // ahead of the events polled. A key outside 0 to 255 is posted but not tracked.
  if ((event.type == EventType::kKeyDown || event.type == EventType::kKeyUp) && event.key >= 0 &&
      event.key < 256)
    keys_down_[static_cast<size_t>(event.key)] = event.type == EventType::kKeyDown;
  PostEvent(event);
}

void HeadlessPlatform::ResizeClient(int32_t width, int32_t height) {
  width = std::max(width, params_.min_width);
  height = std::max(height, params_.min_height);
  // Has to run before the buffers change: the pending rectangles refer to indices laid out with
  // the old width.
  ConvertPending();
  // The old indices can go, as their colours are now in screen_.
  indices_.assign(static_cast<size_t>(width) * height, 0);
  std::vector<uint32_t> next(static_cast<size_t>(width) * height, 0);
  // Keeps the overlap of both sizes at the top left: from 300x200 to 400x150, 150 rows of 300
  // pixels are copied and the 100 new columns stay 0.
  for (int32_t y = 0; y < std::min(height, client_h_); ++y)
    std::copy_n(screen_.begin() + static_cast<ptrdiff_t>(y) * client_w_, std::min(width, client_w_),
                next.begin() + static_cast<ptrdiff_t>(y) * width);
  screen_ = std::move(next);
  strip_.assign(static_cast<size_t>(width) * std::max(params_.menu_height, 0), 0);
  client_w_ = width;
  client_h_ = height;
  // The event carries the size after the minimum was applied, which may differ from the one asked
  // for.
  PlatformEvent e;
  e.type = EventType::kResize;
  e.width = width;
  e.height = height;
  PostEvent(e);
}

PlatformRect HeadlessPlatform::GetScreenRect() {
  return displays_.empty() ? PlatformRect{0, 0, screen_w_, screen_h_} : displays_.front();
}

std::vector<PlatformRect> HeadlessPlatform::GetDisplayRects() {
  return displays_.empty() ? std::vector<PlatformRect>{GetScreenRect()} : displays_;
}

// The window sits exactly where it was asked to, frame or client, as a window manager that
// honours the program's placement does.
bool HeadlessPlatform::CreateMainWindow(const WindowParams& params) {
  params_ = params;
  has_window_ = true;
  const int32_t side = params.outer_frame ? kFrameSide : 0;
  const int32_t top = params.outer_frame ? kFrameTop : 0;
  client_x_ = params.x + side;
  client_y_ = params.y + top;
  // With outer_frame the requested size includes the frame, so both sides come off here, and the
  // top and bottom below. The minimum applies to the client area, so the window can end up larger
  // than asked.
  client_w_ = std::max(params.width - 2 * side, params.min_width);
  client_h_ = std::max(params.height - top - side, params.min_height);
  screen_.assign(static_cast<size_t>(client_w_) * client_h_, 0);
  indices_.assign(screen_.size(), 0);
  // Rectangles left from an earlier window could reach outside the new buffers.
  pending_.clear();
  converter_.SetColors({});  // its table is made now, not in the middle of a run
  strip_.assign(static_cast<size_t>(client_w_) * std::max(params.menu_height, 0), 0);
  return true;
}

// Adds the modelled frame around the client area, whether or not outer_frame was set.
bool HeadlessPlatform::GetWindowFrame(PlatformRect* frame) {
  if (!has_window_) return false;
  *frame = {client_x_ - kFrameSide, client_y_ - kFrameTop, client_x_ + client_w_ + kFrameSide,
            client_y_ + client_h_ + kFrameSide};
  return true;
}

// The modelled frame holds the menu bar strip in its top rows.
void HeadlessPlatform::GetLeastWindowFrame(const WindowParams& params, int32_t* width,
                                           int32_t* height) {
  // Without a frame the strip's height has to be added on its own; a negative menu_height counts
  // as 0.
  const bool framed = params.outer_frame;
  *width = params.min_width + (framed ? 2 * kFrameSide : 0);
  *height = params.min_height + (framed ? kFrameTop + kFrameSide : std::max(params.menu_height, 0));
}

void HeadlessPlatform::DestroyMainWindow() {
  has_window_ = false;
  shown_ = false;
  // Drops all timers, so none fires for a window that is gone. Events already queued stay and are
  // still polled.
  timers_ = WindowTimers();
}

// A window manager gives a newly shown window the focus; so do we.
void HeadlessPlatform::ShowMainWindow() {
  // Showing a window that is already shown posts no second activation.
  if (!has_window_ || shown_) return;
  shown_ = true;
  if (!activate_on_show_) return;
  PlatformEvent e;
  e.type = EventType::kActivate;
  PostEvent(e);
}

void HeadlessPlatform::RaiseMainWindow() { ++raise_count_; }

void HeadlessPlatform::SetWindowTitle(std::string_view title) { params_.title = std::string(title); }

void HeadlessPlatform::GetClientSize(int32_t* width, int32_t* height) {
  *width = client_w_;
  *height = client_h_;
}

bool HeadlessPlatform::ShowSplash(std::span<const uint8_t> bmp_file) {
  // Only the two signature bytes are checked; the picture is not decoded.
  if (bmp_file.size() < 2 || bmp_file[0] != 'B' || bmp_file[1] != 'M') return false;
  splash_shown_ = splash_ever_shown_ = true;
  return true;
}

bool HeadlessPlatform::PollEvent(PlatformEvent* event) {
  {
    // The lock covers just the queue and is released before the timers are looked at.
    std::lock_guard<std::mutex> lock(queue_mutex_);
    if (!queue_.empty()) {
      *event = queue_.front();
      queue_.pop_front();
      return true;
    }
  }
  // An id of 0 means that no timer is due. The event is reset first, so no field of an earlier one
  // remains in it.
  if (int32_t id = timers_.TakeDue(now_)) {
    *event = PlatformEvent{};
    event->type = EventType::kTimer;
    event->timer_id = id;
    return true;
  }
  return false;
}

// Time passes only as far as the budget allows, so a scripted run never waits for real.
void HeadlessPlatform::WaitEvent(uint32_t timeout_ms) {
  {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    if (!queue_.empty()) return;
  }
  // The shortest limit wins: a timeout of 100, a timer due in 30 and a budget of 20 advance the
  // clock by 20. With the budget used up, a wait returns without moving time.
  uint32_t wait = std::min({timeout_ms, timers_.MillisecondsToNext(now_), wait_budget_});
  // Runs with the queue unlocked: audio is rendered on this thread, and a PostEvent made from
  // there would otherwise block on the same mutex.
  AdvanceClock(wait);
  // Cannot wrap below 0, since wait is at most the budget.
  wait_budget_ -= wait;
}

void HeadlessPlatform::PostEvent(const PlatformEvent& event) {
  std::lock_guard<std::mutex> lock(queue_mutex_);
  queue_.push_back(event);
}

bool HeadlessPlatform::SetTimer(int32_t id, uint32_t interval_ms) {
  // Timers belong to the window, so without one the request is refused.
  if (!has_window_) return false;
  timers_.Set(id, interval_ms, now_);
  return true;
}

bool HeadlessPlatform::KillTimer(int32_t id) { return timers_.Kill(id); }

namespace {

std::array<uint32_t, 256> MakeLut(const uint8_t* palette) {
  std::array<uint32_t, 256> lut;
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = palette + i * 4;
    // A palette entry is four bytes, the fourth unused: 0x10, 0x20, 0x30 become 0x00102030.
    lut[static_cast<size_t>(i)] = (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
  }
  return lut;
}

// Converts the rectangles of frame into picture, a w x h image of 32-bit pixels.
void ConvertInto(const FrameView& frame, std::span<const PlatformRect> rects,
                 std::vector<uint32_t>& picture, int32_t w, int32_t h) {
  if (!frame.pixels || !frame.palette) return;
  const std::array<uint32_t, 256> lut = MakeLut(frame.palette);
  for (const PlatformRect& r : rects) {
    // Clipped to the smaller of frame and picture, so neither is read or written outside when
    // their sizes differ.
    PlatformRect c = ClipToFrame(r, std::min(frame.width, w), std::min(frame.height, h));
    ConvertFrameRect(frame, lut, c, 1, reinterpret_cast<uint8_t*>(picture.data()), w * 4);
  }
}

}  // namespace

void HeadlessPlatform::Present(const FrameView& frame, std::span<const PlatformRect> rects) {
  // Counted and recorded before the null check, so a present without pixels or palette still shows
  // in both.
  ++present_count_;
  last_rects_.assign(rects.begin(), rects.end());
  if (!frame.pixels || !frame.palette) return;
  // Pixels presented earlier must keep the colours they were shown with, so they are converted
  // before the new palette replaces theirs. 1024 bytes are 256 entries of four.
  if (!pending_.empty() && std::memcmp(pending_palette_.data(), frame.palette, 1024) != 0)
    ConvertPending();
  std::memcpy(pending_palette_.data(), frame.palette, 1024);
  const int32_t w = std::min(frame.width, client_w_);
  const int32_t h = std::min(frame.height, client_h_);
  for (const PlatformRect& r : rects) {
    PlatformRect c = ClipToFrame(r, w, h);
    if (c.right <= c.left) continue;
    // The indices are copied now because the caller may draw into its frame again before anyone
    // reads the picture.
    for (int32_t y = c.top; y < c.bottom; ++y)
      std::memcpy(indices_.data() + static_cast<size_t>(y) * client_w_ + c.left,
                  frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch + c.left,
                  static_cast<size_t>(c.right - c.left));
    // What the new rectangle covers needs converting only once; a list that still grows long
    // is converted now and then, so it stays short.
    std::erase_if(pending_, [&](const PlatformRect& p) {
      // Only rectangles wholly inside the new one go: {0,0,100,100} drops {10,10,20,20} but keeps
      // {90,90,110,110}. An overlap is converted twice with the same result.
      return p.left >= c.left && p.top >= c.top && p.right <= c.right && p.bottom <= c.bottom;
    });
    // Tested before the push, so the list never holds more than 64.
    if (pending_.size() >= 64) ConvertPending();
    pending_.push_back(c);
  }
}

void HeadlessPlatform::ConvertPending() const {
  if (pending_.empty()) return;
  // Costs only a comparison while the palette stays the same.
  converter_.SetColors(MakeLut(pending_palette_.data()));
  FrameView view{indices_.data(), client_w_, client_w_, client_h_, pending_palette_.data()};
  for (const PlatformRect& c : pending_)
    converter_.Convert(view, c, 1, reinterpret_cast<uint8_t*>(screen_.data()), client_w_ * 4);
  pending_.clear();
}

// The reference is to the live buffer, which later conversions and resizes change; copy it to
// compare two moments.
const std::vector<uint32_t>& HeadlessPlatform::GetScreen() const {
  ConvertPending();
  return screen_;
}

// Converted at once, unlike Present, so the strip has no pending state. With a menu height of 0
// every rectangle clips to nothing.
void HeadlessPlatform::PresentMenuBar(const FrameView& strip, std::span<const PlatformRect> rects) {
  ConvertInto(strip, rects, strip_, client_w_, std::max(params_.menu_height, 0));
}

std::vector<uint32_t> HeadlessPlatform::GetWindowPicture(int scale, int32_t* width,
                                                         int32_t* height) const {
  scale = std::clamp(scale, 1, 4);
  ConvertPending();
  const int32_t strip_h = std::max(params_.menu_height, 0);
  *width = client_w_ * scale;
  *height = (strip_h + client_h_) * scale;
  std::vector<uint32_t> out(static_cast<size_t>(*width) * *height);
  for (int32_t y = 0; y < *height; ++y) {
    // Picture rows map back to strip rows first, then client rows: at scale 2 with a 20-row strip,
    // y 45 gives sy 22, which is client row 2.
    const int32_t sy = y / scale;
    const uint32_t* row = sy < strip_h ? strip_.data() + static_cast<size_t>(sy) * client_w_
                                       : screen_.data() + static_cast<size_t>(sy - strip_h) * client_w_;
    for (int32_t x = 0; x < *width; ++x) out[static_cast<size_t>(y) * *width + x] = row[x / scale];
  }
  return out;
}

// The client area's top-left corner is the window's position on the virtual screen.
void HeadlessPlatform::ScreenToClient(int32_t* x, int32_t* y) {
  *x -= params_.x;
  *y -= params_.y;
}

void HeadlessPlatform::StartTextInput(const PlatformRect& caret) {
  text_input_ = true;
  text_caret_ = caret;
}

bool HeadlessPlatform::SetCursor(int cursor_id) {
  // Id 0 is accepted without a lookup. An id with no resource leaves the current cursor in place.
  if (cursor_id != 0 && FindResource(ResourceKind::kCursor, cursor_id).empty()) return false;
  cursor_ = cursor_id;
  return true;
}

bool HeadlessPlatform::MoveCursorTo(int32_t x, int32_t y) {
  PlatformEvent e;
  e.type = EventType::kMouseMove;
  e.x = x - params_.x;
  e.y = y - params_.y;
  // The move goes through the queue, so the program sees it after the events posted before it.
  PostEvent(e);
  return true;
}

bool HeadlessPlatform::IsKeyDown(int32_t key) {
  return key >= 0 && key < 256 && keys_down_[static_cast<size_t>(key)];
}

void HeadlessPlatform::ShowMessageBox(std::string_view title, std::string_view text) {
  // A string_view need not end in a zero byte, so the lengths are passed along, as the int that
  // the format requires. The call logs and returns without waiting for an answer.
  LogError("message box \"%.*s\": %.*s", static_cast<int>(title.size()), title.data(),
           static_cast<int>(text.size()), text.data());
}

}  // namespace tovik
