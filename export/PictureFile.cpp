#include "export/PictureFile.h"

#include <png.h>

bool WriteIndexedPng(std::FILE* file, const FrameImage& frame, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(frame.width);
  png.height = static_cast<png_uint_32>(frame.height);
  // One byte per pixel, an index into a colour map of 256 RGB entries.
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = 256;
  if (png_image_write_to_stdio(&png, file, 0, frame.indices.data(), 0, frame.palette.data()) ==
      0) {
    *error = std::string("cannot encode the PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}
