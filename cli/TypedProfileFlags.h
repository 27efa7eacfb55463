// --profile N, a built-in profile by its number, and --function EXPR, --inner EXPR, --from A,
// --to B, --between I,J, --scale-to-fit and --axis x|y, the typed region on a tool's command
// line, taken with the rules of the Region dialog. --function excludes --profile; the others need
// --function. The texts are checked once every argument is read, since the others may follow
// --function.
//
// Without --from and --to a typed profile runs from -1 to 1, as it always has, unless it is a
// region bounded by its curves: a washer (--inner) or one given --between, which runs between
// two crossings of its curves (model/BoundedRegion.h); --between picks them by their numbers
// from the left where the curves cross more than twice.
//
// --variable y takes the curves as x = f(y) on [c, d] (model/CurvesInY.h); the method follows from
// the variable and the axis (disks about the variable's own axis, shells about the other), and
// --method disks|shells, where given, must be that one.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "model/TypedProfile.h"

namespace cli {

struct TypedProfileFlags {
  std::string text;  // empty when --function was not given
  std::string inner;  // empty for a solid of disks
  std::string from = "-1";
  std::string to = "1";
  bool scaleToFit = false;
  std::string axis = "x";  // the axis of revolution, "x" or "y"
  std::string between;  // "I,J", empty when not given
  std::string variable = "x";  // the curves' variable: y = f(x), or x = f(y) for "y"
  std::string method;  // "disks" or "shells" where given: checked against the axis and variable
};

// --profile, its help listing the built-in profiles' labels.
CLI::Option* AddProfileFlag(CLI::App* app, int* profile);

// Adds the typed region's flags; `profile` is the tool's --profile option, which --function excludes.
void AddTypedProfileFlags(CLI::App* app, CLI::Option* profile, TypedProfileFlags* flags);

// After the parse: nothing to do without --function (true, *typed left empty); an accepted text
// in *typed (true); a refused one with the flag of the text at fault ("--function: ",
// "--inner: ", "--from: ", "--to: ", "--axis: ") and its reason in *error (false).
bool CheckTypedProfileFlags(const CLI::App& app, const TypedProfileFlags& flags,
                            std::optional<TypedProfile>* typed, std::string* error);

// Installs the accepted profile and selects it; without one, nothing changes.
void SelectTypedProfile(std::optional<TypedProfile>* typed);

}  // namespace cli
