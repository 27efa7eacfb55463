// A frame as the viewer shows it: the main VB's palette indices, rows top first, and the colour
// a person sees for each index (the screen's system palette, static colours included).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::array<Rgb, 256>;

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // width * height, rows top first, no row padding
  Palette palette{};
};

// The colours of the screen's system palette now: what every index of a frame looks like.
Palette ScreenPalette();

// Copies the main VB's pixels (the current picture's size, 400 x 300 at the start, its row
// stride dropped) into *indices. Answers false,
// leaving *indices empty, when there is no main VB.
bool ReadMainVB(std::vector<std::uint8_t>* indices);

// Appends the strip of a caption's text, and its addition where it fits
// (drawing/CaptionStrip.h), under a frame `width` pixels wide, as the window shows it under the
// picture while the caption is shown; answers the rows appended.
int AppendCaptionStrip(std::vector<std::uint8_t>* indices, int width, const std::string& text,
                       const std::string& addition);

// The frame in the main VB now, with the caption strip while it is shown (viewerState.caption),
// and the screen palette;
// empty (0 x 0) without a main VB.
FrameImage CaptureMainFrame();
