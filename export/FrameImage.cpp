/*
 * Copies the main VB's palette indices into a tightly packed vector and pairs them with the
 * screen's colours. CaptureMainFrame runs the steps in order: pixels, then the caption strip if
 * shown, then the palette. Since rows are stored top first without padding, bytes appended to the
 * vector become new rows under the picture.
 */
#include "export/FrameImage.h"

#include <cstring>

#include "measure/Caption.h"
#include "drawing/CaptionStrip.h"
#include "platform/Win32.h"
#include "render/Picture.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

// Frames are taken at the size of the picture the renderer draws.
int FrameWidth() {
  return CurrentPicture().width;
}

int FrameHeight() {
  return CurrentPicture().height;
}

}  // namespace

Palette ScreenPalette() {
  Palette palette{};
  // Zeroed first, so an entry the system call does not fill comes out black.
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
  if (viewerState.mainVBInUse == 0) {
    return false;
  }
  const VB& vb = vbManager.slots[viewerState.mainVB];
  // A VB larger than the picture will do, as only its first rows and columns are read; a smaller
  // one would make the copy below run past its pixels.
  if (vb.inUse == 0 || vb.pixels == nullptr || vb.width < FrameWidth() ||
      vb.height < FrameHeight()) {
    return false;
  }
  const auto width = static_cast<std::size_t>(FrameWidth());
  const auto height = static_cast<std::size_t>(FrameHeight());
  indices->resize(width * height);
  for (std::size_t row = 0; row < height; ++row) {
    // The source steps by the VB's width, the target by the picture's: with 400 in a VB of 512,
    // row 2 is read at 1024 and lands at 800.
    std::memcpy(indices->data() + row * width,
                vb.pixels + row * static_cast<std::size_t>(vb.width), width);
  }
  return true;
}

int AppendCaptionStrip(std::vector<std::uint8_t>* indices, int width, const std::string& text,
                       const std::string& addition) {
  const int rows = drawing::CaptionRows(width);
  // Kept as an offset, not a pointer, because the resize may move the storage.
  const std::size_t start = indices->size();
  indices->resize(start + static_cast<std::size_t>(rows) * static_cast<std::size_t>(width));
  drawing::DrawCaptionStrip(text, width, indices->data() + start, width, addition);
  return rows;
}

FrameImage CaptureMainFrame() {
  FrameImage frame;
  if (!ReadMainVB(&frame.indices)) {
    return frame;
  }
  frame.width = FrameWidth();
  frame.height = FrameHeight();
  if (viewerState.caption != 0) {
    // The height grows by the rows appended, so that indices still holds width * height bytes.
    frame.height += AppendCaptionStrip(&frame.indices, frame.width, measure::CurrentCaptionText(),
                                       measure::CurrentCaptionIntegral());
  }
  frame.palette = ScreenPalette();
  return frame;
}
