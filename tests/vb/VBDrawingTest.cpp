/*
 * Draws into small VBs and compares the return codes, the pixels and the reported messages with
 * expected ones. Picture turns a slot into rows of text, with X where a pixel has the given value,
 * so a line's shape can be checked whole. Drawing goes to the manager's active VB, which New sets,
 * so each test that draws calls New first and then Clear for a known background. The tests read
 * the slot's pixels directly, using the stride, not the requested width, as the row length.
 */
#include <algorithm>
#include <string>

#include "tests/vb/VBTestSupport.h"

namespace {

using vbtest::Picture;
using vbtest::Reports;
using vbtest::TakeReports;

// Must differ from 0, the background the tests clear to, or drawn pixels could not be told apart.
constexpr std::uint8_t kInk = 9;

// A cleared 8 x 5 VB, made active.
class VBDrawing : public ::testing::Test {
 protected:
  // A width of 8 is already a multiple of four, so stride and width agree here and the pixel at
  // (x, y) is at y * 8 + x.
  void SetUp() override {
    ASSERT_EQ(manager.New(8, 5), 0);
    manager.Clear(0);
  }
  const VB& Slot() const { return manager.slots[0]; }
  // Counts over the whole buffer, so a stray write in any row is noticed.
  int Count(std::uint8_t value) const {
    return static_cast<int>(std::count(Slot().pixels, Slot().pixels + Slot().pixelCount, value));
  }
  VBManager manager;
};

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  const char* picture;
};

