// The slot table of the VB manager: New, Delete, Set, GetAddress, GetWidth, Paste and
// PasteZoomed.
#include "vb/VBManager.h"

#include <cstdint>
#include <limits>
#include <string>

#include "process/FreshProcess.h"
#include "vb/Report.h"

VBManager vbManager;

namespace {

// The buffers go back first, through the layer that still holds their objects, as at exit.
void ReleaseEveryVB() {
  vbManager.ReleaseAll();
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kRelease, ReleaseEveryVB);

}  // namespace

namespace {

constexpr int kPaletteSize = 256;
constexpr std::int64_t kRowAlignment = 4;

bool IsSlotIndex(int vb) {
  return vb >= 0 && vb < VBManager::kSlotCount;
}

}  // namespace

VBManager::VBManager() : slots{}, palette(nullptr), active(-1) {}

VBManager::~VBManager() {
  ReleaseAll();
}

void VBManager::ReleaseAll() {
  // Deleting a used slot cannot fail, so the teardown shows no box.
  for (int vb = 0; vb < kSlotCount; ++vb) {
    if (slots[vb].inUse == 1) {
      Delete(vb);
    }
    slots[vb] = VB{};  // also a slot that a caller marked in some other way
  }
  if (palette != nullptr) {
    DeleteObject(palette);
    palette = nullptr;
  }
  active = -1;
}

int VBManager::New(int width, int height) {
  if (width < 1 || height < 1) {
    vb::Report("New: invalid size");
    return -1;
  }
  int index = 0;
  while (index < kSlotCount && slots[index].inUse != 0) {
    ++index;
  }
  if (index == kSlotCount) {
    vb::Report("New: Too many VBs");
    return -2;
  }

  // The colour entries of the header stay black: the colour table is set once the bitmap is
  // selected, below.
  BITMAPINFO format{};
  WinGRecommendDIBFormat(&format);
  const std::int64_t rowWidth =
      (std::int64_t{width} + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  // A VB's byte count is a signed 32-bit number; a size beyond it cannot be described to WinG
  // and fails as a bitmap the system cannot create.
  const bool describable = rowWidth <= std::numeric_limits<std::int32_t>::max() / height;
  format.bmiHeader.biWidth = describable ? static_cast<LONG>(rowWidth) : 0;
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biCompression = BI_RGB;

  const HDC dc = WinGCreateDC();
  if (dc == nullptr) {
    vb::Report("New: WinGCreateDC failed");
    return -3;
  }
  void* bits = nullptr;
  const HBITMAP bitmap = describable ? WinGCreateBitmap(dc, &format, &bits) : nullptr;
  if (bitmap == nullptr) {
    DeleteDC(dc);
    vb::Report("New: WinGCreateBitmap failed");
    return -4;
  }

  VB& slot = slots[index];
  slot.inUse = 1;
  slot.width = static_cast<std::int32_t>(rowWidth);
  slot.height = height;
  slot.pixelCount = slot.width * height;
  slot.pixels = static_cast<std::uint8_t*>(bits);
  slot.dc = dc;
  slot.previousBitmap = SelectObject(dc, bitmap);

  // Without a palette yet, GetPaletteEntries reads nothing and the VB's colour table is all
  // black until CreateUserPalette gives it the user's colours.
  PALETTEENTRY entries[kPaletteSize]{};
  GetPaletteEntries(palette, 0, kPaletteSize, entries);
  RGBQUAD colours[kPaletteSize]{};
  for (int k = 0; k < kPaletteSize; ++k) {
    colours[k] = RGBQUAD{entries[k].peBlue, entries[k].peGreen, entries[k].peRed, 0};
  }
  WinGSetDIBColorTable(dc, 0, kPaletteSize, colours);

  active = index;
  return index;
}

int VBManager::Delete(int vb) {
  if (!IsSlotIndex(vb)) {
    vb::Report("Delete: invalid VB");
    return -1;
  }
  VB& slot = slots[vb];
  if (slot.inUse == 0) {
    vb::Report("Delete: VB not used");
    return -2;
  }
  DeleteObject(SelectObject(slot.dc, slot.previousBitmap));
  DeleteDC(slot.dc);
  // The whole slot is cleared, pixels included: `active` may still name it, and the drawing
  // primitives and Paste then find it "not locked" instead of touching released memory.
  slot = VB{};
  return 0;
}

std::uint8_t* VBManager::Set(int vb) {
  if (!IsSlotIndex(vb)) {
    vb::Report("Set: Invalid VB");
    return nullptr;
  }
  if (slots[vb].inUse == 0) {
    vb::Report("Set: VB not used");
    return nullptr;
  }
  active = vb;
  return slots[vb].pixels;
}

std::uint8_t* VBManager::GetAddress(int vb) {
  if (!IsSlotIndex(vb)) {
    vb::Report("GetAddress: Invalid VB");
    return nullptr;
  }
  if (slots[vb].inUse == 0) {
    vb::Report("GetAddress: VB not used");
    return nullptr;
  }
  if (slots[vb].pixels == nullptr) {
    vb::Report("GetAddress: VB not locked");
    return nullptr;
  }
  return slots[vb].pixels;
}

int VBManager::GetWidth(int vb) {
  if (!IsSlotIndex(vb)) {
    vb::Report("GetWidth: Invalid VB");
    return -1;
  }
  if (slots[vb].inUse == 0) {
    vb::Report("GetWidth: VB not used");
    return -2;
  }
  return slots[vb].width;
}

int VBManager::Paste(int srcX, int srcY, int width, int height, int dstX, int dstY, int vb,
                     HWND window) {
  return PasteZoomed(srcX, srcY, width, height, dstX, dstY, 1, vb, window);
}

int VBManager::PasteZoomed(int srcX, int srcY, int width, int height, int dstX, int dstY, int zoom,
                           int vb, HWND window) {
  const char* const operation = zoom == 1 ? "Paste" : "PasteZoomed";
  // A VB index outside the table (a failed New's code passed on) names no slot; it is refused
  // before any slot is read.
  if (!IsSlotIndex(vb)) {
    vb::Report((std::string(operation) + ": Invalid VB").c_str());
    return -1;
  }
  const VB& slot = slots[vb];
  if (slot.pixels == nullptr) {
    vb::Report((std::string(operation) + ": VB not locked").c_str());
    return -1;
  }
  const HDC dc = GetDC(window);
  SelectPalette(dc, palette, FALSE);
  if (zoom == 1) {
    WinGBitBlt(dc, dstX, dstY, width, height, slot.dc, srcX, srcY);
  } else {
    WinGStretchBlt(dc, dstX, dstY, width * zoom, height * zoom, slot.dc, srcX, srcY, width,
                   height);
  }
  ReleaseDC(window, dc);
  GdiFlush();
  return 0;
}
