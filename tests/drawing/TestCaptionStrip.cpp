// The caption's strip is read at every size: its text never smaller than the least size a
// person reads, shortened to fit rather than cut or shrunk, and left out of a strip too low for
// it. Checked on the ink: how many rows a text with a parenthesis spans, and that no ink touches
// the side margins.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/CaptionLayout.h"
#include "drawing/CaptionStrip.h"

namespace {

struct Ink {
  int top = -1;
  int bottom = -1;
  int left = -1;
  int right = -1;
};

std::vector<std::uint8_t> StripOf(const std::string& text, int width,
                                  const std::string& addition = "") {
  std::vector<std::uint8_t> strip(static_cast<std::size_t>(width * drawing::CaptionRows(width)),
                                  255);
  EXPECT_TRUE(drawing::DrawCaptionStrip(text, width, strip.data(), width, addition));
  return strip;
}

Ink InkOf(const std::string& text, int width, const std::string& addition = "") {
  const int rows = drawing::CaptionRows(width);
  const std::vector<std::uint8_t> strip = StripOf(text, width, addition);
  Ink ink;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      if (strip[static_cast<std::size_t>(y * width + x)] == drawing::kCaptionInk) {
        ink.top = ink.top < 0 ? y : ink.top;
        ink.bottom = y;
        ink.left = ink.left < 0 || x < ink.left ? x : ink.left;
        ink.right = x > ink.right ? x : ink.right;
      }
    }
  }
  return ink;
}

TEST(CaptionStrip, TheTextKeepsTheLeastSizeAndIsShortenedToFit) {
  const std::string longText =
      "y = sqrt(x) over y = x^2 from 0 to 1 about y = -1, Midpoint, 12 cylinders: V = 2.61799, "
      "exact 29 pi / 30 = 3.03687 (-13.79 %)";
  const std::string shortText = "y = | x | (exact)";
  // A parenthesis of the least size spans about as many rows as the size has pixels.
  const int leastRows = static_cast<int>(drawing::kCaptionLeastFontSize) - 1;
  const struct {
    const std::string* text;
    int width;
  } cases[] = {
      {&longText, 300}, {&longText, 400}, {&longText, 640}, {&longText, 1024},
      {&shortText, 300}, {&shortText, 400},
  };
  for (const auto& c : cases) {
    const Ink ink = InkOf(*c.text, c.width);
    ASSERT_GE(ink.top, 0) << c.width << ": no text";
    EXPECT_GE(ink.bottom - ink.top + 1, leastRows) << c.width << ": the text was shrunk";
    EXPECT_GE(ink.left, static_cast<int>(drawing::kCaptionSideMargin)) << c.width;
    EXPECT_LT(ink.right, c.width - static_cast<int>(drawing::kCaptionSideMargin))
        << c.width << ": the text was cut, not shortened";
  }
}

TEST(CaptionStrip, AStripTooLowForTheLeastSizeHoldsNoText) {
  for (const int width : {48, 120, 200}) {
    EXPECT_LT(InkOf("y = | x |, Frustums, 10 cylinders: V = 2.09440", width).top, 0) << width;
  }
}

// A typed region's integral follows the caption where the two fit whole at a readable size;
// below that the strip is the one drawn without it, never a smaller text.
TEST(CaptionStrip, TheIntegralIsAddedOnlyWhereItFitsWholeAtTheLeastSize) {
  const std::string text =
      "y = x over y = x^2 from 0 to 1, Frustums, 10 cylinders: V = 0.415381, exact 2 pi / 15 = "
      "0.418879 (-0.8350 %)";
  const std::string integral = "V = pi * integral from 0 to 1 of (x^2 - x^4) dx";
  for (const int width : {400, 800}) {
    EXPECT_EQ(StripOf(text, width, integral), StripOf(text, width)) << width;
  }
  const int wide = 1600;
  EXPECT_NE(StripOf(text, wide, integral), StripOf(text, wide));
  EXPECT_EQ(StripOf(text, wide, integral),
            StripOf(text + drawing::kCaptionJoin + integral, wide))
      << "the integral does not follow the caption as one line";
  const Ink ink = InkOf(text, wide, integral);
  EXPECT_GE(ink.bottom - ink.top + 1, static_cast<int>(drawing::kCaptionLeastFontSize) - 1)
      << "the caption was shrunk below the least size to hold the integral";
}

}  // namespace
