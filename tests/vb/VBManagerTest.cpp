/*
 * Creates, selects and deletes VBs and checks the slot table, the active index, the return codes
 * and the reported messages. New fills the lowest free slot and makes it active, Set changes the
 * active one, and Delete frees a slot without touching the active index. FailNextCalls makes a
 * chosen graphics call fail, which reaches error paths that ordinary sizes do not. The counts of
 * live bitmaps, palettes and DCs are not tied to one manager, so the exact figures hold only while
 * nothing else keeps such objects alive.
 */
#include <climits>

#include "platform/core/GraphicsTestHooks.h"
#include "platform/headless/HeadlessDisplay.h"
#include "tests/vb/VBTestSupport.h"

namespace {

using platform::testing::FailingCall;
using platform::testing::FailNextCalls;
using platform::testing::LiveGdiObjects;
using platform::testing::LiveMemoryDCs;
using vbtest::Reports;
using vbtest::TakeReports;

// -1 names no slot, so drawing before the first New has no target.
TEST(VBManager, StartsEmptyWithoutActiveVB) {
  VBManager manager;
  EXPECT_EQ(manager.active, -1);
  EXPECT_EQ(manager.palette, nullptr);
  for (const VB& slot : manager.slots) {
    EXPECT_EQ(slot.inUse, 0);
    EXPECT_EQ(slot.pixels, nullptr);
  }
}

// The slot stores the rounded row length as its width, and GetWidth answers that, not the
// requested width. For 401 x 300 the stride is 404 and the buffer holds 404 * 300 = 121200 pixels.
TEST(VBManager, NewRoundsTheRowWidthUpToFourBytes) {
  struct Case {
    int width, height, stride, pixelCount;
  };
  VBManager manager;
  const Case cases[] = {{1, 1, 4, 4}, {401, 300, 404, 121200}, {400, 300, 400, 120000}};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ASSERT_EQ(manager.New(c.width, c.height), index);
    const VB& slot = manager.slots[index];
    EXPECT_EQ(slot.inUse, 1);
    EXPECT_EQ(slot.width, c.stride);
    EXPECT_EQ(slot.height, c.height);
    EXPECT_EQ(slot.pixelCount, c.pixelCount);
    EXPECT_NE(slot.pixels, nullptr);
    EXPECT_EQ(manager.GetWidth(index), c.stride);
    EXPECT_EQ(manager.GetAddress(index), slot.pixels);
    EXPECT_EQ(manager.active, index);
    ++index;
  }
  // Each VB owns one bitmap and one memory DC, so three VBs account for three of each.
  EXPECT_EQ(LiveGdiObjects(), 3);
  EXPECT_EQ(LiveMemoryDCs(), 3);
  EXPECT_EQ(TakeReports(), Reports{});
}

TEST(VBManager, NewWithoutPaletteGivesABlackColourTable) {
  VBManager manager;
  ASSERT_EQ(manager.New(8, 2), 0);
  const auto table = platform::testing::ColourTableOf(manager.slots[0].dc);
  ASSERT_EQ(table.size(), 256u);
  for (const RGBQUAD& quad : table) {
    // The four bytes joined by OR are 0 only if every one of them is 0.
    EXPECT_EQ(quad.rgbRed | quad.rgbGreen | quad.rgbBlue | quad.rgbReserved, 0);
  }
}

// A refused New must leave the earlier VB active, take no slot and keep no DC.
TEST(VBManager, NewRefusesAnInvalidSizeAndChangesNothing) {
  VBManager manager;
  ASSERT_EQ(manager.New(4, 4), 0);
  const int sizes[][2] = {{0, 10}, {10, 0}, {-5, 3}};
  for (const auto& size : sizes) {
    EXPECT_EQ(manager.New(size[0], size[1]), -1);
  }
  EXPECT_EQ(TakeReports(), Reports(3, "New: invalid size"));
  EXPECT_EQ(manager.active, 0);
  EXPECT_EQ(manager.slots[1].inUse, 0);
  EXPECT_EQ(LiveMemoryDCs(), 1);
}

