// The tables' and the mesh's sines and cosines are the correctly rounded doubles, the same in
// every build: every angle the viewer takes has a binary128 result far from a midpoint between
// two doubles, so its rounding cannot depend on the last bits of the binary128 function.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "model/RoundedTrig.h"
#include "model/Tables.h"
#include "settings/ViewSettings.h"

namespace {

// The binary128 functions are accurate to a few units of 2^-112; this leaves 2^40 times that.
constexpr double kSafeMargin = 0x1p-20;

TEST(RoundedTrig, EveryAngleOfTheTablesAndTheMeshRoundsFarFromAMidpoint) {
  for (int i = 0; i < kShadeTableSize; ++i) {
    const double x = 1.0 - i * 0.01;
    ASSERT_GT(RoundingMargin(Trig::Acos, x), kSafeMargin) << "acos " << x;
  }
  for (int d = 0; d < kAngleTableSize; ++d) {
    const double angle = d * kDegreesToRadians;
    ASSERT_GT(RoundingMargin(Trig::Sin, angle), kSafeMargin) << "sin of " << d << " degrees";
    ASSERT_GT(RoundingMargin(Trig::Cos, angle), kSafeMargin) << "cos of " << d << " degrees";
  }
  // The sections' corners, accumulated as the mesh does, and the measures' half angles.
  for (int sectors = kSectorsMin; sectors <= kSectorsMax; ++sectors) {
    const double step = kFullTurn / sectors;
    double angle = 0.0;
    for (int k = 0; k < sectors; ++k) {
      ASSERT_GT(RoundingMargin(Trig::Sin, angle), kSafeMargin) << sectors << " sectors, " << k;
      ASSERT_GT(RoundingMargin(Trig::Cos, angle), kSafeMargin) << sectors << " sectors, " << k;
      angle = angle + step;
    }
    const double last = 2.0 * std::acos(-1.0) - (sectors - 1) * step;
    for (const double half : {0.5 * step, 0.5 * last}) {
      ASSERT_GT(RoundingMargin(Trig::Sin, half), kSafeMargin) << sectors << " sectors";
      ASSERT_GT(RoundingMargin(Trig::Cos, half), kSafeMargin) << sectors << " sectors";
    }
    ASSERT_GT(RoundingMargin(Trig::Sin, step), kSafeMargin);
    ASSERT_GT(RoundingMargin(Trig::Sin, last), kSafeMargin);
  }
}

TEST(RoundedTrig, AgreesWithTheCLibraryToItsLastPlace) {
  for (const double x : {0.0, 0.5, 1.0, 2.0, 3.141592654, 4.5, 6.283185308, -0.25}) {
    for (const auto& [function, library] :
         {std::pair{Trig::Sin, std::sin(x)}, std::pair{Trig::Cos, std::cos(x)}}) {
      const double rounded = Rounded(function, x);
      EXPECT_LE(std::fabs(rounded - library),
                std::fabs(std::nextafter(library, 2.0) - library)) << x;
    }
  }
  EXPECT_EQ(Rounded(Trig::Acos, 1.0), 0.0);
  EXPECT_EQ(Rounded(Trig::Acos, -1.0), std::acos(-1.0));
}

}  // namespace
