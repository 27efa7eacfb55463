// Text drawn over a frame with the renderer's own lines: the axes' numbers and names and the
// typical piece's measures. Each glyph is strokes in a box one unit high and 0.6 across (y
// downward), lower-case letters from 0.4 down; the digits are round as a hand writes them, a
// zero a narrow oval. Lines of the picture's own primitive stay sharp at every size and draw
// alike on the desktop, in the tools and in the page, where a font would need each of them to
// lay out text under the frame's bands. The glyphs are the digits, "-", ".", "=", "/", " " and
// the letters of the names drawn: d h r x y R; any other character is blank.
#pragma once

#include <string>
#include <vector>

#include "render/ScanConvert.h"

// A text placed on the picture: its top left corner in pixels.
struct PlacedText {
  std::string text;
  double left = 0.0;
  double top = 0.0;
};

// Whether the character has strokes of its own or is a space.
bool HasStrokeGlyph(char c);

// The text's width in units of its height.
float StrokeTextWidth(const std::string& text);

// The text `height` pixels high in colour, in the band's line width.
void DrawStrokeText(FillBand& band, const PlacedText& placed, double height, int colour);

// A text's box in pixels, `margin` wider on every side than its glyphs' box.
struct TextBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};
TextBox BoxOf(const PlacedText& placed, double height, double margin);

// How far a text's plate reaches beyond its glyphs' box, in pixels.
double PlateMargin(int strokeWidth);

// The texts in ink, each over a plate of the background that covers its box and a margin
// (PlateMargin), every plate before any ink, so that no line drawn before them runs through a
// text and they read over the solid and over one another's plates.
void DrawPlatedStrokeTexts(FillBand& band, const std::vector<PlacedText>& texts, double height,
                           int strokeWidth, int ink);
