// The exact volume of a typed region as a book prints it, "8 pi" or "3 pi / 10", where exact
// arithmetic proves it (formula/ExactForm.h): about the x axis pi times the integral of f^2 - g^2,
// about the y axis 2 pi times the integral of |x| (|f| - g), over rational ends. Where any part
// has no exact form the volume has no name, and the decimal stands alone: a closed form is never
// guessed from the decimal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formula/ExactForm.h"
#include "model/Region.h"

namespace measure {

// The volume over pi of a region whose texts CheckTypedRegion accepted about `axis` (the inner
// text empty for disks), or none. About the y axis without an inner curve, f is shown to keep
// its sign on [a, b] by the region proof before |f| is taken as f or -f.
std::optional<Rational> ExactVolumeOverPi(std::string_view outer, std::string_view inner,
                                          std::string_view from, std::string_view to,
                                          RevolutionAxis axis);

// k pi in the words of a book: "8 pi", "pi / 6", "3 pi / 10", "0". A numerator or denominator
// longer than kMaxNamedDigits digits is no name a person reads: empty then.
std::string PiMultipleText(const Rational& multiple);
constexpr int kMaxNamedDigits = 12;

// The name of the exact volume of profile `profile` as the viewer measures it now: the typed
// region's (or typed profile's) when profile is kTypedProfile and its values are not scaled to
// fit and its ends are not only near crossings of its curves (TypedProfile::InexactEnds), empty
// otherwise and wherever none is proved. Worked out once per typed profile installed.
std::string NamedExactVolume(std::int16_t profile);
// The same volume over pi as the number it names, none where NamedExactVolume is empty.
std::optional<Rational> NamedExactMultiple(std::int16_t profile);

}  // namespace measure
