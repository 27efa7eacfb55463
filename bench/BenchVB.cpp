// The off-screen buffer library on the headless display: clearing the main VB, lines across it,
// the palette VB filled pixel by pixel as at start-up, and the one blit that shows a frame.
#include <benchmark/benchmark.h>

#include "platform/Win32.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// Registers the window class and creates the window on the first call only, by way of the
// function's static, and hands the same handle back afterwards. A second registration under the
// same class name would fail.
HWND MainSizedWindow() {
  static const HWND window = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = "BenchVBWindow";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "BenchVBWindow", "bench", WS_POPUP, 0, 0, kMainWidth, kMainHeight,
                           nullptr, nullptr, nullptr, nullptr);
  }();
  return window;
}

void BM_ClearMainVB(benchmark::State& state) {
  VBManager manager;
  manager.New(kMainWidth, kMainHeight);
  // The colour changes with each iteration, so no two clears in a row are given the same argument.
  int colour = 0;
  for (auto _ : state) {
    manager.Clear(colour++);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kMainWidth * kMainHeight);
}
BENCHMARK(BM_ClearMainVB);

void BM_LineAcrossMainVB(benchmark::State& state) {
  VBManager manager;
  manager.New(kMainWidth, kMainHeight);
  // The benchmark's argument is the row the line ends on: 0 gives a horizontal line along the top,
  // kMainHeight - 1 one from corner to corner. The rate below counts the same number of items for
  // both.
  const int y2 = static_cast<int>(state.range(0));
  for (auto _ : state) {
    manager.Line(0, 0, kMainWidth - 1, y2, 207);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kMainWidth - 1));
}
BENCHMARK(BM_LineAcrossMainVB)->Arg(0)->Arg(kMainHeight - 1);

void BM_FillPaletteVB(benchmark::State& state) {
  VBManager manager;
  manager.New(256, 60);
  for (auto _ : state) {
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 256; ++x) {
        // The column is the colour, so each row runs through 0..255.
        manager.SetPixel(x, y, x);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillPaletteVB);

void BM_PasteMainVB(benchmark::State& state) {
  VBManager manager;
  manager.New(kMainWidth, kMainHeight);
  manager.Clear(15);
  // Fetched before the loop, so that creating the window is not part of the time measured.
  const HWND window = MainSizedWindow();
  for (auto _ : state) {
    manager.Paste(0, 0, kMainWidth, kMainHeight, 0, 0, 0, window);
  }
}
BENCHMARK(BM_PasteMainVB);

}  // namespace
