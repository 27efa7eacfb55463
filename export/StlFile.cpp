/*
 * Writes a triangle mesh to an open stream in one forward pass without seeking, so a pipe serves
 * as well as a regular file. The count and the coordinates all go through PutWord32, which alone
 * fixes their byte order. Normals are worked out here in double precision, since the mesh stores
 * only points and winding.
 */
#include "export/StlFile.h"
#include "text/FloatBits.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kStlHeaderSize = 80;

// Shifting makes the bytes independent of the machine's own order: 0x01020304 goes out as 04 03 02
// 01.
void PutWord32(std::FILE* file, std::uint32_t value) {
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
      static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  std::fwrite(bytes, 1, sizeof bytes, file);
}

void PutFloat(std::FILE* file, double value) {
  // Adding +0.0f turns -0 into +0, as KeyOf does when welding, so equal coordinates get identical
  // bits.
  PutWord32(file, FloatBits(static_cast<float>(value) + 0.0f));
}

std::array<double, 3> Minus(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

std::array<double, 3> Cross(const std::array<double, 3>& u, const std::array<double, 3>& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

}  // namespace

void WriteBinaryStl(std::FILE* file, const SolidMesh& solid, const std::string& title) {
  // The header must not begin with "solid", which marks the text form of STL.
  char header[kStlHeaderSize] = {};
  std::strncpy(header, ("Lathora " + title).c_str(), kStlHeaderSize - 1);
  std::fwrite(header, 1, kStlHeaderSize, file);
  PutWord32(file, static_cast<std::uint32_t>(solid.triangles.size()));
  for (const auto& t : solid.triangles) {
    const auto& a = solid.points[static_cast<std::size_t>(t[0])];
    const auto& b = solid.points[static_cast<std::size_t>(t[1])];
    const auto& c = solid.points[static_cast<std::size_t>(t[2])];
    // Corner order decides the side: (0,0,0), (1,0,0), (0,1,0) gives +z.
    std::array<double, 3> normal = Cross(Minus(b, a), Minus(c, a));
    const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] +
                                    normal[2] * normal[2]);
    for (double& n : normal) {
      // A triangle without area gets a zero normal instead of NaN from 0/0.
      n = length > 0.0 ? n / length : 0.0;
    }
    const std::array<double, 3>* const corners[] = {&normal, &a, &b, &c};
    for (const std::array<double, 3>* v : corners) {
      for (double coordinate : *v) {
        PutFloat(file, coordinate);
      }
    }
    // Completes the 50-byte record: twelve 4-byte floats and these two bytes.
    const unsigned char attribute[2] = {0, 0};
    std::fwrite(attribute, 1, sizeof attribute, file);
  }
}
