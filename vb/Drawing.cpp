// Drawing into the active VB: SetPixel, Clear and Line. Colours are written as their low byte,
// a palette index. Line draws its start point and stops short of its end point.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "vb/LinePoints.h"
#include "vb/Report.h"
#include "vb/VBManager.h"

namespace {

// The active slot when it has pixel memory; null when there is no active VB. A deleted VB has
// no pixel memory any more, so it counts as none.
VB* ActiveSlot(VBManager& manager) {
  if (manager.active < 0 || manager.active >= VBManager::kSlotCount) {
    return nullptr;
  }
  VB& slot = manager.slots[manager.active];
  return slot.pixels != nullptr ? &slot : nullptr;
}

std::uint8_t LowByte(int colour) {
  return static_cast<std::uint8_t>(colour & 0xFF);
}

}  // namespace

int VBManager::SetPixel(int x, int y, int colour) {
  VB* slot = ActiveSlot(*this);
  if (slot == nullptr) {
    vb::Report("SetPixel needs active VB");
    return -1;
  }
  // Only the linear offset is bounded: an x past a row's end lands in the next row. It is
  // computed wide, so coordinates far outside never wrap around into the VB.
  const std::int64_t offset = std::int64_t{y} * slot->width + x;
  if (offset < 0 || offset >= slot->pixelCount) {
    return -2;
  }
  slot->pixels[offset] = LowByte(colour);
  return 0;
}

int VBManager::Clear(int colour) {
  VB* slot = ActiveSlot(*this);
  if (slot == nullptr) {
    vb::Report("Clear needs active VB");
    return -1;
  }
  // The rows follow one another without gaps, so the whole stride of every row is one block.
  std::memset(slot->pixels, LowByte(colour), static_cast<std::size_t>(slot->pixelCount));
  return 0;
}

int VBManager::Line(int x1, int y1, int x2, int y2, int colour) {
  VB* slot = ActiveSlot(*this);
  if (slot == nullptr) {
    vb::Report("Line needs active VB");
    return -1;
  }
  const auto inColumns = [slot](int x) { return x >= 0 && x < slot->width; };
  const auto inRows = [slot](int y) { return y >= 0 && y < slot->height; };
  if (!inColumns(x1) || !inColumns(x2) || !inRows(y1) || !inRows(y2)) {
    vb::Report("Line: coordinate out of range");
    return -1;
  }

  const std::uint8_t value = LowByte(colour);
  std::uint8_t* const pixels = slot->pixels;
  ForEachLinePoint(x1, y1, x2, y2, slot->width,
                   [=](int, int, std::int64_t offset) { pixels[offset] = value; });
  return 0;
}