// The slots are used in order from 0 to 31, and the next request fails with -2 without moving the
// active index from the last VB made.
TEST(VBManager, NewHandsOutAtMost32VBs) {
  VBManager manager;
  for (int i = 0; i < VBManager::kSlotCount; ++i) {
    ASSERT_EQ(manager.New(2, 2), i);
  }
  EXPECT_EQ(manager.New(2, 2), -2);
  // The size is tested before the slots, the slots before WinG is asked.
  EXPECT_EQ(manager.New(0, 2), -1);
  // With a DC failure armed, New would answer -3 if it got as far as asking for one; -2 shows that
  // the full table stops it earlier.
  FailNextCalls(FailingCall::WinGCreateDC);
  EXPECT_EQ(manager.New(2, 2), -2);
  EXPECT_EQ(TakeReports(),
            (Reports{"New: Too many VBs", "New: invalid size", "New: Too many VBs"}));
  EXPECT_EQ(manager.active, 31);
  EXPECT_EQ(LiveMemoryDCs(), 32);
}

// Slot 3 is freed before slot 1, yet 1 is handed out first: the position counts, not the order of
// deletion. Once both are taken again, slots 0 to 5 are full and the next is 6.
TEST(VBManager, NewReusesTheLowestFreeSlot) {
  VBManager manager;
  for (int i = 0; i < 6; ++i) {
    manager.New(3, 3);
  }
  EXPECT_EQ(manager.Delete(3), 0);
  EXPECT_EQ(manager.Delete(1), 0);
  EXPECT_EQ(manager.New(3, 3), 1);
  EXPECT_EQ(manager.New(3, 3), 3);
  EXPECT_EQ(manager.New(3, 3), 6);
}

TEST(VBManager, NewReportsWinGFailuresAndReleasesWhatItTook) {
  VBManager manager;
  ASSERT_EQ(manager.New(4, 4), 0);

  // Both failures are armed at once. The first New stops at the DC and does not use up the bitmap
  // failure; the second gets its DC, fails at the bitmap and has to give the DC back.
  FailNextCalls(FailingCall::WinGCreateDC);
  FailNextCalls(FailingCall::WinGCreateBitmap);
  EXPECT_EQ(manager.New(4, 4), -3);  // the DC is asked for first
  EXPECT_EQ(manager.New(4, 4), -4);  // the bitmap failure is still pending
  // A VB whose byte count does not fit 32 bits cannot be created either.
  EXPECT_EQ(manager.New(INT_MAX, 1), -4);
  // 100000 * 100000 is 10000000000 bytes, beyond the 4294967296 that 32 bits can count; a wrapped
  // product would ask for a far smaller bitmap than the rows need.
  EXPECT_EQ(manager.New(100000, 100000), -4);
  EXPECT_EQ(TakeReports(),
            (Reports{"New: WinGCreateDC failed", "New: WinGCreateBitmap failed",
                     "New: WinGCreateBitmap failed", "New: WinGCreateBitmap failed"}));

  EXPECT_EQ(manager.slots[1].inUse, 0);
  EXPECT_EQ(manager.active, 0);
  // One DC and one bitmap belong to the first VB; anything more would be left over from a failed
  // New.
  EXPECT_EQ(LiveMemoryDCs(), 1);
  EXPECT_EQ(LiveGdiObjects(), 1);
  // The failed attempts did not use up slot 1.
  EXPECT_EQ(manager.New(4, 4), 1);
}

// The slot is reset as well as released: a pixel pointer or DC kept there would refer to objects
// that no longer exist. The counts of one are what VB 0 still holds.
TEST(VBManager, DeleteReleasesTheBitmapAndDCAndClearsTheSlot) {
  VBManager manager;
  ASSERT_EQ(manager.New(5, 5), 0);
  ASSERT_EQ(manager.New(5, 5), 1);
  EXPECT_EQ(manager.Delete(1), 0);
  EXPECT_EQ(manager.active, 1);  // Delete leaves the active index as it was
  const VB& slot = manager.slots[1];
  EXPECT_EQ(slot.inUse, 0);
  EXPECT_EQ(slot.pixels, nullptr);
  EXPECT_EQ(slot.dc, nullptr);
  EXPECT_EQ(slot.width, 0);
  EXPECT_EQ(LiveGdiObjects(), 1);
  EXPECT_EQ(LiveMemoryDCs(), 1);
  EXPECT_EQ(TakeReports(), Reports{});
}

