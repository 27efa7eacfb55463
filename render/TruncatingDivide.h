// Integer division truncating toward zero for the filler's steps, by a multiplication with a
// reciprocal, inline where each edge and each span takes one.
#pragma once

#include <cassert>
#include <cstdint>

#include "render/Picture.h"

// The largest |n| TruncatingDivide takes: a column difference of the largest picture in fixed
// point, 3999 * 64, is below it, and so is every colour difference, 255 * 128.
constexpr int kDivideNumeratorLimit = 1 << 18;

namespace truncating_divide_detail {

// ceil(2^32 / d) for d = 1..3999. For 0 <= n < 2^18 the product n * ceil(2^32 / d) exceeds
// n * 2^32 / d by less than n, which is less than 2^-14 after the shift, and a quotient n / d
// that is not whole lies at least 1 / d > 1 / 4000 > 2^-12 below the next integer: so the
// shifted product truncates to exactly n / d. The product itself stays below 2^18 * 2^32.
struct Reciprocals {
  std::uint64_t of[kMaxPictureSide];
};

constexpr Reciprocals MakeReciprocals() {
  Reciprocals r{};
  for (std::uint64_t d = 1; d < kMaxPictureSide; ++d) {
    r.of[d] = ((std::uint64_t{1} << 32) + d - 1) / d;
  }
  return r;
}

inline constexpr Reciprocals kReciprocals = MakeReciprocals();

static_assert(std::uint64_t{kDivideNumeratorLimit} * kMaxPictureSide < (std::uint64_t{1} << 32),
              "the reciprocals are exact while n * d stays below 2^32");

}  // namespace truncating_divide_detail

// n / d truncated toward zero, for |n| < kDivideNumeratorLimit and 1 <= d < kMaxPictureSide: the
// steps of the filler, whose numerators are colour or column differences in fixed point and
// whose divisors are row counts and span widths. Computed by a multiplication with a reciprocal
// that makes it exact there.
inline int TruncatingDivide(int n, int d) {
  assert(n > -kDivideNumeratorLimit && n < kDivideNumeratorLimit && d >= 1 && d < kMaxPictureSide &&
         "TruncatingDivide: operands outside the filler's range");
  const auto magnitude = static_cast<std::uint64_t>(n < 0 ? -n : n);
  const std::uint64_t reciprocal = truncating_divide_detail::kReciprocals.of[d];
  const auto quotient = static_cast<int>((magnitude * reciprocal) >> 32);
  return n < 0 ? -quotient : quotient;
}
