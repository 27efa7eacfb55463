// Rotation, projection and shading of the mesh for the current view.
//
// Model and eye space are right-handed: x to the right, y up, z toward the viewer. The view
// rotation is Rz(rotZ) * Ry(rotY) * Rx(rotX): a point turns first about the fixed x axis, then
// about y, then about z, counter-clockwise seen from the positive end of each axis. The view is
// orthographic along z, scaled and centred to the picture as render/Picture.h says (at the start
// size 100 pixels per unit, model (0, 0) on column 200, row 150).
// Every conversion from double to integer truncates toward zero.
#pragma once

#include <cstdint>

#include "model/Tables.h"
#include "render/Picture.h"
#include "settings/ViewSettings.h"

// The rotation matrix for the angles it was last brought up to date with. It lives for the whole
// run and is never reset: only the entries that depend on an angle that changed since the
// previous update are recomputed, so a frame pays for the sines and cosines at most once.
struct RotationCache {
  std::int16_t cachedAngles[3] = {-1, -1, -1};  // X, Y, Z; -1 is never an angle
  double cachedSin[3] = {0.0, 0.0, 0.0};
  double cachedCos[3] = {0.0, 0.0, 0.0};
  double rotationMatrix[3][3] = {};  // row by row
};

extern RotationCache rotationCache;

// The rotation as a value, applied as out = matrix * in. A pass over many points takes a copy:
// a store of a rotated value could otherwise land in the cache's matrix as far as the compiler
// knows, so it would read the nine entries again for every point.
struct Rotation {
  double matrix[3][3];

  void Apply(const double in[3], double out[3]) const {
    out[0] = matrix[0][0] * in[0] + matrix[0][1] * in[1] + matrix[0][2] * in[2];
    out[1] = matrix[1][0] * in[0] + matrix[1][1] * in[1] + matrix[1][2] * in[2];
    out[2] = matrix[2][0] * in[0] + matrix[2][1] * in[1] + matrix[2][2] * in[2];
  }
};

// Brings rotationMatrix up to date with viewSettings' rotX, rotY and rotZ and returns it; about
// the y axis (model/CurrentRegion.h) it is returned turned so that the axis of revolution, model
// x, stands upright, tipped toward the viewer.
Rotation UpdateRotationMatrix();

// UpdateRotationMatrix, then out = rotationMatrix * in. in and out must not overlap.
void RotatePoint(const double in[3], double out[3]);

namespace rotation_detail {

// The screen lies far inside the 16-bit range for every point of the mesh. A value beyond it
// (or not a number) saturates instead of being converted, which would be undefined.
inline std::int16_t TruncateToInt16(double value) {
  if (value > -32768.0 && value < 32767.0) {
    return static_cast<std::int16_t>(value);
  }
  if (value >= 32767.0) {
    return 32767;
  }
  return value <= -32768.0 ? std::int16_t{-32768} : std::int16_t{0};
}

constexpr int kLevelCap = 63;

}  // namespace rotation_detail

// Column and row in the picture of an eye-space point; z is ignored.
inline void Project(const PictureFrame& picture, const double eye[3], std::int16_t& column,
                    std::int16_t& row) {
  using namespace rotation_detail;
  column = TruncateToInt16(picture.scale * (eye[0] + picture.originX));
  row = static_cast<std::int16_t>(picture.height -
                                  TruncateToInt16(picture.scale * (eye[1] + picture.originY)));
}

// The same in the current picture.
inline void Project(const double eye[3], std::int16_t& column, std::int16_t& row) {
  Project(CurrentPicture(), eye, column, row);
}

// Column and row in the picture of a model-space point, turned by the rotation first.
inline void ProjectModelPoint(const Rotation& rotation, const PictureFrame& picture,
                              const double point[3], std::int16_t& column, std::int16_t& row) {
  double eye[3];
  rotation.Apply(point, eye);
  Project(picture, eye, column, row);
}

// Palette index baseColour + level, where level is brightness plus the shade-table level of the
// normal's z component, capped at 63. Normals facing away from the viewer get brightness alone.
inline int Shade(const double normal[3], std::uint8_t baseColour) {
  // Normals are unit vectors, so the index stays within the table; a longer one is held at the
  // last entry rather than read past it.
  int index = static_cast<int>(100.0 * normal[2]);
  if (index < 0) {
    index = 0;
  } else if (index >= kShadeTableSize) {
    index = kShadeTableSize - 1;
  }
  int level = viewSettings.brightness + ShadeTable[index];
  if (level > rotation_detail::kLevelCap) {
    level = rotation_detail::kLevelCap;
  }
  return baseColour + level;
}