// The integer answers separate an index outside 0 to 31 (-1) from a free slot (-2). Set and
// GetAddress answer null for both, so there only the message tells them apart.
TEST(VBManager, RangeAndUseFailuresOfDeleteSetGetAddressAndGetWidth) {
  VBManager manager;
  ASSERT_EQ(manager.New(4, 4), 0);
  ASSERT_EQ(manager.New(4, 4), 1);
  ASSERT_EQ(manager.Delete(1), 0);

  EXPECT_EQ(manager.Delete(-1), -1);
  EXPECT_EQ(manager.Delete(32), -1);
  EXPECT_EQ(manager.Delete(1), -2);  // a second Delete of the same VB
  EXPECT_EQ(manager.Delete(5), -2);
  EXPECT_EQ(manager.Set(-2), nullptr);  // the code of a failed New passed on
  EXPECT_EQ(manager.Set(32), nullptr);
  EXPECT_EQ(manager.Set(5), nullptr);
  EXPECT_EQ(manager.GetAddress(-1), nullptr);
  EXPECT_EQ(manager.GetAddress(5), nullptr);
  EXPECT_EQ(manager.GetWidth(-1), -1);
  EXPECT_EQ(manager.GetWidth(32), -1);
  EXPECT_EQ(manager.GetWidth(1), -2);
  EXPECT_EQ(TakeReports(),
            (Reports{"Delete: invalid VB", "Delete: invalid VB", "Delete: VB not used",
                     "Delete: VB not used", "Set: Invalid VB", "Set: Invalid VB",
                     "Set: VB not used", "GetAddress: Invalid VB", "GetAddress: VB not used",
                     "GetWidth: Invalid VB", "GetWidth: Invalid VB", "GetWidth: VB not used"}));
  // This is still the index of the deleted VB, as the last successful New left it.
  EXPECT_EQ(manager.active, 1);  // no failure changed it
  EXPECT_EQ(LiveMemoryDCs(), 1);
}

// Writing through SetPixel and reading each slot's own buffer shows which VB was the target.
TEST(VBManager, SetMakesAVBActiveAndAnswersItsPixels) {
  VBManager manager;
  ASSERT_EQ(manager.New(4, 1), 0);
  ASSERT_EQ(manager.New(4, 1), 1);
  manager.SetPixel(0, 0, 7);  // New made VB 1 active
  EXPECT_EQ(manager.slots[1].pixels[0], 7);
  EXPECT_EQ(manager.Set(0), manager.slots[0].pixels);
  EXPECT_EQ(manager.active, 0);
  manager.SetPixel(1, 0, 9);
  EXPECT_EQ(manager.slots[0].pixels[1], 9);
  // VB 1 was never cleared, so this also relies on a new VB starting with zero pixels.
  EXPECT_EQ(manager.slots[1].pixels[1], 0);
}

// The inner block ends the manager's life, so its destructor has run before the counts are read.
// It has to skip slot 1, already deleted, without reporting it as unused.
TEST(VBTeardown, DeletesTheVBsInUseAndThePaletteWithoutABox) {
  {
    VBManager manager;
    manager.New(10, 10);
    manager.New(10, 10);
    manager.New(10, 10);
    manager.Delete(1);
    std::uint8_t rgb[256 * 3] = {};
    ASSERT_EQ(manager.CreateUserPalette(rgb), 0);
    // Two bitmaps and the palette; the palette has no DC of its own, hence two DCs for the two VBs
    // left.
    EXPECT_EQ(LiveGdiObjects(), 3);
    EXPECT_EQ(LiveMemoryDCs(), 2);
  }
  EXPECT_EQ(LiveGdiObjects(), 0);
  EXPECT_EQ(LiveMemoryDCs(), 0);
  // A window DC borrowed along the way must have been returned.
  EXPECT_EQ(platform::testing::WindowDCsOut(), 0);
  EXPECT_EQ(TakeReports(), Reports{});
}

// A death test runs in a process of its own, which the build under node cannot start.
#if GTEST_HAS_DEATH_TEST
TEST(VBTeardown, TheGlobalManagerIsReleasedAtExit) {
  // The teardown runs after main's statics are gone; the layer must still answer it.
  EXPECT_EXIT(
      {
        vbManager.New(400, 300);
        vbManager.New(256, 60);
        vbManager.New(8, 8);
        vbManager.Delete(1);
        std::uint8_t rgb[256 * 3] = {};
        vbManager.CreateUserPalette(rgb);
        std::exit(platform::headless::MessageBoxes().empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
