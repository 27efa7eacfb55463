// The present path of the real display: a 400 x 300 frame of palette indices turned into screen
// colours and blitted into a window on an X server, finished when the server has drawn it.
// Needs an X server (DISPLAY); scripts/bench starts Xvfb when there is none.
//
//   Paste/N      the viewer's own call: VBManager::PasteZoomed into a window of the layer at
//                zoom N (N x N blocks), through WinG's blit or stretch and the FLTK display;
//                Paste/1 is the plain Paste
//   CanvasShow/N the display's part alone at zoom N: colours of the indices and the blit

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
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

constexpr int kWidth = kMainWidth;
constexpr int kHeight = kMainHeight;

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

// One window of the layer per zoom, showing a 400 x 300 VB, made on first use.
struct PasteTarget {
  HWND window = nullptr;
  int vb = -1;
};

PasteTarget MakePasteTarget(int zoom) {
  static const bool registered = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = BenchWindowProc;
    windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
    windowClass.lpszClassName = "Bench";
    return RegisterClassA(&windowClass) != 0;
  }();
  (void)registered;
  PasteTarget target;
  target.window = CreateWindowExA(0, "Bench", "Bench", WS_CLIPCHILDREN | WS_SYSMENU, 10, 10,
                                  kWidth * zoom + 6, kHeight * zoom + 44, nullptr, nullptr,
                                  nullptr, nullptr);
  ShowWindow(target.window, SW_SHOW);
  UpdateWindow(target.window);
  std::array<std::uint8_t, 768> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = static_cast<std::uint8_t>(i * 7);
  }
  vbManager.CreateUserPalette(colours.data());
  vbManager.RealizeFor(target.window);
  target.vb = vbManager.New(kWidth, kHeight);
  std::uint8_t* pixels = vbManager.Set(target.vb);
  FillFrame(pixels, (kWidth + 3) / 4 * 4);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&message);
  }
  return target;
}

void Paste(benchmark::State& state) {
  if (!HaveDisplay(state)) {
    return;
  }
  const int zoom = static_cast<int>(state.range(0));
  static std::array<PasteTarget, 5> targets{};
  PasteTarget& target = targets[static_cast<std::size_t>(zoom)];
  if (target.window == nullptr) {
    target = MakePasteTarget(zoom);
  }
  for (auto _ : state) {
    vbManager.PasteZoomed(0, 0, kWidth, kHeight, 0, 0, zoom, target.vb, target.window);
  }
}
BENCHMARK(Paste)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The canvas at zoom N is shown a 400N x 300N image of N x N blocks, as the core's stretch
// makes it.
void CanvasShow(benchmark::State& state) {
  if (!HaveDisplay(state)) {
    return;
  }
  const int zoom = static_cast<int>(state.range(0));
  const int width = kWidth * zoom;
  const int height = kHeight * zoom;
  static std::array<platform::fltk::Canvas*, 5> canvases{};
  platform::fltk::Canvas*& canvas = canvases[static_cast<std::size_t>(zoom)];
  if (canvas == nullptr) {
    Fl::visual(FL_RGB);
    auto* window = new Fl_Window(10, 10, width, height, "Canvas");
    canvas = new platform::fltk::Canvas(0, 0, width, height);
    window->end();
    window->show();
    while (Fl::check() && !window->visible()) {
    }
    Fl::wait(0.2);
  }
  std::vector<std::uint8_t> frame(kWidth * kHeight);
  FillFrame(frame.data(), kWidth);
  std::vector<std::uint8_t> blocks(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      blocks[static_cast<std::size_t>(row * width + column)] =
          frame[static_cast<std::size_t>((row / zoom) * kWidth + column / zoom)];
    }
  }
  const std::array<PALETTEENTRY, 256> colours = platform::SystemPaletteColours();
  for (auto _ : state) {
    canvas->Show(blocks.data(), width, height, colours);
  }
}
BENCHMARK(CanvasShow)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
