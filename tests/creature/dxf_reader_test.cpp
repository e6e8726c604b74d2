// DXF reading: 3DFACE corners to triangles, normalising into the unit cube, damaged and hostile drawings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "body/mesh.h"
#include "creature/dxf_reader.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// A DXF group is two lines, the code and then its value, so both newlines belong to the pair.
// Cases that need a broken group append raw text instead.
std::string Pair(int code, const std::string& value) { return std::to_string(code) + "\n" + value + "\n"; }

// Corner k goes out under codes 10+k, 20+k and 30+k, so corner 2 gives 12, 22 and 32. The number
// of corners is not checked: passing two or three leaves the codes of the others out, which is how
// the incomplete faces are made. Nothing closes the face; the next pair with code 0 does.
std::string Face(std::vector<Vec3> corners) {
  std::string out = Pair(0, "3DFACE") + Pair(8, "0");
  for (size_t i = 0; i < corners.size(); ++i) {
    const int k = static_cast<int>(i);
    out += Pair(10 + k, std::to_string(corners[i].x)) + Pair(20 + k, std::to_string(corners[i].y)) +
           Pair(30 + k, std::to_string(corners[i].z));
  }
  return out;
}

// The HEADER section in front makes the reader pass over a whole section before it meets ENTITIES.
// The argument has to be made of whole pairs, or the ENDSEC after it would be read out of step.
std::string Drawing(const std::string& entities) {
  return Pair(0, "SECTION") + Pair(2, "HEADER") + Pair(9, "$ACADVER") + Pair(1, "AC1009") + Pair(0, "ENDSEC") +
         Pair(0, "SECTION") + Pair(2, "ENTITIES") + entities + Pair(0, "ENDSEC") + Pair(0, "EOF");
}

// Keeps the log quiet and what it said.
struct Quiet {
  std::string said;
  Quiet() {
    // The sink holds a pointer to this object, so the object must stay where it is until the
    // destructor has taken the sink away.
    ErrorLog::Get().SetSink([this](std::string_view m) { said += std::string(m) + "\n"; });
  }
  // Sets no sink rather than the one before, so two of these must not overlap: the end of the
  // first would silence the second.
  ~Quiet() { ErrorLog::Get().SetSink(nullptr); }
};

// The first triangle decides over the whole face. In {a, a, c, d} the corners P0, P2 and P3 would
// still make a triangle, yet the face is rejected and gives none. A bad P3 costs only the second
// triangle and is not counted as a rejection.
TEST(DxfReader, FacesBecomeTrianglesAndRepeatedCornersAreSkipped) {
  const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0};
  struct Case {
    const char* what;
    std::vector<Vec3> corners;
    int triangles, rejected;
  } cases[] = {
      {"four distinct corners", {a, b, c, d}, 2, 0},
      {"P3 equal to P2", {a, b, c, c}, 1, 0},
      {"P3 equal to P0", {a, b, c, a}, 1, 0},
      {"three corners given", {a, b, c}, 1, 0},
      {"P1 equal to P0", {a, a, c, d}, 0, 1},
      {"P2 equal to P1", {a, b, b, d}, 0, 1},
      {"P2 equal to P0", {a, b, a, d}, 0, 1},
      {"a corner missing", {a, b}, 0, 1},
  };
  for (const Case& k : cases) {
    Quiet quiet;
    Mesh m;
    DxfReport r;
    EXPECT_EQ(ReadDxfText(m, Drawing(Face(k.corners)), "t.dxf", &r), 0);
    EXPECT_EQ(r.triangles, k.triangles) << k.what;
    EXPECT_EQ(r.rejected_faces, k.rejected) << k.what;
  }
  // The two triangles of a quad are (P0, P1, P2) and (P0, P2, P3).
  Mesh m;
  // The corners span 0 to 2 on each axis, so centre 1 and half extent 1 turn 0 into -1 and 2 into
  // 1.
  ReadDxfText(m, Drawing(Face({{0, 0, 0}, {2, 0, 0}, {2, 2, 2}, {0, 2, 2}})), "t.dxf");
  ASSERT_EQ(m.FaceCount(), 2u);
  const MeshFace& second = *m.FacesInOrder()[1];
  EXPECT_EQ(second.p->model, Vec3(-1, -1, -1));
  EXPECT_EQ(second.q->model, Vec3(1, 1, 1));
  EXPECT_EQ(second.r->model, Vec3(-1, 1, 1));
}

