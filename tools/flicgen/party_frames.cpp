// The birthday animation's frames: a room, bunting, balloons, the dancing dog with its hat,
// confetti and the greeting, painted into one 8-bit picture a frame.
#include "tools/flicgen/party_frames.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "behavior/keyword_evaluator.h"
#include "behavior/stimulus.h"
#include "body/limb.h"
#include "dog/dog.h"
#include "graphics/camera.h"
#include "graphics/masked_surface.h"
#include "math/random.h"
#include "platform/data_files.h"
#include "platform/font_rasterizer.h"
#include "platform/text/sdl_font_rasterizer.h"
#include "world/world.h"

namespace tovik::flicgen {
namespace {

// Palette places. The program keeps its system colours at 0-9 and 246-255 and, while the
// party plays, the interface band 10-63 for the tiled backdrop around it, so the picture uses
// 64-245.
constexpr int kSky = 64;         // 32 entries, from the top of the wall down
constexpr int kBalloon = 96;     // 6 colours x 4 shades: dark, body, light, shine
constexpr int kConfetti = 120;   // 8 colours
constexpr int kFloor = 128;      // 16 entries with bit 4 clear: the shadow ORs 16 onto them
constexpr int kOutline = 160;    // the greeting's outline and shadow, then its 4 fill shades
constexpr int kLetters = 162;
constexpr int kHat = 166;        // stripe, stripe dark, other stripe, other dark
constexpr int kPompom = 170;     // white and its shade
constexpr int kBunting = 172;    // 6 colours
constexpr int kString = 178;
constexpr int kDogFirst = 180;   // the dog's colour ramps, up to 245
constexpr int kHorizon = 236;    // the row where the wall meets the floor

using Rgb = std::array<uint8_t, 3>;
using Palette = std::array<Rgb, 256>;

Rgb Mix(Rgb a, Rgb b, float t) {
  Rgb out;
  for (int i = 0; i < 3; ++i) out[i] = uint8_t(std::lround(a[i] + (b[i] - a[i]) * t));
  return out;
}
Rgb Scale(Rgb a, float f) { return Mix({0, 0, 0}, a, f); }

const Rgb kBalloonColours[6] = {{232, 52, 64}, {255, 184, 28}, {58, 140, 232}, {80, 200, 96}, {190, 80, 220}, {255, 120, 170}};
const Rgb kConfettiColours[8] = {{255, 220, 40}, {255, 90, 90}, {90, 200, 255}, {120, 230, 120},
                                 {255, 140, 220}, {255, 255, 255}, {200, 140, 255}, {255, 160, 60}};

// The party window's colours; gives the dog's part textures their entries.
Palette MakePalette(Dog& dog) {
  Palette p{};
  for (int i = 1; i < 10; ++i) p[i] = {128, 128, 128};
  for (int i = 246; i < 255; ++i) p[i] = {192, 192, 192};
  p[255] = {255, 255, 255};
  for (int i = 0; i < 32; ++i) p[kSky + i] = Mix({62, 36, 112}, {246, 150, 150}, i / 31.0f);
  for (int c = 0; c < 6; ++c) {
    const Rgb b = kBalloonColours[c];
    p[kBalloon + 4 * c] = Scale(b, 0.62f);
    p[kBalloon + 4 * c + 1] = b;
    p[kBalloon + 4 * c + 2] = Mix(b, {255, 255, 255}, 0.35f);
    p[kBalloon + 4 * c + 3] = Mix(b, {255, 255, 255}, 0.8f);
  }
  for (int c = 0; c < 8; ++c) p[kConfetti + c] = kConfettiColours[c];
  p[kOutline] = {70, 20, 60};
  p[kOutline + 1] = {40, 14, 50};
  for (int i = 0; i < 4; ++i) p[kLetters + i] = Mix({255, 236, 120}, {255, 150, 40}, i / 3.0f);
  p[kHat] = {60, 170, 255}, p[kHat + 1] = {36, 110, 180};
  p[kHat + 2] = {255, 226, 60}, p[kHat + 3] = {200, 160, 30};
  p[kPompom] = {255, 255, 255}, p[kPompom + 1] = {210, 200, 230};
  for (int c = 0; c < 6; ++c) p[kBunting + c] = Mix(kBalloonColours[c], {255, 255, 255}, 0.15f);
  p[kString] = {236, 228, 240};
  for (int i = 0; i < 16; ++i) {
    p[kFloor + i] = Mix({196, 132, 84}, {150, 92, 56}, i / 15.0f);  // warm boards
    p[kFloor + 16 + i] = Scale(p[kFloor + i], 0.62f);
  }
  auto put = [&p](int32_t i, uint32_t rgb) {
    p[i] = {uint8_t(rgb & 0xFF), uint8_t((rgb >> 8) & 0xFF), uint8_t((rgb >> 16) & 0xFF)};
  };
  for (int i = 0; i < dog.ColourCount() && kDogFirst + i < 246; ++i) put(kDogFirst + i, dog.GetPaletteEntry(i));
  // The textures of its parts (the collar band) take the entries after the dog's ramps.
  dog.PlaceTextures(kDogFirst + dog.ColourCount(), 246, put);
  return p;
}

// Painting straight into the 8-bit picture, clipped.
class Painter {
 public:
  explicit Painter(Surface& s) : s_(s) {}
  void Pixel(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < s_.Width() && y < s_.Height()) s_.RowPointer(y)[x] = c;
  }
  void Span(int y, int x1, int x2, uint8_t c) {
    for (int x = x1; x <= x2; ++x) Pixel(x, y, c);
  }
  void Ellipse(float cx, float cy, float rx, float ry, uint8_t c) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y) {
      const float t = (y + 0.5f - cy) / ry;
      if (t * t > 1.0f) continue;
      const float half = rx * std::sqrt(1.0f - t * t);
      Span(y, int(std::lround(cx - half)), int(std::lround(cx + half)) - 1, c);
    }
  }
  // A triangle filled by rows (any winding).
  void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, uint8_t c) {
    const int top = int(std::floor(std::min({y0, y1, y2}))), bottom = int(std::ceil(std::max({y0, y1, y2})));
    const float xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
    for (int y = top; y <= bottom; ++y) {
      const float yc = y + 0.5f;
      float lo = 1e9f, hi = -1e9f;
      for (int e = 0; e < 3; ++e) {
        const float ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
        if ((yc < ay) == (yc < by)) continue;
        const float x = ax + (yc - ay) / (by - ay) * (bx - ax);
        lo = std::min(lo, x), hi = std::max(hi, x);
      }
      if (lo <= hi) Span(y, int(std::lround(lo)), int(std::lround(hi)) - 1, c);
    }
  }

 private:
  Surface& s_;
};

