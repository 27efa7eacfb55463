/*
 * Gives rendering tests a main VB of their own and hand-made meshes, and turns the drawn pixels
 * into values to compare. SetUp resets the settings before it builds the tables, then creates,
 * selects and clears the VB that TearDown deletes. Pixel reads whichever VB viewerState.mainVB
 * names, and Frame and Picture go through it. MakeVertices and MakeFaces must size the global
 * arrays before PlaceVertex and SetFace write into them.
 */
#include "RenderTestSupport.h"

#include "model/MeshAllocation.h"
#include "model/Tables.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace render_test {

void MainVBTest::SetUp() {
  // Every test starts from the settings a run starts with, whatever the tests before it left.
  viewSettings = ViewSettings{};
  viewSettings.targetCylinders = viewSettings.cylinders;
  // Equal counts mean every sector is shown, so no test starts partly revealed.
  viewSettings.revealedSectors = viewSettings.sectors;
  BuildTables();
  viewerState.mainVB = vbManager.New(kWidth, kHeight);
  ASSERT_GE(viewerState.mainVB, 0);
  ASSERT_NE(vbManager.Set(viewerState.mainVB), nullptr);
  ClearFrame();
}

void MainVBTest::TearDown() {
  vbManager.Delete(viewerState.mainVB);
}

void MainVBTest::ClearFrame() {
  vbManager.Clear(backgroundColour);
}

std::uint8_t MainVBTest::Pixel(int x, int y) {
  const std::uint8_t* pixels = vbManager.GetAddress(viewerState.mainVB);
  // Rows lie the VB's own width apart, not kWidth; x and y are not range-checked.
  return pixels[y * vbManager.GetWidth(viewerState.mainVB) + x];
}

std::vector<std::uint8_t> MainVBTest::Frame() {
  std::vector<std::uint8_t> frame;
  frame.reserve(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      frame.push_back(Pixel(x, y));
    }
  }
  return frame;
}

std::string MainVBTest::Picture(int x0, int y0, int width, int height) {
  std::string picture;
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      // A 3 x 2 area with only its top middle pixel drawn gives ".#./.../".
      picture += Pixel(x, y) == backgroundColour ? '.' : '#';
    }
    picture += '/';
  }
  return picture;
}

std::uint64_t FrameHash(const std::vector<std::uint8_t>& frame) {
  // 64-bit FNV-1a: the xor comes before the multiply, and pinned hashes depend on that order.
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t index : frame) {
    hash ^= index;
    hash *= 1099511628211ull;
  }
  return hash;
}

void MakeVertices(int count) {
  ReplaceVertexArray(static_cast<std::int16_t>(count));
}
void MakeFaces(int count) {
  ReplaceFaceArray(static_cast<std::int16_t>(count));
}

void PlaceVertex(int index, int sx, int sy, int shade) {
  vertices[index].sx = static_cast<std::int16_t>(sx);
  vertices[index].sy = static_cast<std::int16_t>(sy);
  vertices[index].shade = static_cast<std::uint8_t>(shade);
}

void SetFace(int index, int kind, int sector, int c0, int c1, int c2, int c3) {
  MeshFace& face = faces[index];
  face.kind = static_cast<std::uint8_t>(kind);
  face.sector = static_cast<std::int16_t>(sector);
  face.corner0 = static_cast<std::int16_t>(c0);
  face.corner1 = static_cast<std::int16_t>(c1);
  face.corner2 = static_cast<std::int16_t>(c2);
  face.corner3 = static_cast<std::int16_t>(c3);
}

}  // namespace render_test
