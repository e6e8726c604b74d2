// Byte-run helpers that work a 64-bit word at a time: OR, AND and the keyed copy.
#pragma once

#include <cstdint>
#include <cstring>

namespace tovik::detail {

inline constexpr uint64_t kEachByte = 0x0101010101010101ull;

inline uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline void Store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

// p[i] |= value for n bytes.
inline void OrBytes(uint8_t* p, int n, uint8_t value) {
  const uint64_t v = kEachByte * value;
  int i = 0;
  for (; i + 8 <= n; i += 8) Store64(p + i, Load64(p + i) | v);
  for (; i < n; ++i) p[i] |= value;
}

// p[i] &= value for n bytes.
inline void AndBytes(uint8_t* p, int n, uint8_t value) {
  const uint64_t v = kEachByte * value;
  int i = 0;
  for (; i + 8 <= n; i += 8) Store64(p + i, Load64(p + i) & v);
  for (; i < n; ++i) p[i] &= value;
}

// d[i] = s[i] for the n bytes where s[i] != key.
inline void CopyBytesExceptKey(uint8_t* d, const uint8_t* s, int n, uint8_t key) {
  const uint64_t k = kEachByte * key, low7 = kEachByte * 0x7F, high = kEachByte * 0x80;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const uint64_t src = Load64(s + i);
    const uint64_t x = src ^ k;
    // High bit of each byte of t is set exactly where that byte of x is not zero.
    const uint64_t t = ((x & low7) + low7) | x;
    const uint64_t keep = ((~t & high) >> 7) * 0xFF;  // 0xFF where the source is the key
    if (keep == 0) {
      Store64(d + i, src);
    } else if (keep != ~uint64_t{0}) {
      Store64(d + i, (src & ~keep) | (Load64(d + i) & keep));
    }
  }
  for (; i < n; ++i) {
    if (s[i] != key) d[i] = s[i];
  }
}

// d[i] = value for the n bytes where coverage[i] >= 128.
inline void SetBytesWhereCovered(uint8_t* d, const uint8_t* coverage, int n, uint8_t value) {
  const uint64_t v = kEachByte * value, high = kEachByte * 0x80;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const uint64_t m = ((Load64(coverage + i) & high) >> 7) * 0xFF;
    if (m != 0) Store64(d + i, (Load64(d + i) & ~m) | (v & m));
  }
  for (; i < n; ++i) {
    if (coverage[i] >= 128) d[i] = value;
  }
}

}  // namespace tovik::detail
