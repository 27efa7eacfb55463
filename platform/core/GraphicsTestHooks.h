// Test hooks of the graphics half of the core: forced failures, the screen's reported
// capabilities, and counts of what is alive, so tests can prove that nothing leaks.
#pragma once

#include <vector>

#include "platform/Win32.h"

namespace platform::testing {

enum class FailingCall { WinGCreateDC, WinGCreateBitmap, CreatePalette };

// The next `count` calls of `call` fail as they would when the system runs out of resources.
void FailNextCalls(FailingCall call, int count = 1);
// The next `count` calls of RealizePalette answer GDI_ERROR and change nothing.
void FailNextRealizePalette(int count = 1);
// What GetDeviceCaps(NUMCOLORS) answers (20 at the start).
void SetNumColors(int numColors);
// What GetSystemPaletteUse answers (SYSPAL_STATIC at the start).
void SetSystemPaletteUse(UINT use);

// Bitmaps and palettes created and not deleted (stock objects excluded).
int LiveGdiObjects();
// WinG DCs created and not deleted.
int LiveMemoryDCs();
// GetDC results not yet released.
int WindowDCsOut();
// The colour table of the bitmap selected into a WinG DC; empty for a DC that holds none.
std::vector<RGBQUAD> ColourTableOf(HDC wingDc);
// The palette selected into a DC; null for an unknown DC.
HPALETTE SelectedPaletteOf(HDC dc);

}  // namespace platform::testing
