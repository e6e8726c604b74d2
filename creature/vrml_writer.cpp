// VRML writer: the header, one material per colour, and a transform per part, nested by attachment.
#include "creature/vrml_writer.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <vector>

#include "body/limb.h"
#include "creature/model_file.h"
#include "creature/soft_animal.h"
#include "platform/atomic_file.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// A part hangs at most this deep, and a scene holds at most this many written parts: a model
// whose parts hang from several parents each would otherwise repeat them without end.
constexpr int kMaxDepth = 64;
constexpr int kMaxWrittenParts = 65536;

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& out, const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n > 0) {
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data() + at, static_cast<size_t>(n) + 1, format, again);
    out.resize(at + static_cast<size_t>(n));
  }
  va_end(again);
}

double D(float v) { return static_cast<double>(v); }

// A name a VRML reader takes as one identifier: characters it reserves become '_', and a name
// that would start like a number gets '_' in front.
std::string VrmlName(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    bool reserved = c <= 0x20 || c == 0x7f || std::string_view("\"#',.[\\]{}").find(c) != std::string_view::npos;
    out.push_back(reserved ? '_' : static_cast<char>(c));
  }
  if (!out.empty() && ((out[0] >= '0' && out[0] <= '9') || out[0] == '+' || out[0] == '-')) out.insert(0, "_");
  return out;
}

struct Writer {
  SoftAnimal& creature;
  std::string& out;
  int written = 0;
  std::string failure;

  // The part's transform relative to its first parent's frame, whose origin is that parent's
  // pivot; a free part stands where it is.
  Placement Relative(const Limb& part) const {
    const Limb* parent = part.Attachment(0);
    if (!parent) return part.Pose();
    Vec3 pivot = parent->Pose().WorldToLocal(part.Pose().LocalToWorld(part.Pivot()));
    return {pivot - parent->Pivot(), parent->Pose().q.Conjugate() * part.Pose().q};
  }

  void Shape(const Limb& part, const std::string& in) {
    const Vec3 r = part.GetRadii(), p = part.Pivot();
    const char* s = in.c_str();
    Append(out, "%s    Transform {\n", s);
    Append(out, "%s      scale %.4g %.4g %.4g\n", s, D(r.x), D(r.y), D(r.z));
    Append(out, "%s      translation %.4g %.4g %.4g\n", s, D(-p.x), D(-p.y), D(-p.z));
    Append(out, "%s      children [\n", s);
    Append(out, "%s        Shape {\n%s          appearance Appearance {\n%s            material USE COLOR%d\n"
           "%s          }\n%s          geometry Sphere {}\n%s        }\n",
           s, s, s, int{creature.ColourIndexOf(part.Index())}, s, s, s);
    Append(out, "%s      ]\n", s);
    Append(out, "%s    }\n", s);
  }

  bool Part(const Limb& part, int depth) {
    if (depth > kMaxDepth || ++written > kMaxWrittenParts) {
      failure = depth > kMaxDepth ? "parts hang deeper than " + std::to_string(kMaxDepth)
                                  : "more than " + std::to_string(kMaxWrittenParts) + " parts to write";
      return false;
    }
    const std::string in(static_cast<size_t>(4 * depth + 2), ' ');
    const char* s = in.c_str();
    const Placement t = Relative(part);
    Append(out, "\n%sTransform {\n", s);
    Append(out, "%s  translation %.4g %.4g %.4g\n", s, D(t.p.x), D(t.p.y), D(t.p.z));
    if (!(t.q == Quat())) {
      const Vec3 axis = Vec3(t.q.x, t.q.y, t.q.z).Normalized();
      Append(out, "%s  rotation %.4g %.4g %.4g %.1f\n", s, D(axis.x), D(axis.y), D(axis.z),
             D(t.q.AngleDegrees() * 0.017453292f));
    }
    Append(out, "%s  children [\n", s);
    const bool named = !part.Name().empty() && part.Name() != "Unknown";
    if (named) Append(out, "%s    DEF %s Transform { children [\n", s, VrmlName(part.Name()).c_str());
    Shape(part, in);
    for (const Limb* child : part.Dependents()) {
      if (!Part(*child, depth + 1)) return false;
    }
    if (named) Append(out, "%s  ] }\n", s);
    Append(out, "%s  ]\n", s);
    Append(out, "%s}\n\n", s);
    return true;
  }
};

}  // namespace

bool BuildVrml(SoftAnimal& creature, std::string& out, std::string* reason) {
  // VRML97 readers take a file only when it starts "#VRML V2.0 utf8"; what follows on the
  // line is a comment naming the writer.
  out = "#VRML V2.0 utf8 RaZozoDirova 0.1\n\n";
  std::vector<std::array<uint8_t, 3>> colours;
  creature.ExportColours(colours);
  for (size_t i = 0; i < colours.size(); ++i) {
    Append(out, "DEF COLOR%d Material {\n\tspecularColor .2 .2 .2\n\tdiffuseColor %.3f %.3f %.3f\n}\n\n",
           static_cast<int>(i), colours[i][0] / 255.0, colours[i][1] / 255.0, colours[i][2] / 255.0);
  }
  for (int32_t i = 0; i < creature.PartCount(); ++i) creature.Part(i)->SetIndex(i);
  out += "Transform {\n\tchildren [\n";
  Writer w{creature, out, 0, {}};
  if (creature.PartCount() > 0 && !w.Part(*creature.Part(0), 0)) {
    if (reason) *reason = w.failure;
    return false;
  }
  out += "\t]\n}\n";
  return true;
}

int32_t WriteVrml(SoftAnimal* creature, const char* path) {
  if (!creature || !path || !*path) return 1;
  std::string text, reason;
  if (!BuildVrml(*creature, text, &reason)) {
    LogError("VRML %s: not written: %s", path, reason.c_str());
    return 1;
  }
  if (WriteFileAtomically(path, text, &reason) != 0) {
    LogError("VRML %s: cannot be written: %s", path, reason.c_str());
    return 1;
  }
  return 0;
}

int32_t ModelFile::WriteVrml(SoftAnimal* creature, const char* path) { return tovik::WriteVrml(creature, path); }

}  // namespace tovik
