// DXF reader: group-code pairs, the ENTITIES section, 3DFACE corners, normalising, the default shape.
#include "creature/dxf_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "body/mesh.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Group code lines and value lines keep at most this many bytes; the rest of a line is skipped.
constexpr size_t kMaxLine = 256;

// Where the pairs come from: a file read in pieces, or text in memory.
class LineSource {
 public:
  explicit LineSource(std::FILE* file) : file_(file) {}
  explicit LineSource(std::string_view text) : text_(text) {}

  // The next line without its end, cut to kMaxLine bytes; false at the end of the input.
  bool Next(std::string& line) {
    line.clear();
    int c = Get();
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = Get()) {
      if (line.size() < kMaxLine)
        line.push_back(static_cast<char>(c));
      else
        long_lines_ = true;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  bool HadLongLines() const { return long_lines_; }

 private:
  int Get() {
    if (file_) return std::fgetc(file_);
    return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_++]) : EOF;
  }
  std::FILE* file_ = nullptr;
  std::string_view text_;
  size_t pos_ = 0;
  bool long_lines_ = false;
};

const char* SkipBlanks(const char* p, const char* end) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  return p;
}

// The group code as "%3d" reads it: blanks, then at most three characters of sign and digits.
// -1 when there is no number.
int32_t ParseCode(const std::string& line) {
  const char* p = SkipBlanks(line.data(), line.data() + line.size());
  const char* end = std::min(p + 3, line.data() + line.size());
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(p + (p < end && *p == '+'), end, value);
  return ec == std::errc() ? value : -1;
}

// A number as "%f" reads it: blanks, then the longest number at the start. False for no
// number, or one that is not finite or too large to scale.
bool ParseNumber(const std::string& line, double& out) {
  const char* end = line.data() + line.size();
  const char* p = SkipBlanks(line.data(), end);
  if (p < end && *p == '+') ++p;
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(p, end, v);
  if (ec != std::errc() || !std::isfinite(v) || std::fabs(v) > kMaxDxfCoordinate) return false;
  out = v;
  return true;
}

bool Contains(const std::string& value, const char* word) { return value.find(word) != std::string::npos; }

struct Triangle {
  Vec3 corner[3];
};

enum class Where { kOutside, kSectionName, kEntities, kDone };

class DxfReader {
 public:
  DxfReader(const std::string& name, DxfReport& report) : name_(name), report_(report) {
    report_ = DxfReport();
    report_.low = Vec3(1e7f, 1e7f, 1e7f);
    report_.high = Vec3(-1e7f, -1e7f, -1e7f);
  }

  void Read(LineSource& lines) {
    std::string code_line, value;
    while (where_ != Where::kDone && lines.Next(code_line)) {
      if (!lines.Next(value)) break;
      ++pair_;
      Pair(ParseCode(code_line), value);
    }
    if (where_ == Where::kEntities) FinishEntity();
    if (lines.HadLongLines()) LogError("mesh %s: lines longer than %zu bytes were cut", name_.c_str(), kMaxLine);
  }

  void Fill(Mesh& mesh) const;

 private:
  void Pair(int32_t code, const std::string& value) {
    switch (where_) {
      case Where::kOutside:
        if (code == 0 && Contains(value, "EOF")) where_ = Where::kDone;
        else if (code == 0 && Contains(value, "SECTION")) where_ = Where::kSectionName;
        break;
      case Where::kSectionName:
        where_ = code == 2 && Contains(value, "ENTITIES") ? Where::kEntities : Where::kOutside;
        report_.has_entities |= where_ == Where::kEntities;
        break;
      case Where::kEntities:
        EntityPair(code, value);
        break;
      case Where::kDone:
        break;
    }
  }

  void EntityPair(int32_t code, const std::string& value) {
    if (code == 0) {
      FinishEntity();
      if (where_ == Where::kDone) return;
      if (Contains(value, "EOF")) where_ = Where::kDone;
      else if (Contains(value, "ENDSEC")) where_ = Where::kOutside;
      else StartEntity(value);
      return;
    }
    const int32_t axis = code / 10 - 1, slot = code % 10;
    if (code >= 10 && code <= 37 && code != 19 && code != 29) return Coordinate(axis, slot, value);
    // Heights, angles and flags (40-48, 50-58, 70-78) and the colour (62) play no part in a
    // mesh; they are not read further.
  }

  void StartEntity(const std::string& value) {
    entity_ = value;
    for (int i = 0; i < 4; ++i) seen_[i] = false, corner_[i] = Vec3();
    damaged_ = false;
  }

