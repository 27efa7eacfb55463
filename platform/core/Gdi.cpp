// Device contexts and GDI objects: GetDC and friends, the stock objects, SelectObject and
// DeleteObject, the device capabilities.
#include <utility>

#include "platform/core/GdiState.h"
#include "platform/core/Handles.h"
#include "platform/core/Screen.h"
#include "platform/core/WindowRegistry.h"

namespace platform::core {

GraphicsState& Graphics() {
  static auto& state = *[] {
    auto* created = new GraphicsState;
    // Stock objects: every new DC starts with them selected, so a caller can always select
    // back what it found, as the original platform allows.
    auto add = [created](GdiObject object) {
      const std::uint32_t serial = NextSerial();
      created->objects.emplace(serial, std::move(object));
      return MakeHandle<HGDIOBJ>(HandleKind::GdiObject, serial);
    };
    GdiObject brush;
    brush.kind = GdiKind::Brush;
    brush.stock = true;
    brush.index = kSystemPaletteSize - 1;  // the static white
    created->whiteBrush = add(std::move(brush));

    GdiObject palette;
    palette.kind = GdiKind::Palette;
    palette.stock = true;
    for (int i = 0; i < kSystemPaletteSize; ++i) {
      if (IsStaticIndex(i)) {
        palette.entries.push_back(StaticColour(i));
      }
    }
    created->defaultPalette = add(std::move(palette));

    GdiObject bitmap;
    bitmap.kind = GdiKind::Bitmap;
    bitmap.stock = true;
    bitmap.width = 1;
    bitmap.height = 1;
    bitmap.stride = 4;
    bitmap.bits = std::make_unique<std::uint8_t[]>(4);
    created->defaultBitmap = add(std::move(bitmap));
    return created;
  }();
  return state;
}

DeviceContext* FindDc(HDC dc) {
  const std::uint32_t serial = HandleSerial(dc, HandleKind::DeviceContext);
  if (serial == 0) {
    return nullptr;
  }
  auto& dcs = Graphics().dcs;
  const auto found = dcs.find(serial);
  return found == dcs.end() ? nullptr : &found->second;
}

GdiObject* FindObject(HGDIOBJ object, GdiKind kind) {
  const std::uint32_t serial = HandleSerial(object, HandleKind::GdiObject);
  if (serial == 0) {
    return nullptr;
  }
  auto& objects = Graphics().objects;
  const auto found = objects.find(serial);
  if (found == objects.end() || found->second.kind != kind) {
    return nullptr;
  }
  return &found->second;
}

HDC AddDc(DeviceContext dc) {
  GraphicsState& state = Graphics();
  dc.palette = state.defaultPalette;
  dc.brush = state.whiteBrush;
  if (dc.kind == DcKind::Memory) {
    dc.bitmap = state.defaultBitmap;
  }
  const std::uint32_t serial = NextSerial();
  state.dcs.emplace(serial, dc);
  return MakeHandle<HDC>(HandleKind::DeviceContext, serial);
}

HGDIOBJ AddObject(GdiObject object) {
  const std::uint32_t serial = NextSerial();
  Graphics().objects.emplace(serial, std::move(object));
  return MakeHandle<HGDIOBJ>(HandleKind::GdiObject, serial);
}

// A window's DC reports its window; the screen's DC and memory DCs belong to the desktop.
HWND PaletteChangeSource(const DeviceContext& dc) {
  return dc.kind == DcKind::Window && !IsDesktopWindow(dc.window) ? dc.window : DesktopWindow();
}

}  // namespace platform::core

using platform::core::DcKind;
using platform::core::DeviceContext;
using platform::core::FindDc;
using platform::core::FindObject;
using platform::core::GdiKind;
using platform::core::GdiObject;
using platform::core::Graphics;

HDC GetDC(HWND window) {
  DeviceContext dc;
  if (window == nullptr || platform::core::IsDesktopWindow(window)) {
    dc.kind = DcKind::Screen;
  } else if (platform::core::IsLiveWindow(window)) {
    dc.kind = DcKind::Window;
  } else {
    return nullptr;
  }
  dc.window = window;
  return platform::core::AddDc(dc);
}

int ReleaseDC(HWND window, HDC dc) {
  const DeviceContext* record = FindDc(dc);
  // Only what GetDC gave out, and only for the window it was given for; the window itself may
  // be gone by now, the DC is released all the same.
  if (record == nullptr || record->kind == DcKind::Memory || record->window != window) {
    return 0;
  }
  Graphics().dcs.erase(platform::core::HandleSerial(dc, platform::core::HandleKind::DeviceContext));
  return 1;
}

BOOL DeleteDC(HDC dc) {
  const DeviceContext* record = FindDc(dc);
  if (record == nullptr || record->kind != DcKind::Memory) {
    return FALSE;
  }
  // The bitmap still selected survives its DC and can be deleted afterwards.
  if (GdiObject* bitmap = FindObject(record->bitmap, GdiKind::Bitmap)) {
    if (!bitmap->stock) {
      bitmap->selectedInto = nullptr;
    }
  }
  Graphics().dcs.erase(platform::core::HandleSerial(dc, platform::core::HandleKind::DeviceContext));
  return TRUE;
}

HGDIOBJ GetStockObject(int object) {
  return object == WHITE_BRUSH ? Graphics().whiteBrush : nullptr;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* record = FindDc(dc);
  if (record == nullptr) {
    return nullptr;
  }
  if (GdiObject* bitmap = FindObject(object, GdiKind::Bitmap)) {
    // Bitmaps go only into memory DCs, and each into one DC at a time.
    if (record->kind != DcKind::Memory) {
      return nullptr;
    }
    if (!bitmap->stock && bitmap->selectedInto != nullptr && bitmap->selectedInto != dc) {
      return nullptr;
    }
    const HBITMAP previous = record->bitmap;
    if (GdiObject* old = FindObject(previous, GdiKind::Bitmap); old != nullptr && !old->stock) {
      old->selectedInto = nullptr;
    }
    if (!bitmap->stock) {
      bitmap->selectedInto = dc;
    }
    record->bitmap = object;
    return previous;
  }
  if (FindObject(object, GdiKind::Brush) != nullptr) {
    const HBRUSH previous = record->brush;
    record->brush = object;
    return previous;
  }
  // Palettes are selected with SelectPalette only; everything else is unknown.
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  const std::uint32_t serial =
      platform::core::HandleSerial(object, platform::core::HandleKind::GdiObject);
  auto& objects = Graphics().objects;
  const auto found = objects.find(serial);
  if (serial == 0 || found == objects.end()) {
    return FALSE;
  }
  const GdiObject& record = found->second;
  if (record.stock) {
    return TRUE;  // stock objects are never deleted; asking is harmless
  }
  // A bitmap selected into a DC is in use: its pixels stay until it is selected out.
  if (record.kind == GdiKind::Bitmap && record.selectedInto != nullptr) {
    return FALSE;
  }
  // A palette may go while a DC still names it: the DC then falls back to the default palette.
  objects.erase(found);
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  if (FindDc(dc) == nullptr) {
    return 0;
  }
  return index == NUMCOLORS ? platform::core::Caps().numColors : 0;
}

// Every blit is carried out before it returns; there is nothing to flush.
BOOL GdiFlush() {
  return TRUE;
}
