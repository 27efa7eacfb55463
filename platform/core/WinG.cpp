// WinG: memory DCs holding 8-bit DIBs whose pixels the caller writes directly, their colour
// tables, and the blit of palette indices into a window's client image.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "platform/Display.h"
#include "platform/core/GdiState.h"
#include "platform/core/Screen.h"
#include "platform/core/WindowRegistry.h"

using platform::core::DcKind;
using platform::core::DeviceContext;
using platform::core::FindDc;
using platform::core::FindObject;
using platform::core::GdiKind;
using platform::core::GdiObject;
using platform::testing::FailingCall;

namespace {

constexpr WORD kBitsPerPixel = 8;
constexpr std::int64_t kRowAlignment = 4;
// The largest pixel block a bitmap may have: its byte count must fit a signed 32-bit count.
constexpr std::int64_t kMaxBitmapBytes = std::numeric_limits<std::int32_t>::max();

// The part of one axis that lies inside both the source and the destination; false when none.
struct Span {
  std::int64_t src;
  std::int64_t dst;
  std::int64_t length;
};
// Works in 64 bits so that negating or adding any int coordinate cannot overflow. For src 0, dst
// -3, length 10, a source of 8 and a destination of 100, skip is 3, which gives src 3, dst 0 and
// length 7, then cut to the 5 source cells that remain.
bool ClipAxis(std::int64_t src, std::int64_t dst, std::int64_t length, std::int64_t srcSize,
              std::int64_t dstSize, Span* span) {
  // The larger overhang moves both starts together, so source and destination cells stay paired.
  const std::int64_t skip = std::max({std::int64_t{0}, -src, -dst});
  src += skip;
  dst += skip;
  length -= skip;
  length = std::min({length, srcSize - src, dstSize - dst});
  // Also catches a zero or negative length passed in by the caller. The span is left untouched
  // then.
  if (length <= 0) {
    return false;
  }
  *span = {src, dst, length};
  return true;
}

}  // namespace

BOOL WinGRecommendDIBFormat(BITMAPINFO* format) {
  if (format == nullptr) {
    return FALSE;
  }
  // The recommended 8-bit format of the emulated screen, rows bottom-up as the original
  // recommends; the colour table is left as the caller has it.
  format->bmiHeader = {};
  format->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format->bmiHeader.biWidth = 1;
  // The sign is what counts: a positive height means bottom-up rows, and WinGCreateBitmap reads it
  // the same way.
  format->bmiHeader.biHeight = 1;
  format->bmiHeader.biPlanes = 1;
  format->bmiHeader.biBitCount = kBitsPerPixel;
  format->bmiHeader.biCompression = BI_RGB;
  return TRUE;
}

// The new DC has only its kind set here. WinGCreateBitmap requires this kind, and both blits
// require it of their source.
HDC WinGCreateDC() {
  if (platform::core::ConsumeForcedFailure(FailingCall::WinGCreateDC)) {
    return nullptr;
  }
  DeviceContext dc;
  dc.kind = DcKind::Memory;
  return platform::core::AddDc(dc);
}

