// The typed profile: y = f(x) given as an expression, the fifth profile beside the four built-in
// ones. CheckTypedProfile parses and checks a text once; what it accepts is installed as the
// profile that Profile(x) evaluates while viewSettings.profile is kTypedProfile.
//
// The language is that of model/ExpressionParser.h.
//
// Accepted is what parses and whose values are finite and within [-1, 1] at every point of
// [-1, 1] that the mesh and the profile curve evaluate, at the ends and on a dense grid, so that
// the solid stays inside the view and every line inside the buffer. Beyond the ends, where the
// generators take slopes, the typed profile continues as the straight line through its values at
// the end and 0.01 inside (an expression such as sqrt(1 - x^2) has no values there).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/BuiltInProfiles.h"
#include "model/Expression.h"

// The value of viewSettings.profile that selects the typed profile: the number after the last
// built-in one. With nothing installed it evaluates as any unknown selection does, as f(x) = x.
constexpr std::int16_t kTypedProfile = kBuiltInProfileCount;

struct TypedProfileCheck;

class TypedProfile {
 public:
  TypedProfile(TypedProfile&&) noexcept;
  TypedProfile& operator=(TypedProfile&&) noexcept;
  ~TypedProfile();

  // f(x), divided by the scale; beyond [-1, 1] the straight continuation.
  double Value(double x) const;

  // The text as it was typed, and whether "Scale to fit" was asked for when it was checked.
  const std::string& Text() const { return text_; }
  bool ScaleToFit() const { return scaleToFit_; }
  // The divisor applied to every value: 1 unless scaling to fit was asked for and needed.
  double Scale() const { return scale_; }

 private:
  friend TypedProfileCheck CheckTypedProfile(std::string_view text, bool scaleToFit);
  TypedProfile(std::string text, bool scaleToFit, Expression expression);
  double Raw(double x) const;
  void FixEnds();

  std::string text_;
  bool scaleToFit_ = false;
  double scale_ = 1.0;
  Expression expression_;
  // The straight continuations: values at the ends and slopes of the lines to 0.01 inside.
  double left_ = 0.0;
  double leftSlope_ = 0.0;
  double right_ = 0.0;
  double rightSlope_ = 0.0;
};

struct TypedProfileCheck {
  // Set when the text was accepted.
  std::optional<TypedProfile> profile;
  // Why it was refused, in one line: what cannot be read and where (counted in characters
  // from 1), or what is wrong with the values.
  std::string message;
  // The refusal is values beyond -1 or 1 that "Scale to fit" would bring within range.
  bool scalable = false;
};

// Parses the text and checks its values. With scaleToFit, values beyond [-1, 1] are divided by
// the largest absolute value met instead of being refused. Never throws, never hangs: any text,
// with any bytes, gets an answer.
TypedProfileCheck CheckTypedProfile(std::string_view text, bool scaleToFit);

// The typed profile Profile() evaluates for kTypedProfile; installing replaces the previous
// one. Null before the first accepted text, and after ClearTypedProfile.
void InstallTypedProfile(TypedProfile profile);
const TypedProfile* CurrentTypedProfile();
void ClearTypedProfile();
