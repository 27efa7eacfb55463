/*
 * Evaluates sine, cosine and arccosine in binary128 through whichever library the platform offers,
 * then narrows the result to double; the rounded value and its margin share that one evaluation
 * path.
 */
#include "model/RoundedTrig.h"

#include <cfloat>
#include <cmath>

#if LDBL_MANT_DIG == 113
// long double is binary128 here (WebAssembly).
using Wide = long double;
namespace {
Wide WideOf(Trig function, Wide x) {
  switch (function) {
    case Trig::Sin:
      return sinl(x);
    case Trig::Cos:
      return cosl(x);
    case Trig::Acos:
      return acosl(x);
  }
  return x;
}
}  // namespace
#else
// GCC's libquadmath, declared here since clang does not see GCC's own header for it.
using Wide = __float128;
extern "C" {
Wide sinq(Wide);
Wide cosq(Wide);
Wide acosq(Wide);
}
namespace {
Wide WideOf(Trig function, Wide x) {
  switch (function) {
    case Trig::Sin:
      return sinq(x);
    case Trig::Cos:
      return cosq(x);
    case Trig::Acos:
      return acosq(x);
  }
  return x;
}
}  // namespace
#endif

// Widening x is exact, so the narrowing cast at the end is the step that rounds to double.
double Rounded(Trig function, double x) {
  return static_cast<double>(WideOf(function, static_cast<Wide>(x)));
}

double RoundingMargin(Trig function, double x) {
  const Wide wide = WideOf(function, static_cast<Wide>(x));
  const double rounded = static_cast<double>(wide);
  const double up = std::nextafter(rounded, INFINITY);
  const double down = std::nextafter(rounded, -INFINITY);
  const Wide ulp = static_cast<Wide>(up) - static_cast<Wide>(rounded);
  // A midpoint between neighbouring doubles needs one bit more than a double holds, so it is
  // formed in Wide.
  const Wide above = (static_cast<Wide>(rounded) + static_cast<Wide>(up)) / 2;
  const Wide below = (static_cast<Wide>(rounded) + static_cast<Wide>(down)) / 2;
  // The nearer midpoint is on the side of rounded where wide lies; cos(0) is exactly 1, giving
  // half a gap, 0.5.
  const Wide distance = wide >= static_cast<Wide>(rounded) ? above - wide : wide - below;
  return static_cast<double>(distance / ulp);
}
