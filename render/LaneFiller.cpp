#include "render/LaneFiller.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "process/FreshProcess.h"

namespace {

constexpr int kColumnFractionBits = 6;
constexpr int kColourFractionBits = 7;
constexpr int kColumnOne = 1 << kColumnFractionBits;
constexpr int kColourOne = 1 << kColourFractionBits;

}  // namespace

namespace lanes_base {
#include "render/LaneFillerLanes.inc"
}  // namespace lanes_base

// Where the compiler can build functions for instructions the base processor lacks and the
// program can ask the processor which it has (GCC on x86-64), the lanes are built a second time
// for 256-bit vectors (AVX2), taken where the processor has them. Elsewhere (another compiler,
// the page) the one build for the base instructions.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define LATHORA_LANES_AVX2 1
#pragma GCC push_options
#pragma GCC target("avx2")
namespace lanes_avx2 {
#include "render/LaneFillerLanes.inc"
}  // namespace lanes_avx2
#pragma GCC pop_options
#endif

namespace {

bool baseLanes = false;

[[maybe_unused]] const bool kLanesReset =
    RegisterFreshProcessReset(ResetStage::kGlobals, [] { baseLanes = false; });

}  // namespace

void UseBaseLanes(bool base) {
  baseLanes = base;
}

void FillQuadInLanes(FillBand& band, const LaneCorner (&corners)[4], int top, int bottom,
                     std::uint8_t* pixels, int stride) {
#ifdef LATHORA_LANES_AVX2
  static const bool avx2 = __builtin_cpu_supports("avx2") != 0;
  if (avx2 && !baseLanes) {
    lanes_avx2::FillQuad(band, corners, top, bottom, pixels, stride);
    return;
  }
#endif
  lanes_base::FillQuad(band, corners, top, bottom, pixels, stride);
}
