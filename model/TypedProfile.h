// The typed profile: y = f(x) given as an expression, the fifth profile beside the four built-in
// ones, grown into a region of the lesson: the outer curve f, an optional inner curve g and the
// interval [a, b] (model/Region.h). CheckTypedProfile parses and checks a text on [-1, 1] once,
// CheckTypedRegion the four texts of a region; what either accepts is installed as the profile
// that Profile(x) evaluates while viewSettings.profile is kTypedProfile.
//
// The language is that of formula/ExpressionParser.h.
//
// Accepted is what parses and whose values are finite and within [-1, 1] at every point of
// [-1, 1] that the mesh and the profile curve evaluate, at the ends and on a dense grid, so that
// the solid stays inside the view and every line inside the buffer. Beyond the ends, where the
// generators take slopes, the typed profile continues as the straight line through its values at
// the end and 0.01 inside (an expression such as sqrt(1 - x^2) has no values there).
//
// A region is accepted where model/Region.h proves it sound, whatever its radii. Its values are
// in the problem's units; the picture shows it through one uniform scale (PictureScale), and
// beyond a and b its curves continue straight through their values at the end and 0.01 of the
// picture inside, as the profile on [-1, 1] does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/BuiltInProfiles.h"
#include "formula/Enclosure.h"
#include "formula/Expression.h"
#include "model/Region.h"

// The value of viewSettings.profile that selects the typed profile: the number after the last
// built-in one. With nothing installed it evaluates as any unknown selection does, as f(x) = x.
constexpr std::int16_t kTypedProfile = kBuiltInProfileCount;

struct TypedProfileCheck;

class TypedProfile {
 public:
  TypedProfile(TypedProfile&&) noexcept;
  TypedProfile& operator=(TypedProfile&&) noexcept;
  ~TypedProfile();

  // f(x), divided by the scale; beyond [From, To] the straight continuation.
  double Value(double x) const;
  // g(x) likewise, 0 for a solid of disks.
  double InnerValue(double x) const;
  bool HasInner() const { return inner_.has_value(); }
  // Bounds of f and of its slope for every x of an interval within [From, To], as
  // formula/Enclosure.h makes them, divided by the scale as Value is; of g likewise (exactly 0
  // without an inner curve).
  Enclosure EncloseValue(const Interval& x) const;
  Enclosure EncloseInnerValue(const Interval& x) const;

