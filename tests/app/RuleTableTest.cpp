// Every approximation rule reaches every place that treats the rules apart. A row added to the
// table without one of its parts, or copied from another and not changed, gives wrong text, a
// black curve or a missing button silently; here it fails with the place's name.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <string>

#include "cli/ApproximationFlags.h"
#include "measure/Ledger.h"
#include "measure/ShellMeasures.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"
#include "settings/ApproximationRules.h"

namespace {

// What a place shows for one rule, to be present and told apart from every other rule's.
using PlaceText = std::function<std::string(std::int16_t)>;

std::string Colour(std::int16_t a) {
  const std::uint8_t* rgb = kApproximationRules[a].colour;
  const bool black = rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
  return black ? "" : std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," +
                          std::to_string(rgb[2]);
}

// The caption of the Measures window's radio button that draws the rule, "" without one.
std::string MeasuresButton(std::int16_t a) {
  for (const platform::DialogTemplate& dialog : platform::ProgramResources().dialogs) {
    if (dialog.id != resource::kMeasuresDialog) {
      continue;
    }
    for (const platform::ControlTemplate& control : dialog.controls) {
      if (control.id == resource::kMeasuresRuleFirst + a &&
          control.kind == platform::ControlKind::RadioButton) {
        return control.caption;
      }
    }
  }
  return "";
}

// The rule the tools' --sum reads back from the rule's flag name, as its name; "" if refused.
std::string SumFlag(std::int16_t a) {
  CLI::App app;
  int approximation = -1;
  cli::AddApproximationFlags(&app, &approximation, "");
  try {
    app.parse(std::vector<std::string>{cli::ApproximationFlagName(a), "--sum"});
  } catch (const CLI::ParseError&) {
    return "";
  }
  return approximation == a ? ApproximationName(a) : "";
}

TEST(RuleTable, EveryRuleReachesEveryPlaceAndIsToldApartThere) {
  for (const ApproximationRule& rule : kApproximationRules) {
    ASSERT_TRUE(rule.name != nullptr && rule.radiusWords != nullptr &&
                rule.washerRadiusWords != nullptr && rule.heightWords != nullptr)
        << "a rule's text is null";
  }
  const struct {
    const char* place;
    PlaceText text;
  } places[] = {
      {"the ledger's radius rule for disks",
       [](std::int16_t a) { return measure::RadiusRule(a, false); }},
      {"the ledger's radius rule for washers",
       [](std::int16_t a) { return measure::RadiusRule(a, true); }},
      {"the shells' height rule", [](std::int16_t a) { return std::string(measure::HeightRule(a)); }},
      {"the convergence plot's colour", Colour},
      {"the Measures window's button", MeasuresButton},
      {"the tools' --sum", SumFlag},
  };
  for (const auto& place : places) {
    for (std::int16_t a = 0; a < kApproximationCount; ++a) {
      const std::string text = place.text(a);
      EXPECT_FALSE(text.empty()) << kApproximationRules[a].name << " is missing from "
                                 << place.place;
      for (std::int16_t b = 0; b < a; ++b) {
        EXPECT_NE(text, place.text(b)) << place.place << " does not tell "
                                       << kApproximationRules[a].name << " from "
                                       << kApproximationRules[b].name;
      }
    }
  }
}

}  // namespace
