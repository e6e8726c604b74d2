// The SDL backend on SDL's dummy video driver: presenting, density scaling and event values.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/error_log.h"
#include "platform/platform_event.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_platform.h"

namespace tovik {
namespace {

// The dummy driver keeps a real window surface in memory, so what Present wrote can be read.
std::unique_ptr<Platform> MakeDummyPlatform(const char* scale) {
  ::setenv("DISPLAY", ":tovik-test", 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("TOVIK_SCALE", scale, 1);
  std::string why;
  auto p = CreateSdlPlatform(&why);
  // ASSERT_TRUE cannot be used in a function that returns a value, so this only records the
  // failure with its reason; each caller asserts the pointer before using it.
  EXPECT_TRUE(p) << why;
  return p;
}

// Finds the window through SDL itself by trying ids 1 to 63 and taking the first that exists. This
// gives the right window only while a single one is open.
SDL_Window* OnlyWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// Returns a pixel as 0xRRGGBB whatever the surface's channel order, because SDL_GetRGB unpacks it
// by the surface format. The pitch is in bytes, so the row offset is added before the cast to a
// 32-bit pixel. It needs four-byte pixels, which the presenting test asserts first.
uint32_t SurfacePixel(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

TEST(SdlPlatform, PresentsOnlyTheRectanglesScaledByTheDensityFactor) {
  auto p = MakeDummyPlatform("2");
  ASSERT_TRUE(p);
  WindowParams params;
  params.width = 640;
  params.height = 480;
  ASSERT_TRUE(p->CreateMainWindow(params));
  int32_t w = 0, h = 0;
  p->GetClientSize(&w, &h);
  // The client size stays in program pixels; only the window surface grows with the factor, to 640
  // * 2 = 1280 across.
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  SDL_Window* window = OnlyWindow();
  ASSERT_NE(window, nullptr);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 1280);
  ASSERT_EQ(surface->format->BytesPerPixel, 4);
  // A background colour the frame does not contain makes pixels that Present left alone
  // recognisable.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 1, 2, 3));

  std::vector<uint8_t> pixels(640 * 480, 7);
  std::vector<uint8_t> palette(1024, 0);
  palette[7 * 4 + 0] = 200;  // entry 7 is (200, 100, 50)
  palette[7 * 4 + 1] = 100;
  palette[7 * 4 + 2] = 50;
  FrameView frame{pixels.data(), 640, 640, 480, palette.data()};
  // Right and bottom edges are exclusive. The first rectangle covers columns 10 to 29 and rows 20
  // to 39, which doubled become 20 to 59 and 40 to 79. The second reaches past the 640 x 480 frame
  // and must be cut to it, so its last surface pixel is (1279, 959).
  std::vector<PlatformRect> rects = {{10, 20, 30, 40}, {600, 470, 700, 500}};
  p->Present(frame, rects);
  // The palette entry (200, 100, 50) is C8, 64, 32 in hex.
  EXPECT_EQ(SurfacePixel(surface, 20, 40), 0xC86432u);   // (10, 20) doubled
  EXPECT_EQ(SurfacePixel(surface, 59, 79), 0xC86432u);   // last pixel of (29, 39)
  EXPECT_EQ(SurfacePixel(surface, 60, 80), 0x010203u);   // just outside: untouched
  EXPECT_EQ(SurfacePixel(surface, 19, 40), 0x010203u);
  EXPECT_EQ(SurfacePixel(surface, 1279, 959), 0xC86432u);  // clipped to the frame
}

TEST(SdlPlatform, EventsArriveInProgramPixelsAndKeyCodes) {
  auto p = MakeDummyPlatform("2");
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->CreateMainWindow(WindowParams{}));
  SDL_Window* window = OnlyWindow();
  ASSERT_NE(window, nullptr);
  const Uint32 id = SDL_GetWindowID(window);
  PlatformEvent e;
  // Creating the window may already have queued events; draining them leaves only the three pushed
  // below to be counted.
  while (p->PollEvent(&e)) {
  }
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = id;
  motion.motion.x = 101;
  motion.motion.y = -3;  // captured, above the window
  SDL_PushEvent(&motion);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = id;
  key.key.keysym.sym = SDLK_F5;
  SDL_PushEvent(&key);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = id;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  std::vector<PlatformEvent> got;
  while (p->PollEvent(&e)) got.push_back(e);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].type, EventType::kMouseMove);
  // With a factor of 2, 101 becomes 50.5 and -3 becomes -1.5, floored to 50 and -2. Truncating
  // division would turn -1 into 0, so a pointer just above the window would seem to be inside it.
  EXPECT_EQ(got[0].x, 50);
  EXPECT_EQ(got[0].y, -2);  // rounds towards minus infinity
  EXPECT_EQ(got[1].type, EventType::kKeyDown);
  EXPECT_EQ(got[1].key, kKeyF5);
  EXPECT_EQ(got[2].type, EventType::kActivate);
  // Events posted from elsewhere arrive in order too, and a timer fires on its deadline.
  PlatformEvent raise;
  raise.type = EventType::kRaise;
  p->PostEvent(raise);
  ASSERT_TRUE(p->SetTimer(1, 5));
  // The raise event is already queued, so this unlimited wait has something to return for. The
  // second wait finds the queue empty and relies on the 5 ms timer to end it.
  p->WaitEvent(Platform::kWaitForever);
  ASSERT_TRUE(p->PollEvent(&e));
  EXPECT_EQ(e.type, EventType::kRaise);
  p->WaitEvent(Platform::kWaitForever);
  ASSERT_TRUE(p->PollEvent(&e));
  EXPECT_EQ(e.type, EventType::kTimer);
}

