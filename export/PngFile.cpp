#include "export/PngFile.h"

#include <png.h>

#include <array>
#include <cassert>
#include <cstddef>

namespace {

struct Encoding {
  int width = 0;
  int height = 0;
  int bitDepth = 8;
  int colourType = PNG_COLOR_TYPE_RGB;
  std::size_t rowBytes = 0;  // of the caller's rows: one byte per index even when packed
  const std::uint8_t* rows = nullptr;
  std::span<const Rgb> palette;
  PngCompression compression = PngCompression::Small;
};

// libpng reports an error by calling this, which must not return: it jumps back to the setjmp
// in EncodeInto with the message kept for the caller.
void KeepError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// A short write sets the file's error indicator, which the PendingFile reports when it is
// finished; libpng goes on as if it had been written.
void PutBytes(png_structp png, png_bytep data, std::size_t length) {
  std::fwrite(data, 1, length, static_cast<std::FILE*>(png_get_io_ptr(png)));
}

void FlushNothing(png_structp) {}

// Everything libpng may jump out of, kept apart from any C++ object that a jump would skip.
bool EncodeInto(png_structp png, png_infop info, std::FILE* file, const Encoding& encoding,
                png_color* colours) {
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  png_set_write_fn(png, file, PutBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(encoding.width),
               static_cast<png_uint_32>(encoding.height), encoding.bitDepth, encoding.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (encoding.colourType == PNG_COLOR_TYPE_PALETTE) {
    for (std::size_t i = 0; i < encoding.palette.size(); ++i) {
      const Rgb& c = encoding.palette[i];
      colours[i] = png_color{c.red, c.green, c.blue};
    }
    png_set_PLTE(png, info, colours, static_cast<int>(encoding.palette.size()));
  }
  if (encoding.compression == PngCompression::Small) {
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  }
  png_write_info(png, info);
  if (encoding.bitDepth < 8) {
    png_set_packing(png);
  }
  if (encoding.compression == PngCompression::Fast) {
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  }
  for (int row = 0; row < encoding.height; ++row) {
    png_write_row(png, encoding.rows + static_cast<std::size_t>(row) * encoding.rowBytes);
  }
  png_write_end(png, info);
  return true;
}

bool Encode(std::FILE* file, const Encoding& encoding, std::string* error) {
  std::string message;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, KeepError, IgnoreWarning);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    *error = "cannot encode the PNG: out of memory";
    return false;
  }
  std::array<png_color, 256> colours{};
  const bool encoded = EncodeInto(png, info, file, encoding, colours.data());
  png_destroy_write_struct(&png, &info);
  if (!encoded) {
    *error = "cannot encode the PNG: " + message;
  }
  return encoded;
}

// The fewest bits a pixel that tell every entry of the palette apart.
int IndexBits(std::size_t entries) {
  return entries > 16 ? 8 : entries > 4 ? 4 : entries > 2 ? 2 : 1;
}

}  // namespace

bool WriteIndexedPng(std::FILE* file, const IndexedPicture& picture, std::string* error) {
  assert(!picture.palette.empty() && picture.palette.size() <= 256 &&
         "WriteIndexedPng: the palette needs 1..256 colours");
  assert(picture.indices.size() ==
             static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) &&
         "WriteIndexedPng: one index per pixel");
  Encoding encoding;
  encoding.width = picture.width;
  encoding.height = picture.height;
  encoding.bitDepth = IndexBits(picture.palette.size());
  encoding.colourType = PNG_COLOR_TYPE_PALETTE;
  encoding.rowBytes = static_cast<std::size_t>(picture.width);
  encoding.rows = picture.indices.data();
  encoding.palette = picture.palette;
  return Encode(file, encoding, error);
}

bool WriteIndexedPng(std::FILE* file, const FrameImage& frame, std::string* error) {
  return WriteIndexedPng(
      file, IndexedPicture{frame.width, frame.height, frame.indices, frame.palette}, error);
}

bool WriteColourPng(std::FILE* file, const ColourPicture& picture, PngCompression compression,
                    std::string* error) {
  const auto channels = static_cast<std::size_t>(picture.channels);
  assert(picture.pixels.size() == static_cast<std::size_t>(picture.width) *
                                      static_cast<std::size_t>(picture.height) * channels &&
         "WriteColourPng: one pixel of every channel per point");
  Encoding encoding;
  encoding.width = picture.width;
  encoding.height = picture.height;
  encoding.colourType =
      picture.channels == PngChannels::Rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  encoding.rowBytes = static_cast<std::size_t>(picture.width) * channels;
  encoding.rows = picture.pixels.data();
  encoding.compression = compression;
  return Encode(file, encoding, error);
}
