#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "MeasureFixture.h"
#include "measure/Approximations.h"
#include "measure/Exact.h"
#include "model/BuiltInProfiles.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/Pieces.h"
#include "model/Tables.h"

namespace {

using Approximations = MeasureTest;
using measure::Bound;
constexpr double pi = std::numbers::pi;
constexpr std::int16_t kFrustums = kFrustumsApproximation;
constexpr std::int16_t kCentered = kCenteredApproximation;
constexpr std::int16_t kMinimum = kMinimumApproximation;

measure::ApproximationMeasures Measure(int profile, std::int16_t approximation, int cylinders,
                                       int sectors = 8) {
  viewSettings.profile = static_cast<std::int16_t>(profile);
  return measure::MeasureApproximation(approximation, cylinders, sectors);
}

TEST_F(Approximations, FrustumsOfTheAbsoluteValueAreExactForEvenCounts) {
  const measure::ExactMeasures exact = measure::ExactMeasuresOf(0);
  for (int cylinders : {2, 4, 10, 98}) {
    const measure::ApproximationMeasures m = Measure(0, kFrustums, cylinders);
    EXPECT_TRUE(RelativelyNear(m.ideal.volume, 2.0 * pi / 3.0, 1e-13)) << cylinders;
    EXPECT_TRUE(RelativelyNear(m.ideal.sideArea, exact.sideArea, 1e-13)) << cylinders;
    EXPECT_EQ(m.ideal.stepArea, 0.0) << cylinders;
    EXPECT_EQ(m.volumeBound, Bound::Coincides) << cylinders;
  }
  // With an odd count the middle frustum bridges the kink and lies outside it.
  const measure::ApproximationMeasures odd = Measure(0, kFrustums, 5);
  EXPECT_GT(odd.ideal.volume, 2.0 * pi / 3.0);
  EXPECT_EQ(odd.volumeBound, Bound::Upper);
}

TEST_F(Approximations, TwoCylindersOfTheAbsoluteValue) {
  // Radii 0.5 ("Centered": the mean of 1 and 0) and 0 ("Minimum"), both cylinders 1 long.
  const measure::ApproximationMeasures centered = Measure(0, kCentered, 2);
  EXPECT_DOUBLE_EQ(centered.ideal.volume, pi / 2.0);
  EXPECT_DOUBLE_EQ(centered.ideal.sideArea, 2.0 * pi);
  EXPECT_EQ(centered.ideal.stepArea, 0.0);
  EXPECT_EQ(centered.volumeBound, Bound::Neither);
  const measure::ApproximationMeasures minimum = Measure(0, kMinimum, 2);
  EXPECT_EQ(minimum.ideal.volume, 0.0);
  EXPECT_EQ(minimum.ideal.Area(), 0.0);
  EXPECT_EQ(minimum.volumeBound, Bound::Lower);
}

TEST_F(Approximations, CylinderSidesMissTheSlantedSurface) {
  // Each "Centered" cylinder of | x | has the radius at its middle, so the sides are exactly
  // 2 pi times the integral of | x |: 2 pi, not 2 pi sqrt(2), however thin the cylinders.
  for (int cylinders : {10, 98}) {
    const measure::ApproximationMeasures m = Measure(0, kCentered, cylinders);
    EXPECT_TRUE(RelativelyNear(m.ideal.sideArea, 2.0 * pi, 1e-13)) << cylinders;
    // The steps fall from the first radius 1 - h / 2 to the middle one h / 2 and rise again.
    const double h = 2.0 / cylinders;
    EXPECT_TRUE(RelativelyNear(m.ideal.stepArea, 2.0 * pi * (1.0 - h), 1e-12)) << cylinders;
    EXPECT_TRUE(RelativelyNear(m.ideal.volume, 2.0 * pi / 3.0, 0.01)) << cylinders;
  }
}

// The error falls as a power of the cylinders' width: doubling the count divides it by 2^order.
TEST_F(Approximations, MeasuredOrdersOfConvergence) {
  struct Case {
    int profile;
    std::int16_t approximation;
    double ratio;  // error at N over error at 2N
  };
  const Case cases[] = {
      {1, kFrustums, 4.0}, {1, kMinimum, 2.0},  {2, kFrustums, 4.0},
      {0, kCentered, 4.0}, {3, kMinimum, 2.0},
  };
  for (const Case& c : cases) {
    const double exact = measure::ExactMeasuresOf(static_cast<std::int16_t>(c.profile)).volume;
    const double coarse = Measure(c.profile, c.approximation, 24).ideal.volume - exact;
    const double fine = Measure(c.profile, c.approximation, 48).ideal.volume - exact;
    EXPECT_NEAR(coarse / fine, c.ratio, 0.15 * c.ratio)
        << "profile " << c.profile << ", approximation " << c.approximation;
  }
}

TEST_F(Approximations, WhereEachApproximationLies) {
  struct Case {
    int profile;
    std::int16_t approximation;
    int cylinders;
    Bound bound;
  };
  const Case cases[] = {
      {1, kFrustums, 10, Bound::Upper},   // chords above a convex profile
      {2, kFrustums, 10, Bound::Lower},   // chords below a concave one
      {3, kFrustums, 10, Bound::Lower},
      {3, kFrustums, 9, Bound::Neither},  // the middle frustum stands over the cusp at 0
      {2, kMinimum, 7, Bound::Lower},
      {0, kMinimum, 7, Bound::Neither},   // the middle cylinder straddles the kink
      {1, kMinimum, 8, Bound::Lower},
      {1, kCentered, 10, Bound::Neither},
      {2, kCentered, 1, Bound::Lower},    // radius 0: the mean of f(-1) = f(1) = 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Measure(c.profile, c.approximation, c.cylinders).volumeBound, c.bound)
        << "profile " << c.profile << ", approximation " << c.approximation << ", "
        << c.cylinders << " cylinders";
  }
}

TEST_F(Approximations, DrawnSectionsScaleTheVolumeByAFactorOfTheCornersAlone) {
  EXPECT_NEAR(measure::SectionAreaFactor(8), 0.9003, 5e-5);
  for (int sectors : {3, 7, 99}) {
    const double regular = sectors / (2.0 * pi) * std::sin(2.0 * pi / sectors);
    EXPECT_NEAR(measure::SectionAreaFactor(sectors), regular, 1e-9) << sectors;
    for (std::int16_t approximation : {kFrustums, kCentered, kMinimum}) {
      const measure::ApproximationMeasures m = Measure(1, approximation, 13, sectors);
      EXPECT_TRUE(RelativelyNear(m.drawn.volume, measure::SectionAreaFactor(sectors) * m.ideal.volume, 1e-14));
      EXPECT_TRUE(RelativelyNear(m.drawn.stepArea, measure::SectionAreaFactor(sectors) * m.ideal.stepArea, 1e-14));
      EXPECT_LT(m.drawn.sideArea, m.ideal.sideArea);
    }
  }
}

// The drawn solid's numbers are those of the mesh itself: volume by the divergence theorem over
// its faces (each triangle turned to face the way the face's normal points, outward), sides over
// the smooth faces, steps over the flat faces between the two caps.
struct MeshMeasures {
  double volume = 0.0;
  double sideArea = 0.0;
  double stepArea = 0.0;
};

void AddTriangle(const double* a, const double* b, const double* c, const double* outward,
                 MeshMeasures* m, double* area) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                       u[0] * v[1] - u[1] * v[0]};
  const double facing = n[0] * outward[0] + n[1] * outward[1] + n[2] * outward[2];
  const double doubleArea = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  *area += 0.5 * doubleArea;
  const double signedVolume = (a[0] * (b[1] * c[2] - b[2] * c[1]) -
                               a[1] * (b[0] * c[2] - b[2] * c[0]) +
                               a[2] * (b[0] * c[1] - b[1] * c[0])) / 6.0;
  m->volume += facing < 0.0 ? -signedVolume : signedVolume;
}

