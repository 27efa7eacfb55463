// Shared helpers of the measure tests. Each test starts from the start values of the settings
// (the tests' main resets them) and states the profile it measures, since Profile reads
// viewSettings.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "settings/ViewSettings.h"

class MeasureTest : public ::testing::Test {
 protected:
  static void UseProfile(int profile) { viewSettings.profile = static_cast<std::int16_t>(profile); }
};

// |a - b| <= tolerance * |b|.
inline ::testing::AssertionResult RelativelyNear(double a, double b, double tolerance) {
  if (std::fabs(a - b) <= tolerance * std::fabs(b)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << a << " differs from " << b << " by "
                                       << (a - b) / b << " relative";
}
