// The parts of the integral behind a profile's volume, as a book poses it: the factor, the ends,
// the curves and the radius of a shell, each a formula with its text and its reading. Every
// writer of the integral (measure/IntegralText.h for a line of text, measure/IntegralMathMl.h
// for MathML) writes these parts, so that the two can never name different integrals.
//
// About the x axis the integrand is pi (R^2 - r^2): where both radii have an exact form
// (formula/ExactForm.h) it is kept as the polynomial of their squares, otherwise as the radii
// themselves. About the y axis it is 2 pi times the shell's radius times the height, |f| for a
// solid without an inner curve and f - g otherwise. Curves typed in y are written in y; a profile
// scaled to fit is written as its values divided by the scale, as it is measured.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "formula/ExactForm.h"
#include "formula/Expression.h"
#include "model/Region.h"

namespace measure {

// A formula of the integral: the text written (as typed, or as the region derives it, such as
// 4 - (x^2) about y = 4) and its reading. The reading is in x whatever the variable written.
struct IntegralFormula {
  std::string text;  // empty where the part is absent (the inner curve of disks)
  std::shared_ptr<const Expression> reading;  // null where the part is absent

  bool Empty() const { return text.empty(); }
};

struct IntegralParts {
  RevolutionAxis axis = RevolutionAxis::kX;  // kY: shells, the factor 2 pi
  char variable = 'x';
  IntegralFormula from;
  IntegralFormula to;
  double fromValue = -1.0;
  double toValue = 1.0;
  // About the x axis: the radii, the distances from the line revolved about; in y the curves as
  // typed. The inner one is empty for disks.
  IntegralFormula radius;
  IntegralFormula innerRadius;
  // Where both radii have an exact form, R^2 - r^2 as a polynomial in the variable.
  std::optional<Polynomial> squares;
  // About the y axis: the curves as typed (the height's) and the shell's radius, "x", "(-x)"
  // left of the axis, "|x - 2|" about x = 2.
  IntegralFormula outer;
  IntegralFormula inner;
  IntegralFormula shellRadius;
};

// The parts for profile `profile` (the current typed profile where it is kTypedProfile); none
// for a profile of no formula.
std::optional<IntegralParts> IntegralPartsOf(std::int16_t profile);

// A text that a sign or a product could read differently, in parentheses: what the text writer
// groups, and the rule the ends and an axis line are grouped by when a formula is made of them.
std::string Grouped(const std::string& text);

}  // namespace measure