void PaintRoom(Surface& s) {
  for (int y = 0; y < s.Height(); ++y) {
    uint8_t* row = s.RowPointer(y);
    const uint8_t c = y < kHorizon ? uint8_t(kSky + std::min(31, y * 32 / kHorizon))
                                   : uint8_t(kFloor + std::min(15, (y - kHorizon) * 16 / (s.Height() - kHorizon)));
    std::fill(row, row + s.Width(), c);
  }
  // Boards: darker seams running towards the back.
  Painter p(s);
  for (int k = -12; k <= 12; ++k)
    for (int y = kHorizon; y < s.Height(); ++y) {
      const float x = kPartyWidth / 2.0f + k * (20.0f + (y - kHorizon) * 1.1f);
      p.Pixel(int(x), y, uint8_t(kFloor + 15));
    }
}

// Two swags of triangular flags across the top, swaying a little.
void PaintBunting(Surface& s, int frame) {
  Painter p(s);
  for (int swag = 0; swag < 2; ++swag) {
    const float x0 = swag * kPartyWidth / 2.0f, span = kPartyWidth / 2.0f;
    for (int i = 0; i <= 8; ++i) {
      const float t = i / 8.0f, x = x0 + t * span;
      const float y = 6 + 22 * 4 * t * (1 - t);
      const float sway = 1.5f * std::sin(frame * 0.5f + i);
      if (i < 8) {
        const float xn = x0 + (i + 1) / 8.0f * span, yn = 6 + 22 * 4 * ((i + 1) / 8.0f) * (1 - (i + 1) / 8.0f);
        for (int k = 0; k <= 16; ++k) p.Pixel(int(x + (xn - x) * k / 16), int(y + (yn - y) * k / 16), kString);
        const float mx = (x + xn) / 2, my = (y + yn) / 2;
        p.Triangle(x + 3, y + 1, xn - 3, yn + 1, mx + sway, my + 20, uint8_t(kBunting + (i + swag * 3) % 6));
      }
    }
  }
}

