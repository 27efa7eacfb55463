// Save Picture's file: an indexed PNG holding the main VB's bytes and the screen's palette.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "export/FrameImage.h"
#include "export/Saving.h"
#include "platform/Readback.h"
#include "tests/export/ExportTestSupport.h"

namespace exporttest {
namespace {

struct IndexedPng {
  int width = 0;
  int height = 0;
  int colourType = -1;
  int bitDepth = 0;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> indices;
};

// The caller opens and closes the file, outside the jump that libpng's errors take.
IndexedPng ReadIndexedPng(std::FILE* file) {
  IndexedPng result;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) != 0) {
    ADD_FAILURE() << "libpng cannot read the file";
    png_destroy_read_struct(&png, &info, nullptr);
    return IndexedPng{};
  }
  png_init_io(png, file);
  png_read_info(png, info);
  result.width = static_cast<int>(png_get_image_width(png, info));
  result.height = static_cast<int>(png_get_image_height(png, info));
  result.colourType = png_get_color_type(png, info);
  result.bitDepth = png_get_bit_depth(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count) != 0) {
    result.palette.assign(colours, colours + count);
  }
  result.indices.resize(static_cast<std::size_t>(result.width * result.height));
  std::vector<png_bytep> rows(static_cast<std::size_t>(result.height));
  for (int row = 0; row < result.height; ++row) {
    rows[static_cast<std::size_t>(row)] = result.indices.data() + row * result.width;
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

using PictureExport = ExportTest;

TEST_F(PictureExport, HoldsTheMainVBBytesWithTheScreenPalette) {
  Start();
  Show(1, 2, 1, 9, 11, 30, 40, 20);  // wireframe: the black static colour is in the frame
  std::string error;
  ASSERT_TRUE(SavePicture(Path("frame.png"), &error)) << error;
  EXPECT_EQ(Listing(), "frame.png");

  std::FILE* file = std::fopen(Path("frame.png").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  const IndexedPng png = ReadIndexedPng(file);
  std::fclose(file);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png.bitDepth, 8);
  ASSERT_EQ(png.width, 400);
  ASSERT_EQ(png.height, 300);
  const platform::headless::PresentedImage shown = platform::headless::LastImage(Main());
  EXPECT_EQ(png.indices, shown.indices);
  const auto screen = platform::SystemPaletteColours();
  ASSERT_EQ(png.palette.size(), 256u);
  for (std::size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(png.palette[i].red, screen[i].peRed) << "entry " << i;
    EXPECT_EQ(png.palette[i].green, screen[i].peGreen) << "entry " << i;
    EXPECT_EQ(png.palette[i].blue, screen[i].peBlue) << "entry " << i;
  }
}

TEST_F(PictureExport, UnwritableTargetGivesTheReasonAndLeavesNothing) {
  Start();
  std::filesystem::create_directory(scratch_.Path() / "locked");
  std::filesystem::permissions(scratch_.Path() / "locked", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_exec);
  std::string error;
  const bool written = SavePicture(Path("locked/frame.png"), &error);
  std::filesystem::permissions(scratch_.Path() / "locked", std::filesystem::perms::owner_all);
  if (geteuid() != 0) {  // root writes anywhere
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(scratch_.Path() / "locked"));
  }
  EXPECT_FALSE(SavePicture(Path("nowhere/frame.png"), &error));
  EXPECT_NE(error.find("'" + Path("nowhere/frame.png") + "'"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_EQ(Listing(), "locked");
}

}  // namespace
}  // namespace exporttest
