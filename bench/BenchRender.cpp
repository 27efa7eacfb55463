// Speed of the renderer: RenderScene for the three draw modes at the start-up counts and at the
// largest, unrotated and at (30, 40, 20); its parts (the transform pass and the face pass, and
// the face pass with the plain filler that resets and walks all 300 rows per polygon); and the
// whole headless RenderFrame. The viewer is started headlessly once, as the program starts.
//
// "Peers" is the mesh other renderers are measured on: y = | x |, "Centered", 99 cylinders and
// 99 sectors (19,604 vertices, 19,701 faces), Solid, at (30, 40, 20). BareBound is the least any
// renderer does per frame on it: a clear of the 400 x 300 buffer and a 3 x 3 matrix applied to
// every vertex and to as many normals as there are faces. The Peers case is also drawn at 800 x
// 600 and 1600 x 1200, where the renderer draws in bands on as many threads as the machine has.
//
// Resize is a person's resize of the main window, from the frame drag to the frame shown at the
// new size (the VB made again, the frame drawn and shown, the paint that follows); it alternates
// between two sizes so that every iteration is a change. RenderFrameAtSize is the frame time at
// the larger of the two, to compare with.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/FrameCycle.h"
#include "frame/ViewerWindows.h"
#include "app/StartUp.h"
#include "model/Generate.h"
#include "model/Mesh.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessDisplay.h"
#include "render/Picture.h"
#include "render/Rotation.h"
#include "render/ScanConvert.h"
#include "render/Scene.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "tests/render/ReferenceFiller.h"
#include "vb/VBManager.h"

