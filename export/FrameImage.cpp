#include "export/FrameImage.h"

#include <cstring>

#include "platform/Win32.h"
#include "settings/ShellState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

constexpr int kFrameWidth = kMainWidth;
constexpr int kFrameHeight = kMainHeight;

}  // namespace

Palette ScreenPalette() {
  Palette palette{};
  PALETTEENTRY entries[256] = {};
  const HDC screen = GetDC(nullptr);
  GetSystemPaletteEntries(screen, 0, 256, entries);
  ReleaseDC(nullptr, screen);
  for (int i = 0; i < 256; ++i) {
    palette[static_cast<std::size_t>(i)] = Rgb{entries[i].peRed, entries[i].peGreen,
                                               entries[i].peBlue};
  }
  return palette;
}

bool ReadMainVB(std::vector<std::uint8_t>* indices) {
  indices->clear();
  if (shellState.mainVBInUse == 0) {
    return false;
  }
  const VB& vb = vbManager.slots[shellState.mainVB];
  if (vb.inUse == 0 || vb.pixels == nullptr || vb.width < kFrameWidth ||
      vb.height < kFrameHeight) {
    return false;
  }
  indices->resize(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  for (int row = 0; row < kFrameHeight; ++row) {
    std::memcpy(indices->data() + static_cast<std::size_t>(row) * kFrameWidth,
                vb.pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(vb.width),
                kFrameWidth);
  }
  return true;
}

FrameImage CaptureMainFrame() {
  FrameImage frame;
  if (!ReadMainVB(&frame.indices)) {
    return frame;
  }
  frame.width = kFrameWidth;
  frame.height = kFrameHeight;
  frame.palette = ScreenPalette();
  return frame;
}
