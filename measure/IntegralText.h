// The integral behind the numbers, written out as a book poses it, and the sum that the picture
// draws, as its formula with N: the two lines the Measures window and lathora-measure show
// beside the volumes.
//
// The lines are written from the integral's parts (measure/IntegralParts.h), which
// measure/IntegralMathMl.h typesets for the page. About the x axis the integrand is pi (f^2 -
// g^2); where both curves have an exact form (formula/ExactForm.h) their squares are a
// polynomial, written out in powers of x from the lowest ("x^2 - x^4" for y = x over y = x^2),
// and otherwise the curves as typed are squared ("(sin(x))^2"). About the y axis the integrand is
// 2 pi |x| (f - g), its radius written "x" or "-x" by the side of the axis the region lies on
// ("|x - 2|" about x = 2). The ends are the texts as typed, and curves typed in y are written in
// y.
#pragma once

#include <cstdint>
#include <string>

#include "formula/ExactForm.h"
#include "measure/TableColumns.h"

namespace measure {

// "V = pi * integral from 0 to 1 of (x^2 - x^4) dx" for profile `profile` (the current typed
// profile where it is kTypedProfile; one scaled to fit with its values divided by the scale);
// empty for a profile of no formula.
std::string VolumeIntegralText(std::int16_t profile);

// The integral with its value: "V = pi * integral from 0 to 1 of (x^2 - x^4) dx = 2 pi / 15 =
// 0.418879", the name left out where it is empty; empty where VolumeIntegralText is.
std::string VolumeIntegralLine(std::int16_t profile, const std::string& exactName,
                               const std::string& exactDecimal);

// The sum drawn with `pieces` pieces by approximation `approximation`, as its formula with N
// and its value `drawnDecimal` (the volume of its circular sections): "Left, N = 12: V_N = sum
// over N slices of pi (R^2 - r^2) dx = 0.415248, dx = (1 - 0) / N = 0.0833333, R = |f(x0)|,
// hole g(x0)". About the y axis the shells' sum and the book's, with `bookDecimal`, its value.
std::string DrawnSumLine(std::int16_t profile, std::int16_t approximation, int pieces,
                         const std::string& drawnDecimal, const std::string& bookDecimal = "");

// Both lines, each ending in a newline, after a blank line: what a terminal's table closes
// with. Empty where VolumeIntegralText is.
std::string IntegralBlock(std::int16_t profile, std::int16_t approximation, int pieces,
                          const std::string& exactName, const std::string& exactDecimal,
                          const std::string& drawnDecimal, const std::string& bookDecimal = "");

// The caption of the Measures window's frame of circular rows: "Circular sections", and for a
// typed region "Circular sections of " its integral line, the window having no room for a line
// of its own; the built-in profiles keep the plain caption their window has always shown.
std::string CircularSectionsCaption(std::int16_t profile, const std::string& exactName,
                                    const std::string& exactDecimal);

// A polynomial as a book writes it, from the lowest power up: "1 - 2x^2 + x^4", "x^2/4",
// "3x/2"; "0" for zero.
std::string PolynomialText(const Polynomial& polynomial, char variable = 'x');

}  // namespace measure
