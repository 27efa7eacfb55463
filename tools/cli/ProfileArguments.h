// The profile of a tool's state, chosen as every tool chooses it: one of the built-in profiles
// by number (--profile) or a typed one (--function EXPR, checked by the Own Profile dialog's
// rules, with --scale-to-fit).
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "model/TypedProfile.h"

namespace cli {

struct ProfileArguments {
  int profile = 0;
  std::string function;  // empty: a built-in profile
  bool scaleToFit = false;

  // The value of viewSettings.profile the arguments select.
  std::int16_t Selection() const;
};

// Adds --profile, --function and --scale-to-fit.
void AddProfileArguments(CLI::App* app, ProfileArguments* arguments);

// After the parse: checks the typed profile when one was given. Answers false with the reason
// ("--function: ...") when it is refused; otherwise *typed holds it, to be installed before the
// state is used (or stays empty for a built-in profile).
bool CheckProfileArguments(const CLI::App& app, const ProfileArguments& arguments,
                           std::optional<TypedProfile>* typed, std::string* error);

}  // namespace cli
