/*
 * Checks VBManager::Paste by filling a VB with a value per pixel that encodes its position,
 * pasting it into a small window and reading back the palette indices last presented there. Each
 * expected value therefore names the source pixel that must have arrived. The other tests cover
 * clipping, refused slot numbers and a destroyed window, using the present count, the DC count and
 * the reports.
 */
#include <cstdint>
#include <vector>

#include "platform/core/GraphicsTestHooks.h"
#include "platform/core/WindowRegistry.h"
#include "tests/vb/VBTestSupport.h"

namespace {

using platform::headless::LastImage;
using platform::headless::PresentCount;
using vbtest::Reports;
using vbtest::TakeReports;

// Rows are stored top first without padding; at() throws when the computed index falls outside the
// image.
int At(const platform::headless::PresentedImage& image, int x, int y) {
  return image.indices.at(static_cast<std::size_t>(y * image.width + x));
}

// A VB whose pixel (x, y) holds 16 * y + x + 1.
class VBPaste : public ::testing::Test {
 protected:
  // slot.width is the stride, so the fill also covers the two columns beyond the requested 6.
  // Values run from 1 to 16 * 3 + 7 + 1 = 56, all distinct and none zero.
  void SetUp() override {
    ASSERT_EQ(manager.New(6, 4), 0);  // stride 8
    const VB& slot = manager.slots[0];
    for (int y = 0; y < slot.height; ++y) {
      for (int x = 0; x < slot.width; ++x) {
        slot.pixels[y * slot.width + x] = static_cast<std::uint8_t>(16 * y + x + 1);
      }
    }
  }
  VBManager manager;
};

// A paste that turned the rows over would put 49 instead of 1 at the top left.
TEST_F(VBPaste, CopiesTheAreaIntoTheWindowTopRowFirst) {
  const HWND window = vbtest::MakeWindow(8, 4);
  EXPECT_EQ(manager.Paste(0, 0, 8, 4, 0, 0, 0, window), 0);
  const auto image = LastImage(window);
  ASSERT_EQ(image.width, 8);
  ASSERT_EQ(image.height, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(At(image, x, y), 16 * y + x + 1) << x << "," << y;
    }
  }
  EXPECT_EQ(PresentCount(window), 1);
  EXPECT_EQ(platform::testing::WindowDCsOut(), 0);
  EXPECT_EQ(TakeReports(), Reports{});
}

TEST_F(VBPaste, ClipsToTheVBAndToTheClientArea) {
  const HWND window = vbtest::MakeWindow(5, 3);
  // A copy from before any paste. The first paste touches only rows 1 and 2, so row 0 can still be
  // compared with it after the second.
  const std::vector<std::uint8_t> before = platform::core::FindClientImage(window)->indices;
  // Source (6, 2) of size 4 x 4 to (3, 1): only VB columns 6..7 and rows 2..3 exist, and the
  // client area takes columns 3..4 and rows 1..2.
  EXPECT_EQ(manager.Paste(6, 2, 4, 4, 3, 1, 0, window), 0);
  const auto image = LastImage(window);
  ASSERT_EQ(image.indices.size(), 15u);
  EXPECT_EQ(At(image, 3, 1), 16 * 2 + 6 + 1);
  EXPECT_EQ(At(image, 4, 1), 16 * 2 + 7 + 1);
  EXPECT_EQ(At(image, 3, 2), 16 * 3 + 6 + 1);
  EXPECT_EQ(At(image, 4, 2), 16 * 3 + 7 + 1);
  // Negative origins skip the part before the area on both sides alike.
  EXPECT_EQ(manager.Paste(-1, 0, 3, 2, 0, -1, 0, window), 0);
  const auto shifted = LastImage(window);
  EXPECT_EQ(At(shifted, 0, 0), before.at(0));
  // Source column -1 and target row -1 are dropped, so source (0, 1) lands on (1, 0) as 17 and
  // source (1, 1) on (2, 0) as 18. Columns 0 and 3 of the row keep their old content.
  EXPECT_EQ(At(shifted, 1, 0), 16 * 1 + 0 + 1);
  EXPECT_EQ(At(shifted, 2, 0), 16 * 1 + 1 + 1);
  EXPECT_EQ(At(shifted, 3, 0), before.at(3));
}

TEST_F(VBPaste, RefusesAnUnlockedOrUnknownVB) {
  const HWND window = vbtest::MakeWindow(8, 4);
  EXPECT_EQ(manager.Paste(0, 0, 8, 4, 0, 0, 5, window), -1);   // never held a VB
  EXPECT_EQ(manager.Paste(0, 0, 8, 4, 0, 0, -2, window), -1);  // a failed New's code
  EXPECT_EQ(manager.Paste(0, 0, 8, 4, 0, 0, 32, window), -1);
  // An empty slot within range and a number outside the range get the same code but different
  // texts, in call order.
  EXPECT_EQ(TakeReports(),
            (Reports{"Paste: VB not locked", "Paste: Invalid VB", "Paste: Invalid VB"}));
  EXPECT_EQ(PresentCount(window), 0);
}

TEST_F(VBPaste, AGoneWindowGetsNothingAndKeepsNoDC) {
  const HWND window = vbtest::MakeWindow(8, 4);
  DestroyWindow(window);
  // A destroyed window is not an error: the answer is 0, as for a paste that was shown.
  EXPECT_EQ(manager.Paste(0, 0, 8, 4, 0, 0, 0, window), 0);
  EXPECT_EQ(platform::testing::WindowDCsOut(), 0);
  EXPECT_EQ(TakeReports(), Reports{});
}

}  // namespace