  void Coordinate(int32_t axis, int32_t slot, const std::string& value) {
    double v = 0.0;
    if (!ParseNumber(value, v)) {
      LogError("mesh %s pair %lld: \"%.40s\" is not a usable coordinate; it is ignored", name_.c_str(),
               static_cast<long long>(pair_), value.c_str());
      damaged_ = true;  // the entity is missing a coordinate
      return;
    }
    float f = static_cast<float>(v);
    float* low = &report_.low.x + axis;
    float* high = &report_.high.x + axis;
    *low = std::fmin(*low, f), *high = std::fmax(*high, f);
    if (slot < 4) {
      (&corner_[slot].x)[axis] = f;
      seen_[slot] = true;
    }
  }

  void FinishEntity();
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);

  const std::string& name_;
  DxfReport& report_;
  Where where_ = Where::kOutside;
  long long pair_ = 0;
  std::string entity_;
  Vec3 corner_[4];
  bool seen_[4] = {false, false, false, false};
  bool damaged_ = false;
  std::vector<Triangle> triangles_;
};

void DxfReader::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  if (static_cast<int32_t>(triangles_.size()) >= kMaxDxfTriangles) {
    report_.refusal = "more than " + std::to_string(kMaxDxfTriangles) + " triangles; the rest is left out";
    where_ = Where::kDone;
    return;
  }
  triangles_.push_back({{a, b, c}});
}

void DxfReader::FinishEntity() {
  if (!Contains(entity_, "3DFACE")) return;
  entity_.clear();
  const Vec3 &p0 = corner_[0], &p1 = corner_[1], &p2 = corner_[2];
  // A face given by three corners is a triangle.
  const Vec3 p3 = seen_[3] ? corner_[3] : p2;
  if (damaged_ || !seen_[0] || !seen_[1] || !seen_[2] || p1 == p0 || p2 == p1 || p2 == p0) {
    ++report_.rejected_faces;
    return;
  }
  AddTriangle(p0, p1, p2);
  if (where_ != Where::kDone && !(p3 == p2) && !(p3 == p0)) AddTriangle(p0, p2, p3);
}

// Normalises the corners into the unit cube round the centre of their bounding box before the
// triangles are added, so that the seam marks are taken round the axis the texture wraps.
void DxfReader::Fill(Mesh& mesh) const {
  if (triangles_.empty()) return;
  Vec3 low = triangles_[0].corner[0], high = low;
  for (const Triangle& t : triangles_) {
    for (const Vec3& c : t.corner) {
      low = {std::fmin(low.x, c.x), std::fmin(low.y, c.y), std::fmin(low.z, c.z)};
      high = {std::fmax(high.x, c.x), std::fmax(high.y, c.y), std::fmax(high.z, c.z)};
    }
  }
  const Vec3 centre = (low + high) * 0.5f, half = high - centre;
  auto scale = [](float h) { return h != 0.0f ? 1.0f / h : 1.0f; };
  const Vec3 factor(scale(half.x), scale(half.y), scale(half.z));
  for (const Triangle& t : triangles_) {
    Vec3 n[3];
    for (int i = 0; i < 3; ++i) n[i] = MulComponents(t.corner[i] - centre, factor);
    mesh.AddTriangle(n[0], n[1], n[2]);
  }
  mesh.SetExtent(centre, half);
}

void Finish(Mesh& mesh, DxfReader& reader, const DxfReport& report, const std::string& name) {
  reader.Fill(mesh);
  if (report.rejected_faces > 0)
    LogError("mesh %s: %d faces with repeated or missing corners were skipped", name.c_str(), report.rejected_faces);
  if (!report.refusal.empty()) LogError("mesh %s: %s", name.c_str(), report.refusal.c_str());
  if (!report.has_entities) LogError("mesh %s: no ENTITIES section; the mesh is empty", name.c_str());
}

}  // namespace

int32_t ReadDxfText(Mesh& mesh, std::string_view text, const std::string& name, DxfReport* report) {
  DxfReport local;
  DxfReport& r = report ? *report : local;
  mesh.Clear();
  DxfReader reader(name, r);
  LineSource lines(text);
  reader.Read(lines);
  Finish(mesh, reader, r, name);
  r.triangles = static_cast<int32_t>(mesh.FaceCount());
  return 0;
}

int32_t ReadDxf(Mesh& mesh, const char* path, DxfReport* report) {
  DxfReport local;
  DxfReport& r = report ? *report : local;
  mesh.Clear();
  std::FILE* file = path ? std::fopen(path, "r") : nullptr;
  if (!file) {
    r = DxfReport();
    r.refusal = path ? std::string("cannot be opened: ") + std::strerror(errno) : "no file named";
    LogError("mesh %s: %s; the part takes the default shape", path ? path : "(none)", r.refusal.c_str());
    MakeDefaultMeshShape(mesh);
    return 1;
  }
  const std::string name = path;
  DxfReader reader(name, r);
  LineSource lines(file);
  reader.Read(lines);
  std::fclose(file);
  Finish(mesh, reader, r, name);
  r.triangles = static_cast<int32_t>(mesh.FaceCount());
  return 0;
}

}  // namespace tovik
