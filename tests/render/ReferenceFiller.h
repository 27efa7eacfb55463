// The polygon filler in its plainest form, kept as the reference the renderer's filler must
// match: every polygon resets all 300 rows of its own table and FillSpans walks all 300 rows,
// writing into a plain 400 x 300 buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Mesh.h"
#include "render/ScanConvert.h"

namespace render_test {

class ReferenceFiller {
 public:
  ReferenceFiller();

  void Reset();
  void WalkEdge(int x1, int y1, int c1, int x2, int y2, int c2);
  void FillSpans();
  void DrawSmoothQuad(const MeshFace& face);
  void DrawFlatQuad(const MeshFace& face, std::uint8_t colour);

  EdgeTable table;
  std::vector<std::uint8_t> pixels;  // 400 x 300, stride 400
};

}  // namespace render_test
