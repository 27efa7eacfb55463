// Lookup tables built once at start-up and read-only afterwards. pi is 3.141592654 throughout
// the viewer; it enters as the three constants below, never derived from a more precise value.
#pragma once

#include <cstdint>

constexpr double kDegreesToRadians = 0.017453292522222223;  // 3.141592654 / 180
constexpr double kShadeScale = 40.74366542620519;           // 128 / 3.141592654
constexpr double kFullTurn = 6.283185308;                   // 2 x 3.141592654

constexpr int kAngleTableSize = 361;  // whole degrees 0..360
constexpr int kShadeTableSize = 101;  // cosines 0.00..1.00 in hundredths

extern double SinTable[kAngleTableSize];
extern double CosTable[kAngleTableSize];
// Intensity levels 0..63 for an eye-space normal z of index / 100.
extern std::uint8_t ShadeTable[kShadeTableSize];

void BuildTables();