namespace {

struct View {
  std::int16_t profile;
  std::int16_t approximation;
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
  s.profile = view.profile;
  s.approximation = view.approximation;
  s.drawMode = view.drawMode;
  s.cylinders = s.targetCylinders = view.cylinders;
  s.sectors = s.revealedSectors = view.sectors;
  s.rotX = view.rotX;
  s.rotY = view.rotY;
  s.rotZ = view.rotZ;
  s.automatic = 0;
  s.displaySpeed = kFastestSpeed;
  GenerateVertices();
  vbManager.Set(viewerState.mainVB);
  vbManager.Clear(backgroundColour);
  RenderScene();  // brings the rotation cache and the screen fields up to date
}

void RenderSceneBench(benchmark::State& state, View view) {
  Prepare(view);
  for (auto _ : state) {
    RenderScene();
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = vertexCount;
  state.counters["faces"] = faceCount;
}

// RenderScene cut away (View > Cut Away): the wedge taken out of a copy of the mesh and the cut
// closed, every frame, besides the frame itself.
void CutAwayBench(benchmark::State& state, View view) {
  Prepare(view);
  viewSettings.cutAway = 1;
  for (auto _ : state) {
    RenderScene();
    benchmark::ClobberMemory();
  }
  viewSettings.cutAway = 0;
}

// RenderScene into a main VB of width x height, the picture drawn at that size, on the threads
// set (0: as many as the process may keep busy).
void RenderSceneAtSizeBench(benchmark::State& state, View view, int width, int height,
                            int threads) {
  StartViewerOnce();
  const int windowVB = viewerState.mainVB;
  const int vb = vbManager.New(width, height);
  if (vb < 0) {
    state.SkipWithError("no VB of that size");
    return;
  }
  viewerState.mainVB = vb;
  SetPictureSize(width, height);
  SetRenderThreads(threads);
  Prepare(view);
  for (auto _ : state) {
    RenderScene();
    benchmark::ClobberMemory();
  }
  state.counters["bands"] = LastFrameBandCount();
  SetRenderThreads(0);
  SetPictureSize(400, 300);
  viewerState.mainVB = windowVB;
  vbManager.Delete(vb);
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

constexpr View kSolidDefaults{0, 0, 0, 10, 7, 0, 0, 0};
constexpr View kSolidDefaultsRotated{0, 0, 0, 10, 7, 30, 40, 20};
constexpr View kSolidLargest{0, 0, 0, 99, 99, 0, 0, 0};
constexpr View kSolidLargestRotated{0, 0, 0, 99, 99, 30, 40, 20};
constexpr View kWireDefaults{0, 0, 1, 10, 7, 0, 0, 0};
constexpr View kWireDefaultsRotated{0, 0, 1, 10, 7, 30, 40, 20};
constexpr View kWireLargest{0, 0, 1, 99, 99, 0, 0, 0};
constexpr View kWireLargestRotated{0, 0, 1, 99, 99, 30, 40, 20};
constexpr View kGraphDefaults{0, 0, 2, 10, 7, 0, 0, 0};
constexpr View kGraphDefaultsRotated{0, 0, 2, 10, 7, 30, 40, 20};
constexpr View kGraphLargest{0, 0, 2, 99, 99, 0, 0, 0};
constexpr View kGraphLargestRotated{0, 0, 2, 99, 99, 30, 40, 20};
constexpr View kPeers{0, 1, 0, 99, 99, 30, 40, 20};

// A clear and the 3 x 3 matrix of the frame applied to the mesh's positions and to one normal
// per face, in Real precision, points stored as three values in a row: the bound the peers are
// compared with, taken on the same mesh.
template <typename Real>
void BareBoundBench(benchmark::State& state, View view) {
  Prepare(view);
  const std::size_t points = static_cast<std::size_t>(vertexCount);
  const std::size_t normals = static_cast<std::size_t>(faceCount);
  std::vector<Real> in(3 * (points + normals));
  std::vector<Real> out(in.size());
  for (std::size_t i = 0; i < points; ++i) {
    for (std::size_t k = 0; k < 3; ++k) {
      in[3 * i + k] = static_cast<Real>(vertices[i].pos[k]);
    }
  }
  for (std::size_t i = 0; i < normals; ++i) {
    for (std::size_t k = 0; k < 3; ++k) {
      in[3 * (points + i) + k] = static_cast<Real>(faces[i].normal[k]);
    }
  }
  Real m[9];
  for (std::size_t k = 0; k < 9; ++k) {
    m[k] = static_cast<Real>(rotationCache.rotationMatrix[k / 3][k % 3]);
  }
  std::vector<std::uint8_t> buffer(std::size_t{400} * 300);
  for (auto _ : state) {
    std::memset(buffer.data(), backgroundColour, buffer.size());
    const Real* p = in.data();
    Real* o = out.data();
    for (std::size_t i = 0; i < points + normals; ++i, p += 3, o += 3) {
      o[0] = m[0] * p[0] + m[1] * p[1] + m[2] * p[2];
      o[1] = m[3] * p[0] + m[4] * p[1] + m[5] * p[2];
      o[2] = m[6] * p[0] + m[7] * p[1] + m[8] * p[2];
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = vertexCount;
  state.counters["faces"] = faceCount;
}

// In single precision, as the peers' own bound measures it, and in the double precision every
// frame of the viewer is computed in.
void BareBoundFloatBench(benchmark::State& state, View view) {
  BareBoundBench<float>(state, view);
}

void BareBoundDoubleBench(benchmark::State& state, View view) {
  BareBoundBench<double>(state, view);
}

}  // namespace

// Gives the main window the client size as a person's drag does and runs the viewer's queue
// until it is empty: WM_SIZE, then the paint.
void ResizeMain(int width, int height) {
  platform::input::ResizeWindow(viewerWindows.mainWindow, width, height);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    DispatchMessageA(&message);
  }
}

void ResizeBench(benchmark::State& state, View view, int width, int height) {
  Prepare(view);
  const int sizes[2][2] = {{width, height}, {width * 7 / 8, height * 7 / 8}};
  int next = 0;
  for (auto _ : state) {
    ResizeMain(sizes[next][0], sizes[next][1]);
    next = 1 - next;
    benchmark::ClobberMemory();
  }
  ResizeMain(kMainWidth, kMainHeight);
}

void RenderFrameAtSizeBench(benchmark::State& state, View view, int width, int height) {
  Prepare(view);
  ResizeMain(width, height);
  for (auto _ : state) {
    RenderFrame();
    benchmark::ClobberMemory();
  }
  ResizeMain(kMainWidth, kMainHeight);
}

BENCHMARK_CAPTURE(RenderSceneBench, Peers_Centered_99x99_30_40_20, kPeers);
// At the larger sizes: the bands the process chooses, and one band, its real time and the
// processor time of all its threads per frame.
BENCHMARK_CAPTURE(RenderSceneAtSizeBench, Peers_Centered_99x99_30_40_20_400x300, kPeers, 400, 300,
                  0)
    ->Name("RenderSceneBench/Peers_Centered_99x99_30_40_20_400x300")
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RenderSceneAtSizeBench, Peers_Centered_99x99_30_40_20_400x300_OneBand, kPeers,
                  400, 300, 1)
    ->Name("RenderSceneBench/Peers_Centered_99x99_30_40_20_400x300_OneBand")
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RenderSceneAtSizeBench, Peers_Centered_99x99_30_40_20_800x600, kPeers, 800, 600,
                  0)
    ->Name("RenderSceneBench/Peers_Centered_99x99_30_40_20_800x600")
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RenderSceneAtSizeBench, Peers_Centered_99x99_30_40_20_800x600_OneBand, kPeers,
                  800, 600, 1)
    ->Name("RenderSceneBench/Peers_Centered_99x99_30_40_20_800x600_OneBand")
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The page's picture on a 1920 x 1080 screen (tests/web/bench.mjs draws the same).
BENCHMARK_CAPTURE(RenderSceneAtSizeBench, Peers_Centered_99x99_30_40_20_1920x1080, kPeers, 1920,
                  1080, 0)
    ->Name("RenderSceneBench/Peers_Centered_99x99_30_40_20_1920x1080")
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// The same in one band: the page draws every frame on its one thread.
BENCHMARK_CAPTURE(RenderSceneAtSizeBench, Peers_Centered_99x99_30_40_20_1920x1080_OneBand, kPeers,
                  1920, 1080, 1)
    ->Name("RenderSceneBench/Peers_Centered_99x99_30_40_20_1920x1080_OneBand")
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RenderSceneAtSizeBench, Peers_Centered_99x99_30_40_20_1600x1200, kPeers, 1600,
                  1200, 0)
    ->Name("RenderSceneBench/Peers_Centered_99x99_30_40_20_1600x1200")
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RenderSceneAtSizeBench, Peers_Centered_99x99_30_40_20_1600x1200_OneBand, kPeers,
                  1600, 1200, 1)
    ->Name("RenderSceneBench/Peers_Centered_99x99_30_40_20_1600x1200_OneBand")
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RenderSceneAtSizeBench, Peers_Centered_99x99_30_40_20_4000x3000, kPeers, 4000,
                  3000, 0)
    ->Name("RenderSceneBench/Peers_Centered_99x99_30_40_20_4000x3000")
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RenderSceneAtSizeBench, Peers_Centered_99x99_30_40_20_4000x3000_OneBand, kPeers,
                  4000, 3000, 1)
    ->Name("RenderSceneBench/Peers_Centered_99x99_30_40_20_4000x3000_OneBand")
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(TransformBench, Peers_Centered_99x99_30_40_20, kPeers);
BENCHMARK_CAPTURE(FacesBench, Peers_Centered_99x99_30_40_20, kPeers);
BENCHMARK_CAPTURE(BareBoundFloatBench, Peers, kPeers);
BENCHMARK_CAPTURE(BareBoundDoubleBench, Peers, kPeers);

