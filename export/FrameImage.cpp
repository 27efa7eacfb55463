#include "export/FrameImage.h"

#include <cstring>

#include "measure/Caption.h"
#include "measure/CaptionStrip.h"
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

int AppendCaptionStrip(std::vector<std::uint8_t>* indices, int width) {
  const int rows = measure::CaptionRows(width);
  const std::size_t start = indices->size();
  indices->resize(start + static_cast<std::size_t>(rows) * static_cast<std::size_t>(width));
  measure::DrawCaptionStrip(measure::CurrentCaptionText(), width, indices->data() + start, width);
  return rows;
}

FrameImage CaptureMainFrame() {
  FrameImage frame;
  if (!ReadMainVB(&frame.indices)) {
    return frame;
  }
  frame.width = kFrameWidth;
  frame.height = kFrameHeight;
  if (shellState.caption != 0) {
    frame.height += AppendCaptionStrip(&frame.indices, kFrameWidth);
  }
  frame.palette = ScreenPalette();
  return frame;
}
