// Floor, panorama and backdrop: mip choice, horizon limits, the seam, stand-ins and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "math/quat.h"
#include "graphics/backdrop.h"
#include "platform/data_files.h"
#include "platform/error_log.h"
#include "tests/graphics/bmp_builder.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::BmpSpec;

constexpr uint8_t kUntouched = 250;

class BackdropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the directory, so different tests do not overwrite each
    // other's pictures.
    root_ = fs::temp_directory_path() /
            ("tovik_backdrop_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(root_ / "Bitmaps");
    // The loaders get names such as Bitmaps\floor.bmp relative to this root, so it has to be set
    // before a picture is loaded.
    SetDataRoot(root_);
    frame_.Resize(160, 120);
    frame_.Fill(kUntouched);
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const char* name, const BmpSpec& spec) {
    auto bytes = testing::BuildBmp(spec);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader opens it.
    std::ofstream(root_ / "Bitmaps" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // A floor whose every mip band holds its level number, so a pixel tells which band it read.
  void WriteLevelFloor() {
    BmpSpec s;
    s.width = 256;
    s.height = 512;
    s.colors = 16;
  s.colors_used = 16;
    // The bands lie below each other with heights 256, 128, 64 and so on. Row 400 passes 256 and
    // 384 but not 448, so it gets level 2. Rows 510 and 511 lie below the eighth band and are
    // given 7 as well.
    s.pixel = [](int, int y) {
      int level = 0;
      for (int top = 0, h = 256; level < 8 && y >= top + h; top += h, h /= 2) ++level;
      return uint8_t(level > 7 ? 7 : level);
    };
    Write("floor.bmp", s);
  }

  // A picture of w x h with colours colours, every pixel from pixel(x, y).
  static BmpSpec Picture(int w, int h, int colors, std::function<uint8_t(int, int)> pixel) {
    BmpSpec s;
    s.width = w;
    s.height = h;
    s.colors = s.colors_used = colors;
    s.pixel = std::move(pixel);
    return s;
  }

  // A camera at height 2 looking along -z, pitched down by degrees.
  static Camera ViewCamera(float pitch_down, float focal = 200.0f) {
    Camera c;
    c.SetViewportSize(320, 200);
    // This size matches frame_, so camera rows and columns are also surface rows and columns.
    c.SetSize(160, 120);
    c.Pose().Reset();
    c.Pose().MoveWorld({0, 2, 10});
    // The turn is about the camera's own x axis, and the sign is flipped so that a positive
    // pitch_down looks at the floor.
    c.Pose().TurnLocal(Quat::FromAxisLetter('x', -pitch_down));
    c.SetFocal(focal);
    return c;
  }

  fs::path root_;
  Surface frame_;
};

TEST_F(BackdropTest, FloorRowsReadFinerMipLevelsNearTheViewer) {
  WriteLevelFloor();
  Backdrop b;
  ASSERT_EQ(b.LoadFloor("Bitmaps\\floor.bmp"), 0);
  b.SetFloorTile(1.0f, 1.0f);
  // The short focal length gives a wide view, which puts near and far floor into one frame and so
  // brings several mip levels into play.
  Camera cam = ViewCamera(10.0f, 30.0f);
  b.Prepare(cam);
  int horizon = cam.HorizonRow();
  ASSERT_GT(horizon, 0);
  ASSERT_LT(horizon, 119);
  Rect all{0, 0, 160, 120};
  b.Draw(frame_, all);
  // One more than the coarsest level, so the first row below the horizon passes whatever level it
  // reads.
  int previous = 8;
  for (int y = horizon + 1; y < 120; ++y) {
    int level = frame_.RowPointer(y)[80];
    ASSERT_LE(level, 7) << "row " << y;
    EXPECT_LE(level, previous) << "row " << y;  // nearer rows never read a coarser band
    previous = level;
  }
  EXPECT_LT(frame_.RowPointer(119)[80], frame_.RowPointer(horizon + 1)[80]);
}

TEST_F(BackdropTest, HorizonAboveBelowAndStraightDown) {
  WriteLevelFloor();
  Backdrop b;
  ASSERT_EQ(b.LoadFloor("Bitmaps\\floor.bmp"), 0);
  b.SetSkyIndex(kUntouched);  // no panorama: the sky fill leaves the marker
  Rect all{0, 0, 160, 120};
  struct Case { float pitch; bool top_is_floor; bool bottom_is_floor; } cases[] = {
      {60.0f, true, true},     // horizon above the window: floor over the whole height
      {-40.0f, false, false},  // looking up: horizon below the window, no floor
      {90.0f, true, true},     // straight down: horizon -16383, floor everywhere
  };
  for (const Case& c : cases) {
    // The frame is reused, so floor pixels of the previous pitch would otherwise count as drawn in
    // this one.
    frame_.Fill(kUntouched);
    Camera cam = ViewCamera(c.pitch);
    b.Prepare(cam);
    b.Draw(frame_, all);
    EXPECT_EQ(frame_.RowPointer(0)[5] != kUntouched, c.top_is_floor) << c.pitch;
    EXPECT_EQ(frame_.RowPointer(119)[5] != kUntouched, c.bottom_is_floor) << c.pitch;
  }
  EXPECT_EQ(ViewCamera(90.0f).HorizonRow(), -16383);
}

TEST_F(BackdropTest, FloorUnderStraightDownViewFollowsWorldX) {
  BmpSpec s;
  s.width = 256;
  s.height = 512;
  s.colors = 16;
  s.colors_used = 16;
  s.pixel = [](int x, int) { return uint8_t(x / 16); };  // column bucket of the texture
  Write("floor.bmp", s);
  Backdrop b;
  ASSERT_EQ(b.LoadFloor("Bitmaps\\floor.bmp"), 0);
  b.SetFloorTile(2.0f, 2.0f);
  Rect all{0, 0, 160, 120};
  for (float x : {0.3f, 1.1f, -0.7f, 5.9f}) {
    Camera cam = ViewCamera(90.0f, 2000.0f);  // close-up: level 0
    cam.Pose().p = {x, 3.0f, 0.0f};
    b.Prepare(cam);
    b.Draw(frame_, all);
    // floor, not truncation, keeps the fraction positive left of the origin: -0.7 / 2 = -0.35
    // becomes 0.65, which is texel 166 and bucket 10.
    float period = x / 2.0f - std::floor(x / 2.0f);
    int expect = static_cast<int>(period * 256) / 16;
    int got = frame_.RowPointer(60)[80];
    // One bucket of tolerance, since the sampled pixel need not lie exactly under the camera and
    // may fall just across a bucket edge.
    EXPECT_NEAR(got, expect, 1) << x;
  }
}

TEST_F(BackdropTest, PanoramaWrapsAcrossItsSeamAndSitsOnTheHorizon) {
  BmpSpec s;
  s.width = 360;
  s.height = 40;
  s.colors = 48;
  s.colors_used = 48;
  s.pixel = [](int x, int) { return uint8_t(x / 8); };  // 45 column buckets
  Write("pano.bmp", s);
  Backdrop b;
  ASSERT_EQ(b.LoadPanorama("Bitmaps\\pano.bmp"), 0);
  // A 48-colour panorama asks for 96 entries, against 49 when no picture is loaded.
  EXPECT_EQ(b.PaletteNeed(), 96);
  Camera cam = ViewCamera(0.0f, 50.0f);
  // Facing -x the view spans the seam where atan2 turns from 180 to -180 degrees.
  cam.Pose().TurnWorld(Quat::FromAxisLetter('y', 90.0f));
  b.Prepare(cam);
  PanoramaSurface* p = b.Panorama();
  EXPECT_GT(p->RightColumn(), 360);  // one wrap added
  EXPECT_LT(p->LeftColumn(), 360);
  EXPECT_EQ(p->BaseRow(), cam.HorizonRow() + 1);
  Rect all{0, 0, 160, 120};
  b.Draw(frame_, all);
  // The horizon row itself is the ground's (no floor picture here), the row above it the
  // panorama's bottom row.
  const uint8_t* row = frame_.RowPointer(p->BaseRow() - 2);
  bool wrapped = false;
  for (int x = 1; x < 160; ++x) {
    if (row[x] < row[x - 1]) wrapped = true;  // buckets climb, then restart at the seam
    // The buckets run from 0 to 44, so a pixel left at the marker fails here too.
    ASSERT_LT(row[x], 45);
  }
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(frame_.RowPointer(p->BaseRow() - 1)[10], b.GetGroundIndex());
}

TEST_F(BackdropTest, PanoramaDrawsOnlyInsideTheClip) {
  BmpSpec s;
  s.width = 64;
  s.height = 64;
  s.colors = 48;
  s.colors_used = 48;
  s.pixel = [](int x, int y) { return uint8_t((x + y) % 48); };
  Write("pano.bmp", s);
  Backdrop b;
  ASSERT_EQ(b.LoadPanorama("Bitmaps\\pano.bmp"), 0);
  // The camera is a temporary that ends with this statement, so the Draw below is valid only as
  // long as Prepare keeps no pointer to it.
  b.Prepare(ViewCamera(-20.0f, 50.0f));
  Rect clip{40, 10, 60, 50};
  b.Draw(frame_, clip);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      // Right and bottom are exclusive: this clip covers columns 40 to 59 and rows 10 to 49.
      bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
      if (!inside) {
        ASSERT_EQ(frame_.RowPointer(y)[x], kUntouched) << x << "," << y;
      }
    }
  }
}

