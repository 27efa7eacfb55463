// Save Picture's file: an indexed PNG holding the main VB's bytes and the screen's palette.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "export/FrameImage.h"
#include "export/Saving.h"
#include "drawing/CaptionStrip.h"
#include "platform/Readback.h"
#include "resources/ResourceIds.h"
#include "tests/export/ExportTestSupport.h"

namespace exporttest {
namespace {

// Reads saved PNGs back through libpng and compares them, index for index, with what the headless
// window presented last. ReadSaved opens a path and ReadIndexedPng decodes it into an IndexedPng,
// whose default values also stand for a file that could not be read. InkOfStrip then measures the
// caption in the rows below the picture's 300. The tests that look at contents call Start and then
// Show before they save, because the file is judged against the state shown at that moment.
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
  // With no error callbacks given, libpng reports a failure in a later call by jumping back here,
  // where setjmp then returns nonzero. A fresh result is returned instead of the half-filled one,
  // so its zero size fails the caller's size checks.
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
  // The colours belong to libpng's info struct, so they are copied before that struct is
  // destroyed. Without a PLTE chunk the palette stays empty.
  if (png_get_PLTE(png, info, &colours, &count) != 0) {
    result.palette.assign(colours, colours + count);
  }
  result.indices.resize(static_cast<std::size_t>(result.width * result.height));
  std::vector<png_bytep> rows(static_cast<std::size_t>(result.height));
  for (int row = 0; row < result.height; ++row) {
    // The row pointers lead into the one buffer, so libpng fills result.indices directly: at width
    // 400, row 2 starts at byte 800. No transformation is requested, so the bytes stay palette
    // indices.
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
  // Closed ahead of the checks, since a failing ASSERT returns from the test at once.
  std::fclose(file);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png.bitDepth, 8);
  ASSERT_EQ(png.width, 400);
  ASSERT_EQ(png.height, 300);
  const platform::headless::PresentedImage shown = platform::headless::LastImage(Main());
  EXPECT_EQ(png.indices, shown.indices);
  const auto screen = platform::SystemPaletteColours();
  // Fatal, because the loop below indexes all 256 entries.
  ASSERT_EQ(png.palette.size(), 256u);
  for (std::size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(png.palette[i].red, screen[i].peRed) << "entry " << i;
    EXPECT_EQ(png.palette[i].green, screen[i].peGreen) << "entry " << i;
    EXPECT_EQ(png.palette[i].blue, screen[i].peBlue) << "entry " << i;
  }
}

// Returns a value, so it cannot use ASSERT; a missing file is recorded as a failure and comes back
// with height 0, which the caller's own ASSERT on the height catches.
IndexedPng ReadSaved(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    ADD_FAILURE() << "no file " << path;
    return IndexedPng{};
  }
  const IndexedPng png = ReadIndexedPng(file);
  std::fclose(file);
  return png;
}

// The bounds of the strip's ink, and whether every pixel of it is ink or background.
struct Ink {
  // The bounds start inverted, so the first ink pixel replaces them all; a strip without ink keeps
  // right at -1, below left at 400.
  int left = 400;
  int right = -1;
  int top = 20;
  int bottom = -1;
  bool twoColours = true;
};

// Rows are counted from the strip's top: picture row 305 is strip row 5.
Ink InkOfStrip(const IndexedPng& png) {
  Ink ink;
  for (int row = 300; row < png.height; ++row) {
    for (int column = 0; column < png.width; ++column) {
      const std::uint8_t index = png.indices[static_cast<std::size_t>(row * png.width + column)];
      if (index == drawing::kCaptionInk) {
        ink.left = std::min(ink.left, column);
        ink.right = std::max(ink.right, column);
        ink.top = std::min(ink.top, row - 300);
        ink.bottom = std::max(ink.bottom, row - 300);
      } else if (index != backgroundColour) {
        ink.twoColours = false;
      }
    }
  }
  return ink;
}

