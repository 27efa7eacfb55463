// The profile functions y = f(x), the built-in ones of model/BuiltInProfiles.h and the typed one,
// and the fixed mapping between model coordinates and the columns and rows of the main VB. Every conversion from double to integer truncates
// toward zero.
#pragma once

#include <cstdint>
#include <string>

// f(x) of the profile selected by viewSettings.profile (a built-in one, or kTypedProfile the
// typed one of model/TypedProfile.h), signed: callers that need a radius take its absolute value.
// Any other number answers x. The typed region answers in the picture's units, as its curve is
// drawn (model/CurrentRegion.h), and 0 beyond its ends; what measures it reads OuterCurve.
double Profile(double x);

// The name of a profile wherever one is shown: a built-in profile's label ("y = x^2"), the typed
// one's text as it was typed ("y = sin(pi*x)^2", with " (scaled to fit)" when it is scaled);
// "profile n" for a number that names neither.
std::string ProfileLabel(std::int16_t profile);

// Model x = -2 lies on column 0, 100 columns per unit.
std::int16_t XToColumn(double x);
// Model y = +1.5 lies on row 0, y grows upward, 100 rows per unit.
std::int16_t YToRow(double y);
double ColumnToX(std::int16_t column);
