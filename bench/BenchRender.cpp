// Speed of the renderer: RenderScene for the three draw modes at the start-up counts and at the
// largest, unrotated and at (30, 40, 20); its parts (the transform pass and the face pass, and
// the face pass with the plain filler that resets and walks all 300 rows per polygon); and the
// whole headless RenderFrame. The viewer is started headlessly once, as the program starts.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/FrameCycle.h"
#include "app/StartUp.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessDisplay.h"
#include "render/Rotation.h"
#include "render/ScanConvert.h"
#include "render/Scene.h"
#include "settings/ShellState.h"
#include "settings/ViewSettings.h"
#include "tests/render/ReferenceFiller.h"
#include "vb/VBManager.h"

namespace {

struct View {
  std::int16_t drawMode;
  std::int16_t cylinders;
  std::int16_t sectors;
  std::int16_t rotX, rotY, rotZ;
};

void StartViewerOnce() {
  static const bool started = [] {
    platform::InstallResources(&platform::ProgramResources());
    StartUp(platform::ProgramInstance(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
  }();
  benchmark::DoNotOptimize(started);
}

void Prepare(const View& view) {
  StartViewerOnce();
  ViewSettings& s = viewSettings;
  s.drawMode = view.drawMode;
  s.cylinders = s.targetCylinders = view.cylinders;
  s.sectors = s.revealedSectors = view.sectors;
  s.rotX = view.rotX;
  s.rotY = view.rotY;
  s.rotZ = view.rotZ;
  s.automatic = 0;
  s.displaySpeed = kFastestSpeed;
  GenerateVertices();
  vbManager.Set(shellState.mainVB);
  vbManager.Clear(backgroundColour);
  RenderScene();  // brings the rotation cache and the screen fields up to date
}

void RenderSceneBench(benchmark::State& state, View view) {
  Prepare(view);
  for (auto _ : state) {
    RenderScene();
    benchmark::ClobberMemory();
  }
  state.counters["faces"] = faceCount;
}

void RenderFrameBench(benchmark::State& state, View view) {
  Prepare(view);
  for (auto _ : state) {
    RenderFrame();
    benchmark::ClobberMemory();
  }
}

// RenderScene's first three steps alone: every vertex, axis vertex and face normal.
void TransformBench(benchmark::State& state, View view) {
  Prepare(view);
  for (auto _ : state) {
    TransformScene();
    benchmark::ClobberMemory();
  }
}

// The faces RenderScene fills for this view, with the renderer's filler or with the plain one.
template <typename Draw>
void FacePass(Draw&& draw) {
  for (int m = 0; m < faceCount; ++m) {
    if (faces[m].eyeNormal[2] > 0.0) {
      draw(faces[m]);
    }
  }
}

void FacesBench(benchmark::State& state, View view) {
  Prepare(view);
  for (auto _ : state) {
    FacePass([](const MeshFace& face) {
      if (face.kind == 0) {
        DrawSmoothQuad(face);
      } else {
        DrawFlatQuad(face, 150);
      }
    });
    benchmark::ClobberMemory();
  }
}

void PlainFillerFacesBench(benchmark::State& state, View view) {
  Prepare(view);
  static render_test::ReferenceFiller plain;
  for (auto _ : state) {
    FacePass([](const MeshFace& face) {
      if (face.kind == 0) {
        plain.DrawSmoothQuad(face);
      } else {
        plain.DrawFlatQuad(face, 150);
      }
    });
    benchmark::ClobberMemory();
  }
}

constexpr View kSolidDefaults{0, 10, 7, 0, 0, 0};
constexpr View kSolidDefaultsRotated{0, 10, 7, 30, 40, 20};
constexpr View kSolidLargest{0, 99, 99, 0, 0, 0};
constexpr View kSolidLargestRotated{0, 99, 99, 30, 40, 20};
constexpr View kWireDefaults{1, 10, 7, 0, 0, 0};
constexpr View kWireDefaultsRotated{1, 10, 7, 30, 40, 20};
constexpr View kWireLargest{1, 99, 99, 0, 0, 0};
constexpr View kWireLargestRotated{1, 99, 99, 30, 40, 20};
constexpr View kGraphDefaults{2, 10, 7, 0, 0, 0};
constexpr View kGraphDefaultsRotated{2, 10, 7, 30, 40, 20};
constexpr View kGraphLargest{2, 99, 99, 0, 0, 0};
constexpr View kGraphLargestRotated{2, 99, 99, 30, 40, 20};

}  // namespace

BENCHMARK_CAPTURE(RenderSceneBench, Solid_10x7_0_0_0, kSolidDefaults);
BENCHMARK_CAPTURE(RenderSceneBench, Solid_10x7_30_40_20, kSolidDefaultsRotated);
BENCHMARK_CAPTURE(RenderSceneBench, Solid_99x99_0_0_0, kSolidLargest);
BENCHMARK_CAPTURE(RenderSceneBench, Solid_99x99_30_40_20, kSolidLargestRotated);
BENCHMARK_CAPTURE(RenderSceneBench, Wireframe_10x7_0_0_0, kWireDefaults);
BENCHMARK_CAPTURE(RenderSceneBench, Wireframe_10x7_30_40_20, kWireDefaultsRotated);
BENCHMARK_CAPTURE(RenderSceneBench, Wireframe_99x99_0_0_0, kWireLargest);
BENCHMARK_CAPTURE(RenderSceneBench, Wireframe_99x99_30_40_20, kWireLargestRotated);
BENCHMARK_CAPTURE(RenderSceneBench, Graph_10x7_0_0_0, kGraphDefaults);
BENCHMARK_CAPTURE(RenderSceneBench, Graph_10x7_30_40_20, kGraphDefaultsRotated);
BENCHMARK_CAPTURE(RenderSceneBench, Graph_99x99_0_0_0, kGraphLargest);
BENCHMARK_CAPTURE(RenderSceneBench, Graph_99x99_30_40_20, kGraphLargestRotated);

BENCHMARK_CAPTURE(TransformBench, Solid_99x99_30_40_20, kSolidLargestRotated);
BENCHMARK_CAPTURE(FacesBench, Solid_99x99_30_40_20, kSolidLargestRotated);
BENCHMARK_CAPTURE(PlainFillerFacesBench, Solid_99x99_30_40_20, kSolidLargestRotated);

BENCHMARK_CAPTURE(RenderFrameBench, Solid_10x7_0_0_0, kSolidDefaults);
BENCHMARK_CAPTURE(RenderFrameBench, Solid_99x99_30_40_20, kSolidLargestRotated);