TEST_F(BackdropTest, MissingPicturesFallBackToSkyGroundAndAGridInFrontOfTheCamera) {
  int logged = 0;
  ErrorLog::Get().SetSink([&](std::string_view) { ++logged; });
  Backdrop b;
  EXPECT_EQ(b.LoadFloor("Bitmaps\\nothere.bmp"), 1);
  EXPECT_EQ(b.LoadPanorama("Bitmaps\\nothere.bmp"), 1);
  EXPECT_EQ(b.LoadFloor(nullptr), 1);
  // The sink refers to the local counter, so it is removed before that counter goes out of scope.
  ErrorLog::Get().SetSink(nullptr);
  // The two missing files are logged; the null name is refused without a message.
  EXPECT_EQ(logged, 2);
  EXPECT_EQ(b.Floor(), nullptr);
  EXPECT_EQ(b.PaletteNeed(), 49);
  b.SetBands(64);
  EXPECT_EQ(b.GetGroundIndex(), 64);
  EXPECT_EQ(b.GetGridIndex(), 65);
  EXPECT_EQ(b.GetSkyIndex(), 80);
  Camera cam = ViewCamera(10.0f, 30.0f);
  cam.Pose().p = {0, 2, 3};  // inside the grid: the lines behind the camera are left out
  b.Prepare(cam);
  EXPECT_GT(b.GridSegmentCount(), 0);
  // The full grid has 11 lines in each direction, 22 in all. With the camera at z = 3 looking
  // towards -z, at least the cross lines at z = 4 and z = 5 lie behind it.
  EXPECT_LT(b.GridSegmentCount(), 22);
  Rect all{0, 0, 160, 120};
  b.Draw(frame_, all);
  EXPECT_EQ(frame_.RowPointer(0)[3], 80);
  int h = cam.HorizonRow();
  int ground = 0, grid = 0;
  // A horizon above the window is negative, and RowPointer must not be asked for such a row.
  for (int y = std::max(h, 0); y < 120; ++y)
    for (int x = 0; x < 160; ++x) {
      ground += frame_.RowPointer(y)[x] == 64;
      grid += frame_.RowPointer(y)[x] == 65;
    }
  EXPECT_GT(ground, 0);
  EXPECT_GT(grid, 0);
}