// Creates the bitmap and registers it but does not select it into the DC, which is only checked
// for its kind. The object owns the pixels; the caller gets a bare address to write through.
HBITMAP WinGCreateBitmap(HDC dc, const BITMAPINFO* format, void** bits) {
  // Cleared before any check, so that every failure leaves the caller with null and not with an
  // old address.
  if (bits != nullptr) {
    *bits = nullptr;
  }
  if (platform::core::ConsumeForcedFailure(FailingCall::WinGCreateBitmap)) {
    return nullptr;
  }
  const DeviceContext* record = FindDc(dc);
  if (record == nullptr || record->kind != DcKind::Memory || format == nullptr) {
    return nullptr;
  }
  const BITMAPINFOHEADER& header = format->bmiHeader;
  // A height of 0 must be refused here, because the size check below divides by it. A negative
  // height is allowed and marks top-down rows.
  if (header.biBitCount != kBitsPerPixel || header.biPlanes != 1 ||
      header.biCompression != BI_RGB || header.biWidth < 1 || header.biHeight == 0) {
    return nullptr;
  }
  const std::int64_t width = header.biWidth;
  // Widened before the sign is changed, since the lowest 32-bit value has no positive counterpart
  // in 32 bits.
  const std::int64_t height =
      header.biHeight < 0 ? -std::int64_t{header.biHeight} : std::int64_t{header.biHeight};
  // Rounds each row up to a multiple of 4 bytes: a width of 5 gives a stride of 8, and a width of
  // 8 stays 8.
  const std::int64_t stride = (width + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  // Same as asking whether stride * height exceeds the limit. With a stride of 8 and 268435456
  // rows the quotient is 7, so the bitmap is refused; it would be one byte too large.
  if (stride > kMaxBitmapBytes / height) {
    return nullptr;
  }
  const auto bytes = static_cast<std::size_t>(stride * height);
  // nothrow turns a lack of memory into the null return below instead of an exception. The closing
  // parentheses zero the pixels, so a new bitmap is all index 0.
  std::unique_ptr<std::uint8_t[]> memory(new (std::nothrow) std::uint8_t[bytes]());
  if (memory == nullptr) {
    return nullptr;
  }

  GdiObject bitmap;
  bitmap.kind = GdiKind::Bitmap;
  bitmap.width = static_cast<int>(width);
  bitmap.height = static_cast<int>(height);
  bitmap.stride = static_cast<int>(stride);
  bitmap.topDown = header.biHeight < 0;
  bitmap.bits = std::move(memory);
  // A count of 0 stands for a full table, and a larger count is cut to the table's size. The
  // caller's bmiColors must hold that many entries.
  const std::size_t colours = header.biClrUsed == 0
                                  ? bitmap.colours.size()
                                  : std::min<std::size_t>(header.biClrUsed, bitmap.colours.size());
  std::copy_n(format->bmiColors, colours, bitmap.colours.begin());
  // Taken before the object is moved away. The move hands over ownership of the block without
  // relocating it, so the address stays right for as long as the bitmap lives.
  std::uint8_t* address = bitmap.bits.get();
  const HBITMAP handle = platform::core::AddObject(std::move(bitmap));
  if (bits != nullptr) {
    *bits = address;
  }
  return handle;
}

// Works on the bitmap currently selected into the DC; a stock bitmap cannot be changed. Returns
// how many entries were set, 0 on failure.
UINT WinGSetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours) {
  const DeviceContext* record = FindDc(dc);
  if (record == nullptr || record->kind != DcKind::Memory || colours == nullptr) {
    return 0;
  }
  GdiObject* bitmap = FindObject(record->bitmap, GdiKind::Bitmap);
  if (bitmap == nullptr || bitmap->stock || start >= bitmap->colours.size()) {
    return 0;
  }
  // Cuts the count at the end of the table. In a table of 256, start 250 and count 10 set 6
  // entries.
  const auto set =
      std::min<std::size_t>(count, bitmap->colours.size() - static_cast<std::size_t>(start));
  std::copy_n(colours, set, bitmap->colours.begin() + static_cast<std::ptrdiff_t>(start));
  return static_cast<UINT>(set);
}

// The indices are copied as they are: the screen shows them through the system palette, which
// an identity palette has made to match the bitmap's colour table.
BOOL WinGBitBlt(HDC destination, int dstX, int dstY, int width, int height, HDC source, int srcX,
                int srcY) {
  const DeviceContext* target = FindDc(destination);
  const DeviceContext* from = FindDc(source);
  if (target == nullptr || target->kind != DcKind::Window || from == nullptr ||
      from->kind != DcKind::Memory) {
    return FALSE;
  }
  const HWND window = target->window;
  platform::core::ClientImage* image = platform::core::FindClientImage(window);
  const GdiObject* bitmap = FindObject(from->bitmap, GdiKind::Bitmap);
  if (image == nullptr || bitmap == nullptr) {
    return FALSE;
  }
  Span columns{};
  Span rows{};
  // Both axes must overlap before the spans are used. The last test makes sure the image buffer
  // really holds width times height cells, as the row arithmetic below relies on it.
  const bool inside = ClipAxis(srcX, dstX, width, bitmap->width, image->width, &columns) &&
                      ClipAxis(srcY, dstY, height, bitmap->height, image->height, &rows) &&
                      image->indices.size() >= static_cast<std::size_t>(image->width) *
                                                   static_cast<std::size_t>(image->height);
  if (inside) {
    for (std::int64_t row = 0; row < rows.length; ++row) {
      const std::int64_t srcRow = rows.src + row;
      // Bottom-up bitmaps store the last row first: with a height of 4, source row 0 is memory row
      // 3.
      const std::int64_t memoryRow = bitmap->topDown ? srcRow : bitmap->height - 1 - srcRow;
      const std::uint8_t* sourcePixels =
          bitmap->bits.get() + memoryRow * bitmap->stride + columns.src;
      std::uint8_t* targetPixels =
          image->indices.data() + (rows.dst + row) * image->width + columns.dst;
      std::copy_n(sourcePixels, columns.length, targetPixels);
    }
  }
  // A blit that falls wholly outside copies nothing, yet still presents the window and succeeds.
  platform::CurrentDisplay().Present(window);
  return TRUE;
}

