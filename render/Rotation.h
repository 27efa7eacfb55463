// Rotation, projection and shading of the mesh for the current view.
//
// Model and eye space are right-handed: x to the right, y up, z toward the viewer. The view
// rotation is Rz(rotZ) * Ry(rotY) * Rx(rotX): a point turns first about the fixed x axis, then
// about y, then about z, counter-clockwise seen from the positive end of each axis. The view is
// orthographic along z at 100 pixels per unit; model (0, 0) lands on column 200, row 150.
// Every conversion from double to integer truncates toward zero.
#pragma once

#include <cstdint>

// The rotation matrix for the angles it was last brought up to date with. It lives for the whole
// run and is never reset: RotatePoint recomputes only the entries that depend on an angle that
// changed since its previous call, so a frame pays for the sines and cosines at most once.
struct RotationCache {
  std::int16_t cachedAngles[3] = {-1, -1, -1};  // X, Y, Z; -1 is never an angle
  double cachedSin[3] = {0.0, 0.0, 0.0};
  double cachedCos[3] = {0.0, 0.0, 0.0};
  double rotationMatrix[3][3] = {};  // row by row
};

extern RotationCache rotationCache;

// out = rotationMatrix * in, after bringing the matrix up to date with viewSettings' rotX, rotY
// and rotZ. in and out must not overlap.
void RotatePoint(const double in[3], double out[3]);

// Screen column and row of an eye-space point; z is ignored.
void Project(const double eye[3], std::int16_t& column, std::int16_t& row);

// Palette index baseColour + level, where level is brightness plus the shade-table level of the
// normal's z component, capped at 63. Normals facing away from the viewer get brightness alone.
int Shade(const double normal[3], std::uint8_t baseColour);
