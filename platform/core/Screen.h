// The emulated 256-colour screen: its system palette, the 20 static colours that the display
// keeps at indices 0..9 and 246..255, and the desktop window that owns the screen.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Win32.h"

namespace platform::core {

constexpr int kSystemPaletteSize = 256;
constexpr int kStaticColourCount = 20;
constexpr int kStaticLowCount = kStaticColourCount / 2;                        // indices 0..9
constexpr int kStaticHighStart = kSystemPaletteSize - kStaticColourCount / 2;  // 246..255

// The handle GetDesktopWindow answers. Its serial is one that NextSerial never hands out, so
// it is a window handle that no created window can share; it is valid for the whole run.
constexpr std::uint32_t kDesktopWindowSerial = 0xFFFFFFFFu;
HWND DesktopWindow();
bool IsDesktopWindow(HWND window);

// True for the entries the display keeps for its static colours.
constexpr bool IsStaticIndex(int index) {
  return index < kStaticLowCount || index >= kStaticHighStart;
}
// The static colour of a static index (peFlags 0).
PALETTEENTRY StaticColour(int index);

// The system palette: what a person sees for each palette index. Starts with the static colours
// at both ends and black between them.
std::array<PALETTEENTRY, kSystemPaletteSize>& SystemPalette();

// What GetDeviceCaps(NUMCOLORS) and GetSystemPaletteUse answer; tests may change both.
struct ScreenCaps {
  int numColors = kStaticColourCount;
  UINT paletteUse = SYSPAL_STATIC;
};
ScreenCaps& Caps();

}  // namespace platform::core