struct Balloon {
  float x, y, rise, phase, size;
  int colour;
};

std::vector<Balloon> MakeBalloons() {
  std::vector<Balloon> b;
  const float xs[9] = {40, 470, 110, 400, 22, 492, 160, 350, 255};
  for (int i = 0; i < 9; ++i)
    b.push_back({xs[i], 300.0f + 40.0f * (i % 4) + 25.0f * i, 5.5f + (i % 3) * 1.5f, 0.7f * i, 0.8f + 0.1f * (i % 3), i % 6});
  return b;
}

void PaintBalloon(Surface& s, const Balloon& b, int frame) {
  Painter p(s);
  const float cx = b.x + 9.0f * std::sin(frame * 0.25f + b.phase), cy = b.y - b.rise * frame;
  const float rx = 20 * b.size, ry = 25 * b.size;
  // The string hangs from the knot and trails with the sway.
  for (int k = 0; k < 70; ++k) {
    const float t = k / 70.0f;
    p.Pixel(int(cx + 4 * std::sin(frame * 0.25f + b.phase + t * 4) * t), int(cy + ry + 4 + k), kString);
  }
  const uint8_t base = uint8_t(kBalloon + 4 * b.colour);
  p.Triangle(cx - 4, cy + ry + 5, cx + 4, cy + ry + 5, cx, cy + ry - 2, base);  // the knot
  p.Ellipse(cx, cy, rx, ry, base);
  p.Ellipse(cx - rx * 0.12f, cy - ry * 0.1f, rx * 0.86f, ry * 0.86f, uint8_t(base + 1));
  p.Ellipse(cx - rx * 0.3f, cy - ry * 0.32f, rx * 0.42f, ry * 0.38f, uint8_t(base + 2));
  p.Ellipse(cx - rx * 0.38f, cy - ry * 0.45f, rx * 0.14f, ry * 0.16f, uint8_t(base + 3));
}

struct Flake {
  float x, y, fall, drift, phase;
  int colour;
};

void PaintConfetti(Surface& s, const std::vector<Flake>& flakes, int frame) {
  Painter p(s);
  for (const Flake& f : flakes) {
    const float y = std::fmod(f.y + f.fall * frame, float(s.Height()) + 20.0f) - 10.0f;
    const float x = f.x + f.drift * std::sin(frame * 0.4f + f.phase);
    // Flutter: the piece turns between its long side and its edge.
    const int turn = (frame + int(f.phase * 3)) % 4;
    const int w = turn == 0 ? 6 : turn == 2 ? 2 : 4, h = turn == 0 ? 2 : turn == 2 ? 5 : 3;
    for (int dy = 0; dy < h; ++dy) p.Span(int(y) + dy, int(x), int(x) + w - 1, uint8_t(kConfetti + f.colour));
  }
}

