#include "render/Rotation.h"

#include "app/ViewSettings.h"
#include "model/Tables.h"

RotationCache rotationCache;

namespace {

constexpr double kProjectScaleX = 100.0;
constexpr double kProjectScaleY = 100.0;
constexpr int kLevelCap = 63;

// The tables cover whole degrees 0..360. Angles are kept in 0..359 by every writer; anything
// else is reduced to its turn so that the lookup stays inside the tables.
int TableAngle(std::int16_t angle) {
  if (angle >= 0 && angle < kAngleTableSize) {
    return angle;
  }
  const int reduced = angle % 360;
  return reduced < 0 ? reduced + 360 : reduced;
}

// The screen lies far inside the 16-bit range for every point of the mesh. A value beyond it
// (or not a number) saturates instead of being converted, which would be undefined.
std::int16_t TruncateToInt16(double value) {
  if (value >= 32767.0) {
    return 32767;
  }
  if (value > -32768.0) {
    return static_cast<std::int16_t>(value);
  }
  return value <= -32768.0 ? std::int16_t{-32768} : std::int16_t{0};
}

void UpdateRotationMatrix() {
  RotationCache& cache = rotationCache;
  const std::int16_t angles[3] = {viewSettings.rotX, viewSettings.rotY, viewSettings.rotZ};
  bool changed[3] = {false, false, false};
  for (int axis = 0; axis < 3; ++axis) {
    if (angles[axis] != cache.cachedAngles[axis]) {
      cache.cachedAngles[axis] = angles[axis];
      const int index = TableAngle(angles[axis]);
      cache.cachedSin[axis] = SinTable[index];
      cache.cachedCos[axis] = CosTable[index];
      changed[axis] = true;
    }
  }
  if (!changed[0] && !changed[1] && !changed[2]) {
    return;
  }
  const double sX = cache.cachedSin[0], cX = cache.cachedCos[0];
  const double sY = cache.cachedSin[1], cY = cache.cachedCos[1];
  const double sZ = cache.cachedSin[2], cZ = cache.cachedCos[2];
  double(&r)[3][3] = cache.rotationMatrix;
  if (changed[0] || changed[1]) {
    r[2][0] = -sY;
    r[2][1] = sX * cY;
    r[2][2] = cX * cY;
  }
  if (changed[1] || changed[2]) {
    r[0][0] = cY * cZ;
    r[1][0] = cY * sZ;
  }
  r[0][1] = sX * sY * cZ - cX * sZ;
  r[0][2] = cX * sY * cZ + sX * sZ;
  r[1][1] = sX * sY * sZ + cX * cZ;
  r[1][2] = cX * sY * sZ - sX * cZ;
}

}  // namespace

void RotatePoint(const double in[3], double out[3]) {
  UpdateRotationMatrix();
  const double(&r)[3][3] = rotationCache.rotationMatrix;
  out[0] = r[0][0] * in[0] + r[0][1] * in[1] + r[0][2] * in[2];
  out[1] = r[1][0] * in[0] + r[1][1] * in[1] + r[1][2] * in[2];
  out[2] = r[2][0] * in[0] + r[2][1] * in[1] + r[2][2] * in[2];
}

void Project(const double eye[3], std::int16_t& column, std::int16_t& row) {
  column = TruncateToInt16(kProjectScaleX * (eye[0] + 2.0));
  row = static_cast<std::int16_t>(300 - TruncateToInt16(kProjectScaleY * (eye[1] + 1.5)));
}

int Shade(const double normal[3], std::uint8_t baseColour) {
  // Normals are unit vectors, so the index stays within the table; a longer one is held at the
  // last entry rather than read past it.
  int index = static_cast<int>(100.0 * normal[2]);
  if (index < 0) {
    index = 0;
  } else if (index >= kShadeTableSize) {
    index = kShadeTableSize - 1;
  }
  int level = viewSettings.brightness + ShadeTable[index];
  if (level > kLevelCap) {
    level = kLevelCap;
  }
  return baseColour + level;
}
