// The bits of a single-precision float and of a double, as std::bit_cast gives them (which libc++ 13, the
// WebAssembly build's library, does not have).
#pragma once

#include <cstdint>
#include <cstring>

inline std::uint32_t FloatBits(float value) {
  static_assert(sizeof(float) == sizeof(std::uint32_t), "a float is 32 bits");
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline std::uint64_t DoubleBits(double value) {
  static_assert(sizeof(double) == sizeof(std::uint64_t), "a double is 64 bits");
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
