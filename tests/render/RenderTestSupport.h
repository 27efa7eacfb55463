// Shared pieces of the renderer's tests: a fixture with the start-up view settings and the
// 400 x 300 main VB as RenderFrame prepares it (created, stored in viewerState.mainVB, active,
// cleared to the background), pixel
// access, small synthetic meshes, and a hash that pins a whole frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/Mesh.h"
#include "settings/ViewSettings.h"

namespace render_test {

constexpr int kWidth = kMainWidth;
constexpr int kHeight = kMainHeight;

class MainVBTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Releases the VB SetUp made: the library has 32 slots, fewer than the tests that use one.
  void TearDown() override;

  static void ClearFrame();
  static std::uint8_t Pixel(int x, int y);
  // The 400 x 300 indices, rows top first, without the row padding.
  static std::vector<std::uint8_t> Frame();
  // Rows y0 .. y0 + height - 1 of columns x0 .. x0 + width - 1: '.' for the background, '#' for
  // anything else; rows end with '/'.
  static std::string Picture(int x0, int y0, int width, int height);
};

// FNV-1a over the 400 x 300 indices.
std::uint64_t FrameHash(const std::vector<std::uint8_t>& frame);

// Replaces the mesh arrays with count zeroed records.
void MakeVertices(int count);
void MakeFaces(int count);
// A vertex already projected, as RenderScene leaves it.
void PlaceVertex(int index, int sx, int sy, int shade);
void SetFace(int index, int kind, int sector, int c0, int c1, int c2, int c3);

}  // namespace render_test
