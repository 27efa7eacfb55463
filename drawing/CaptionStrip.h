// The caption drawn as an 8-bit strip under a picture: palette indices, rows top first, the text
// in the palette's black on the background's white, in DejaVu Sans through cairo's text.
//
// The glyphs are drawn without anti-aliasing, hinted to the pixel grid: every pixel is one of
// the two colours, so the strip needs no colours beyond the two the palette always holds, and an
// 8-bit export stays 8-bit with the same palette.
#pragma once

#include <cstdint>
#include <string>

namespace drawing {

// Palette index of the caption's text: the palette's black.
constexpr std::uint8_t kCaptionInk = 0;

// Rows of the strip under a picture `width` pixels wide: a twentieth of it (20 under the 400
// pixels of the main picture), so the text keeps its size against the picture at every size.
int CaptionRows(int width);

// Draws the text into width x CaptionRows(width) pixels that start at `pixels`, rows `stride`
// bytes apart (stride >= width), centred; a text too long for the width is drawn smaller until
// it fits, down to a least size (drawing/CaptionLayout.h) at which it is shortened between two
// characters and ends in "...", and a strip too low for that size is left blank. `addition`
// (the integral of a typed region) follows the text after kCaptionJoin only where the two fit
// whole at the least size or larger; elsewhere it is left out and the text drawn as without it.
// Answers false, leaving the strip blank, when cairo cannot draw.
bool DrawCaptionStrip(const std::string& text, int width, std::uint8_t* pixels, int stride,
                      const std::string& addition = "");

}  // namespace drawing
