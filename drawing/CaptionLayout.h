// What the two ways of drawing the caption's text share (cairo on the desktop, the browser's
// canvas in the page): the font's sizes and margins, the blank strip, and the text's coverage
// made into the palette's two colours.
#pragma once

#include <cstddef>
#include <cstdint>

namespace drawing {

constexpr double kCaptionFontPerRow = 0.65;  // the font's size as a part of the strip's height
// The smallest text a person reads from a picture: a text too long at this size is shortened,
// its end replaced by kCaptionShortened, and a strip too low for it holds no text.
constexpr double kCaptionLeastFontSize = 12.0;
constexpr const char* kCaptionShortened = "...";
// Between the text and what the strip adds to it where there is room (DrawCaptionStrip).
constexpr const char* kCaptionJoin = "; ";
constexpr double kCaptionFontSizeStep = 0.25;
constexpr double kCaptionSideMargin = 4.0;

// Fills the strip's CaptionRows(width) rows with the background.
void ClearCaptionStrip(int width, std::uint8_t* pixels, int stride);

// Sets kCaptionInk where the text's coverage (0..255, rows coverageStride bytes apart) reaches
// `least`.
void InkWhereCovered(const unsigned char* coverage, std::ptrdiff_t coverageStride,
                     unsigned char least, int width, std::uint8_t* pixels, int stride);

}  // namespace drawing