  // The texts as they were typed (the inner one empty for disks, the ends "-1" and "1" for a
  // profile checked by CheckTypedProfile), and whether "Scale to fit" was asked for.
  const std::string& Text() const { return text_; }
  const std::string& InnerText() const { return innerText_; }
  const std::string& FromText() const { return fromText_; }
  const std::string& ToText() const { return toText_; }
  bool ScaleToFit() const { return scaleToFit_; }
  // The divisor applied to every value: 1 unless scaling to fit was asked for and needed.
  double Scale() const { return scale_; }
  // a and b.
  double From() const { return from_; }
  double To() const { return to_; }
  // The one scale from the problem's units into the picture's, the same for both directions:
  // the largest that keeps [a, b] within the picture's width of 2 and the radii within 1. Exactly
  // 1 for [-1, 1] with radii within 1. About the y axis, the largest that keeps the radii
  // max(|a|, |b|) and the heights from 0 to the largest |f| within 1.
  double PictureScale() const { return pictureScale_; }
  RevolutionAxis Axis() const { return axis_; }
  // For a region bounded by its curves (model/BoundedRegion.h), where they cross, in words:
  // "f and g cross at x = 0 and x = 1"; empty where the ends were typed.
  const std::string& Crossings() const { return crossings_; }
  // Whether the ends are only the inner bounds of crossings that no double is exactly: then the
  // ends' texts are near the crossings, not at them, and no exact value may be named from them.
  bool InexactEnds() const { return inexactEnds_; }
  // About a line y = k or x = h (model/AxisLine.h): "y = -1" with k as typed, empty about the
  // x or the y axis; and the same as the flag --axis takes it, "y=-1".
  std::string AxisLine() const {
    return axisOffset_.empty() ? "" : std::string(1, axisVariable_) + " = " + axisOffset_;
  }
  std::string AxisLineFlag() const {
    return axisOffset_.empty() ? "" : std::string(1, axisVariable_) + "=" + axisOffset_;
  }
  bool AboutLine() const { return !axisOffset_.empty(); }
  // The line's k or h as a number (0 about an axis), and whether the region lies below its line
  // y = k, its radii k - g and k - f.
  double AxisLineValue() const { return axisOffsetValue_; }
  bool BelowAxisLine() const { return belowAxisLine_; }
  // The region revolved as formulas about the x or the y axis: about y = k the radii f - k and
  // g - k (or k - g and k - f below the line), about x = h the curves and ends shifted by h; the
  // typed texts otherwise (InnerRadiusText empty for disks).
  // Curves in y (model/CurvesInY.h) are revolved as the same formulas in x.
  const std::string& RadiusText() const { return radiusText_.empty() ? text_ : radiusText_; }
  const std::string& InnerRadiusText() const {
    return radiusText_.empty() ? innerText_ : innerRadiusText_;
  }
  // The typed curve each radius is measured to: the outer curve for the outer radius and the
  // inner one for the inner, but the other way round for washers below a line y = k, where the
  // lower curve is the farther from the line.
  const std::string& OuterRadiusCurve() const { return radiiSwapped_ ? innerText_ : text_; }
  const std::string& InnerRadiusCurve() const { return radiiSwapped_ ? text_ : innerText_; }
  // The variable the curves are typed in: 'x', or 'y' for x = f(y).
  char Variable() const { return variable_; }
  // The axis as the person named it: Axis() is the one the region in x is revolved about, the
  // other one for curves in y.
  RevolutionAxis NamedAxis() const {
    return variable_ == 'x' ? axis_
                            : axis_ == RevolutionAxis::kX ? RevolutionAxis::kY : RevolutionAxis::kX;
  }
  const std::string& RadiusFromText() const {
    return radiusFromText_.empty() ? fromText_ : radiusFromText_;
  }
  const std::string& RadiusToText() const {
    return radiusToText_.empty() ? toText_ : radiusToText_;
  }

 private:
  // One curve with its straight continuations beyond the ends.
  struct Curve {
    Expression expression;
    double left = 0.0;
    double leftSlope = 0.0;
    double right = 0.0;
    double rightSlope = 0.0;
  };
  friend TypedProfileCheck CheckTypedProfile(std::string_view text, bool scaleToFit);
  friend TypedProfileCheck CheckRegionAboutLine(std::string_view outer, std::string_view inner,
                                                std::string_view from, std::string_view to,
                                                bool scaleToFit, std::string_view offset);
  friend TypedProfileCheck CheckRegionInY(std::string_view outer, std::string_view inner,
                                          std::string_view from, std::string_view to,
                                          bool scaleToFit, RevolutionAxis axis, char lineVariable,
                                          std::string_view offset);
  friend TypedProfileCheck CheckRegionAboutVerticalLine(std::string_view outer,
                                                        std::string_view inner,
                                                        std::string_view from,
                                                        std::string_view to, bool scaleToFit,
                                                        std::string_view offset);
  friend TypedProfileCheck FitProvedRegion(Region region, bool scaleToFit, RevolutionAxis axis);
  friend TypedProfileCheck CheckBoundedRegion(std::string_view outer, std::string_view inner,
                                              bool scaleToFit, RevolutionAxis axis,
                                              std::optional<std::pair<int, int>> between);

// Checks a region as CheckRegion does (an empty inner text: disks) and fits it into the picture.
// With scaleToFit, f and g are divided by the largest absolute value of f when it exceeds 1, as
// CheckTypedProfile does. Never throws; any texts get an answer.
TypedProfileCheck CheckTypedRegion(std::string_view outer, std::string_view inner,
                                   std::string_view from, std::string_view to, bool scaleToFit);
  friend TypedProfileCheck CheckTypedRegion(std::string_view outer, std::string_view inner,
                                            std::string_view from, std::string_view to,
                                            bool scaleToFit, RevolutionAxis axis);
  TypedProfile(std::string text, bool scaleToFit, Expression expression);
  double Raw(double x) const;
  double Raw(const Curve& curve, double x) const;
  double Continued(const Curve& curve, double x) const;
  void FixEnds(Curve& curve) const;
  void FixEnds();

