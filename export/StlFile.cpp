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

std::array<double, 3> UnitNormal(const std::array<double, 3>& a, const std::array<double, 3>& b,
                                 const std::array<double, 3>& c) {
  std::array<double, 3> normal = Cross(Minus(b, a), Minus(c, a));
  const double length =
      std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  for (double& n : normal) {
    n = length > 0.0 ? n / length : 0.0;
  }
  return normal;
}

// The unit normal of the triangle as a reader computes it from the corners the file stores: in
// single precision throughout, as repair tools and slicers do. Each corner is kept in a
// volatile: GCC 12's vectoriser at -O2 otherwise folds the conversion to float and back away.
std::array<double, 3> StoredNormal(const std::array<double, 3>& a, const std::array<double, 3>& b,
                                   const std::array<double, 3>& c) {
  std::array<std::array<float, 3>, 3> corners{};
  const std::array<double, 3>* const given[] = {&a, &b, &c};
  for (std::size_t k = 0; k < 3; ++k) {
    for (std::size_t i = 0; i < 3; ++i) {
      const volatile float single = static_cast<float>((*given[k])[i]);
      corners[k][i] = single;
    }
  }
  const float u[3] = {corners[1][0] - corners[0][0], corners[1][1] - corners[0][1],
                      corners[1][2] - corners[0][2]};
  const float v[3] = {corners[2][0] - corners[0][0], corners[2][1] - corners[0][1],
                      corners[2][2] - corners[0][2]};
  const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                      u[0] * v[1] - u[1] * v[0]};
  const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(length > 0.0f)) {
    return {0.0, 0.0, 0.0};
  }
  return {n[0] / length, n[1] / length, n[2] / length};
}

// The cosine below which a triangle counts as turned by rounding: half a thousandth of a radian,
// below the thousandth in each component that repair tools allow a stored normal.
constexpr double kTurnedCosine = 1.0 - 1e-7;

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
    std::array<double, 3> normal = UnitNormal(a, b, c);
    // A thin triangle (rings near an apex far from the bed's origin, the step between shells
    // of nearly one height) is turned by the rounding of its corners: its stored normal is then
    // the one a reader computes from the corners as stored, so that the two agree.
    const std::array<double, 3> stored = StoredNormal(a, b, c);
    if (normal[0] * stored[0] + normal[1] * stored[1] + normal[2] * stored[2] < kTurnedCosine) {
      normal = stored;
    }
    const std::array<double, 3>* const corners[] = {&normal, &a, &b, &c};
    for (const std::array<double, 3>* v : corners) {
      for (double coordinate : *v) {
        PutFloat(file, coordinate);
      }
    }
    const unsigned char attribute[2] = {0, 0};
    std::fwrite(attribute, 1, sizeof attribute, file);
  }
}
