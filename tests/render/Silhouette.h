// A picture drawn larger compared with a smaller one of the same state: where the small picture
// is the same all around a pixel (background, or not, in every pixel up to two away), the large
// one must be too over the pixels that pixel becomes. Only at the edges of the drawing may they
// differ: an edge may move by a pixel of the small picture, and one that a line next to it hides
// from the silhouette shows only a pixel further away. The filler leaves a crack a pixel wide
// here and there between faces, at any size (where an edge's truncated columns and its
// neighbour's spans do not meet); such a pixel, drawn on both sides, is not counted either.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace render_test {

struct Indices {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // rows top first, no padding
};

// Empty when large matches small scaled by factor and moved by (offsetX, offsetY) in large's
// pixels; otherwise where it first does not.
inline std::string SilhouetteMismatch(const Indices& large, const Indices& small, int factor,
                                      int offsetX, int offsetY, std::uint8_t background) {
  const auto drawn = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= small.width || y >= small.height) {
      return false;
    }
    return small.pixels[static_cast<std::size_t>(y * small.width + x)] != background;
  };
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) {
      // Floor division, so that the margins left of and above the small picture map outside it.
      const int sx = (x - offsetX + factor * small.width) / factor - small.width;
      const int sy = (y - offsetY + factor * small.height) / factor - small.height;
      const bool expected = drawn(sx, sy);
      bool uniform = true;
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          uniform = uniform && drawn(sx + dx, sy + dy) == expected;
        }
      }
      const auto drawnLarge = [&](int lx, int ly) {
        return lx >= 0 && ly >= 0 && lx < large.width && ly < large.height &&
               large.pixels[static_cast<std::size_t>(ly * large.width + lx)] != background;
      };
      const bool actual = drawnLarge(x, y);
      const bool crack = !actual && ((drawnLarge(x - 1, y) && drawnLarge(x + 1, y)) ||
                                     (drawnLarge(x, y - 1) && drawnLarge(x, y + 1)));
      if (uniform && actual != expected && !crack) {
        std::ostringstream where;
        where << "pixel (" << x << ", " << y << ") is " << (actual ? "drawn" : "background")
              << ", the small picture's (" << sx << ", " << sy << ") and all around it "
              << (expected ? "drawn" : "background");
        return where.str();
      }
    }
  }
  return std::string();
}

}  // namespace render_test