// What the backdrop drew before it learnt to write each pixel once: the whole clip in sky, the
// panorama over it, then the floor row by row with the plain texel walk (or the ground).
class LayeredReference {
 public:
  LayeredReference(Backdrop& b, const Camera& cam) : b_(b), cam_(cam) {}

  void Draw(Surface& out, const Rect& clip) {
    const int H = out.Height();
    // Straight down reports -16383 and looking up can give a row below the surface; clamping keeps
    // the rectangles built from it within reach of the surface.
    const int horizon = std::clamp(cam_.HorizonRow(), -1, H);
    if (b_.Panorama()) {
      out.Fill(b_.GetSkyIndex(), &clip);
      b_.Panorama()->DrawPanorama(out, &clip);
    } else {
      Rect sky = Intersect(clip, Rect{0, 0, out.Width(), horizon});
      if (!IsEmpty(sky)) out.Fill(b_.GetSkyIndex(), &sky);
    }
    if (!b_.Floor()) {
      Rect ground = Intersect(clip, Rect{0, std::max(horizon, 0), out.Width(), H});
      if (!IsEmpty(ground)) out.Fill(b_.GetGroundIndex(), &ground);
      for (int i = -5, n = 0; i <= 5; ++i) {
        const float f = static_cast<float>(i);
        const Vec3 lines[2][2] = {{{f, 0, -5}, {f, 0, 5}}, {{-5, 0, f}, {5, 0, f}}};
        for (const auto& line : lines) {
          ScreenPoint p[2];
          // n counts just the lines that ToScreen accepts, so one it rejects uses up none of the
          // 22 places.
          if (n < 22 && cam_.ToScreen(line, 2, p) == 0 && ++n) out.Polyline(p, 2, b_.GetGridIndex());
        }
      }
      return;
    }
    b_.Floor()->Flush();
    Rect area = Intersect(Rect{0, std::clamp(cam_.HorizonRow(), 0, H), out.Width(), H}, clip);
    area.bottom = std::min(area.bottom, cam_.Height());
    for (int y = area.top; y < area.bottom; ++y) Row(out.RowPointer(y), y, area.left, area.right);
  }

