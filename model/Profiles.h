// The profile functions y = f(x), the four built-in ones and the typed one, and the fixed mapping between model coordinates and the
// columns and rows of the 400 x 300 main VB. Every conversion from double to integer truncates
// toward zero.
#pragma once

#include <cstdint>

// f(x) of the profile selected by viewSettings.profile (0..3 built in, kTypedProfile the typed
// one of model/TypedProfile.h), signed: callers that need a radius take its absolute value.
double Profile(double x);

// Model x = -2 lies on column 0, 100 columns per unit.
std::int16_t XToColumn(double x);
// Model y = +1.5 lies on row 0, y grows upward, 100 rows per unit.
std::int16_t YToRow(double y);
double ColumnToX(std::int16_t column);