  std::string text_;
  std::string innerText_;
  std::string fromText_ = "-1";
  std::string toText_ = "1";
  bool scaleToFit_ = false;
  double scale_ = 1.0;
  double from_ = -1.0;
  double to_ = 1.0;
  double pictureScale_ = 1.0;
  RevolutionAxis axis_ = RevolutionAxis::kX;
  std::string crossings_;
  bool inexactEnds_ = false;
  char variable_ = 'x';
  char axisVariable_ = 'y';
  std::string axisOffset_;
  double axisOffsetValue_ = 0.0;
  bool belowAxisLine_ = false;
  std::string radiusText_;
  std::string innerRadiusText_;
  std::string radiusFromText_;
  std::string radiusToText_;
  bool radiiSwapped_ = false;
  Curve outer_;
  std::optional<Curve> inner_;
};

struct TypedProfileCheck {
  // Set when the text was accepted.
  std::optional<TypedProfile> profile;
  // Why it was refused, in one line: what cannot be read and where (counted in characters
  // from 1), or what is wrong with the values.
  std::string message;
  // The refusal is values beyond -1 or 1 that "Scale to fit" would bring within range.
  bool scalable = false;
  // For a region: which text the refusal concerns and where in it (message is refusal.message).
  RegionRefusal refusal;
};

// Parses the text and checks its values. With scaleToFit, values beyond [-1, 1] are divided by
// the largest absolute value met instead of being refused. Never throws, never hangs: any text,
// with any bytes, gets an answer.
TypedProfileCheck CheckTypedProfile(std::string_view text, bool scaleToFit);

// Checks a region as CheckRegion does (an empty inner text: disks) and fits it into the picture.
// With scaleToFit, f and g are divided by the largest absolute value of f when it exceeds 1, as
// CheckTypedProfile does. Never throws; any texts get an answer.
TypedProfileCheck CheckTypedRegion(std::string_view outer, std::string_view inner,
                                   std::string_view from, std::string_view to, bool scaleToFit);
// The same about the given axis: about the y axis a region across it (a < 0 < b) is refused,
// naming a. With both ends blank, the region bounded by its curves between their only two
// crossings (model/BoundedRegion.h).
TypedProfileCheck CheckTypedRegion(std::string_view outer, std::string_view inner,
                                   std::string_view from, std::string_view to, bool scaleToFit,
                                   RevolutionAxis axis);

// The profile of a region its caller has already proved sound (model/Region.h), fitted into
// the picture as CheckTypedRegion fits the regions it proves; only a value that rounding makes
// uncomputable is refused. For the radii about a line, proved on the curves as typed.
TypedProfileCheck FitProvedRegion(Region region, bool scaleToFit, RevolutionAxis axis);

// The typed profile Profile() evaluates for kTypedProfile; installing replaces the previous
// one. Null before the first accepted text, and after ClearTypedProfile.
void InstallTypedProfile(TypedProfile profile);
const TypedProfile* CurrentTypedProfile();
void ClearTypedProfile();
// Counts every installation and clearing, never back to an earlier count, so that what is worked
// out from the typed profile can be kept until it is replaced.
std::uint64_t TypedProfileChanges();