MeshMeasures MeasureMesh() {
  MeshMeasures m;
  const int sectors = viewSettings.sectors;
  for (int f = 0; f < faceCount; ++f) {
    const MeshFace& face = faces[f];
    const double* p0 = vertices[face.corner0].pos;
    const double* p1 = vertices[face.corner1].pos;
    const double* p2 = vertices[face.corner2].pos;
    const double* p3 = vertices[face.corner3].pos;
    const bool cap = f < sectors || f >= faceCount - sectors;
    double ignored = 0.0;
    double* area = cap ? &ignored : face.kind == 0 ? &m.sideArea : &m.stepArea;
    AddTriangle(p0, p1, p2, face.normal, &m, area);
    AddTriangle(p0, p2, p3, face.normal, &m, area);
  }
  return m;
}

TEST_F(Approximations, DrawnSolidIsTheMesh) {
  BuildTables();
  for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
    for (std::int16_t approximation : {kFrustums, kCentered, kMinimum}) {
      for (int sectors : {3, 8, 99}) {
        viewSettings.approximation = approximation;
        viewSettings.cylinders = 11;
        viewSettings.sectors = static_cast<std::int16_t>(sectors);
        viewSettings.profile = static_cast<std::int16_t>(profile);
        GenerateVertices();
        const MeshMeasures mesh = MeasureMesh();
        const measure::ApproximationMeasures m = Measure(profile, approximation, 11, sectors);
        EXPECT_TRUE(RelativelyNear(m.drawn.volume, mesh.volume, 1e-12));
        EXPECT_TRUE(RelativelyNear(m.drawn.sideArea, mesh.sideArea, 1e-12));
        EXPECT_NEAR(m.drawn.stepArea, mesh.stepArea, 1e-12);
      }
    }
  }
}

TEST_F(Approximations, ErrorsInPerCent) {
  EXPECT_DOUBLE_EQ(measure::ErrorPercent(1.1, 1.0), 10.000000000000009);
  EXPECT_DOUBLE_EQ(measure::ErrorPercent(0.5, 1.0), -50.0);
  EXPECT_TRUE(std::isnan(measure::ErrorPercent(1.0, 0.0)));
}

}  // namespace
