// The core's tables of device contexts and GDI objects (bitmaps, palettes, the stock brush),
// shared by the files of the graphics half. Every handle the graphics calls receive is looked up
// here; a null, stale or foreign handle finds nothing and the call is refused.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Win32.h"
#include "platform/core/GraphicsTestHooks.h"

namespace platform::core {

enum class DcKind { Screen, Window, Memory };

struct DeviceContext {
  DcKind kind = DcKind::Screen;
  // The window GetDC was asked for (null or the desktop for the screen); null for memory DCs.
  HWND window = nullptr;
  HBITMAP bitmap = nullptr;    // memory DCs: the selected bitmap (the stock one at first)
  HPALETTE palette = nullptr;  // the selected palette (the stock default palette at first)
  HBRUSH brush = nullptr;      // the selected brush (the stock white brush at first)
};

enum class GdiKind { Bitmap, Palette, Brush };

struct GdiObject {
  GdiKind kind = GdiKind::Bitmap;
  bool stock = false;  // stock objects live for the whole run and are never counted

  // Bitmaps: 8 bits per pixel, rows a multiple of 4 bytes.
  int width = 0;
  int height = 0;
  int stride = 0;
  bool topDown = true;
  std::unique_ptr<std::uint8_t[]> bits;
  std::array<RGBQUAD, 256> colours{};
  HDC selectedInto = nullptr;  // a bitmap is selected into at most one DC

  // Palettes.
  std::vector<PALETTEENTRY> entries;

  // Brushes: the system palette index they paint with.
  std::uint8_t index = 0;
};

struct GraphicsState {
  std::unordered_map<std::uint32_t, DeviceContext> dcs;
  std::unordered_map<std::uint32_t, GdiObject> objects;
  HBRUSH whiteBrush = nullptr;
  HPALETTE defaultPalette = nullptr;
  HBITMAP defaultBitmap = nullptr;
  std::array<int, 3> failures{};  // pending forced failures, by testing::FailingCall
  int realizeFailures = 0;
};

// Never destroyed: the buffer library's teardown at exit still calls the layer.
GraphicsState& Graphics();

DeviceContext* FindDc(HDC dc);
GdiObject* FindObject(HGDIOBJ object, GdiKind kind);

HDC AddDc(DeviceContext dc);
HGDIOBJ AddObject(GdiObject object);

// True when a test asked this call to fail; uses up one forced failure.
bool ConsumeForcedFailure(testing::FailingCall call);
bool ConsumeRealizeFailure();

// The window a palette change made through dc is reported as coming from.
HWND PaletteChangeSource(const DeviceContext& dc);

}  // namespace platform::core
