// A region given in y, as a book poses "the region between x = 4y - y^2 and the y axis": curves
// x = f(y) and x = g(y) on [c, d]. Revolved about the y axis it makes the disks and washers that
// curves in x make about the x axis, and about the x axis the shells they make about the y axis;
// so it is checked, drawn and measured as that region with y read as x (the method follows from
// the variable and the axis), while its texts, the label and the links keep y.
#pragma once

#include <string_view>

#include "model/TypedProfile.h"

// The four texts in y (the ends may be blank or crossings' numbers, as CheckTypedRegion takes
// them) revolved about `axis`, the x or the y axis as the book names it. A text with x in it is
// refused, and the messages speak of f(y), g(y) and y. Never throws.
TypedProfileCheck CheckRegionInY(std::string_view outer, std::string_view inner,
                                 std::string_view from, std::string_view to, bool scaleToFit,
                                 RevolutionAxis axis, char lineVariable = 0,
                                 std::string_view offset = {});

// The same region revolved about a line: x = h (lineVariable 'x') by disks and washers of radii
// |f(y) - h| and |g(y) - h|, or y = k ('y') by shells of radius |y - k|, the region on one side
// of it; `offset` is h or k as typed. Never throws.
TypedProfileCheck CheckRegionInYAboutLine(std::string_view outer, std::string_view inner,
                                          std::string_view from, std::string_view to,
                                          bool scaleToFit, char lineVariable,
                                          std::string_view offset);
