/*
 * Runs the WinG calls against the headless display, from the recommended format to copies into a
 * window. A bitmap is created from a format, selected into a WinG DC, filled through the pointer
 * that creation returns, and blitted to a window's DC; the result is read back with
 * platform::headless::LastImage. The selection has to come first, because both the colour table
 * and the blits reach the bitmap through its DC. Refused blits are checked by their FALSE and by a
 * present count that stays 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Win32.h"
#include "platform/core/GraphicsTestHooks.h"
#include "platform/core/WindowRegistry.h"
#include "platform/headless/HeadlessDisplay.h"

namespace {

using platform::testing::FailingCall;
using platform::testing::FailNextCalls;

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// A bare WS_POPUP has no frame, so the client area, and with it the presented image, is exactly
// width by height. The window is never shown; blits reach its image all the same.
HWND MakeWindow(int width, int height) {
  // Every test starts without classes; a second registration in the same test is refused
  // and changes nothing.
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = PlainProc;
  windowClass.lpszClassName = "WinGTestWindow";
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, "WinGTestWindow", "wing", WS_POPUP, 0, 0, width, height, nullptr,
                         nullptr, nullptr, nullptr);
}

// A negative height asks for top-down rows, a positive one for bottom-up. The colour table stays
// all zero, as the recommendation does not write it. The check is an EXPECT because ASSERT cannot
// be used in a function that returns a value.
BITMAPINFO Format(LONG width, LONG height) {
  BITMAPINFO format{};
  EXPECT_EQ(WinGRecommendDIBFormat(&format), TRUE);
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = height;
  return format;
}

// Row 0 is the top row and rows are packed without padding. An index past the end throws and fails
// the test, but an x beyond the width would silently read from the next row.
int At(const platform::headless::PresentedImage& image, int x, int y) {
  return image.indices.at(static_cast<std::size_t>(y * image.width + x));
}

TEST(WinGBitmap, RecommendsAnEightBitBottomUpFormat) {
  BITMAPINFO format{};
  format.bmiColors[3].rgbRed = 77;
  ASSERT_EQ(WinGRecommendDIBFormat(&format), TRUE);
  EXPECT_EQ(format.bmiHeader.biSize, sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(format.bmiHeader.biPlanes, 1);
  EXPECT_EQ(format.bmiHeader.biBitCount, 8);
  EXPECT_EQ(format.bmiHeader.biCompression, BI_RGB);
  EXPECT_GT(format.bmiHeader.biHeight, 0);
  EXPECT_EQ(format.bmiColors[3].rgbRed, 77);  // the colour table is the caller's
  EXPECT_EQ(WinGRecommendDIBFormat(nullptr), FALSE);
}

TEST(WinGBitmap, CreateRefusesWhatItCannotHold) {
  const HDC dc = WinGCreateDC();
  ASSERT_NE(dc, nullptr);
  const HDC screen = GetDC(nullptr);
  struct Case {
    const char* name;
    HDC dc;
    BITMAPINFO format;
  };
  // The last of these needs 65536 * 65536 = 2^32 bytes, which wraps to 0 in 32-bit arithmetic, so
  // the size has to be checked in a wider type.
  std::vector<Case> cases = {
      {"a screen DC", screen, Format(4, 4)},
      {"no width", dc, Format(0, 4)},
      {"no height", dc, Format(4, 0)},
      {"too many bytes", dc, Format(65536, 65536)},
  };
  cases.push_back({"24 bits", dc, Format(4, 4)});
  cases.back().format.bmiHeader.biBitCount = 24;
  cases.push_back({"compressed", dc, Format(4, 4)});
  cases.back().format.bmiHeader.biCompression = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pointing at itself makes it non-null beforehand, so the check below passes only if the
    // refused call clears it.
    void* bits = &bits;
    EXPECT_EQ(WinGCreateBitmap(c.dc, &c.format, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
  }
  const BITMAPINFO good = Format(4, -4);
  void* bits = nullptr;
  // The one armed failure is used up by the next call. The call after it is refused for its null
  // format, and the last one succeeds with the same good format.
  FailNextCalls(FailingCall::WinGCreateBitmap);
  EXPECT_EQ(WinGCreateBitmap(dc, &good, &bits), nullptr);
  EXPECT_EQ(WinGCreateBitmap(dc, nullptr, &bits), nullptr);
  // No refused creation may leave a bitmap behind. Both DCs are still open here, so they are not
  // part of this count.
  EXPECT_EQ(platform::testing::LiveGdiObjects(), 0);
  EXPECT_NE(WinGCreateBitmap(dc, &good, &bits), nullptr);
  EXPECT_NE(bits, nullptr);

  FailNextCalls(FailingCall::WinGCreateDC, 2);
  EXPECT_EQ(WinGCreateDC(), nullptr);
  EXPECT_EQ(WinGCreateDC(), nullptr);
  EXPECT_NE(WinGCreateDC(), nullptr);
  ReleaseDC(nullptr, screen);
}

TEST(WinGBitmap, ColourTableComesFromTheHeaderAndIsSetThroughTheDC) {
  const HDC dc = WinGCreateDC();
  BITMAPINFO format = Format(4, -1);
  // RGBQUAD is ordered blue, green, red, so this entry has red 3, while the array below carries
  // its index in blue.
  format.bmiColors[0] = RGBQUAD{1, 2, 3, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = WinGCreateBitmap(dc, &format, &bits);
  RGBQUAD colours[10];
  for (int i = 0; i < 10; ++i) {
    colours[i] = RGBQUAD{static_cast<BYTE>(i), 0, 0, 0};
  }
  // Nothing is selected yet: there is no table to set.
  EXPECT_EQ(WinGSetDIBColorTable(dc, 0, 10, colours), 0u);
  EXPECT_TRUE(platform::testing::ColourTableOf(dc).empty());

  SelectObject(dc, bitmap);
  auto table = platform::testing::ColourTableOf(dc);
  ASSERT_EQ(table.size(), 256u);
  EXPECT_EQ(table[0].rgbRed, 3);
  // Entries 250 to 255 take colours[0] to colours[5], so entry 255 ends with blue 5 and entry 249
  // keeps its 0.
  EXPECT_EQ(WinGSetDIBColorTable(dc, 250, 10, colours), 6u);  // stops at the last entry
  EXPECT_EQ(WinGSetDIBColorTable(dc, 256, 1, colours), 0u);
  EXPECT_EQ(WinGSetDIBColorTable(dc, 0, 1, nullptr), 0u);
  table = platform::testing::ColourTableOf(dc);
  EXPECT_EQ(table[255].rgbBlue, 5);
  EXPECT_EQ(table[249].rgbBlue, 0);
  EXPECT_EQ(table[0].rgbRed, 3);
}

// An 8 x 3 bitmap whose pixel at top-down row y, column x is 10 * y + x + 1.
struct Source {
  // Both signs give the same picture: with bottom-up rows, top row 0 is written to memory row 2.
  // Rows of a DIB are padded to four bytes; a width of 8 needs no padding, so the stride is simply
  // 8. The values run from 1 to 28 without repeats, and none is 0, the index of untouched window
  // pixels.
  explicit Source(LONG heightSign) {
    dc = WinGCreateDC();
    const BITMAPINFO format = Format(8, 3 * heightSign);
    void* bits = nullptr;
    bitmap = WinGCreateBitmap(dc, &format, &bits);
    SelectObject(dc, bitmap);
    auto* pixels = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < 3; ++y) {
      const int memoryRow = heightSign < 0 ? y : 2 - y;
      for (int x = 0; x < 8; ++x) {
        pixels[memoryRow * 8 + x] = static_cast<std::uint8_t>(10 * y + x + 1);
      }
    }
  }
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
};

TEST(WinGBlit, CopiesIndicesTopRowFirstFromEitherRowOrder) {
  for (const LONG sign : {-1, 1}) {
    SCOPED_TRACE(sign);
    const Source source(sign);
    const HWND window = MakeWindow(8, 3);
    const HDC dc = GetDC(window);
    EXPECT_EQ(WinGBitBlt(dc, 0, 0, 8, 3, source.dc, 0, 0), TRUE);
    const auto image = platform::headless::LastImage(window);
    ASSERT_EQ(image.indices.size(), 24u);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(At(image, x, y), 10 * y + x + 1) << x << "," << y;
      }
    }
    ReleaseDC(window, dc);
  }
}

TEST(WinGBlit, ClipsToBothAreasWhateverTheArguments) {
  const Source source(-1);
  const HWND window = MakeWindow(4, 2);
  const HDC dc = GetDC(window);
  const std::vector<std::uint8_t> blank = platform::core::FindClientImage(window)->indices;
  struct Case {
    int dstX, dstY, width, height, srcX, srcY;
  };
  // Each copies nothing: outside either area, or empty.
  const Case nothing[] = {{4, 0, 8, 3, 0, 0},
                          {0, 2, 8, 3, 0, 0},
                          {0, 0, 8, 3, 8, 0},
                          {0, 0, 8, 3, 0, 3},
                          {-4, 0, 4, 3, 0, 0},
                          {0, 0, 0, 3, 0, 0},
                          {0, 0, -5, -5, 0, 0},
                          {0, 0, 8, 3, -8, 0},
                          {0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0},
                          {-0x7FFFFFFF - 1, 0, 8, 3, 0, 0}};
  // An empty copy is still a success, not a refusal. The huge cases guard the clipping sums:
  // 0x7FFFFFFF + 0x7FFFFFFF overflows an int, and the last row starts at the smallest int there
  // is.
  for (const Case& c : nothing) {
    EXPECT_EQ(WinGBitBlt(dc, c.dstX, c.dstY, c.width, c.height, source.dc, c.srcX, c.srcY), TRUE);
    EXPECT_EQ(platform::headless::LastImage(window).indices, blank);
  }
  // Overhanging on every side: the overlap lands where it belongs.
  EXPECT_EQ(WinGBitBlt(dc, -1, -1, 100, 100, source.dc, 0, 0), TRUE);
  const auto image = platform::headless::LastImage(window);
  // With the destination starting at (-1, -1), window pixel (0, 0) shows source (1, 1), which is
  // 12, and (3, 1) shows source (4, 2), which is 25.
  EXPECT_EQ(At(image, 0, 0), 10 * 1 + 1 + 1);
  EXPECT_EQ(At(image, 3, 1), 10 * 2 + 4 + 1);
  ReleaseDC(window, dc);
}

// Every destination pixel takes the index of the source pixel it lies on, the rectangle clipped
// to the window wherever it overhangs.
TEST(WinGStretch, ShowsEachSourcePixelAsABlockClippedToTheWindow) {
  const Source source(-1);
  const HWND window = MakeWindow(5, 3);
  const HDC dc = GetDC(window);
  // The 2 x 2 pixels at (1, 1), doubled, with the left column of blocks half outside.
  EXPECT_EQ(WinGStretchBlt(dc, -1, 0, 4, 4, source.dc, 1, 1, 2, 2), TRUE);
  const auto image = platform::headless::LastImage(window);
  // The factor is 2. Window column 0 is the second column of the first block, (0 + 1) / 2 = 0, so
  // it shows source x 1; columns 1 and 2 show source x 2. The rectangle ends before column 3,
  // which stays 0, and its fourth row falls below the window.
  const std::vector<std::vector<int>> expected = {
      {12, 13, 13, 0, 0},
      {12, 13, 13, 0, 0},
      {22, 23, 23, 0, 0},
  };
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(At(image, x, y), expected[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
          << x << "," << y;
    }
  }
  ReleaseDC(window, dc);
}

TEST(WinGStretch, RefusesAllButEnlargementByOneWholeFactor) {
  const Source source(-1);
  const HWND window = MakeWindow(8, 3);
  const HDC dc = GetDC(window);
  struct Case {
    const char* name;
    int dstWidth, dstHeight, srcX, srcY, srcWidth, srcHeight;
  };
  // Width and height must grow by the same whole number: 3 / 2 is not whole, and 4 / 2 = 2 differs
  // from 6 / 2 = 3. The source is not clipped as in WinGBitBlt: columns 7 and 8 of an 8-wide
  // bitmap refuse the whole call.
  const Case cases[] = {
      {"not a whole factor", 3, 2, 0, 0, 2, 2},  {"two factors", 4, 6, 0, 0, 2, 2},
      {"smaller", 1, 1, 0, 0, 2, 2},             {"no source", 2, 2, 0, 0, 0, 0},
      {"source past the bitmap", 4, 4, 7, 0, 2, 2}, {"source before it", 4, 4, -1, 0, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WinGStretchBlt(dc, 0, 0, c.dstWidth, c.dstHeight, source.dc, c.srcX, c.srcY,
                             c.srcWidth, c.srcHeight),
              FALSE)
        << c.name;
  }
  EXPECT_EQ(platform::headless::PresentCount(window), 0);
  ReleaseDC(window, dc);
}

TEST(WinGBlit, RefusesWhatIsNotAWindowAndABitmap) {
  const Source source(-1);
  const HWND window = MakeWindow(4, 2);
  const HDC dc = GetDC(window);
  const HDC screen = GetDC(nullptr);
  EXPECT_EQ(WinGBitBlt(screen, 0, 0, 4, 2, source.dc, 0, 0), FALSE);
  // A window's DC has no WinG bitmap selected, so it cannot be the source.
  EXPECT_EQ(WinGBitBlt(dc, 0, 0, 4, 2, dc, 0, 0), FALSE);
  EXPECT_EQ(WinGBitBlt(dc, 0, 0, 4, 2, nullptr, 0, 0), FALSE);
  EXPECT_EQ(platform::headless::PresentCount(window), 0);
  DestroyWindow(window);
  // The DC outlives its window only as a handle: drawing through it is refused, yet ReleaseDC
  // still accepts it.
  EXPECT_EQ(WinGBitBlt(dc, 0, 0, 4, 2, source.dc, 0, 0), FALSE);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  ReleaseDC(nullptr, screen);
}

}  // namespace
