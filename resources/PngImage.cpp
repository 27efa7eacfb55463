/*
 * Decodes with libpng's simplified API, filling the caller's image only once both read steps have
 * succeeded.
 */
#include "resources/PngImage.h"

#include <png.h>

#include <utility>

namespace resource {

bool DecodePng(const std::uint8_t* bytes, std::size_t size, RgbImage* image) {
  *image = RgbImage{};
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes, size) == 0) {
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  // With no background colour given, transparent pixels are blended onto the zeroed buffer and
  // come out black.
  if (png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    return false;
  }
  image->width = static_cast<int>(png.width);
  image->height = static_cast<int>(png.height);
  image->rgb = std::move(rgb);
  return true;
}

}  // namespace resource
