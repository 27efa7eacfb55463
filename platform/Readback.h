// Reading what a person would see: for displays, which show it, and for tests. Nothing here
// changes state.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ClientImage.h"
#include "platform/ReadbackWindows.h"
#include "platform/Win32.h"

namespace platform {

// The screen's system palette: what colour a person sees for each palette index.
std::array<PALETTEENTRY, 256> SystemPaletteColours();

}  // namespace platform
