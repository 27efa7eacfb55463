// What the solid tests read and check in an exported solid: the binary STL read back in single
// precision (its points welded by their bits, as a slicer welds them), and the closure of a
// triangle list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace exporttest {

using Triangles = std::vector<std::array<std::int32_t, 3>>;

struct StlSolid {
  std::string header;
  std::uint32_t count = 0;
  std::size_t bytes = 0;
  std::vector<std::array<float, 3>> points;  // welded by their bits
  std::vector<std::array<float, 3>> normals;  // one per triangle, as stored
  Triangles triangles;
};

StlSolid ReadStl(const std::string& path);

// Empty when every edge is used exactly once in each direction, else the first fault.
std::string ClosureFault(const Triangles& triangles);

// A point whose triangles make more than one fan round it (two cones of one surface meeting at
// their apex), or -1 when every point is a disk of the surface. The triangles must be closed.
std::int32_t PinchedPoint(const Triangles& triangles);

// The parts of a triangle list: triangles that share an edge are in one part. Answers the part
// of each triangle, numbered from 0 in the order the parts first appear.
std::vector<int> PartOfEachTriangle(const Triangles& triangles);

}  // namespace exporttest