TEST(DxfReader, TheModelIsNormalisedIntoTheUnitCube) {
  // x from -2 to 6, y from 10 to 11, z flat at 5.
  Mesh m;
  // Each axis is scaled by its own half extent: x = -2 gives (-2 - 2) / 4 = -1 and y = 11 gives
  // (11 - 10.5) / 0.5 = 1. The proportions therefore survive only in HalfExtent.
  ReadDxfText(m, Drawing(Face({{-2, 10, 5}, {6, 10, 5}, {6, 11, 5}})), "t.dxf");
  EXPECT_EQ(m.Centre(), Vec3(2, 10.5f, 5));
  EXPECT_EQ(m.HalfExtent(), Vec3(4, 0.5f, 0));
  const MeshFace& f = *m.FacesInOrder()[0];
  EXPECT_EQ(f.p->model, Vec3(-1, -1, 0));  // a flat axis keeps z - centre, unscaled
  EXPECT_EQ(f.q->model, Vec3(1, -1, 0));
  EXPECT_EQ(f.r->model, Vec3(1, 1, 0));
}

// Finding no face is no failure: the result is 0 even for empty text, and has_entities tells a
// drawing without the section from one without faces. A face still open when the text ends counts,
// so the section that never ends gives 2.
TEST(DxfReader, SectionsOtherThanEntitiesAndEntitiesOtherThanFacesAreSkipped) {
  Quiet quiet;
  // The line uses the same codes as the first two corners of a face, so a reader that took
  // coordinates without looking at the entity type would mix them into the mesh.
  const std::string line = Pair(0, "LINE") + Pair(10, "0") + Pair(20, "0") + Pair(30, "0") + Pair(11, "9") +
                           Pair(21, "9") + Pair(31, "9");
  const std::string face = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  struct Case {
    const char* what;
    std::string text;
    int triangles;
    bool entities;
  } cases[] = {
      {"a line before a face", Drawing(line + face), 1, true},
      {"faces in a BLOCKS section", Pair(0, "SECTION") + Pair(2, "BLOCKS") + face + Pair(0, "ENDSEC") + Pair(0, "EOF"), 0, false},
      {"no ENTITIES section", Pair(0, "SECTION") + Pair(2, "HEADER") + Pair(0, "ENDSEC") + Pair(0, "EOF"), 0, false},
      {"faces after EOF", Pair(0, "EOF") + Drawing(face), 0, false},
      {"an ENTITIES section that never ends", Pair(0, "SECTION") + Pair(2, "ENTITIES") + face + face, 2, true},
      {"a value cut off at the end", Pair(0, "SECTION") + Pair(2, "ENTITIES") + face + "10", 1, true},
      {"Windows line ends", [&] {
         std::string t = Drawing(face), out;
         for (char ch : t) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
         return out;
       }(), 1, true},
      {"empty", "", 0, false},
  };
  for (const Case& k : cases) {
    Mesh m;
    DxfReport r;
    EXPECT_EQ(ReadDxfText(m, k.text, "t.dxf", &r), 0) << k.what;
    EXPECT_EQ(r.triangles, k.triangles) << k.what;
    EXPECT_EQ(r.has_entities, k.entities) << k.what;
  }
}

