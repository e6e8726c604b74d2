// Ellipsoid: the scene object drawn as a shaded ellipse with a lit crescent and a floor shadow.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "body/part_mesh.h"
#include "body/scene_object.h"
#include "body/texture_image.h"

namespace tovik {

// Points of the projected outline: 24 corners and the first repeated.
constexpr int kOutlineCorners = 24;

class Ellipsoid : public SceneObject {
 public:
  Ellipsoid();
  ~Ellipsoid() override;
  Ellipsoid(const Ellipsoid&) = delete;
  Ellipsoid& operator=(const Ellipsoid&) = delete;

  // Two entries: the even one is the bright shade, the odd one after it the dark shade.
  int32_t ColourCount() const override;
  int32_t SetColour(uint8_t first_index) override;
  // Fits the ellipse to six projected surface points and builds the outline, the lit polygon
  // and the shadow; hides the part for this frame when it cannot or need not be drawn.
  int32_t Project(const Camera& camera) override;
  // Fills the outline in the dark shade when lit (the lit pass brightens it), else the colour.
  int32_t Draw(Surface& surface, const Rect& clip) override;
  // Fills the floor shadow with index 16; the world's shadow draw mode turns that into OR-ing
  // the shadow bit into the floor.
  int32_t DrawShadow(Surface& surface, const Rect& clip) override;

  // Semi-axes along the local X, Y, Z axes, world units.
  virtual void SetRadii(float x, float y, float z);
  virtual Vec3 GetRadii() const;
  // Empty or null removes the mesh; the same name changes nothing.
  virtual int32_t SetMeshFile(const char* name);
  virtual const char* GetMeshFile() const;
  virtual int32_t SetTextureFile(const char* name);
  virtual const char* GetTextureFile() const;
  // The texture, which also asks the palette builder for its band; null when none.
  virtual TextureImage* GetTextureImage() const;
  // Second pass, inside draw mode (1, 9): clears bit 0 over the lit polygon, revealing the
  // bright shade.
  virtual int32_t DrawLit(Surface& surface, const Rect& clip);
  // A two-pixel outline: index 0 just inside, index 255 on the edge.
  virtual int32_t DrawOutline(Surface& surface, const Rect& clip);
  // The surface point farthest along -d (d a world direction), in world coordinates.
  virtual Vec3 SupportPoint(const Vec3& d) const;
  virtual void SetLit(int32_t flag);
  virtual int32_t IsLit() const;

  // The next Project hides the part for one frame.
  void HideNextFrame() { hide_next_ = 1; }
  // The surface point with the lowest world y.
  Vec3 LowestPoint() const;
  // 1 when surface pixel (x, y) lies inside the projected outline (or on the mesh), within the
  // bounds' left/top-inclusive, right/bottom-exclusive rectangle; 0 when hidden.
  int32_t HitOutline(int32_t x, int32_t y) const;

  bool IsHiddenThisFrame() const { return hidden_ != 0; }
  bool ShadowFailed() const { return shadow_failed_ != 0; }
  const ScreenPoint* Outline() const { return outline_.data(); }
  const ScreenPoint* LitOutline() const { return lit_ ? lit_->data() : nullptr; }
  const ScreenPoint* ShadowOutline() const { return shadow_outline_ ? shadow_outline_->data() : nullptr; }
  PartMesh* GetMesh() const { return mesh_.get(); }

  // How meshes and textures are read; without loaders parts keep their ellipsoid shape.
  static void SetMeshLoaders(const PartMeshLoaders& loaders);
  static const PartMeshLoaders& MeshLoaders();

 protected:
  // Refits the mesh to the radii and placement; parts call it when either changed.
  void FitMesh();

  Vec3 radii_{1.0f, 1.0f, 1.0f};
  std::array<ScreenPoint, kOutlineCorners + 1> outline_{};
  std::unique_ptr<std::array<ScreenPoint, kOutlineCorners + 1>> lit_;
  std::unique_ptr<std::array<ScreenPoint, kOutlineCorners>> shadow_outline_;
  int32_t hide_next_ = 0;
  int32_t hidden_ = 0;
  int32_t shadow_failed_ = 0;
  std::string mesh_file_;  // empty: none
  std::unique_ptr<PartMesh> mesh_;
  std::string texture_file_;  // empty: none
  std::unique_ptr<TextureImage> texture_;

 private:
  void MakeMesh();
  // Steps of Project after the part is known to be in front of the eye.
  bool FitEllipse(const Camera& camera);
  void ProjectShadow(const Camera& camera);
};

}  // namespace tovik