// The caption adds a strip under the picture and leaves the picture as it was: the text in the
// palette's black on white, within the strip and centred, and another text for another state.
TEST_F(PictureExport, CaptionIsAStripOfTextUnderTheUnchangedPicture) {
  Start();
  Show(1, 0, 0, 12, 7, 30, 40, 20);
  std::string error;
  ASSERT_TRUE(SavePicture(Path("plain.png"), &error)) << error;
  // Sent after plain.png is saved, so that file is the picture without a strip; the caption stays
  // on for both later saves.
  SendMessageA(Main(), WM_COMMAND, resource::kCommandCaption, 0);
  ASSERT_TRUE(SavePicture(Path("captioned.png"), &error)) << error;
  Show(1, 0, 0, 13, 7, 30, 40, 20);
  ASSERT_TRUE(SavePicture(Path("thirteen.png"), &error)) << error;

  const IndexedPng plain = ReadSaved(Path("plain.png"));
  const IndexedPng captioned = ReadSaved(Path("captioned.png"));
  const IndexedPng thirteen = ReadSaved(Path("thirteen.png"));
  ASSERT_EQ(plain.height, 300);
  ASSERT_EQ(captioned.width, 400);
  ASSERT_EQ(captioned.height, 320);
  ASSERT_EQ(thirteen.height, 320);
  EXPECT_EQ(captioned.bitDepth, 8);
  // The sizes asserted above make this offset valid: 400 x 320 is 128000 indices, of which the
  // first 120000 are the picture and the last 8000 the strip.
  const auto pictureEnd = captioned.indices.begin() + 400 * 300;
  EXPECT_TRUE(std::equal(captioned.indices.begin(), pictureEnd, plain.indices.begin()))
      << "the caption changed the picture";

  const Ink ink = InkOfStrip(captioned);
  EXPECT_TRUE(ink.twoColours) << "the strip holds colours other than black and white";
  ASSERT_GE(ink.right, ink.left) << "the strip holds no text";
  EXPECT_GT(ink.right - ink.left, 200) << "the text is not one line across the strip";
  // Rows 0 and 19 of the strip must be free of ink, as must the four outermost columns on either
  // side.
  EXPECT_GT(ink.top, 0);
  EXPECT_LT(ink.bottom, 19);
  EXPECT_GE(ink.left, 4);
  EXPECT_LE(ink.right, 395);
  // Equal margins give left + right = 399, the last column. Ink from 43 to 362 sums to 405:
  // margins of 43 and 37, just within the tolerance.
  EXPECT_LE(std::abs(ink.left + ink.right - 399), 6) << "the text is not centred";

  EXPECT_FALSE(std::equal(pictureEnd, captioned.indices.end(),
                          thirteen.indices.begin() + 400 * 300))
      << "12 and 13 cylinders show the same caption";
  // The window shows the saved picture, strip and all.
  EXPECT_EQ(thirteen.indices, platform::headless::LastImage(Main()).indices);
}

TEST_F(PictureExport, UnwritableTargetGivesTheReasonAndLeavesNothing) {
  Start();
  std::filesystem::create_directory(scratch_.Path() / "locked");
  // Read and execute without write: the folder can be listed and entered, but no file can be
  // created in it.
  std::filesystem::permissions(scratch_.Path() / "locked", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_exec);
  std::string error;
  const bool written = SavePicture(Path("locked/frame.png"), &error);
  // Restored before any check, so no outcome leaves the folder locked.
  std::filesystem::permissions(scratch_.Path() / "locked", std::filesystem::perms::owner_all);
  if (geteuid() != 0) {  // root writes anywhere
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(scratch_.Path() / "locked"));
  }
  // A missing parent folder fails for root too, so these checks need no exception.
  EXPECT_FALSE(SavePicture(Path("nowhere/frame.png"), &error));
  EXPECT_NE(error.find("'" + Path("nowhere/frame.png") + "'"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_EQ(Listing(), "locked");
}

}  // namespace
}  // namespace exporttest
