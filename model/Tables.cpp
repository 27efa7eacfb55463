#include "model/Tables.h"

#include <cmath>

double SinTable[kAngleTableSize];
double CosTable[kAngleTableSize];
std::uint8_t ShadeTable[kShadeTableSize];

void BuildTables() {
  // The level of index i is the angle whose cosine is 1 - i / 100, scaled so that a quarter
  // turn would give 64. With the ten-digit pi entry 100 stays just below 64 and reads 63.
  for (int i = 0; i < kShadeTableSize; ++i) {
    const double c = i * 0.01;
    const double a = std::acos(1.0 - c);
    ShadeTable[i] = static_cast<std::uint8_t>(static_cast<int>(a * kShadeScale));
  }
  for (int d = 0; d < kAngleTableSize; ++d) {
    const double angle = d * kDegreesToRadians;
    SinTable[d] = std::sin(angle);
    CosTable[d] = std::cos(angle);
  }
}
