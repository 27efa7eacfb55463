// PNG pictures in memory, decoded with libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace resource {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3, rows top first
};

// Decodes a PNG of any colour type into 8-bit RGB; answers false (and leaves image empty) when
// the bytes are not a readable PNG.
bool DecodePng(const std::uint8_t* bytes, std::size_t size, RgbImage* image);

}  // namespace resource