BENCHMARK_CAPTURE(RenderSceneBench, Solid_10x7_0_0_0, kSolidDefaults);
BENCHMARK_CAPTURE(RenderSceneBench, Solid_10x7_30_40_20, kSolidDefaultsRotated);
BENCHMARK_CAPTURE(RenderSceneBench, Solid_99x99_0_0_0, kSolidLargest);
BENCHMARK_CAPTURE(RenderSceneBench, Solid_99x99_30_40_20, kSolidLargestRotated);
BENCHMARK_CAPTURE(CutAwayBench, Solid_10x7_30_40_20, kSolidDefaultsRotated);
BENCHMARK_CAPTURE(CutAwayBench, Solid_99x99_30_40_20, kSolidLargestRotated);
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

BENCHMARK_CAPTURE(ResizeBench, Peers_1914x1036, kPeers, 1914, 1036)->UseRealTime();
BENCHMARK_CAPTURE(RenderFrameAtSizeBench, Peers_1914x1036, kPeers, 1914, 1036)->UseRealTime();
BENCHMARK_CAPTURE(ResizeBench, Solid_10x7_1914x1036, kSolidDefaults, 1914, 1036)->UseRealTime();
BENCHMARK_CAPTURE(RenderFrameAtSizeBench, Solid_10x7_1914x1036, kSolidDefaults, 1914, 1036)
    ->UseRealTime();
