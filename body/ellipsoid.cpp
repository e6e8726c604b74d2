// Ellipsoid state: radii, palette pair, lit polygon, support points, and the mesh and texture it may carry.
#include "body/ellipsoid.h"

#include "body/texture_image.h"
#include "graphics/surface.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Shared by all ellipsoids. Installing other loaders affects later loads only; meshes and textures
// already held stay.
PartMeshLoaders g_loaders;

bool IsEmptyName(const char* name) { return name == nullptr || name[0] == '\0'; }

}  // namespace

Ellipsoid::Ellipsoid() = default;

Ellipsoid::~Ellipsoid() {
  // The mesh points at the texture; let go of it before the texture goes.
  mesh_.reset();
  texture_.reset();
}

void Ellipsoid::SetMeshLoaders(const PartMeshLoaders& loaders) { g_loaders = loaders; }

const PartMeshLoaders& Ellipsoid::MeshLoaders() { return g_loaders; }

int32_t Ellipsoid::ColourCount() const { return 2; }

int32_t Ellipsoid::SetColour(uint8_t first_index) {
  SceneObject::SetColour(first_index);
  if (mesh_) mesh_->SetColour(first_index);
  return 0;
}

void Ellipsoid::SetRadii(float x, float y, float z) {
  radii_ = {x, y, z};
  FitMesh();
}

Vec3 Ellipsoid::GetRadii() const { return radii_; }

void Ellipsoid::FitMesh() {
  if (mesh_) mesh_->Fit(radii_, placement_);
}

void Ellipsoid::MakeMesh() {
  const char* file = mesh_file_.empty() ? nullptr : mesh_file_.c_str();
  if (!g_loaders.load_mesh) {
    LogError("mesh %s: no mesh reader is installed; the part keeps its ellipsoid shape",
             file ? file : "(default)");
    return;
  }
  mesh_ = g_loaders.load_mesh(file);
  if (!mesh_) return;
  mesh_->SetPart(&placement_);
  // A new mesh has none of the state set before it existed, so the radii, colour and texture are
  // handed over here. The texture may still be null.
  FitMesh();
  mesh_->SetColour(colour_);
  mesh_->SetTexture(texture_.get());
}

int32_t Ellipsoid::SetMeshFile(const char* name) {
  if (IsEmptyName(name)) {
    mesh_file_.clear();
    mesh_.reset();
    // A texture alone still needs a shape to lie on: the empty default mesh.
    if (texture_) MakeMesh();
    return 0;
  }
  if (mesh_file_ == name) return 0;
  // MakeMesh takes its file from mesh_file_, so the name has to be stored before the call.
  mesh_file_ = name;
  mesh_.reset();
  MakeMesh();
  return mesh_ ? 0 : 1;
}

const char* Ellipsoid::GetMeshFile() const { return mesh_file_.empty() ? nullptr : mesh_file_.c_str(); }

int32_t Ellipsoid::SetTextureFile(const char* name) {
  if (IsEmptyName(name)) {
    texture_file_.clear();
    // Without a mesh file the mesh was there only to carry the texture, so it goes too; a mesh
    // with its own file stays, untextured. Either way it lets go before the texture is freed.
    if (mesh_file_.empty())
      mesh_.reset();
    else if (mesh_)
      mesh_->SetTexture(nullptr);
    texture_.reset();
    return 0;
  }
  if (texture_file_ == name) return 0;
  texture_file_ = name;
  // The mesh is given a bare pointer to the texture, so that is cleared before the reset frees the
  // image.
  if (mesh_) mesh_->SetTexture(nullptr);
  texture_.reset();
  if (g_loaders.load_texture)
    texture_ = g_loaders.load_texture(name);
  else
    LogError("texture %s: no bitmap reader is installed; the part is drawn without it", name);
  if (!mesh_) MakeMesh();
  // Needed for a mesh that was already there; one just made received the texture in MakeMesh.
  if (mesh_) mesh_->SetTexture(texture_.get());
  return texture_ ? 0 : 1;
}

const char* Ellipsoid::GetTextureFile() const {
  return texture_file_.empty() ? nullptr : texture_file_.c_str();
}

TextureImage* Ellipsoid::GetTextureImage() const { return texture_.get(); }

Vec3 Ellipsoid::SupportPoint(const Vec3& d) const {
  // The direction is scaled by the radii, normalised to a point on the unit sphere, then scaled
  // again onto the surface. With radii (2, 1, 1) and a local direction along (1, 1, 0), the scaled
  // direction (2, 1, 0) normalises to about (0.894, 0.447, 0), giving the point (1.789, 0.447, 0).
  Vec3 n = placement_.WorldDirToLocal(-d);
  Vec3 s = MulComponents(n, radii_).Normalized();
  return placement_.LocalToWorld(MulComponents(s, radii_));
}

Vec3 Ellipsoid::LowestPoint() const { return SupportPoint({0.0f, 1.0f, 0.0f}); }

// The polygon's existence is itself the lit flag, which IsLit and the drawing test. Setting the
// flag again while lit keeps the current polygon.
void Ellipsoid::SetLit(int32_t flag) {
  if (flag && !lit_)
    lit_ = std::make_unique<std::array<ScreenPoint, kOutlineCorners + 1>>();
  else if (!flag)
    lit_.reset();
}

int32_t Ellipsoid::IsLit() const { return lit_ ? 1 : 0; }

}  // namespace tovik