TEST(DxfReader, HostileValuesAreRefusedOrReadAsFarAsTheyGo) {
  // The face is left open without its P0, and the tail supplies P1 and P2 but no P3. One triangle
  // therefore comes out exactly when P0 is read in full, so the count shows whether the damaged
  // group spoiled it.
  const std::string start = Pair(0, "SECTION") + Pair(2, "ENTITIES") + Pair(0, "3DFACE");
  const std::string rest = Pair(11, "1") + Pair(21, "0") + Pair(31, "0") + Pair(12, "1") + Pair(22, "1") +
                           Pair(32, "0") + Pair(0, "ENDSEC") + Pair(0, "EOF");
  // Replaces only the x of P0. A value that reads as 0 puts P0 at the origin, apart from P1 and
  // P2.
  auto with_x0 = [&](const std::string& x) { return start + Pair(10, x) + Pair(20, "0") + Pair(30, "0") + rest; };
  struct Case {
    const char* what;
    std::string text;
    int triangles;
  } cases[] = {
      {"not a number", with_x0("banana"), 0},     // P0 never gets its x: no face
      {"too large", with_x0("1e300"), 0},
      {"infinite", with_x0("inf"), 0},
      {"nan", with_x0("nan"), 0},
      {"a number with a tail", with_x0("0.0xyz"), 1},
      {"a value line of a million bytes", with_x0("0" + std::string(1000000, ' ')), 1},
      {"a group code of a million digits", start + std::string(1000000, '1') + "\n0\n" + Pair(10, "0") + Pair(20, "0") +
                                               Pair(30, "0") + rest, 1},
      {"a group code that is no number", start + Pair(10, "0") + "x\n5\n" + Pair(20, "0") + Pair(30, "0") + rest, 1},
      {"bytes that are no text", start + std::string("\0\xff\x80\n\0\n", 6) + Pair(10, "0") + Pair(20, "0") +
                                     Pair(30, "0") + rest, 1},
  };
  for (const Case& k : cases) {
    Quiet quiet;
    Mesh m;
    DxfReport r;
    EXPECT_EQ(ReadDxfText(m, k.text, "t.dxf", &r), 0) << k.what;
    EXPECT_EQ(r.triangles, k.triangles) << k.what;
    // A NaN fails these comparisons as well, so they also catch a value that is not finite. All
    // corners have z = 0, a flat axis that is not scaled, so z is not looked at.
    for (const auto& v : m.Lists().vertices) {
      EXPECT_LE(std::fabs(v->model.x), 1.0f) << k.what;
      EXPECT_LE(std::fabs(v->model.y), 1.0f) << k.what;
    }
  }
}

TEST(DxfReader, MillionsOfFacesStopAtTheLimit) {
  std::string faces;
  const std::string one = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  // Each face gives one triangle, so ten faces too many are enough to see the reader stop.
  for (int i = 0; i < kMaxDxfTriangles + 10; ++i) faces += one;
  Quiet quiet;
  Mesh m;
  DxfReport r;
  // Reaching the limit still returns 0 and keeps what was read; the refusal text and the log line
  // are the only signs that the drawing was cut short.
  EXPECT_EQ(ReadDxfText(m, Drawing(faces), "big.dxf", &r), 0);
  EXPECT_EQ(r.triangles, kMaxDxfTriangles);
  EXPECT_FALSE(r.refusal.empty());
  EXPECT_NE(quiet.said.find("big.dxf"), std::string::npos);
  EXPECT_EQ(m.VertexCount(), 3u);  // one triangle many times over shares its vertices and edges
  EXPECT_EQ(m.EdgeCount(), 3u);
}

// The result is 1, but the mesh is filled all the same, so a caller that ignores the result still
// has a closed body. The five rings leave four bands of 12 quads, 96 triangles, and each pole adds
// a fan of 12, which makes 120.
TEST(DxfReader, AnUnreadablePathGivesTheClosedDefaultShape) {
  // The cast gives both elements one type; a bare nullptr beside a string literal would not let
  // the list's type be deduced.
  for (const char* path : {static_cast<const char*>(nullptr), "/nonexistent/mesh.dxf"}) {
    Quiet quiet;
    Mesh m;
    DxfReport r;
    EXPECT_EQ(ReadDxf(m, path, &r), 1);
    EXPECT_FALSE(r.refusal.empty());
    // Rings at 0, +-40 and +-68 degrees and the poles, 12 points round: 120 faces, each wound
    // clockwise seen from outside, on the unit sphere.
    ASSERT_EQ(m.FaceCount(), 120u);
    for (const MeshFace* f : m.FacesInOrder()) {
      // The sum of the corners points outward, since the sphere is centred on the origin.
      // Clockwise winding turns the cross product inward, so the dot product has to be negative.
      const Vec3 normal = Cross(f->q->model - f->p->model, f->r->model - f->p->model);
      EXPECT_LT(Dot(normal, f->p->model + f->q->model + f->r->model), 0.0f);
    }
    for (const auto& v : m.Lists().vertices) EXPECT_NEAR(v->model.Length(), 1.0f, 1e-5f);
  }
  // A file that can be read is read: an empty one gives an empty mesh.
  const std::string path = ::testing::TempDir() + "/empty.dxf";
  std::FILE* f = std::fopen(path.c_str(), "w");
  // Must stop the test here, as closing a null stream is undefined.
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  Quiet quiet;
  Mesh m;
  EXPECT_EQ(ReadDxf(m, path.c_str()), 0);
  EXPECT_EQ(m.FaceCount(), 0u);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace tovik
