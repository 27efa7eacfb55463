// Makes the picture of the About box: starts the viewer headlessly with a view that shows the
// side surface, an end cap and the axis cross, takes the frame a person would see in the main
// window, halves it to 200 x 150 block by block of 2 x 2 pixels, reduces it to 16 colours and
// writes it as a palette PNG, complete or not at all (files/PendingFile).
//
//   lathora-make-about-picture OUTPUT.png
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "export/PngFile.h"
#include "files/PendingFile.h"
#include "platform/headless/HeadlessDisplay.h"
#include "tools/AboutView.h"

namespace {

constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 150;
constexpr int kPictureColours = 16;
// Palette indices of the x, y and z axes.
constexpr std::array<std::uint8_t, 3> kAxisColours = {79, 143, 207};

using Colour = std::array<int, 3>;

struct Box {
  std::vector<Colour> colours;
};

int LongestAxis(const Box& box, int* range) {
  int best = 0;
  *range = -1;
  for (int axis = 0; axis < 3; ++axis) {
    int low = 255;
    int high = 0;
    for (const Colour& c : box.colours) {
      low = std::min(low, c[static_cast<std::size_t>(axis)]);
      high = std::max(high, c[static_cast<std::size_t>(axis)]);
    }
    if (high - low > *range) {
      *range = high - low;
      best = axis;
    }
  }
  return best;
}

Colour Mean(const Box& box) {
  long sum[3] = {0, 0, 0};
  for (const Colour& c : box.colours) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      sum[axis] += c[axis];
    }
  }
  const auto count = static_cast<long>(box.colours.size());
  return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
          static_cast<int>(sum[2] / count)};
}

// Median cut that always splits the box with the widest spread of colour, not the most pixels,
// so that the few pixels of the thin axis arrows keep colours of their own beside the large
// white background.
std::vector<Colour> ReduceColours(const std::vector<Colour>& pixels, int count) {
  std::vector<Box> boxes{Box{pixels}};
  while (static_cast<int>(boxes.size()) < count) {
    std::size_t widest = 0;
    int widestRange = -1;
    int widestAxis = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      int range = 0;
      const int axis = LongestAxis(boxes[i], &range);
      if (range > widestRange) {
        widestRange = range;
        widestAxis = axis;
        widest = i;
      }
    }
    if (widestRange <= 0) {
      break;
    }
    Box& box = boxes[widest];
    const auto axis = static_cast<std::size_t>(widestAxis);
    std::sort(box.colours.begin(), box.colours.end(),
              [axis](const Colour& a, const Colour& b) { return a[axis] < b[axis]; });
    // Split at the median, moved off a run of equal values so that both halves differ.
    std::size_t middle = box.colours.size() / 2;
    while (middle > 0 && box.colours[middle - 1][axis] == box.colours[middle][axis]) {
      --middle;
    }
    if (middle == 0) {
      middle = box.colours.size() / 2;
      while (middle < box.colours.size() &&
             box.colours[middle - 1][axis] == box.colours[middle][axis]) {
        ++middle;
      }
    }
    const auto split = box.colours.begin() + static_cast<std::ptrdiff_t>(middle);
    Box upper{std::vector<Colour>(split, box.colours.end())};
    box.colours.erase(split, box.colours.end());
    boxes.push_back(std::move(upper));
  }
  std::vector<Colour> palette;
  palette.reserve(boxes.size());
  for (const Box& box : boxes) {
    palette.push_back(Mean(box));
  }
  return palette;
}

std::uint8_t Nearest(const std::vector<Colour>& palette, const Colour& colour) {
  std::size_t best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    int distance = 0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      const int d = palette[i][axis] - colour[axis];
      distance += d * d;
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

// The axis cross is one pixel wide: averaged with its surroundings it would fade into them, so
// a block that holds a pixel of an axis takes that axis's colour; every other block is the mean
// of its four pixels.
Colour HalvedPixel(const platform::headless::PresentedImage& frame, int column, int row) {
  Colour sum{0, 0, 0};
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      const std::size_t at =
          static_cast<std::size_t>(2 * row + dy) * static_cast<std::size_t>(frame.width) +
          static_cast<std::size_t>(2 * column + dx);
      const Colour colour{frame.rgb[3 * at], frame.rgb[3 * at + 1], frame.rgb[3 * at + 2]};
      if (std::find(kAxisColours.begin(), kAxisColours.end(), frame.indices[at]) !=
          kAxisColours.end()) {
        return colour;
      }
      for (std::size_t axis = 0; axis < 3; ++axis) {
        sum[axis] += colour[axis];
      }
    }
  }
  return {sum[0] / 4, sum[1] / 4, sum[2] / 4};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lathora-make-about-picture OUTPUT.png\n");
    return 2;
  }
  const std::optional<platform::headless::PresentedImage> shown =
      RenderAboutView("lathora-make-about-picture");
  if (!shown) {
    return 1;
  }
  const platform::headless::PresentedImage& frame = *shown;

  std::vector<Colour> halved;
  halved.reserve(kPictureWidth * kPictureHeight);
  for (int row = 0; row < kPictureHeight; ++row) {
    for (int column = 0; column < kPictureWidth; ++column) {
      halved.push_back(HalvedPixel(frame, column, row));
    }
  }

  const std::vector<Colour> palette = ReduceColours(halved, kPictureColours);
  std::vector<Rgb> colourMap;
  colourMap.reserve(palette.size());
  for (const Colour& colour : palette) {
    colourMap.push_back(Rgb{static_cast<std::uint8_t>(colour[0]),
                            static_cast<std::uint8_t>(colour[1]),
                            static_cast<std::uint8_t>(colour[2])});
  }
  std::vector<std::uint8_t> indices;
  indices.reserve(halved.size());
  for (const Colour& colour : halved) {
    indices.push_back(Nearest(palette, colour));
  }

  std::string error;
  if (!WriteWholeFile(
          argv[1],
          [&](std::FILE* file, std::string* why) {
            return WriteIndexedPng(
                file, IndexedPicture{kPictureWidth, kPictureHeight, indices, colourMap}, why);
          },
          &error)) {
    std::fprintf(stderr, "lathora-make-about-picture: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
