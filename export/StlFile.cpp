#include "export/StlFile.h"
#include "text/FloatBits.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kStlHeaderSize = 80;

void PutWord32(std::FILE* file, std::uint32_t value) {
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
      static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  std::fwrite(bytes, 1, sizeof bytes, file);
}

void PutFloat(std::FILE* file, double value) {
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

// The point as the file stores it. Each single-precision value is kept in a volatile: GCC 12's
// vectoriser at -O2 otherwise folds the conversion to float and back into nothing.
std::array<double, 3> AsStored(const std::array<double, 3>& p) {
  std::array<double, 3> stored{};
  for (std::size_t i = 0; i < 3; ++i) {
    const volatile float single = static_cast<float>(p[i]);
    stored[i] = single;
  }
  return stored;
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
    // A triangle of a few units in the last place of single precision (rings near an apex far
    // from the bed's origin) is turned by the rounding of its corners: its stored normal is then
    // that of the corners as stored, so that a slicer finds them agree.
    const std::array<double, 3> stored =
        UnitNormal(AsStored(a), AsStored(b), AsStored(c));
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
