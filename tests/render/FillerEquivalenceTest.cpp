// The renderer's filler only resets and walks the rows a polygon touched, enters edges and writes
// spans in blocks; these tests hold it to the plain form (all 300 rows reset and walked for every
// polygon, one row and one pixel at a time) over whole meshes, random polygons and every length
// around the block sizes: every table entry that is read and every pixel must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "ReferenceFiller.h"
#include "RenderTestSupport.h"
#include "model/Generate.h"
#include "render/LaneFiller.h"
#include "render/ScanConvert.h"
#include "render/Scene.h"
#include "settings/ViewSettings.h"

namespace {

using render_test::MainVBTest;
using render_test::ReferenceFiller;

class RenderFillerEquivalence : public MainVBTest {
 protected:
  // minX and maxX of every row; the colours of the rows that hold a span (the only ones read).
  static ::testing::AssertionResult SameTable(const EdgeTable& reference) {
    const EdgeTable& table = GetEdgeTable();
    for (int y = 0; y < kEdgeRows; ++y) {
      if (table.minX[y] != reference.minX[y] || table.maxX[y] != reference.maxX[y]) {
        return ::testing::AssertionFailure() << "bounds differ in row " << y;
      }
      if (table.maxX[y] != kEmptyMaxX && (table.minColour[y] != reference.minColour[y] ||
                                          table.maxColour[y] != reference.maxColour[y])) {
        return ::testing::AssertionFailure() << "colours differ in row " << y;
      }
    }
    return ::testing::AssertionSuccess();
  }

  static ::testing::AssertionResult SamePixels(const ReferenceFiller& reference) {
    const std::vector<std::uint8_t> frame = Frame();
    for (std::size_t i = 0; i < frame.size(); ++i) {
      if (frame[i] != reference.pixels[i]) {
        return ::testing::AssertionFailure()
               << "pixel (" << i % 400 << ", " << i / 400 << ") is " << int{frame[i]}
               << ", expected " << int{reference.pixels[i]};
      }
    }
    return ::testing::AssertionSuccess();
  }

