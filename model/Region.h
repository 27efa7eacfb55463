// A region of the lesson: the part of the plane between the outer curve y = f(x) and the inner
// curve y = g(x) (or the x axis, for a solid of disks) from x = a to x = b, which revolved about
// the x axis gives the solid. CheckRegion turns the four texts a student types into a region,
// or into one refusal that says which text is wrong, where in it, and why.
//
// A region is accepted only where it is sound, shown by interval evaluation over [a, b]
// (formula/RegionProof.h), not by sampling: f, and g when given, are defined and finite at every x
// of the closed interval, and 0 <= g(x) <= f(x) there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formula/Expression.h"
#include "formula/RegionProof.h"

struct Region {
  // The texts as typed; innerText is empty for a solid of disks.
  std::string outerText;
  std::string innerText;
  std::string fromText;
  std::string toText;
  Expression outer;
  std::optional<Expression> inner;
  // a < b, the values of fromText and toText.
  double from = 0.0;
  double to = 0.0;
};

// The axis the region is revolved about: the x axis (disks and washers) or the y axis (shells).
// About the y axis the region lies on one side of it, a >= 0 or b <= 0.
enum class RevolutionAxis { kX, kY };

// The text a refusal concerns.
enum class RegionField { kOuter, kInner, kFrom, kTo };

struct RegionRefusal {
  RegionField field = RegionField::kOuter;
  // The character of that text the message points at, counted from 1; 0 for the whole text.
  std::size_t position = 0;
  // One line, naming the text ("f(x): ...", "a: ...").
  std::string message;
};

struct RegionCheck {
  std::optional<Region> region;
  RegionRefusal refusal;  // when region is not set
};

// f and g are formulas in x (an inner text of blanks only means none), a and b numbers or
// formulas without x (pi/2, 2π, sqrt(2)). Never throws; any texts get an answer.
RegionCheck CheckRegion(std::string_view outer, std::string_view inner, std::string_view from,
                        std::string_view to);
// The same with the washers' inner curve on one side of a line y = k instead of at or above the
// x axis (model/AxisLine.h): k <= g <= f, or g <= f <= k below the line, proved on the curves
// as typed, in the region's own x.
RegionCheck CheckRegion(std::string_view outer, std::string_view inner, std::string_view from,
                        std::string_view to, const std::optional<SideOfLine>& line);
