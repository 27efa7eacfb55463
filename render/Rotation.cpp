#include "render/Rotation.h"

#include <cmath>
#include <cstring>

#include "model/CurrentRegion.h"
#include "model/RoundedTrig.h"
#include "model/Tables.h"
#include "process/FreshProcess.h"
#include "settings/ViewSettings.h"

RotationCache rotationCache;

namespace {

void ForgetRotationCache() {
  rotationCache = RotationCache{};
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetRotationCache);

// The tables cover whole degrees 0..360. Angles are kept in 0..359 by every writer; anything
// else is reduced to its turn so that the lookup stays inside the tables.
int TableAngle(std::int16_t angle) {
  if (angle >= 0 && angle < kAngleTableSize) {
    return angle;
  }
  const int reduced = angle % 360;
  return reduced < 0 ? reduced + 360 : reduced;
}

}  // namespace

namespace {

Rotation CurrentRotation() {
  Rotation rotation{};
  std::memcpy(rotation.matrix, rotationCache.rotationMatrix, sizeof rotation.matrix);
  return rotation;
}

// About the y axis the solid's axis of revolution (model x) stands upright in the view, the
// radius of sector 0 to the right, and the solid is tipped toward the viewer about the view's
// x axis, which keeps the axis upright on the screen and shows the tops of the shells. The flat
// region of the Graph mode is shown as it is, untipped.
constexpr double kUprightTilt = 0.4363323129985824;  // 25 degrees

Rotation ForRegionAxis(const Rotation& view) {
  if (RegionAxis() != RevolutionAxis::kY) {
    return view;
  }
  const double tilt = viewSettings.drawMode == kGraphMode ? 0.0 : kUprightTilt;
  const double c = Rounded(Trig::Cos, tilt);
  const double s = Rounded(Trig::Sin, tilt);
  const double upright[3][3] = {{0.0, 1.0, 0.0}, {c, 0.0, s}, {s, 0.0, -c}};
  Rotation turned{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      turned.matrix[i][j] = view.matrix[i][0] * upright[0][j] + view.matrix[i][1] * upright[1][j] +
                            view.matrix[i][2] * upright[2][j];
    }
  }
  return turned;
}

}  // namespace

Rotation UpdateRotationMatrix() {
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
    return ForRegionAxis(CurrentRotation());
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
  return ForRegionAxis(CurrentRotation());
}

void RotatePoint(const double in[3], double out[3]) {
  UpdateRotationMatrix().Apply(in, out);
}
