// FlicSurface::ChunkReader: bounded little-endian reads from one chunk's data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/flic_surface.h"

namespace tovik {

// Every read checks what is left: a chunk that ends early fails instead of reading past it.
class FlicSurface::ChunkReader {
 public:
  ChunkReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool U8(int& v) {
    if (pos_ + 1 > size_) return false;
    v = data_[pos_++];
    return true;
  }
  bool S8(int& v) {
    if (!U8(v)) return false;
    v = static_cast<int8_t>(v);
    return true;
  }
  bool U16(int& v) {
    if (pos_ + 2 > size_) return false;
    v = data_[pos_] | data_[pos_ + 1] << 8;
    pos_ += 2;
    return true;
  }
  bool S16(int& v) {
    if (!U16(v)) return false;
    v = static_cast<int16_t>(v);
    return true;
  }
  bool U32(uint32_t& v) {
    int lo, hi;
    if (!U16(lo) || !U16(hi)) return false;
    v = uint32_t(lo) | uint32_t(hi) << 16;
    return true;
  }
  // The next n bytes, or null when fewer are left.
  const uint8_t* Take(size_t n) {
    if (n > size_ - pos_) return nullptr;
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  size_t Left() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace tovik
