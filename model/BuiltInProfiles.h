// The built-in profiles, each described once: its label, its function and, where a closed form
// exists, the exact measures of its solid. A profile's position in kBuiltInProfiles is its
// number everywhere: viewSettings.profile, the tools' --profile, the order of the Parameters
// dialog's radio buttons. Everything that names, evaluates, measures or counts the built-in
// profiles reads this table; adding a profile is adding a row here (and, for the dialog, a radio
// button's place in its template in resources/ProgramResources.cpp, which reads its text from
// here; a test finds a profile without its button).
#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <string_view>

// The exact volume and side area of the solid of revolution of a profile on [-1, 1] about the x
// axis, the side area without the two end discs. They use the true pi, not the viewer's ten-digit
// one: these are the values the approximations converge to.
struct ExactMeasures {
  double volume = 0.0;
  double sideArea = 0.0;
  // False where a quadrature's error estimate stayed above what is shown as exact: the value is
  // near the true one but not right to its printed digits. Closed forms always reach.
  bool volumeReached = true;
  bool sideAreaReached = true;
};

struct BuiltInProfile {
  // The text of the profile's radio button in the Parameters dialog, and its name in every
  // title, header and help text.
  std::string_view label;
  // f(x), signed: callers that need a radius take its absolute value. Mesh generation calls it
  // for every sample point, and the frames depend on its results bit for bit.
  double (*function)(double x);
  // The closed forms of the solid's measures, or nullptr for a profile without them (measured
  // by quadrature then).
  ExactMeasures (*exactMeasures)();
};

inline constexpr BuiltInProfile kBuiltInProfiles[] = {
    {"y = | x |", [](double x) { return std::fabs(x); },
     [] {
       // A double cone of radius 1 and height 1 on each side, slant height sqrt(2).
       constexpr double pi = std::numbers::pi;
       return ExactMeasures{2.0 * pi / 3.0, 2.0 * std::numbers::sqrt2 * pi};
     }},
    {"y = x^2", [](double x) { return x * x; },
     [] {
       // 4 pi * integral over [0, 1] of x^2 sqrt(1 + 4x^2).
       constexpr double pi = std::numbers::pi;
       const double root5 = std::sqrt(5.0);
       return ExactMeasures{2.0 * pi / 5.0, pi * (18.0 * root5 - std::asinh(2.0)) / 16.0};
     }},
    {"y = SQRT(1-x^2)",
     [](double x) {
       // Inside [-1, 1] the upper half circle; beyond it the parabola 2 - 2x^2, which meets the
       // circle at both ends and is what the slope samples just past x = 1 see.
       if (x >= -1.0 && x <= 1.0) {
         return std::sqrt(std::fabs(1.0 - x * x));
       }
       return 2.0 - (x * x + x * x);
     },
     [] {
       // The unit sphere.
       constexpr double pi = std::numbers::pi;
       return ExactMeasures{4.0 * pi / 3.0, 4.0 * pi};
     }},
    {"y = SQRT( | x | )", [](double x) { return std::sqrt(std::fabs(x)); },
     [] {
       // |f| sqrt(1 + f'^2) = sqrt(|x| + 1/4).
       constexpr double pi = std::numbers::pi;
       const double root5 = std::sqrt(5.0);
       return ExactMeasures{pi, pi * (5.0 * root5 - 1.0) / 3.0};
     }},
};

constexpr std::int16_t kBuiltInProfileCount = static_cast<std::int16_t>(std::size(kBuiltInProfiles));

// The profile a number names, or nullptr for a number that names no built-in profile.
constexpr const BuiltInProfile* FindBuiltInProfile(std::int16_t profile) {
  return profile >= 0 && profile < kBuiltInProfileCount ? &kBuiltInProfiles[profile] : nullptr;
}
