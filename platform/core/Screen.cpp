/*
 * Holds the colour state of the emulated screen as process-wide objects, built on first use and
 * kept until the process ends. SystemPalette and Caps hand out references, so a change made
 * through one is seen by all later readers, while SystemPaletteColours returns a copy. The desktop
 * is just a handle made from a reserved serial, and its work area is asked of the current display.
 */
#include "platform/core/Screen.h"

#include "platform/Display.h"
#include "platform/Readback.h"
#include "platform/core/Handles.h"

namespace platform::core {
namespace {

constexpr PALETTEENTRY kLowStatics[kStaticLowCount] = {
    {0, 0, 0, 0},     {128, 0, 0, 0},   {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
};
constexpr PALETTEENTRY kHighStatics[kStaticColourCount - kStaticLowCount] = {
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},
    {0, 255, 0, 0},     {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},
    {0, 255, 255, 0},   {255, 255, 255, 0},
};

}  // namespace

HWND DesktopWindow() {
  return MakeHandle<HWND>(HandleKind::Window, kDesktopWindowSerial);
}

bool IsDesktopWindow(HWND window) {
  return window != nullptr && window == DesktopWindow();
}

// The index must satisfy IsStaticIndex, as nothing is checked here. Index 246 reads the first
// entry of the high table and 255 its last; an index of 10 would reach before that table.
PALETTEENTRY StaticColour(int index) {
  if (index < kStaticLowCount) {
    return kLowStatics[index];
  }
  return kHighStatics[index - kStaticHighStart];
}

std::array<PALETTEENTRY, kSystemPaletteSize>& SystemPalette() {
  // Never destroyed: the buffer library's teardown at exit still realises palettes.
  static auto& palette = *[] {
    // The empty braces zero the array, which makes the entries between the two static ranges
    // black.
    auto* entries = new std::array<PALETTEENTRY, kSystemPaletteSize>{};
    for (int i = 0; i < kSystemPaletteSize; ++i) {
      if (IsStaticIndex(i)) {
        (*entries)[static_cast<std::size_t>(i)] = StaticColour(i);
      }
    }
    return entries;
  }();
  return palette;
}

ScreenCaps& Caps() {
  static auto& caps = *new ScreenCaps;
  return caps;
}

}  // namespace platform::core

namespace platform {
std::array<PALETTEENTRY, 256> SystemPaletteColours() {
  return core::SystemPalette();
}
}  // namespace platform

HWND GetDesktopWindow() {
  return platform::core::DesktopWindow();
}

// Only the work area query is answered, and value must then point to a RECT.
BOOL SystemParametersInfoA(UINT action, UINT /*parameter*/, void* value, UINT /*winIni*/) {
  if (action != SPI_GETWORKAREA || value == nullptr) {
    return FALSE;
  }
  *static_cast<RECT*>(value) = platform::CurrentDisplay().ScreenOf(nullptr);
  return TRUE;
}
