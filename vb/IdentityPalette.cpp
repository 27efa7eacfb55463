// The identity palette: the user's 256 colours become the colours of the screen and of every
// VB, with the display's static colours kept at both ends of the logical palette.
#include <cassert>
#include <cstdint>

#include "vb/Report.h"
#include "vb/VBManager.h"

namespace {

constexpr int kPaletteSize = 256;
constexpr WORD kPaletteVersion = 0x300;

LOGPALETTE EmptyPalette() {
  LOGPALETTE logical{};
  logical.palVersion = kPaletteVersion;
  logical.palNumEntries = kPaletteSize;
  return logical;
}

}  // namespace

int VBManager::CreateUserPalette(const std::uint8_t* rgb) {
  assert(rgb != nullptr && "CreateUserPalette needs a table of 256 red, green, blue entries");
  ResetSystemPalette();

  const HDC screen = GetDC(nullptr);
  if (GetSystemPaletteUse(screen) == SYSPAL_NOSTATIC) {
    ReleaseDC(nullptr, screen);
    vb::Report("CreateUserPalette: palette is static");
    return -1;
  }

  const int numColors = GetDeviceCaps(screen, NUMCOLORS);
  LOGPALETTE logical = EmptyPalette();
  GetSystemPaletteEntries(screen, 0, kPaletteSize, logical.palPalEntry);
  // The static colours take h entries at each end; h is 0 for a display without them (-1).
  const int h = numColors / 2;
  for (int k = 0; k < kPaletteSize; ++k) {
    PALETTEENTRY& entry = logical.palPalEntry[k];
    if (k >= h && k <= kPaletteSize - 1 - h) {
      const std::uint8_t* colour = rgb + 3 * k;
      entry = PALETTEENTRY{colour[0], colour[1], colour[2], PC_RESERVED};
    } else {
      entry.peFlags = 0;
    }
  }

  // The VBs get all 256 user colours, also where the logical palette keeps the static ones.
  RGBQUAD colours[kPaletteSize];
  for (int k = 0; k < kPaletteSize; ++k) {
    const std::uint8_t* colour = rgb + 3 * k;
    colours[k] = RGBQUAD{colour[2], colour[1], colour[0], 0};
  }
  for (const VB& slot : slots) {
    if (slot.inUse == 1) {
      WinGSetDIBColorTable(slot.dc, 0, kPaletteSize, colours);
    }
  }

  ReleaseDC(nullptr, screen);
  if (palette != nullptr) {
    DeleteObject(palette);
  }
  palette = CreatePalette(&logical);
  if (palette == nullptr) {
    vb::Report("CreateUserPalette: failed");
    return -2;
  }
  return 0;
}

void VBManager::ResetSystemPalette() {
  LOGPALETTE black = EmptyPalette();
  for (PALETTEENTRY& entry : black.palPalEntry) {
    entry = PALETTEENTRY{0, 0, 0, PC_NOCOLLAPSE};
  }
  const HDC screen = GetDC(nullptr);
  const HPALETTE blackPalette = CreatePalette(&black);
  if (blackPalette != nullptr) {
    const HPALETTE earlier = SelectPalette(screen, blackPalette, FALSE);
    RealizePalette(screen);
    DeleteObject(SelectPalette(screen, earlier, FALSE));
  }
  ReleaseDC(nullptr, screen);
}

int VBManager::RealizeFor(HWND window) {
  const HDC dc = GetDC(window);
  SelectPalette(dc, palette, FALSE);
  const UINT result = RealizePalette(dc);
  // A realisation that changed nothing still repaints: the window may show stale colours.
  if (result != GDI_ERROR) {
    InvalidateRect(window, nullptr, FALSE);
  }
  ReleaseDC(window, dc);
  return static_cast<int>(result);
}
