// Sound enclosures in doubles without touching the processor's rounding mode: the rounding
// policy that Boost.Interval calls for every bound it computes.
//
// Each arithmetic result is computed to nearest, and its exact rounding error recovered with an
// error-free transformation (TwoSum for sums, a fused multiply-add for products, quotients and
// roots); the bound then moves one step outward only where the error points that way, so an
// exact result (1 - 1*1) stays exact. Where the error cannot be recovered exactly, near the
// bottom of the double range, the bound moves one step outward regardless.
//
// The elementary functions are not correctly rounded. We rely on glibc's documented bounds for
// x86-64 doubles, at most 2 units in the last place for exp, log, sin, cos, tan, asin, acos,
// atan, sinh, cosh, tanh and pow, and widen each result by kLibmSteps steps on either side. The
// functions Boost.Interval builds from them (sin through cos, tan after reduction by an
// enclosure of pi) keep their own bounds sound on top of this.
#pragma once

// Boost.Interval whole but for its control of the processor's rounding mode, which the policy
// below never uses and which some processors (WebAssembly's) do not have.
#include <boost/numeric/interval/arith.hpp>
#include <boost/numeric/interval/arith2.hpp>
#include <boost/numeric/interval/arith3.hpp>
#include <boost/numeric/interval/checking.hpp>
#include <boost/numeric/interval/compare.hpp>
#include <boost/numeric/interval/constants.hpp>
#include <boost/numeric/interval/interval.hpp>
#include <boost/numeric/interval/policies.hpp>
#include <boost/numeric/interval/rounded_arith.hpp>
#include <boost/numeric/interval/rounded_transc.hpp>
#include <boost/numeric/interval/transc.hpp>
#include <boost/numeric/interval/utility.hpp>

#include <cmath>
#include <limits>

namespace interval_rounding {

// The steps a libm result is widened by on either side: twice the largest documented error.
constexpr int kLibmSteps = 4;

// Below this magnitude a product's or quotient's error may itself be rounded.
constexpr double kTiny = 0x1p-960;

inline double Down(double v) {
  return std::nextafter(v, -std::numeric_limits<double>::infinity());
}
inline double Up(double v) {
  return std::nextafter(v, std::numeric_limits<double>::infinity());
}

inline double Widened(double v, int direction) {
  if (std::isnan(v)) {
    return v;
  }
  for (int i = 0; i < kLibmSteps; ++i) {
    v = direction < 0 ? Down(v) : Up(v);
  }
  return v;
}

// The result moved outward by one step where its error (true value - result) is on that side.
inline double Directed(double result, double error, int direction) {
  if (!std::isfinite(result) || error == 0.0) {
    return result;
  }
  if (direction < 0) {
    return error < 0.0 ? Down(result) : result;
  }
  return error > 0.0 ? Up(result) : result;
}

inline double Sum(double a, double b, int direction) {
  const double s = a + b;
  if (!std::isfinite(s)) {
    return s;
  }
  const double bb = s - a;
  const double error = (a - (s - bb)) + (b - bb);
  return Directed(s, error, direction);
}

inline double Product(double a, double b, int direction) {
  if (a == 0.0 || b == 0.0) {
    return 0.0;
  }
  const double p = a * b;
  if (std::isfinite(p) && std::fabs(p) < kTiny) {
    return direction < 0 ? Down(p) : Up(p);
  }
  return Directed(p, std::fma(a, b, -p), direction);
}

inline double Quotient(double a, double b, int direction) {
  const double q = a / b;
  if (a == 0.0 || !std::isfinite(q) || !std::isfinite(b)) {
    return q;
  }
  if (std::fabs(q) < kTiny || std::fabs(a) < kTiny) {
    return direction < 0 ? Down(q) : Up(q);
  }
  // a = q * b + r exactly; the true quotient is q + r / b.
  const double r = std::fma(-q, b, a);
  return Directed(q, b > 0.0 ? r : -r, direction);
}

inline double Root(double a, int direction) {
  const double s = std::sqrt(a);
  if (a == 0.0 || !std::isfinite(s)) {
    return s;
  }
  if (a < kTiny) {
    return direction < 0 ? Down(s) : Up(s);
  }
  return Directed(s, std::fma(-s, s, a), direction);
}

struct Rounding {
  using unprotected_rounding = Rounding;
  // The processor's mode is never changed, so there is nothing to save, set or restore.
  void init() {}
  void downward() {}
  void upward() {}
  void to_nearest() {}
  double force_rounding(double v) { return v; }

