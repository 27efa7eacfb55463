// Logical palettes and the system palette of the emulated screen.
//
// Realising a logical palette maps its entry i to system entry i for every index the display
// does not keep for a static colour (10..245); the static entries 0..9 and 246..255 keep their
// colours whatever the logical palette holds there. So an identity palette, whose entry i is
// meant for index i, comes out as identity, and a bitmap's indices show the colours it was
// drawn with. The peFlags of the logical entries do not change the mapping.
#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/core/GdiState.h"
#include "platform/core/Handles.h"
#include "platform/core/Screen.h"
#include "platform/core/WindowRegistry.h"

using platform::core::DeviceContext;
using platform::core::FindDc;
using platform::core::FindObject;
using platform::core::GdiKind;
using platform::core::GdiObject;
using platform::core::kSystemPaletteSize;

namespace {

constexpr WORD kPaletteVersion = 0x300;

}  // namespace

UINT GetSystemPaletteUse(HDC dc) {
  // 0 is what the original answers for a bad device context.
  return FindDc(dc) == nullptr ? 0 : platform::core::Caps().paletteUse;
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) {
  if (FindDc(dc) == nullptr) {
    return 0;
  }
  if (entries == nullptr) {
    return kSystemPaletteSize;
  }
  if (start >= kSystemPaletteSize) {
    return 0;
  }
  const UINT copied = std::min<UINT>(count, kSystemPaletteSize - start);
  const auto& system = platform::core::SystemPalette();
  for (UINT i = 0; i < copied; ++i) {
    entries[i] = system[start + i];
    entries[i].peFlags = 0;
  }
  return copied;
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (platform::core::ConsumeForcedFailure(platform::testing::FailingCall::CreatePalette)) {
    return nullptr;
  }
  if (palette == nullptr || palette->palVersion != kPaletteVersion || palette->palNumEntries == 0 ||
      palette->palNumEntries > kSystemPaletteSize) {
    return nullptr;
  }
  GdiObject object;
  object.kind = GdiKind::Palette;
  object.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return platform::core::AddObject(std::move(object));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const GdiObject* object = FindObject(palette, GdiKind::Palette);
  if (object == nullptr) {
    return 0;
  }
  const auto size = static_cast<UINT>(object->entries.size());
  if (entries == nullptr) {
    return size;
  }
  if (start >= size) {
    return 0;
  }
  const UINT copied = std::min(count, size - start);
  std::copy_n(object->entries.begin() + static_cast<std::ptrdiff_t>(start), copied, entries);
  return copied;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  DeviceContext* record = FindDc(dc);
  if (record == nullptr || FindObject(palette, GdiKind::Palette) == nullptr) {
    return nullptr;
  }
  const HPALETTE previous = record->palette;
  record->palette = palette;
  return previous;
}

UINT RealizePalette(HDC dc) {
  const DeviceContext* record = FindDc(dc);
  if (record == nullptr || platform::core::ConsumeRealizeFailure()) {
    return GDI_ERROR;
  }
  // A palette deleted while selected leaves the DC with the default palette, whose colours are
  // the static ones and always in place.
  const GdiObject* palette = FindObject(record->palette, GdiKind::Palette);
  if (palette == nullptr || palette->stock) {
    return 0;
  }
  auto& system = platform::core::SystemPalette();
  const std::size_t mapped = std::min<std::size_t>(palette->entries.size(), kSystemPaletteSize);
  UINT changed = 0;
  for (std::size_t i = 0; i < mapped; ++i) {
    if (platform::core::IsStaticIndex(static_cast<int>(i))) {
      continue;
    }
    const PALETTEENTRY& wanted = palette->entries[i];
    PALETTEENTRY& entry = system[i];
    if (entry.peRed != wanted.peRed || entry.peGreen != wanted.peGreen ||
        entry.peBlue != wanted.peBlue) {
      entry = {wanted.peRed, wanted.peGreen, wanted.peBlue, 0};
      ++changed;
    }
  }
  if (changed > 0) {
    // The handlers may get and realise DCs of their own; nothing of this call's records is
    // used past this point.
    const WPARAM source = reinterpret_cast<WPARAM>(platform::core::PaletteChangeSource(*record));
    for (const HWND window : platform::core::TopLevelWindows()) {
      if (platform::core::IsLiveWindow(window)) {
        SendMessageA(window, WM_PALETTECHANGED, source, 0);
      }
    }
  }
  return changed;
}
