// Mesh readers: a part's mesh file through the data folder and the DXF reader, its texture bitmap.
#include "creature/mesh_readers.h"

#include <memory>

#include "body/ellipsoid.h"
#include "body/mesh.h"
#include "body/texture_image.h"
#include "creature/dxf_reader.h"
#include "platform/data_files.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

std::unique_ptr<PartMesh> LoadMesh(const char* file) {
  auto mesh = std::make_unique<Mesh>();
  if (!file) {
    MakeDefaultMeshShape(*mesh);
    return mesh;
  }
  std::optional<std::filesystem::path> path = ResolveDataFile(file);
  if (!path) {
    LogError("mesh %s: no such data file; the part takes the default shape", file);
    MakeDefaultMeshShape(*mesh);
    return mesh;
  }
  ReadDxf(*mesh, path->c_str());
  // A drawing without faces would make the part vanish: it keeps its ellipsoid instead.
  if (mesh->FaceCount() == 0) {
    LogError("mesh %s: no faces to draw; the part keeps its ellipsoid shape", file);
    return nullptr;
  }
  return mesh;
}

std::unique_ptr<TextureImage> LoadTexture(const char* file) {
  auto texture = std::make_unique<TextureImage>();
  if (texture->LoadTexture(file) != 0) return nullptr;
  return texture;
}

}  // namespace

void InstallMeshReaders() {
  const PartMeshLoaders& now = Ellipsoid::MeshLoaders();
  if (now.load_mesh || now.load_texture) return;
  Ellipsoid::SetMeshLoaders({&LoadMesh, &LoadTexture});
}

}  // namespace tovik
