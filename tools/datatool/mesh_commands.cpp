// The data tool's mesh commands: a DXF drawing as JSON, and a model exported as a VRML scene.
#include <cstdio>
#include <string>
#include <unordered_map>

#include "body/mesh.h"
#include "creature/dxf_reader.h"
#include "creature/model_file.h"
#include "creature/soft_animal.h"
#include "creature/vrml_writer.h"
#include "datatool_commands.h"

namespace tovik {
namespace {

// Nine significant digits are enough to read the same float back: 0.1f prints as 0.100000001.
std::string Number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}

std::string Triple(const Vec3& v) { return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]"; }

// Faces refer to their corners by pointer while JSON needs positions, so the first loop records
// each vertex's place in the list and the second looks it up. The whole text is built before
// anything is printed.
void PrintMeshJson(const Mesh& mesh, const DxfReport& report) {
  std::unordered_map<const MeshVertex*, size_t> index;
  std::string out = "{\n  \"vertices\": [";
  const auto& vertices = mesh.Lists().vertices;
  for (size_t i = 0; i < vertices.size(); ++i) {
    index[vertices[i].get()] = i;
    out += (i ? ",\n    " : "\n    ") + Triple(vertices[i]->model);
  }
  // An empty list closes on the same line as "[]", a filled one on a line of its own.
  out += vertices.empty() ? "],\n  \"faces\": [" : "\n  ],\n  \"faces\": [";
  const auto& faces = mesh.FacesInOrder();
  for (size_t i = 0; i < faces.size(); ++i) {
    const MeshFace& f = *faces[i];
    // Every corner must be in the vertex list, since a pointer missing from the map would be given
    // index 0.
    out += (i ? ",\n    [" : "\n    [") + std::to_string(index[f.p]) + ", " + std::to_string(index[f.q]) + ", " +
           std::to_string(index[f.r]) + "]";
  }
  out += faces.empty() ? "],\n" : "\n  ],\n";
  if (vertices.empty()) {
    out += "  \"bounds\": null,\n";
  } else {
    // The corners are worked out from the centre and half extent: a centre of 5 and a half extent
    // of 2 on one axis give 3 and 7.
    out += "  \"bounds\": {\"min\": " + Triple(mesh.Centre() - mesh.HalfExtent()) +
           ", \"max\": " + Triple(mesh.Centre() + mesh.HalfExtent()) + "},\n";
  }
  out += "  \"rejected_faces\": " + std::to_string(report.rejected_faces) + "\n}\n";
  std::fputs(out.c_str(), stdout);
}

}  // namespace

// The three tests catch different cases: a read that failed outright, a drawing without the
// section that holds faces, and a read that answered 0 but still left a reason in the report.
// Nothing reaches standard output until all three have passed, so a refused file leaves no partial
// JSON.
int PrintDxfMesh(const std::string& path) {
  Mesh mesh;
  DxfReport report;
  if (ReadDxf(mesh, path.c_str(), &report) != 0) return Fail(path, report.refusal.c_str());
  if (!report.has_entities) return Fail(path, "no ENTITIES section: not a drawing with faces");
  if (!report.refusal.empty()) return Fail(path, report.refusal.c_str());
  PrintMeshJson(mesh, report);
  return 0;
}

int ExportVrml(const std::string& model, const std::string& out) {
  SoftAnimal creature;
  ModelFile file;
  int read = IsTextFile(model, "SoftAnimal") ? file.ReadText(creature, model) : file.ReadTree(creature, model);
  if (read != 0) return Fail(model, "not a readable model");
  // A model that reads well but has no parts is refused before the output file is touched.
  if (creature.PartCount() == 0) return Fail(model, "a model without parts");
  if (file.WriteVrml(&creature, out.c_str()) != 0) return Fail(out, "cannot be written as a VRML scene");
  return 0;
}

}  // namespace tovik