// "Happy Birthday!" with each letter bobbing in turn, outlined, filled in warm gold.
void PaintGreeting(Surface& s, int frame) {
  FontRasterizer* fonts = GetFontRasterizer();
  if (!fonts) return;
  const FontSpec spec{"Arial", 46, 700};
  const std::string text = "Happy Birthday!";
  int total = 0, height = 0;
  if (!fonts->MeasureText(spec, text, &total, &height)) return;
  const int left = (s.Width() - total) / 2;
  Painter p(s);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    int before = 0, h = 0;
    if (i > 0) fonts->MeasureText(spec, text.substr(0, i), &before, &h);
    TextMask m;
    if (!fonts->RenderText(spec, text.substr(i, 1), true, &m)) continue;
    const int bob = int(std::lround(6 * std::max(0.0f, std::sin(frame * 0.45f - i * 0.55f))));
    const int x0 = left + before, y0 = 34 - bob;
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < m.width && y < m.height && m.coverage[y * m.width + x] > 110; };
    for (int y = -3; y < m.height + 3; ++y)
      for (int x = -3; x < m.width + 3; ++x) {
        if (inside(x, y)) {
          p.Pixel(x0 + x, y0 + y, uint8_t(kLetters + std::min(3, std::max(0, y * 4 / m.height))));
          continue;
        }
        bool near = false;
        for (int dy = -2; dy <= 2 && !near; ++dy)
          for (int dx = -2; dx <= 2 && !near; ++dx) near = dx * dx + dy * dy <= 5 && inside(x + dx, y + dy);
        if (near) p.Pixel(x0 + x, y0 + y, kOutline);
        else if (inside(x - 3, y - 3)) p.Pixel(x0 + x, y0 + y, uint8_t(kOutline + 1));  // drop shadow
      }
  }
}

// A striped cone on the dog's head, tilted with it, and a pompom on its tip.
void PaintHat(Surface& s, const Dog& dog, const Camera& camera) {
  const Limb* head = dog.FindPart("Head");
  if (!head) return;
  const Placement& pose = head->Pose();
  const Vec3 r = head->GetRadii();
  const Vec3 base = pose.p + pose.q.Rotate({-0.15f * r.x, 0.82f * r.y, 0});
  const Vec3 up = pose.q.Rotate({-0.25f, 1, 0}).Normalized();
  const Vec3 side = pose.q.Rotate({0, 0, 1}) * (0.55f * r.z);
  Vec3 points[3] = {base - side, base + side, base + up * (1.5f * r.y)};
  ScreenPoint sp[3];
  camera.ToScreen(points, 3, sp);
  Painter p(s);
  // Stripes: the cone cut across its height into five bands.
  for (int band = 0; band < 5; ++band) {
    const float t0 = band / 5.0f, t1 = (band + 1) / 5.0f;
    auto at = [&](int corner, float t) { return std::pair<float, float>(sp[corner].x + (sp[2].x - sp[corner].x) * t, sp[corner].y + (sp[2].y - sp[corner].y) * t); };
    auto [ax, ay] = at(0, t0);
    auto [bx, by] = at(1, t0);
    auto [cx, cy] = at(1, t1);
    auto [dx, dy] = at(0, t1);
    const uint8_t colour = uint8_t(kHat + (band % 2) * 2);
    p.Triangle(ax, ay, bx, by, cx, cy, colour);
    p.Triangle(ax, ay, cx, cy, dx, dy, colour);
  }
  const float size = std::max(3.0f, std::hypot(float(sp[1].x - sp[0].x), float(sp[1].y - sp[0].y)) * 0.22f);
  p.Ellipse(sp[2].x, sp[2].y, size, size, kPompom + 1);
  p.Ellipse(sp[2].x - size * 0.2f, sp[2].y - size * 0.2f, size * 0.75f, size * 0.75f, kPompom);
}

// Three quarters in front of the dog, a little above its back.
Camera PartyCamera(const Vec3& target, const Vec3& facing) {
  Camera camera;
  camera.SetViewportSize(kPartyWidth, kPartyHeight);
  camera.SetFocal(118.0f);
  const Vec3 ahead = Vec3(facing.x, 0, facing.z).Normalized(), side(-ahead.z, 0, ahead.x);
  const Vec3 eye = target + ahead * 11.2f + side * 4.0f + Vec3(0, 1.5f, 0);
  const Vec3 d = target - eye;
  const float yaw = std::atan2(-d.x, -d.z) * 57.29578f;
  const float pitch = std::atan2(d.y, std::hypot(d.x, d.z)) * 57.29578f;
  camera.Pose().Reset();
  camera.Pose().MoveWorld(eye);
  camera.Pose().TurnLocal(Quat::FromAxisLetter('y', yaw));
  camera.Pose().TurnLocal(Quat::FromAxisLetter('x', pitch));
  return camera;
}

