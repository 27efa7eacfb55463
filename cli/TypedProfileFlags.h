// --profile N, a built-in profile by its number, and --function EXPR and --scale-to-fit, the
// typed profile on a tool's command line, taken with the rules of the Own Profile dialog. --function excludes --profile; --scale-to-fit needs
// --function. The text is checked once every argument is read, since --scale-to-fit may follow.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "model/TypedProfile.h"

namespace cli {

struct TypedProfileFlags {
  std::string text;  // empty when --function was not given
  bool scaleToFit = false;
};

// --profile, its help listing the built-in profiles' labels.
CLI::Option* AddProfileFlag(CLI::App* app, int* profile);

// Adds both flags; `profile` is the tool's --profile option, which --function excludes.
void AddTypedProfileFlags(CLI::App* app, CLI::Option* profile, TypedProfileFlags* flags);

// After the parse: nothing to do without --function (true, *typed left empty); an accepted text
// in *typed (true); a refused one with "--function: " and its reason in *error (false).
bool CheckTypedProfileFlags(const CLI::App& app, const TypedProfileFlags& flags,
                            std::optional<TypedProfile>* typed, std::string* error);

// Installs the accepted profile and selects it; without one, nothing changes.
void SelectTypedProfile(std::optional<TypedProfile>* typed);

}  // namespace cli
