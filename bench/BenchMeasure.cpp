// The measures: the whole table at the largest settings (every approximation, the named sums
// among them), the exact values of a profile without a closed form, the bounds that certify a
// typed region's volume, and the convergence plot
// (99 counts of cylinders) computed, drawn and encoded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "drawing/ConvergencePlot.h"
#include "measure/CertifiedExact.h"
#include "measure/Exact.h"
#include "measure/Table.h"
#include "model/Profiles.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"
#include "tools/Measure.h"

namespace {

// Argument: profile.
void BM_MeasureTable(benchmark::State& state) {
  viewSettings.profile = static_cast<std::int16_t>(state.range(0));
  viewSettings.cylinders = 99;
  viewSettings.sectors = 99;
  for (auto _ : state) {
    measure::MeasureTable table = measure::MeasureCurrentState();
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_MeasureTable)->ArgName("profile")->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// The table of every rule at 99 x 99 for a typed profile or region, installed for the run.
void MeasureTableOfTyped(benchmark::State& state, TypedProfileCheck check) {
  InstallTypedProfile(std::move(*check.profile));
  viewSettings.profile = kTypedProfile;
  viewSettings.cylinders = 99;
  viewSettings.sectors = 99;
  for (auto _ : state) {
    measure::MeasureTable table = measure::MeasureCurrentState();
    benchmark::DoNotOptimize(table);
  }
  ClearTypedProfile();
  viewSettings.profile = 0;
}

// The same table for a typed profile: the exact values by quadrature of the parsed expression,
// every radius and bound sample through it.
void BM_MeasureTableTyped(benchmark::State& state) {
  MeasureTableOfTyped(state, CheckTypedProfile("sqrt(1 - x^2)", false));
}
BENCHMARK(BM_MeasureTableTyped)->Unit(benchmark::kMicrosecond);

// The table of a washer region: both curves through their parsed expressions, the lower and
// upper sums searching both over every slice.
void BM_MeasureTableWasher(benchmark::State& state) {
  MeasureTableOfTyped(state,
                      CheckTypedRegion("2 + sin(pi x) / 2", "1 + x^2 / 20", "0", "3", false));
}
BENCHMARK(BM_MeasureTableWasher)->Unit(benchmark::kMicrosecond);

// The bounds that certify a typed region's exact volume (measure/CertifiedExact.h), worked out
// once for each region it is shown for. Argument: a region smooth enough for a few thousand
// pieces (0), one that turns fast and takes most of the budget (1), a spike narrower than any
// quadrature's nodes (2).
void BM_CertifyRegionVolume(benchmark::State& state) {
  const char* const outers[] = {"sqrt(1 - x^2)", "sin(20*x)/2", "exp(-1e12*(x-0.123456789)^2)"};
  TypedProfileCheck check = CheckTypedProfile(outers[state.range(0)], false);
  InstallTypedProfile(std::move(*check.profile));
  viewSettings.profile = kTypedProfile;
  for (auto _ : state) {
    measure::IntegralBounds bounds = measure::EncloseRegionVolume();
    benchmark::DoNotOptimize(bounds);
  }
  ClearTypedProfile();
  viewSettings.profile = 0;
}
BENCHMARK(BM_CertifyRegionVolume)->ArgName("region")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The quadrature path, as a profile without a closed form takes it (here the semicircle's
// Profile call, its slope unbounded at both ends).
void BM_IntegrateProfile(benchmark::State& state) {
  viewSettings.profile = 2;
  for (auto _ : state) {
    measure::ExactMeasures exact = measure::IntegrateProfile([](double x) { return Profile(x); });
    benchmark::DoNotOptimize(exact);
  }
}
BENCHMARK(BM_IntegrateProfile)->Unit(benchmark::kMicrosecond);

void BM_ConvergenceSeries(benchmark::State& state) {
  viewSettings.profile = 1;
  for (auto _ : state) {
    measure::ConvergenceSeries series = measure::ComputeConvergence(1, 8);
    benchmark::DoNotOptimize(series);
  }
}
BENCHMARK(BM_ConvergenceSeries)->Unit(benchmark::kMillisecond);

// Argument: 0 SVG, 1 PNG; the whole plot: the series, the drawing and the file's bytes.
void BM_ConvergencePlot(benchmark::State& state) {
  viewSettings.profile = 1;
  const auto format = state.range(0) == 0 ? drawing::PlotFormat::Svg : drawing::PlotFormat::Png;
  std::FILE* file = std::tmpfile();
  for (auto _ : state) {
    std::rewind(file);
    std::string error;
    WriteConvergencePlot(file, measure::ComputeConvergence(1, 8), format, &error);
  }
  std::fclose(file);
}
BENCHMARK(BM_ConvergencePlot)->ArgName("png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
