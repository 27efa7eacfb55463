#include "model/Tables.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "process/FreshProcess.h"
#include "model/RoundedTrig.h"

double SinTable[kAngleTableSize];
double CosTable[kAngleTableSize];
std::uint8_t ShadeTable[kShadeTableSize];

namespace {

// A fresh process has the tables zeroed until BuildTables runs.
void ClearTables() {
  std::fill(std::begin(SinTable), std::end(SinTable), 0.0);
  std::fill(std::begin(CosTable), std::end(CosTable), 0.0);
  std::fill(std::begin(ShadeTable), std::end(ShadeTable), std::uint8_t{0});
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ClearTables);

}  // namespace

void BuildTables() {
  // The level of index i is the angle whose cosine is 1 - i / 100, scaled so that a quarter
  // turn would give 64. With the ten-digit pi entry 100 stays just below 64 and reads 63.
  for (int i = 0; i < kShadeTableSize; ++i) {
    const double c = i * 0.01;
    const double a = Rounded(Trig::Acos, 1.0 - c);
    ShadeTable[i] = static_cast<std::uint8_t>(static_cast<int>(a * kShadeScale));
  }
  for (int d = 0; d < kAngleTableSize; ++d) {
    const double angle = d * kDegreesToRadians;
    SinTable[d] = Rounded(Trig::Sin, angle);
    CosTable[d] = Rounded(Trig::Cos, angle);
  }
}
