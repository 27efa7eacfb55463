// The caption under the picture: the state and its main number in one line, "y = x^2, Frustums,
// 12 cylinders: V = 1.26379, exact 1.25664 (+0.5691 %)". V is the volume of the approximation
// the picture shows with circular sections, so the sectors do not enter it; an exact value
// only near is marked "~", and a volume exact within rounding says so in the word "exact". Every part of the
// line is written by the one place that owns it: the profile's label, the approximation's name,
// the count with its noun and the table's own formatting of a value and of an error.
#pragma once

#include <string>

#include "measure/Table.h"

namespace measure {

std::string CaptionText(const MeasureTable& table);

// The caption of a state: while its typical piece is shown, that piece's term
// (measure/PieceTerm.h); otherwise its measures, about the axis of the region its profile selects. The
// state is measured again only when the profile's label, the approximation or the cylinders
// differ from the last call's, so that a frame that only turns the view costs nothing. The
// reference is valid until the next call.
const std::string& CaptionTextOf(const ViewSettings& state);
// CaptionTextOf the current state (viewSettings).
const std::string& CurrentCaptionText();

// What the caption adds where the picture is wide enough to hold it at a readable size
// (drawing/CaptionStrip.h): a typed region's integral, "V = pi * integral from 0 to 1 of (x^2 -
// x^4) dx". Empty for the built-in profiles, whose captions stay as they have always been drawn,
// and while the typical piece is shown, whose term the caption holds. Valid as CaptionTextOf's.
const std::string& CaptionIntegralOf(const ViewSettings& state);
const std::string& CurrentCaptionIntegral();

}  // namespace measure