// A line sets max(|dx|, |dy|) pixels, one per step along the longer axis, and the other coordinate
// is rounded. From (0,0) to (4,2) the exact y at x = 1 and x = 3 is 0.5 and 1.5; both go towards
// the end, giving 1 and 2. A line whose two ends coincide sets nothing and still succeeds.
TEST_F(VBDrawing, LineDrawsTheStartPointAndStopsBeforeTheEnd) {
  const LineCase cases[] = {
      {"shallow", 0, 0, 4, 2,
       "X.......\n"
       ".XX.....\n"
       "...X....\n"
       "........\n"
       "........\n"},
      {"half steps go towards the end", 0, 0, 3, 1,
       "XX......\n"
       "..X.....\n"
       "........\n"
       "........\n"
       "........\n"},
      {"the same line reversed", 3, 1, 0, 0,
       ".X......\n"
       "..XX....\n"
       "........\n"
       "........\n"
       "........\n"},
      {"vertical", 5, 0, 5, 3,
       ".....X..\n"
       ".....X..\n"
       ".....X..\n"
       "........\n"
       "........\n"},
      {"upwards", 2, 4, 2, 1,
       "........\n"
       "........\n"
       "..X.....\n"
       "..X.....\n"
       "..X.....\n"},
      {"diagonal", 0, 0, 3, 3,
       "X.......\n"
       ".X......\n"
       "..X.....\n"
       "........\n"
       "........\n"},
      {"steep", 0, 0, 1, 2,
       "X.......\n"
       ".X......\n"
       "........\n"
       "........\n"
       "........\n"},
      {"one step", 0, 0, 1, 0,
       "X.......\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"},
      {"right to left, downwards", 6, 0, 0, 4,
       "......X.\n"
       "....XX..\n"
       "...X....\n"
       ".XX.....\n"
       "........\n"},
      {"up and right", 0, 4, 7, 1,
       "........\n"
       "......X.\n"
       "....XX..\n"
       "..XX....\n"
       "XX......\n"},
      {"a point", 7, 4, 7, 4,
       "........\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the ink of the previous case would show up in the next picture.
    manager.Clear(0);
    EXPECT_EQ(manager.Line(c.x1, c.y1, c.x2, c.y2, kInk), 0);
    EXPECT_EQ(Picture(Slot(), kInk), c.picture);
  }
  EXPECT_EQ(TakeReports(), Reports{});
}

// The limit for x is the stride, 8, not the requested width, 5: an end at x = 7 is accepted and
// fills columns 0 to 6.
TEST_F(VBDrawing, LineReachesThePaddingColumnsButNothingOutside) {
  VBManager padded;
  ASSERT_EQ(padded.New(5, 2), 0);  // stride 8
  padded.Clear(0);
  EXPECT_EQ(padded.Line(0, 1, 7, 1, kInk), 0);
  EXPECT_EQ(Picture(padded.slots[0], kInk),
            "........\n"
            "XXXXXXX.\n");
  // Each of these four calls has one coordinate just outside the range. The whole line is refused,
  // not clipped, so the picture afterwards is the same as before.
  EXPECT_EQ(padded.Line(0, 0, 8, 0, kInk), -1);
  EXPECT_EQ(padded.Line(0, 0, 0, 2, kInk), -1);
  EXPECT_EQ(padded.Line(-1, 0, 0, 0, kInk), -1);
  EXPECT_EQ(padded.Line(0, -1, 0, 0, kInk), -1);
  EXPECT_EQ(TakeReports(), Reports(4, "Line: coordinate out of range"));
  EXPECT_EQ(Picture(padded.slots[0], kInk),
            "........\n"
            "XXXXXXX.\n");
}

TEST(VBDrawingLarge, LineOnTheMainSizedVB) {
  VBManager manager;
  ASSERT_EQ(manager.New(400, 300), 0);
  manager.Clear(0);
  // The end point must be in range although it is never drawn: x = 400 and y = 300 are each one
  // too far.
  EXPECT_EQ(manager.Line(0, 0, 400, 10, kInk), -1);
  EXPECT_EQ(manager.Line(0, 0, 10, 300, kInk), -1);
  EXPECT_EQ(TakeReports(), Reports(2, "Line: coordinate out of range"));
  const VB& slot = manager.slots[0];
  EXPECT_EQ(std::count(slot.pixels, slot.pixels + slot.pixelCount, kInk), 0);

  EXPECT_EQ(manager.Line(0, 0, 399, 299, kInk), 0);
  // 399 steps along x give 399 pixels, and the last pixel of the buffer, which is the end point,
  // stays 0.
  EXPECT_EQ(std::count(slot.pixels, slot.pixels + slot.pixelCount, kInk), 399);
  EXPECT_EQ(slot.pixels[0], kInk);
  EXPECT_EQ(slot.pixels[299 * 400 + 399], 0);
}

// SetPixel tests only y * stride + x against the buffer, so an x outside the row lands in a
// neighbouring row. With a stride of 400, (400, 0) is offset 400, the start of row 1, and (-1, 1)
// is offset 399, the end of row 0.
TEST(VBDrawingLarge, SetPixelBoundsOnlyTheLinearOffset) {
  VBManager manager;
  ASSERT_EQ(manager.New(400, 300), 0);
  manager.Clear(0);
  const VB& slot = manager.slots[0];
  EXPECT_EQ(manager.SetPixel(0, 300, kInk), -2);
  EXPECT_EQ(manager.SetPixel(0, -1, kInk), -2);
  // Far outside: the offset must not wrap around into the VB.
  EXPECT_EQ(manager.SetPixel(0, 10737419, kInk), -2);
  // Row 10737419 starts at 4294967600; cut to 32 bits that would be 304, a valid pixel of row 0.
  // The count shows that none was written.
  EXPECT_EQ(std::count(slot.pixels, slot.pixels + slot.pixelCount, kInk), 0);

  EXPECT_EQ(manager.SetPixel(400, 0, kInk), 0);
  EXPECT_EQ(slot.pixels[1 * 400 + 0], kInk);
  EXPECT_EQ(manager.SetPixel(-1, 1, kInk), 0);
  EXPECT_EQ(slot.pixels[0 * 400 + 399], kInk);
  EXPECT_EQ(manager.SetPixel(399, 299, kInk), 0);
  EXPECT_EQ(slot.pixels[slot.pixelCount - 1], kInk);
  EXPECT_EQ(TakeReports(), Reports{});
}

// A width of 5 gives a stride of 8, and the three padding columns must be filled too.
TEST(VBDrawingClear, SetsTheWholeStrideOfEveryRow) {
  VBManager manager;
  ASSERT_EQ(manager.New(5, 3), 0);
  EXPECT_EQ(manager.Clear(kInk), 0);
  EXPECT_EQ(Picture(manager.slots[0], kInk),
            "XXXXXXXX\n"
            "XXXXXXXX\n"
            "XXXXXXXX\n");
}

TEST_F(VBDrawing, EveryPrimitiveWritesTheLowByteOfTheColour) {
  constexpr int kColour = 463;  // 0x1CF
  EXPECT_EQ(manager.Clear(kColour), 0);
  // 463 - 256 = 207 is the value stored in a byte.
  EXPECT_EQ(Count(207), Slot().pixelCount);
  manager.Clear(0);
  EXPECT_EQ(manager.SetPixel(1, 1, kColour), 0);
  EXPECT_EQ(manager.Line(0, 4, 3, 4, kColour), 0);
  // One pixel from SetPixel and three from the line, whose end at x = 3 is left out.
  EXPECT_EQ(Count(207), 4);
  EXPECT_EQ(Slot().pixels[1 * 8 + 1], 207);
}

TEST(VBDrawingInactive, EveryPrimitiveNeedsAnActiveVB) {
  VBManager manager;
  EXPECT_EQ(manager.SetPixel(0, 0, 1), -1);
  EXPECT_EQ(manager.Clear(1), -1);
  EXPECT_EQ(manager.Line(0, 0, 1, 1, 1), -1);
  EXPECT_EQ(TakeReports(),
            (Reports{"SetPixel needs active VB", "Clear needs active VB", "Line needs active VB"}));
}

// Delete keeps the active index, so an index that is not negative does not prove there are pixels
// to draw on. Every call here must fail before it reaches the buffer.
TEST(VBDrawingInactive, DrawingAndPasteAfterDeleteTouchNoReleasedMemory) {
  VBManager manager;
  const HWND window = vbtest::MakeWindow(8, 8);
  ASSERT_EQ(manager.New(8, 8), 0);
  ASSERT_EQ(manager.Delete(0), 0);
  ASSERT_EQ(manager.active, 0);  // still names the deleted slot
  EXPECT_EQ(manager.SetPixel(0, 0, 1), -1);
  EXPECT_EQ(manager.Clear(1), -1);
  EXPECT_EQ(manager.Line(0, 0, 1, 1, 1), -1);
  EXPECT_EQ(manager.Paste(0, 0, 8, 8, 0, 0, 0, window), -1);
  EXPECT_EQ(TakeReports(), (Reports{"SetPixel needs active VB", "Clear needs active VB",
                                    "Line needs active VB", "Paste: VB not locked"}));
  // The refused Paste must not have shown anything in the window either.
  EXPECT_EQ(platform::headless::PresentCount(window), 0);
}

}  // namespace
