/*
 * Lets tests steer and inspect the same graphics state the GDI calls work on. The setters store
 * failure counts in Graphics() or reported values in Caps(), and the two Consume functions spend
 * those counts one per call. The other functions only read the DC and object tables.
 */
#include "platform/core/GraphicsTestHooks.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/GdiState.h"
#include "platform/core/Screen.h"

namespace platform::core {

bool ConsumeForcedFailure(testing::FailingCall call) {
  // The enum value is the index, so failures needs one slot for each FailingCall, three at
  // present.
  int& pending = Graphics().failures[static_cast<std::size_t>(call)];
  if (pending > 0) {
    --pending;
    return true;
  }
  return false;
}

bool ConsumeRealizeFailure() {
  int& pending = Graphics().realizeFailures;
  if (pending > 0) {
    --pending;
    return true;
  }
  return false;
}

}  // namespace platform::core

namespace platform::testing {

using core::DcKind;
using core::GdiKind;
using core::Graphics;

void FailNextCalls(FailingCall call, int count) {
  // Replaces what is pending instead of adding to it: 2 and then 1 leaves one failure, and 0 or a
  // negative count cancels them.
  Graphics().failures[static_cast<std::size_t>(call)] = std::max(count, 0);
}

void FailNextRealizePalette(int count) {
  Graphics().realizeFailures = std::max(count, 0);
}

void SetNumColors(int numColors) {
  core::Caps().numColors = numColors;
}

void SetSystemPaletteUse(UINT use) {
  core::Caps().paletteUse = use;
}

int LiveGdiObjects() {
  const auto& objects = Graphics().objects;
  return static_cast<int>(std::count_if(objects.begin(), objects.end(), [](const auto& entry) {
    return !entry.second.stock &&
           (entry.second.kind == GdiKind::Bitmap || entry.second.kind == GdiKind::Palette);
  }));
}

int LiveMemoryDCs() {
  const auto& dcs = Graphics().dcs;
  return static_cast<int>(std::count_if(dcs.begin(), dcs.end(), [](const auto& entry) {
    return entry.second.kind == DcKind::Memory;
  }));
}

int WindowDCsOut() {
  const auto& dcs = Graphics().dcs;
  return static_cast<int>(std::count_if(dcs.begin(), dcs.end(), [](const auto& entry) {
    // Screen DCs count too, since GetDC hands out both kinds.
    return entry.second.kind != DcKind::Memory;
  }));
}

std::vector<RGBQUAD> ColourTableOf(HDC wingDc) {
  const core::DeviceContext* dc = core::FindDc(wingDc);
  if (dc == nullptr || dc->kind != DcKind::Memory) {
    return {};
  }
  const core::GdiObject* bitmap = core::FindObject(dc->bitmap, GdiKind::Bitmap);
  // A new memory DC holds the stock bitmap, which counts as none here.
  if (bitmap == nullptr || bitmap->stock) {
    return {};
  }
  return {bitmap->colours.begin(), bitmap->colours.end()};
}

HPALETTE SelectedPaletteOf(HDC dc) {
  const core::DeviceContext* record = core::FindDc(dc);
  return record == nullptr ? nullptr : record->palette;
}

}  // namespace platform::testing
