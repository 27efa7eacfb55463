// Pictures as PNG files, in the two kinds this program writes:
//   indexed  one palette index per pixel with its palette of 1..256 colours (a frame exactly as
//            the buffer holds it, the About picture); 16 colours or fewer are packed into 4, 2
//            or 1 bits a pixel;
//   colour   red, green, blue and, for RGBA, alpha bytes per pixel (what a person sees, a plot,
//            an icon).
// Both take rows top first without padding, write the whole file to an open file and answer
// false with the reason in *error when libpng cannot encode the picture. A short write of the
// file is left to show when the file is finished (PendingFile::Finish names the file and gives
// the system's reason).
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "export/FrameImage.h"

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> indices;  // width * height
  std::span<const Rgb> palette;           // 1..256 entries; every index names one of them
};

enum class PngChannels { Rgb = 3, Rgba = 4 };

struct ColourPicture {
  int width = 0;
  int height = 0;
  PngChannels channels = PngChannels::Rgb;
  std::span<const std::uint8_t> pixels;  // width * height * channels
};

enum class PngCompression {
  // libpng's own choice of filters and level, and an sRGB chunk: the smaller file.
  Small,
  // The fastest level, every row filtered against the one above, no colour-space chunk: for
  // pictures that are mostly one colour, which still compress well in a fraction of the time.
  Fast,
};

bool WriteIndexedPng(std::FILE* file, const IndexedPicture& picture, std::string* error);

// A frame with the 256 colours of the palette it was shown with.
bool WriteIndexedPng(std::FILE* file, const FrameImage& frame, std::string* error);

bool WriteColourPng(std::FILE* file, const ColourPicture& picture, PngCompression compression,
                    std::string* error);