  template <class U>
  double conv_down(const U& v) { return static_cast<double>(v); }
  template <class U>
  double conv_up(const U& v) { return static_cast<double>(v); }
  double add_down(double x, double y) { return Sum(x, y, -1); }
  double add_up(double x, double y) { return Sum(x, y, 1); }
  double sub_down(double x, double y) { return Sum(x, -y, -1); }
  double sub_up(double x, double y) { return Sum(x, -y, 1); }
  double mul_down(double x, double y) { return Product(x, y, -1); }
  double mul_up(double x, double y) { return Product(x, y, 1); }
  double div_down(double x, double y) { return Quotient(x, y, -1); }
  double div_up(double x, double y) { return Quotient(x, y, 1); }
  double median(double x, double y) { return x / 2 + y / 2; }
  double sqrt_down(double x) { return Root(x, -1); }
  double sqrt_up(double x) { return Root(x, 1); }
  double int_down(double x) { return std::floor(x); }
  double int_up(double x) { return std::ceil(x); }

  // Each function is exact where C has every library give its value exactly (0 for sin and the
  // like at 0, 1 for cos, exp and cosh at 0, 0 for log and acos at 1), so that sin(x) >= 0 on
  // [0, h] can be shown. A widened bound never leaves the function's range (exp above 0, cosh
  // above 1, sin, cos and tanh within [-1, 1]), so that 1 - cos(x) stays at or above 0.
#define LATHORA_BOUNDED(f, at, exact, least, most)                                    \
  double f##_down(double x) {                                                          \
    return x == (at) ? (exact) : std::fmax(least, Widened(std::f(x), -1));             \
  }                                                                                    \
  double f##_up(double x) { return x == (at) ? (exact) : std::fmin(most, Widened(std::f(x), 1)); }
  static constexpr double kNoBound = std::numeric_limits<double>::infinity();
  LATHORA_BOUNDED(exp, 0.0, 1.0, 0.0, kNoBound)
  LATHORA_BOUNDED(cosh, 0.0, 1.0, 1.0, kNoBound)
  LATHORA_BOUNDED(sin, 0.0, 0.0, -1.0, 1.0)
  LATHORA_BOUNDED(cos, 0.0, 1.0, -1.0, 1.0)
  LATHORA_BOUNDED(tanh, 0.0, 0.0, -1.0, 1.0)
  LATHORA_BOUNDED(log, 1.0, 0.0, -kNoBound, kNoBound)
  LATHORA_BOUNDED(tan, 0.0, 0.0, -kNoBound, kNoBound)
  LATHORA_BOUNDED(asin, 0.0, 0.0, -kNoBound, kNoBound)
  LATHORA_BOUNDED(acos, 1.0, 0.0, -kNoBound, kNoBound)
  LATHORA_BOUNDED(atan, 0.0, 0.0, -kNoBound, kNoBound)
  LATHORA_BOUNDED(sinh, 0.0, 0.0, -kNoBound, kNoBound)
  LATHORA_BOUNDED(asinh, 0.0, 0.0, -kNoBound, kNoBound)
  LATHORA_BOUNDED(acosh, 1.0, 0.0, -kNoBound, kNoBound)
  LATHORA_BOUNDED(atanh, 0.0, 0.0, -kNoBound, kNoBound)
#undef LATHORA_BOUNDED
};

}  // namespace interval_rounding

using Interval = boost::numeric::interval<
    double, boost::numeric::interval_lib::policies<
                interval_rounding::Rounding, boost::numeric::interval_lib::checking_base<double>>>;