  // The pixels of columns x0..x1 and rows y0..y1, clipped to the buffer.
  static ::testing::AssertionResult SamePixelsIn(const ReferenceFiller& reference, int x0, int y0,
                                                 int x1, int y1) {
    for (int y = std::max(y0, 0); y <= std::min(y1, kEdgeRows - 1); ++y) {
      for (int x = std::max(x0, 0); x <= std::min(x1, kEdgeColumns - 1); ++x) {
        const std::uint8_t expected = reference.pixels[static_cast<std::size_t>(y * 400 + x)];
        if (Pixel(x, y) != expected) {
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") is " << int{Pixel(x, y)} << ", expected "
                 << int{expected};
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(RenderFillerEquivalence, EveryFaceOfManyFramesMatchesThePlainFiller) {
  std::mt19937 random(20240611u);
  auto pick = [&random](int low, int high) {
    return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  for (int frame = 0; frame < 60; ++frame) {
    ViewSettings& s = viewSettings;
    s.profile = pick(0, 3);
    s.approximation = pick(0, 2);
    s.drawMode = frame % 5 == 4 ? std::int16_t{2} : std::int16_t{0};
    const bool large = frame % 6 == 0;
    s.cylinders = large ? pick(90, 99) : pick(1, 20);
    s.sectors = large ? pick(90, 99) : pick(3, 20);
    s.revealedSectors = s.sectors;
    s.rotX = frame % 3 == 0 ? std::int16_t{0} : pick(0, 359);
    s.rotY = pick(0, 359);
    s.rotZ = frame % 4 == 0 ? std::int16_t{90} : pick(0, 359);
    s.brightness = pick(0, 63);
    SCOPED_TRACE(::testing::Message()
                 << "frame " << frame << ": profile " << s.profile << " approximation "
                 << s.approximation << " mode " << s.drawMode << " " << s.cylinders << " x "
                 << s.sectors << " at (" << s.rotX << ", " << s.rotY << ", " << s.rotZ << ")");
    GenerateVertices();
    RenderScene();  // projects and shades the mesh
    ClearFrame();
    ReferenceFiller reference;
    for (int m = 0; m < faceCount; ++m) {
      const MeshFace& face = faces[m];
      const auto colour = static_cast<std::uint8_t>(144 + m % 64);
      if (face.kind == 0) {
        DrawSmoothQuad(face);
        reference.DrawSmoothQuad(face);
      } else {
        DrawFlatQuad(face, colour);
        reference.DrawFlatQuad(face, colour);
      }
      ASSERT_TRUE(SameTable(reference.table)) << "after face " << m;
    }
    ASSERT_TRUE(SamePixels(reference));
  }
}

TEST_F(RenderFillerEquivalence, RandomQuadrilateralsMatchThePlainFiller) {
  // The faces of kLaneFaceRows rows and more are filled in lanes, in the build the processor
  // takes and in the one for the base instructions.
  for (const bool baseLanes : {false, true}) {
    SCOPED_TRACE(baseLanes ? "base lanes" : "the processor's lanes");
    UseBaseLanes(baseLanes);
    ClearFrame();
    std::mt19937 random(7u);
    auto pick = [&random](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    render_test::MakeVertices(4);
    render_test::MakeFaces(1);
    render_test::SetFace(0, 0, 0, 0, 1, 2, 3);
    ReferenceFiller reference;
    for (int polygon = 0; polygon < 3000; ++polygon) {
      // Alternate tall and short polygons so that a reset has rows of a bigger one to empty.
      const int spread = polygon % 3 == 0 ? 299 : 12;
      const int across = polygon % 3 == 0 ? 399 : 24;
      const int top = pick(0, 299 - spread);
      const int left = pick(0, 399 - across);
      for (int corner = 0; corner < 4; ++corner) {
        render_test::PlaceVertex(corner, left + pick(0, across), top + pick(0, spread),
                                 pick(0, 255));
      }
      if (polygon % 7 == 0) {  // a triangle, the last corner repeated
        vertices[3] = vertices[2];
      }
      if (polygon % 2 == 0) {
        DrawSmoothQuad(faces[0]);
        reference.DrawSmoothQuad(faces[0]);
      } else {
        const auto colour = static_cast<std::uint8_t>(pick(0, 255));
        DrawFlatQuad(faces[0], colour);
        reference.DrawFlatQuad(faces[0], colour);
      }
      ASSERT_TRUE(SameTable(reference.table)) << "after polygon " << polygon;
    }
    ASSERT_TRUE(SamePixels(reference));
  }
}

TEST_F(RenderFillerEquivalence, EveryLengthAroundTheBlockSizesMatchesThePlainFiller) {
  // Spans of 1 to 40 pixels and edges of 1 to 40 rows take every way through the filler: the
  // shortest rows and spans, one or two overlapping blocks of eight, whole blocks of sixteen with
  // and without an overlapping last one. The longest run over the whole buffer, up to its edges.
  std::vector<int> widths;
  std::vector<int> heights;
  for (int n = 1; n <= 40; ++n) {
    widths.push_back(n);
    heights.push_back(n);
  }
  widths.insert(widths.end(), {63, 64, 65, 399, 400});
  heights.insert(heights.end(), {63, 64, 65, 299, 300});
  for (const bool baseLanes : {false, true}) {
    SCOPED_TRACE(baseLanes ? "base lanes" : "the processor's lanes");
    UseBaseLanes(baseLanes);
    ClearFrame();
    render_test::MakeVertices(4);
    render_test::MakeFaces(1);
    render_test::SetFace(0, 0, 0, 0, 1, 2, 3);
    ReferenceFiller reference;
    int polygon = 0;
    for (const int w : widths) {
      for (const int h : heights) {
        // Against the right and bottom ends of the buffer every third time, elsewhere otherwise.
        const bool corner = (w + h) % 3 == 0;
        const int left = corner ? kEdgeColumns - w : (w * 7 + h * 13) % (kEdgeColumns + 1 - w);
        const int top = corner ? kEdgeRows - h : (h * 11 + w * 3) % (kEdgeRows + 1 - h);
        const int right = left + w - 1;
        const int bottom = top + h - 1;
        const auto shade = [&](int k) { return (w * 37 + h * 91 + k * 67) % 256; };
        for (int shape = 0; shape < 3; ++shape) {
          SCOPED_TRACE(::testing::Message() << w << " x " << h << " shape " << shape);
          if (shape < 2) {
            // A rectangle: vertical edges, every span w pixels wide.
            render_test::PlaceVertex(0, left, top, shade(0));
            render_test::PlaceVertex(1, right, top, shade(1));
            render_test::PlaceVertex(2, right, bottom, shade(2));
            render_test::PlaceVertex(3, left, bottom, shade(3));
          } else {
            // A triangle with slanted edges, spans and edge rows of every length up to w and h.
            render_test::PlaceVertex(0, left, top, shade(0));
            render_test::PlaceVertex(1, right, top + h / 2, shade(1));
            render_test::PlaceVertex(2, left + w / 3, bottom, shade(2));
            vertices[3] = vertices[2];
          }
          if (shape == 1) {
            const auto colour = static_cast<std::uint8_t>(shade(4));
            DrawFlatQuad(faces[0], colour);
            reference.DrawFlatQuad(faces[0], colour);
          } else {
            DrawSmoothQuad(faces[0]);
            reference.DrawSmoothQuad(faces[0]);
          }
          ASSERT_TRUE(SameTable(reference.table)) << "after polygon " << polygon;
          // The polygon and a margin wider than a block, where a block written past a span's end
          // would show.
          ASSERT_TRUE(SamePixelsIn(reference, left - 20, top - 1, right + 20, bottom + 1))
              << "after polygon " << polygon;
          ++polygon;
        }
      }
    }
  }
}

}  // namespace
