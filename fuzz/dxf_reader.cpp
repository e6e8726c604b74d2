// Fuzz harness: any bytes as a DXF drawing. What reads is fitted to a part, projected from
// near and far (blended over two parts too), drawn flat and textured, outlined and hit-tested.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "body/mesh.h"
#include "creature/dxf_reader.h"
#include "graphics/camera.h"
#include "graphics/masked_surface.h"
#include "platform/error_log.h"

namespace {

using namespace tovik;

void Exercise(Mesh& mesh, const Placement& part, const Vec3& radii, Surface& texture) {
  Camera cam;
  MaskedSurface surface;
  surface.Resize(96, 64);
  cam.SetViewportSize(96, 64);
  mesh.SetPart(&part);
  mesh.Fit(radii, part);
  for (Surface* t : {static_cast<Surface*>(nullptr), &texture}) {
    mesh.SetTexture(t);
    mesh.Project(cam);
    const Rect b = mesh.GetBounds();
    mesh.Draw(surface, Rect{0, 0, 96, 64});
    mesh.Draw(surface, Rect{10, 10, 20, 30});
    mesh.DrawMeshOutline(surface);
    mesh.HitTestMesh(b.left, b.top);
    mesh.HitTestMesh((b.left / 2) + (b.right / 2), (b.top / 2) + (b.bottom / 2));
  }
  for (const auto& v : mesh.Lists().vertices) {
    if (!(std::fabs(v->model.x) <= 1.0001f)) std::abort();  // normalised into the cube
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ErrorLog::Get().SetSink([](std::string_view) {});
  Mesh mesh;
  DxfReport report;
  ReadDxfText(mesh, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dxf", &report);
  if (report.triangles > kMaxDxfTriangles || mesh.FaceCount() != static_cast<size_t>(report.triangles)) std::abort();
  Surface texture;
  texture.CreatePixels(7, 5);
  texture.Fill(3);
  // At the centre of the view, turned, almost at the eye, and stretched over two parts.
  Exercise(mesh, Placement(), {20, 15, 10}, texture);
  Exercise(mesh, Placement({5, -3, 40}, Quat::FromAxisLetter('y', 73.0f)), {30, 30, 30}, texture);
  Exercise(mesh, Placement({0, 0, Camera().Position().z - 0.001f}, Quat()), {1e4f, 1e4f, 1e4f}, texture);
  Placement a({-10, 0, 0}, Quat()), b({10, 5, 0}, Quat::FromAxisLetter('z', 30.0f));
  mesh.Bind({{&a, {15, 15, 15}}, {&b, {15, 15, 15}}});
  Exercise(mesh, Placement(), {20, 20, 20}, texture);
  ErrorLog::Get().SetSink(nullptr);
  return 0;
}
