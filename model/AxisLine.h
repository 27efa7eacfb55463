// A region revolved about a line parallel to the x axis, y = k, as a book names it ("about the
// line y = -1"): washers of radii |f - k| and |g - k|, or disks of radius |f - k| between the
// curve and the line. The region must lie on one side of the line. The solid is the one of those
// radii about the x axis, so everything that measures and draws a region takes it as it is: the
// typed texts stay as they were typed, for the label and the links, and the radii are the
// curves revolved.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/TypedProfile.h"

// "y=-1", "y = 2", "y=pi/2": the line's k as typed after "y =", or none where the text is not a
// line y = k (the axes "x" and "y" are not); with variable 'x' the same of x = h.
std::optional<std::string> AxisLineOffset(std::string_view axis, char variable);

// The region of the four texts (the ends may be blank, as CheckTypedRegion takes them) revolved
// about y = k, k a number or a formula without x. Refused, naming the axis line's text as a
// (RegionField::kFrom is not it: the refusal's field is kOuter or kInner where the region
// reaches across the line, and the message says so). Never throws.
TypedProfileCheck CheckRegionAboutLine(std::string_view outer, std::string_view inner,
                                       std::string_view from, std::string_view to,
                                       bool scaleToFit, std::string_view offset);

// The region revolved about a line parallel to the y axis, x = h, by shells of radius |x - h|:
// the region shifted by h and revolved about the y axis, so it must lie on one side of the line
// (a >= h or b <= h). The crossings, the ends and the label stay in the region's own x.
TypedProfileCheck CheckRegionAboutVerticalLine(std::string_view outer, std::string_view inner,
                                               std::string_view from, std::string_view to,
                                               bool scaleToFit, std::string_view offset);

// The region revolved about `axis` as the tools' --axis takes it: "x", "y", or a line "y = K" or
// "x = H"; with variable 'y' the curves are x = f(y) (model/CurvesInY.h), by disks and washers
// about the y axis or x = H and by shells about the x axis or y = K. The one choice of check that
// the tools and the Region dialog share. A text
// that is none of these is refused as the axis's. Never throws.
TypedProfileCheck CheckRegionAboutAxis(std::string_view outer, std::string_view inner,
                                       std::string_view from, std::string_view to,
                                       bool scaleToFit, std::string_view axis, char variable);

// Whether the refusal is of the axis's text: its message then begins "axis: ", and its position,
// where it has one, is counted in the line's number (AxisLineOffset), not in the region's texts.
bool IsAxisRefusal(const TypedProfileCheck& check);