// Where the desktop lets no program move the pointer (Wayland; SDL's dummy driver alike), the
// move is refused and the log says so once.
TEST(SdlPlatform, APointerMoveTheDesktopRefusesIsReportedOnce) {
  auto p = MakeDummyPlatform("1");
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->CreateMainWindow(WindowParams{}));
  int said = 0;
  // The comparison adds 1 only for messages that mention the pointer, so unrelated log lines do
  // not disturb the count.
  ErrorLog::Get().SetSink([&said](std::string_view m) { said += m.find("pointer") != std::string_view::npos; });
  EXPECT_FALSE(p->MoveCursorTo(100, 100));
  // A different target is asked for, so the single report has to hold for later moves too, not
  // just for a repeat of the same one.
  EXPECT_FALSE(p->MoveCursorTo(120, 100));
  ErrorLog::Get().SetSink(nullptr);
  EXPECT_EQ(said, 1);
}

// SDL's letter codes are lower case while the program's are upper case, so SDLK_a must become 'A'.
// Both Alt keys share one code, and a key the program has no name for, here Caps Lock, gives 0.
TEST(SdlKeys, MapsTheKeysTheProgramNames) {
  struct Case {
    SDL_Keycode sdl;
    int32_t code;
  } cases[] = {{SDLK_a, 'A'},       {SDLK_t, 'T'},       {SDLK_z, 'Z'},        {SDLK_0, '0'},
               {SDLK_9, '9'},       {SDLK_F1, kKeyF1},   {SDLK_F3, kKeyF3},    {SDLK_F4, kKeyF4},
               {SDLK_F5, kKeyF5},   {SDLK_F10, kKeyF10}, {SDLK_LEFT, kKeyLeft}, {SDLK_UP, kKeyUp},
               {SDLK_RIGHT, kKeyRight}, {SDLK_DOWN, kKeyDown}, {SDLK_LALT, kKeyAlt},
               {SDLK_RALT, kKeyAlt}, {SDLK_ESCAPE, kKeyEscape}, {SDLK_CAPSLOCK, 0}};
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromSdl(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

}  // namespace
}  // namespace tovik