 private:
  static int32_t Wrap(double x) {
    // Converting a double outside the integer's range is undefined, so the value is first reduced
    // modulo 2^32. 3000000000 becomes -1294967296 and 4294967301 becomes 5; infinities and NaN
    // give 0.
    if (!std::isfinite(x)) return 0;
    x = std::fmod(std::trunc(x), 4294967296.0);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(x)));
  }
  void Row(uint8_t* row, int y, int x0, int x1) {
    const FloorSurface& f = *b_.Floor();
    const float w = static_cast<float>(cam_.Width());
    Vec3 L = cam_.PixelRay(0.0f, static_cast<float>(y)).Normalized();
    Vec3 R = cam_.PixelRay(w, static_cast<float>(y)).Normalized();
    // Both ends of the row must look downwards, or a ray would miss the ground or meet it behind
    // the eye. The negated test also turns away NaN.
    if (!(L.y < 0.0f) || !(R.y < 0.0f)) return;
    const Vec3 eye = cam_.Position();
    // A and B are where the rays of column 0 and of the column just past the right edge meet the
    // plane y = 0. Dividing their distance by the full width therefore gives the step per pixel.
    Vec3 A = eye - L * (eye.y / L.y), B = eye - R * (eye.y / R.y);
    double du = (double(B.x) - A.x) / (double(cam_.Width()) * f.TileX());
    double dv = (double(B.z) - A.z) / (double(cam_.Width()) * f.TileZ());
    // One tile is 2^20 in u and 2^28 in v. That leaves 12 fraction bits below the 256 columns and
    // 20 below the 256 rows, and since both sizes divide 2^32, wrapping around does not move the
    // texture.
    int32_t u0 = Wrap(double(A.x) / f.TileX() * 1048576.0);
    int32_t v0 = Wrap(double(A.z) / f.TileZ() * -268435456.0);
    int32_t us = Wrap(1048576.0 * du), vs = Wrap(-268435456.0 * dv);
    double q = du * du + dv * dv;
    // q is the squared step in tiles per pixel. A step of 1/256 tile gives ln(1/65536) + 13.5 =
    // 2.41, so level 2; a zero step has no logarithm and takes level 0.
    int s = q > 0.0 ? int(std::clamp(std::trunc(std::log(q) + 13.5), 0.0, 7.0)) : 0;
    // Rows are stored bottom up, so the finest band, at the top of the picture, starts at 65536,
    // the next at 32768, and level 7 at 512.
    const uint8_t* level = f.Bits() + (65536 >> s);
    us >>= s;
    vs >>= s;
    // The start is divided but the step is shifted, and these round negative values differently:
    // -3 at level 1 gives -1 by division and -2 by shift. Equal bytes depend on keeping both.
    // Counting from column 0 makes a clipped row match the full one.
    uint32_t u = uint32_t(u0 / (1 << s)) + uint32_t(x0) * uint32_t(us);
    uint32_t v = uint32_t(v0 / (1 << s)) + uint32_t(x0) * uint32_t(vs);
    // Each level halves the number of rows, so the mask loses its top bit: 8 row bits at level 0,
    // 7 at level 1, a single bit at level 7.
    uint32_t vm = (0x0FF00000u >> s) & 0x0FF00000u;
    for (int x = x0; x < x1; ++x, u += uint32_t(us), v += uint32_t(vs))
      row[x] = level[((v & vm) | (u & 0xFF000u)) >> 12];
  }

  Backdrop& b_;
  const Camera& cam_;
};