// Each source row is widened once into the first destination row it covers; the other rows of
// its block are copies of that row.
BOOL WinGStretchBlt(HDC destination, int dstX, int dstY, int dstWidth, int dstHeight, HDC source,
                    int srcX, int srcY, int srcWidth, int srcHeight) {
  const DeviceContext* target = FindDc(destination);
  const DeviceContext* from = FindDc(source);
  // Only enlarging by one whole factor on both axes is done: 320x200 to 640x400 passes, to 640x200
  // does not. The source sizes are tested first, as they are divisors in the later tests. The last
  // test refuses a destination width of 0 or less, which the divisions alone would let through.
  if (target == nullptr || target->kind != DcKind::Window || from == nullptr ||
      from->kind != DcKind::Memory || srcWidth <= 0 || srcHeight <= 0 ||
      dstWidth % srcWidth != 0 || dstHeight % srcHeight != 0 ||
      dstWidth / srcWidth != dstHeight / srcHeight || dstWidth < srcWidth) {
    return FALSE;
  }
  const HWND window = target->window;
  platform::core::ClientImage* image = platform::core::FindClientImage(window);
  const GdiObject* bitmap = FindObject(from->bitmap, GdiKind::Bitmap);
  // Unlike WinGBitBlt, the source rectangle is not clipped: it must lie wholly inside the bitmap
  // or the call fails. The sums are 64-bit so that they cannot wrap.
  if (image == nullptr || bitmap == nullptr || srcX < 0 || srcY < 0 ||
      std::int64_t{srcX} + srcWidth > bitmap->width ||
      std::int64_t{srcY} + srcHeight > bitmap->height ||
      image->indices.size() <
          static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height)) {
    return FALSE;
  }
  const std::int64_t factor = dstWidth / srcWidth;
  // The destination is clipped to the image, in bounds whose end is exclusive.
  const std::int64_t firstColumn = std::max<std::int64_t>(0, dstX);
  const std::int64_t endColumn = std::min<std::int64_t>(image->width, std::int64_t{dstX} + dstWidth);
  const std::int64_t firstRow = std::max<std::int64_t>(0, dstY);
  const std::int64_t endRow = std::min<std::int64_t>(image->height, std::int64_t{dstY} + dstHeight);
  if (firstColumn < endColumn && firstRow < endRow) {
    // The source column of every destination column, worked out once for all rows.
    std::vector<std::int32_t> sourceColumns(static_cast<std::size_t>(endColumn - firstColumn));
    for (std::size_t i = 0; i < sourceColumns.size(); ++i) {
      // Counts from the unclipped dstX, so cutting off the left edge does not shift the picture.
      // With dstX -3, srcX 0 and factor 2, the first visible column 0 takes source column (0 + 3)
      // / 2 = 1. The dividend cannot be negative, so the division rounds down.
      sourceColumns[i] = static_cast<std::int32_t>(
          srcX + (firstColumn + static_cast<std::int64_t>(i) - dstX) / factor);
    }
    // No source row is -1, so the first visible row is always widened, even when clipping starts
    // in the middle of a block.
    std::int64_t widenedSource = -1;
    const std::uint8_t* widened = nullptr;
    for (std::int64_t row = firstRow; row < endRow; ++row) {
      const std::int64_t srcRow = srcY + (row - dstY) / factor;
      std::uint8_t* targetPixels = image->indices.data() + row * image->width + firstColumn;
      if (srcRow == widenedSource) {
        // Copies from an earlier row of the same image; the two rows are distinct, so the ranges
        // do not overlap.
        std::copy_n(widened, sourceColumns.size(), targetPixels);
        continue;
      }
      const std::int64_t memoryRow = bitmap->topDown ? srcRow : bitmap->height - 1 - srcRow;
      const std::uint8_t* sourceRow = bitmap->bits.get() + memoryRow * bitmap->stride;
      const std::int32_t* column = sourceColumns.data();
      for (std::size_t i = 0; i < sourceColumns.size(); ++i) {
        targetPixels[i] = sourceRow[column[i]];
      }
      widenedSource = srcRow;
      // Points into the image's own buffer, which must therefore not be resized while this loop
      // runs.
      widened = targetPixels;
    }
  }
  platform::CurrentDisplay().Present(window);
  return TRUE;
}
