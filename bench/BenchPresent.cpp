// The present path of the real display: a 400 x 300 frame of palette indices turned into screen
// colours and blitted into a window on an X server, finished when the server has drawn it.
// Needs an X server (DISPLAY); scripts/bench starts Xvfb when there is none.
//
//   Paste        the viewer's own call: VBManager::Paste into a window of the layer, through
//                WinG's blit and the FLTK display
//   CanvasShow   the display's part alone: colours of the indices and the blit

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Readback.h"
#include "platform/Win32.h"
#include "platform/fltk/Canvas.h"
#include "vb/VBManager.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

bool HaveDisplay(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    state.SkipWithError("no X display (DISPLAY is not set); run under Xvfb or scripts/bench");
    return false;
  }
  return true;
}

// A frame with every index in use, as a shaded surface has.
void FillFrame(std::uint8_t* pixels, int stride) {
  for (int row = 0; row < kHeight; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      pixels[row * stride + column] = static_cast<std::uint8_t>(column + row);
    }
  }
}

LRESULT BenchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND || message == WM_PAINT) {
    ValidateRect(window, nullptr);
    return message == WM_ERASEBKGND ? 1 : 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void Paste(benchmark::State& state) {
  if (!HaveDisplay(state)) {
    return;
  }
  static HWND window = nullptr;
  static int vb = -1;
  if (window == nullptr) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = BenchWindowProc;
    windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
    windowClass.lpszClassName = "Bench";
    RegisterClassA(&windowClass);
    window = CreateWindowExA(0, "Bench", "Bench", WS_CLIPCHILDREN | WS_SYSMENU, 10, 10, 406, 344,
                             nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    std::array<std::uint8_t, 768> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
      colours[i] = static_cast<std::uint8_t>(i * 7);
    }
    vbManager.CreateUserPalette(colours.data());
    vbManager.RealizeFor(window);
    vb = vbManager.New(kWidth, kHeight);
    std::uint8_t* pixels = vbManager.Set(vb);
    FillFrame(pixels, (kWidth + 3) / 4 * 4);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&message);
    }
  }
  for (auto _ : state) {
    vbManager.Paste(0, 0, kWidth, kHeight, 0, 0, vb, window);
  }
}
BENCHMARK(Paste)->Unit(benchmark::kMicrosecond)->UseRealTime();

void CanvasShow(benchmark::State& state) {
  if (!HaveDisplay(state)) {
    return;
  }
  static Fl_Window* window = nullptr;
  static platform::fltk::Canvas* canvas = nullptr;
  if (window == nullptr) {
    Fl::visual(FL_RGB);
    window = new Fl_Window(500, 10, kWidth, kHeight, "Canvas");
    canvas = new platform::fltk::Canvas(0, 0, kWidth, kHeight);
    window->end();
    window->show();
    while (Fl::check() && !window->visible()) {
    }
    Fl::wait(0.2);
  }
  std::vector<std::uint8_t> frame(kWidth * kHeight);
  FillFrame(frame.data(), kWidth);
  const std::array<PALETTEENTRY, 256> colours = platform::SystemPaletteColours();
  for (auto _ : state) {
    canvas->Show(frame.data(), kWidth, kHeight, colours);
  }
}
BENCHMARK(CanvasShow)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