TEST_F(BackdropTest, EveryViewAndClipDrawsWhatTheLayeredDrawingDid) {
  // Neighbouring texels mostly differ, so a walk that is off by one column or row shows up in the
  // comparison.
  Write("floor.bmp", Picture(256, 512, 16, [](int x, int y) {
          return uint8_t((x * 7 + y * 13 + (x * y) / 5) % 16);
        }));
  Write("pano.bmp", Picture(300, 50, 48, [](int x, int y) { return uint8_t((x * 3 + y * 5) % 48); }));
  struct View { float pitch, yaw, roll, focal; };
  const View views[] = {{10, 0, 0, 200},   {3, 40, 0, 50},    {-40, 0, 0, 50},  {60, 0, 0, 120},
                        {90, 0, 0, 200},   {-90, 0, 0, 200},  {12, 0, 30, 80},  {8, 90, 0, 50},
                        {5, 0, 180, 100},  {0.0f, 0, 0, 60},  {25, 200, -20, 300}};
  // Some clips reach past the surface on one or more sides, so the drawing also has to cut them to
  // the surface.
  const Rect clips[] = {{0, 0, 160, 120}, {30, 20, 90, 100}, {-10, -10, 40, 200},
                        {0, 50, 160, 70}, {150, 0, 170, 10}, {10, 10, 10, 50}};
  const bool floors[] = {true, false, true, false};
  const bool panoramas[] = {true, true, false, false};
  for (int k = 0; k < 4; ++k) {
    Backdrop b;
    if (floors[k]) {
      ASSERT_EQ(b.LoadFloor("Bitmaps\\floor.bmp"), 0);
    }
    if (panoramas[k]) {
      ASSERT_EQ(b.LoadPanorama("Bitmaps\\pano.bmp"), 0);
    }
    b.SetBands(64);
    b.SetFloorTile(3.0f, 2.0f);
    for (const View& v : views) {
      Camera cam = ViewCamera(v.pitch, v.focal);
      cam.Pose().TurnWorld(Quat::FromAxisLetter('y', v.yaw));
      // Yaw turns about the world's vertical and roll about the camera's own view axis, so roll
      // tilts the horizon without changing where the camera looks.
      cam.Pose().TurnLocal(Quat::FromAxisLetter('z', v.roll));
      // The reference draws through the same panorama object, so it too depends on this Prepare
      // having run for the current camera.
      b.Prepare(cam);
      for (const Rect& clip : clips) {
        Surface want, got;
        for (Surface* s : {&want, &got}) {
          s->Resize(160, 120);
          // Both surfaces start from the marker, so a pixel written outside the clip by just one
          // of them is a difference too.
          s->Fill(kUntouched);
        }
        LayeredReference(b, cam).Draw(want, clip);
        b.Draw(got, clip);
        int first = -1;
        for (int i = 0; i < want.ImageSize() && first < 0; ++i)
          if (want.Bits()[i] != got.Bits()[i]) first = i;
        // Bits run from the bottom row up: first = 325 is row 119 - 2 = 117, x 5. The message is
        // built only on failure, so Bits is not indexed with -1.
        ASSERT_EQ(first, -1) << "row " << 119 - first / 160 << " x " << first % 160 << " want "
                             << int(want.Bits()[first]) << " got " << int(got.Bits()[first])
            << "case " << k << " pitch " << v.pitch << " yaw " << v.yaw << " roll " << v.roll
            << " clip " << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom;
      }
    }
  }
}

