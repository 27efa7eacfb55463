// Speed of the exports: the full-turn GIF (180 frames) at 99 x 99 cylinders and sectors, written
// through a pending file as Save Animation writes it, reported with its size beside the size of
// the same frames as a sequence of indexed PNGs (Save Picture's format); and the closed solid
// with its binary STL at the same counts. The viewer is started headlessly once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "app/StartUp.h"
#include "export/AnimationFile.h"
#include "export/FrameImage.h"
#include "export/PngFile.h"
#include "export/Saving.h"
#include "export/Sequence.h"
#include "export/Solid.h"
#include "model/Generate.h"
#include "model/TypedProfile.h"
#include "platform/Resources.h"
#include "render/Scene.h"
#include "settings/ViewSettings.h"

namespace {

void Prepare(int profile, int approximation) {
  static const bool started = [] {
    platform::InstallResources(&platform::ProgramResources());
    StartUp(platform::ProgramInstance(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
  }();
  benchmark::DoNotOptimize(started);
  ViewSettings& s = viewSettings;
  s.profile = static_cast<std::int16_t>(profile);
  s.approximation = static_cast<std::int16_t>(approximation);
  s.drawMode = 0;
  s.cylinders = s.targetCylinders = 99;
  s.sectors = s.revealedSectors = 99;
  s.rotX = 30;
  s.rotY = 40;
  s.rotZ = 20;
  s.automatic = 0;
  GenerateVertices();
}

std::string Scratch(const char* name) {
  return (std::filesystem::temp_directory_path() /
          ("lathora-bench-" + std::to_string(getpid()) + "-" + name))
      .string();
}

// The bytes of the spin's frames written one by one as indexed PNGs, by the picture writer the
// viewer's Save Picture uses.
double PngSequenceBytes() {
  double total = 0.0;
  const ViewSettings start = viewSettings;
  std::string error;
  for (int step = 0; step < SequenceLength(Sequence::Spin, start); ++step) {
    viewSettings = SequenceStep(Sequence::Spin, start, step);
    DrawFrame();
    std::FILE* file = std::tmpfile();
    if (file != nullptr && WriteIndexedPng(file, CaptureMainFrame(), &error)) {
      total += static_cast<double>(std::ftell(file));
    }
    if (file != nullptr) {
      std::fclose(file);
    }
  }
  viewSettings = start;
  return total;
}

void FullTurnGif(benchmark::State& state, int profile, int approximation) {
  Prepare(profile, approximation);
  const std::string path = Scratch("spin.gif");
  std::string error;
  for (auto _ : state) {
    if (SaveAnimation(path, Sequence::Spin, nullptr, &error) != ExportResult::Written) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["gif_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["png_sequence_bytes"] = PngSequenceBytes();
  state.counters["frames"] = SequenceLength(Sequence::Spin, viewSettings);
  std::filesystem::remove(path);
}
BENCHMARK_CAPTURE(FullTurnGif, Frustums99x99, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullTurnGif, SphereCentered99x99, 2, 1)->Unit(benchmark::kMillisecond);

// The same turn of 99 shells about the y axis, painted by depth: the region under y = 4 - x^2
// on [0, 2] in Centered shells, 99 sectors.
void FullTurnGifOfShells(benchmark::State& state) {
  TypedProfileCheck check = CheckTypedRegion("4 - x^2", "", "0", "2", false, RevolutionAxis::kY);
  if (!check.profile) {
    state.SkipWithError(check.message.c_str());
    return;
  }
  InstallTypedProfile(std::move(*check.profile));
  FullTurnGif(state, kTypedProfile, kCenteredApproximation);
  ClearTypedProfile();
  viewSettings.profile = 0;
  GenerateVertices();
}
BENCHMARK(FullTurnGifOfShells)->Unit(benchmark::kMillisecond);

void ClosedSolid99x99(benchmark::State& state) {
  Prepare(2, 1);
  for (auto _ : state) {
    const SolidMesh solid = ClosedSolid(viewSettings);
    benchmark::DoNotOptimize(solid.triangles.data());
  }
}
BENCHMARK(ClosedSolid99x99)->Unit(benchmark::kMillisecond);

void StlFile99x99(benchmark::State& state) {
  Prepare(2, 1);
  const std::string path = Scratch("solid.stl");
  std::string error;
  for (auto _ : state) {
    if (!SaveSolid(path, SolidFormat::Stl, SolidPlacement{}, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["stl_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(StlFile99x99)->Unit(benchmark::kMillisecond);

}  // namespace
