// The flags that set the viewer's state, shared by lathora-snapshot and the page (whose address
// carries them as query parameters): the profile or typed region, approximation, draw mode,
// cylinders, sectors, rotation, brightness, revealed sectors, the automatic spin,
// the numbered axes, the typical piece and the cut-away view. Values not
// given keep the viewer's start values.
#pragma once

#include <CLI/CLI.hpp>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/TypedProfileFlags.h"
#include "model/TypedProfile.h"

namespace cli {

struct StateFlags {
  int profile = 0;
  TypedProfileFlags typed;
  int approximation = 0;
  int drawMode = 0;
  int cylinders = 10;
  int sectors = 7;
  std::array<int, 3> rot = {0, 0, 0};
  int brightness = 5;
  int revealed = 0;  // 0: every sector
  bool automatic = false;
  // The numbered axes are on where a person types a region (--function) and off for the
  // built-in profiles, unless --axis-numbers or --no-axis-numbers says otherwise.
  bool axisNumbers = false;
  bool noAxisNumbers = false;
  // The x whose piece is shown apart, as typed; empty: the view is off.
  std::string typicalPiece;
  bool cutAway = false;
};

// Adds the flags, each with its range and help.
void AddStateFlags(CLI::App* app, StateFlags* flags);

// After the parse, what needs every flag read: --revealed within --sectors and the typed region
// (into *typed when given). A refusal names the flag and its reason in *error.
bool CheckStateFlags(const CLI::App& app, const StateFlags& flags,
                     std::optional<TypedProfile>* typed, std::string* error);

// Sets the view settings from the flags (the typed region is selected by SelectTypedProfile).
void ApplyStateFlags(const StateFlags& flags);

// The flags, without their "--", and values that give the current state (viewSettings and the
// typed region), leaving out those at their start values; a flag without a value (--automatic)
// has an empty one. The inverse of ApplyStateFlags and SelectTypedProfile.
std::vector<std::pair<std::string, std::string>> CurrentStateFlags();

}  // namespace cli