std::vector<Flake> MakeConfetti() {
  std::vector<Flake> flakes;
  for (int i = 0; i < 110; ++i)
    flakes.push_back({RandomRange(0.0f, float(kPartyWidth)), RandomRange(-float(kPartyHeight), float(kPartyHeight)),
                      RandomRange(3.0f, 7.0f), RandomRange(2.0f, 9.0f), RandomRange(0.0f, 6.28f), RandomInt(0, 7)});
  return flakes;
}

}  // namespace

std::vector<FlicFrame> MakePartyFrames(const std::string& data_dir, std::string* error) {
  SeedRandom(2024);
  KeywordEvaluator::Get().Reset();
  SetDataRoot(data_dir);
  if (!GetFontRasterizer()) SetFontRasterizer(std::make_unique<SdlFontRasterizer>());
  World world;
  world.Start();
  Dog dog;
  const auto model = ResolveDataFile(Dog::ModelFile(1, 3));
  const auto behavior = ResolveDataFile(std::string("Behavior\\") + Dog::BehaviorFile(1, 3));
  if (!model || !behavior || dog.LoadModel(model->string()) != 0 || dog.LoadBehaviorFile(behavior->string()) != 0) {
    *error = "the grown Rover's model or behavior is not in " + data_dir;
    return {};
  }
  dog.BuildGroups();
  world.AddCreature(&dog);
  world.SetGravity(1);
  dog.SetColour(kDogFirst);
  // Past its waking yawn, the dog hears a waltz and dances.
  for (int i = 0; i < 200; ++i) world.Tick(1.0f / 24);
  const Vec3 music(3, 0, 2);
  TrainingRing().Post("Waltz", &music);
  for (int i = 0; i < 30; ++i) world.Tick(1.0f / 24);

  const Palette palette = MakePalette(dog);
  const std::vector<Balloon> balloons = MakeBalloons();
  const std::vector<Flake> flakes = MakeConfetti();
  MaskedSurface picture;
  picture.Resize(kPartyWidth, kPartyHeight);
  const Rect all{0, 0, kPartyWidth, kPartyHeight};
  std::vector<FlicFrame> frames(kPartyFrames);
  const Vec3 centre = dog.GetChest()->Pose().p;
  const Vec3 facing = dog.GetChest()->Pose().q.Rotate({1, 0, 0});
  for (int f = 0; f < kPartyFrames; ++f) {
    PaintRoom(picture);
    PaintBunting(picture, f);
    for (const Balloon& b : balloons) PaintBalloon(picture, b, f);
    const Camera camera = PartyCamera({centre.x, 0.8f, centre.z}, facing);
    dog.Project(camera);
    // The shadow darkens the boards only: its bit would turn the wall's colours into others.
    const Rect boards{0, kHorizon, kPartyWidth, kPartyHeight};
    picture.SetDrawMode(16, kDrawOr);
    dog.DrawShadow(picture, boards);
    picture.ResetDrawMode();
    dog.Draw(picture, all);
    PaintHat(picture, dog, camera);
    PaintConfetti(picture, flakes, f);
    PaintGreeting(picture, f);
    frames[f].palette = palette;
    frames[f].pixels.resize(size_t(kPartyWidth) * kPartyHeight);
    for (int y = 0; y < kPartyHeight; ++y)
      std::copy(picture.RowPointer(y), picture.RowPointer(y) + kPartyWidth, frames[f].pixels.begin() + y * kPartyWidth);
    // Two steps a frame: the player shows one every 83 ms.
    world.Tick(1.0f / 24);
    world.Tick(1.0f / 24);
  }
  StimulusList::Get().Clear();
  return frames;
}

}  // namespace tovik::flicgen
