// DibSurface: a masked surface that fills its pixels from a packed bitmap (resource or file).
#pragma once

#include <memory>

#include "graphics/masked_surface.h"
#include "graphics/packed_dib.h"

namespace tovik {

class DibSurface : public MaskedSurface {
 public:
  // New pixels are refilled from the bitmap.
  int AfterCreate() override;
  // Loads the built-in bitmap a name stands for ("#210" or "210"); 1 when there is none or
  // it is refused.
  virtual int LoadFromResource(const char* name);
  // Header step then pixels step; the two results ORed.
  virtual int LoadAll();
  virtual int HeaderStep();
  virtual int PixelsStep();
  // Hooks for the levels below: take the bitmap's colours and size, fill the pixels.
  virtual int ReadHeader(const PackedDib& dib);
  virtual int ConvertPixels(const PackedDib& dib);

  const PackedDib* Dib() const { return dib_.get(); }

 protected:
  void SetDib(std::shared_ptr<const PackedDib> dib) { dib_ = std::move(dib); }
  std::shared_ptr<const PackedDib> TakeDib() { return std::move(dib_); }

 private:
  std::shared_ptr<const PackedDib> dib_;
};

}  // namespace tovik
