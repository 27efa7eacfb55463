// Makes the program's icon in the sizes the desktop asks for: starts the viewer headlessly with
// the view of the About picture (the side surface, the +x end cap and the axis cross), takes the
// frame a person would see in the main window, cuts the smallest square around everything drawn
// on the white background, and shrinks it to each size by averaging the frame's pixels over the
// area each icon pixel covers. The background becomes transparent: an icon pixel is as opaque as
// the share of its area that was drawn on, in the average colour of what was drawn there.
//
//   lathora-make-icons FOLDER     writes FOLDER/NxN/apps/lathora.png for N = 48, 128, 256
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/PngFile.h"
#include "files/PendingFile.h"
#include "platform/headless/HeadlessDisplay.h"
#include "tools/AboutView.h"

namespace {

constexpr std::array<int, 3> kSizes = {48, 128, 256};
constexpr std::uint8_t kBackground = 15;  // every frame is cleared with it
constexpr int kMargin = 4;                // frame pixels kept clear around the drawing

struct Square {
  int left = 0;
  int top = 0;
  int side = 0;
};

// The smallest square, centred on what was drawn, that holds it with the margin; it may reach
// past the frame, where it counts as background.
Square DrawnSquare(const platform::headless::PresentedImage& frame) {
  int left = frame.width;
  int right = -1;
  int top = frame.height;
  int bottom = -1;
  for (int row = 0; row < frame.height; ++row) {
    for (int column = 0; column < frame.width; ++column) {
      if (frame.indices[static_cast<std::size_t>(row * frame.width + column)] != kBackground) {
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
      }
    }
  }
  const int side = std::max(right - left, bottom - top) + 1 + 2 * kMargin;
  return {(left + right + 1 - side) / 2, (top + bottom + 1 - side) / 2, side};
}

// RGBA pixels of an icon of size x size: each icon pixel covers side / size frame pixels in
// each direction, partly covered frame pixels counting by the part covered.
std::vector<std::uint8_t> Shrink(const platform::headless::PresentedImage& frame,
                                 const Square& square, int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) *
                                 4);
  const double scale = static_cast<double>(square.side) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double x0 = x * scale;
      const double y0 = y * scale;
      double weight = 0.0;
      double drawn = 0.0;
      double sum[3] = {0.0, 0.0, 0.0};
      for (int row = static_cast<int>(y0); row < y0 + scale; ++row) {
        const double rowShare = std::min<double>(row + 1, y0 + scale) - std::max<double>(row, y0);
        for (int column = static_cast<int>(x0); column < x0 + scale; ++column) {
          const double share = rowShare * (std::min<double>(column + 1, x0 + scale) -
                                           std::max<double>(column, x0));
          weight += share;
          const int frameColumn = square.left + column;
          const int frameRow = square.top + row;
          if (frameColumn < 0 || frameRow < 0 || frameColumn >= frame.width ||
              frameRow >= frame.height) {
            continue;
          }
          const auto at = static_cast<std::size_t>(frameRow * frame.width + frameColumn);
          if (frame.indices[at] == kBackground) {
            continue;
          }
          drawn += share;
          for (std::size_t channel = 0; channel < 3; ++channel) {
            sum[channel] += share * frame.rgb[at * 3 + channel];
          }
        }
      }
      std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                   static_cast<std::size_t>(x)) *
                                  4];
      for (std::size_t channel = 0; channel < 3; ++channel) {
        pixel[channel] = drawn > 0.0 ? static_cast<std::uint8_t>(sum[channel] / drawn + 0.5) : 0;
      }
      pixel[3] = static_cast<std::uint8_t>(255.0 * drawn / weight + 0.5);
    }
  }
  return rgba;
}

bool WriteIcon(const std::string& path, const std::vector<std::uint8_t>& rgba, int size) {
  std::string error;
  if (!WriteWholeFile(
          path,
          [&](std::FILE* file, std::string* why) {
            return WriteColourPng(file, ColourPicture{size, size, PngChannels::Rgba, rgba},
                                  PngCompression::Small, why);
          },
          &error)) {
    std::fprintf(stderr, "lathora-make-icons: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lathora-make-icons FOLDER\n");
    return 2;
  }
  // The view of the About picture, so that the program looks the same in the menu and inside.
  const std::optional<platform::headless::PresentedImage> shown =
      RenderAboutView("lathora-make-icons");
  if (!shown) {
    return 1;
  }
  const platform::headless::PresentedImage& frame = *shown;
  const Square square = DrawnSquare(frame);
  for (const int size : kSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      std::fprintf(stderr, "lathora-make-icons: cannot make '%s': %s\n", folder.c_str(),
                   error.message().c_str());
      return 1;
    }
    const std::string path = (folder / "lathora.png").string();
    if (!WriteIcon(path, Shrink(frame, square, size), size)) {
      return 1;
    }
  }
  return 0;
}