TEST_F(BackdropTest, FloorBandColoursAndEvenBandStart) {
  BmpSpec s;
  s.width = 256;
  s.height = 512;
  s.colors = 16;
  s.colors_used = 16;
  s.pixel = [](int x, int) { return uint8_t(x % 16); };
  s.color = [](int i, uint8_t* rgb) { rgb[0] = uint8_t(100 + i); rgb[1] = 50; rgb[2] = 200; };
  Write("floor.bmp", s);
  Backdrop b;
  ASSERT_EQ(b.LoadFloor("Bitmaps\\floor.bmp"), 0);
  EXPECT_EQ(b.SetFloorBand(65), 0);
  // An odd band start moves up to the next even index.
  EXPECT_EQ(b.GetFloorBand(), 66);
  auto rgb = [](ColorEntry c) { return std::array<int, 3>{c.red, c.green, c.blue}; };
  EXPECT_EQ(rgb(b.GetFloorColor(3)), (std::array<int, 3>{103, 50, 200}));
  // Entries 16 to 31 are the 16 colours at 0.7, cut to whole numbers: entry 19 is colour 3, and
  // 103 x 0.7 = 72.1 gives 72.
  EXPECT_EQ(rgb(b.GetFloorColor(19)), (std::array<int, 3>{72, 35, 140}));
  // The third group is lighter, half the colour plus 127: entry 35 is colour 3 again, and 51 + 127
  // = 178.
  EXPECT_EQ(rgb(b.GetFloorColor(35)), (std::array<int, 3>{178, 152, 227}));
  // Three groups of 16 end at entry 47, so 50 is past them and comes back black.
  EXPECT_EQ(rgb(b.GetFloorColor(50)), (std::array<int, 3>{0, 0, 0}));
  Backdrop none;
  EXPECT_EQ(none.SetFloorBand(64), 1);
  EXPECT_EQ(rgb(none.GetFloorColor(0)), (std::array<int, 3>{64, 64, 64}));
  EXPECT_EQ(rgb(none.GetFloorColor(16)), (std::array<int, 3>{44, 44, 44}));
  EXPECT_EQ(rgb(none.GetFloorColor(20)), (std::array<int, 3>{178, 178, 178}));
  EXPECT_EQ(rgb(none.GetPanoramaColor(5)), (std::array<int, 3>{128, 128, 128}));
}

}  // namespace
}  // namespace tovik
