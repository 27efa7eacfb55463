// Mesh generation at the start-up settings and at the largest ones, for each approximation.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "model/Generate.h"
#include "model/Mesh.h"
#include "model/Region.h"
#include "model/Tables.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

namespace {

// Arguments: approximation, cylinders, sectors.
void BM_GenerateVertices(benchmark::State& state) {
  BuildTables();
  viewSettings.profile = 2;
  viewSettings.drawMode = 0;
  viewSettings.approximation = static_cast<std::int16_t>(state.range(0));
  viewSettings.cylinders = static_cast<std::int16_t>(state.range(1));
  viewSettings.sectors = static_cast<std::int16_t>(state.range(2));
  for (auto _ : state) {
    GenerateVertices();
    benchmark::DoNotOptimize(vertices);
    benchmark::DoNotOptimize(faces);
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = vertexCount;
  state.counters["faces"] = faceCount;
}

BENCHMARK(BM_GenerateVertices)
    ->ArgNames({"approximation", "cylinders", "sectors"})
    ->Args({0, 10, 7})
    ->Args({1, 10, 7})
    ->Args({2, 10, 7})
    ->Args({0, 99, 99})
    ->Args({1, 99, 99})
    ->Args({2, 99, 99})
    ->Unit(benchmark::kMicrosecond);

void BM_GenerateGraphMesh(benchmark::State& state) {
  BuildTables();
  viewSettings.profile = 2;
  viewSettings.drawMode = 2;
  for (auto _ : state) {
    GenerateVertices();
    benchmark::DoNotOptimize(vertices);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_GenerateGraphMesh)->Unit(benchmark::kMicrosecond);

// Generation for the typed profile or region that was checked: every evaluation goes through
// its parsed expressions. Arguments: approximation, cylinders, sectors.
void GenerateTyped(benchmark::State& state, TypedProfileCheck check) {
  BuildTables();
  if (!check.profile) {
    state.SkipWithError(check.message.c_str());
    return;
  }
  InstallTypedProfile(std::move(*check.profile));
  viewSettings.profile = kTypedProfile;
  viewSettings.drawMode = 0;
  viewSettings.approximation = static_cast<std::int16_t>(state.range(0));
  viewSettings.cylinders = static_cast<std::int16_t>(state.range(1));
  viewSettings.sectors = static_cast<std::int16_t>(state.range(2));
  for (auto _ : state) {
    GenerateVertices();
    benchmark::DoNotOptimize(vertices);
    benchmark::DoNotOptimize(faces);
    benchmark::ClobberMemory();
  }
  ClearTypedProfile();
  viewSettings.profile = 0;
}

// The same generation for a typed profile.
void BM_GenerateVerticesTyped(benchmark::State& state) {
  GenerateTyped(state, CheckTypedProfile("sqrt(1 - x^2) * (1 + sin(pi*x)^2) / 2", false));
}

BENCHMARK(BM_GenerateVerticesTyped)
    ->ArgNames({"approximation", "cylinders", "sectors"})
    ->Args({0, 99, 99})
    ->Args({1, 99, 99})
    ->Args({2, 99, 99})
    ->Unit(benchmark::kMicrosecond);

// A washer region on [0, 3]: two walls of rings, both ends' annuli and the outer wall listed
// twice, every radius through its curve and the picture's fit.
void BM_GenerateWasherRegion(benchmark::State& state) {
  GenerateTyped(state, CheckTypedRegion("2 + sin(pi x) / 2", "1 + x^2 / 20", "0", "3", false));
}

// With the named sums too: the midpoint one an evaluation more per cylinder, the lower and upper
// ones a search of both curves over every slice.
BENCHMARK(BM_GenerateWasherRegion)
    ->ArgNames({"approximation", "cylinders", "sectors"})
    ->Args({0, 99, 99})
    ->Args({1, 99, 99})
    ->Args({2, 99, 99})
    ->Args({kMidpointSum, 99, 99})
    ->Args({kLowerSum, 99, 99})
    ->Args({kUpperSum, 99, 99})
    ->Unit(benchmark::kMicrosecond);

// The region under y = 4 - x^2 on [0, 2] revolved about the y axis: 99 shells standing round the
// upright axis, each shell's height by its rule (Midpoint evaluates the curve once more per shell).
void BM_GenerateShells(benchmark::State& state) {
  GenerateTyped(state, CheckTypedRegion("4 - x^2", "", "0", "2", false, RevolutionAxis::kY));
}

BENCHMARK(BM_GenerateShells)
    ->ArgNames({"approximation", "cylinders", "sectors"})
    ->Args({kFrustumsApproximation, 99, 99})
    ->Args({kCenteredApproximation, 99, 99})
    ->Args({kMidpointSum, 99, 99})
    ->Args({kUpperSum, 99, 99})
    ->Unit(benchmark::kMicrosecond);

// What OK in the dialog costs: parsing and checking the values at every point.
void BM_CheckTypedProfile(benchmark::State& state) {
  for (auto _ : state) {
    TypedProfileCheck check = CheckTypedProfile("sqrt(1 - x^2) * (1 + sin(pi*x)^2) / 2", false);
    benchmark::DoNotOptimize(check);
  }
}

BENCHMARK(BM_CheckTypedProfile)->Unit(benchmark::kMillisecond);

// What OK costs for a region: reading the four texts and the interval proofs that the curves
// are finite and that the inner one stays between the axis and the outer one.
// Argument: 0 a solid of disks, 1 a washer, 2 a divisor that comes within 0.0001 of 0, which
// takes the proof down to narrow pieces there.
void BM_CheckRegion(benchmark::State& state) {
  const char* outer[] = {"sqrt(1 - x^2) (1 + sin(pi x)^2) / 2 + 1",
                         "sqrt(1 - x^2) (1 + sin(pi x)^2) / 2 + 1", "1 / (x^2 - x + 0.2501)"};
  const char* inner[] = {"", "x^2 / 2 + cos(x) / 4", ""};
  const auto which = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    RegionCheck check = CheckRegion(outer[which], inner[which], "-1", "1");
    if (!check.region) {
      state.SkipWithError(check.refusal.message.c_str());
      return;
    }
    benchmark::DoNotOptimize(check);
  }
}

BENCHMARK(BM_CheckRegion)->ArgName("region")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
