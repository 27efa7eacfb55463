#include "cli/TypedProfileFlags.h"

#include <utility>
#include <vector>

#include "model/BuiltInProfiles.h"
#include "settings/ViewSettings.h"
#include "cli/Arguments.h"

namespace cli {

CLI::Option* AddProfileFlag(CLI::App* app, int* profile) {
  std::vector<std::string> labels;
  for (const BuiltInProfile& builtIn : kBuiltInProfiles) {
    labels.emplace_back(builtIn.label);
  }
  return AddWhole(app, "--profile", profile, 0, kBuiltInProfileCount - 1,
                  NumberedNames(labels) + "  (default 0)");
}

void AddTypedProfileFlags(CLI::App* app, CLI::Option* profile, TypedProfileFlags* flags) {
  CLI::Option* function =
      app->add_option("--function", flags->text,
                      "the typed profile y = EXPR, as the Own Profile dialog takes it:\n"
                      "x, pi, e, numbers, + - * / ^, parentheses, abs sqrt exp\n"
                      "log sin cos tan asin acos atan sinh cosh tanh min max;\n"
                      "its values on [-1, 1] must stay within -1 and 1")
          ->type_name("EXPR")
          ->option_text("EXPR")
          ->excludes(profile)
          ->trigger_on_parse();
  app->add_flag("--scale-to-fit", flags->scaleToFit,
                "divide the typed profile by its largest absolute value\n"
                "when its values go beyond -1 or 1")
      ->needs(function)
      ->disable_flag_override()
      ->trigger_on_parse();
}

bool CheckTypedProfileFlags(const CLI::App& app, const TypedProfileFlags& flags,
                            std::optional<TypedProfile>* typed, std::string* error) {
  if (app.count("--function") == 0) {
    return true;
  }
  TypedProfileCheck check = CheckTypedProfile(flags.text, flags.scaleToFit);
  if (!check.profile) {
    *error = "--function: " + check.message;
    return false;
  }
  *typed = std::move(check.profile);
  return true;
}

void SelectTypedProfile(std::optional<TypedProfile>* typed) {
  if (*typed) {
    InstallTypedProfile(std::move(**typed));
    typed->reset();
    viewSettings.profile = kTypedProfile;
  }
}

}  // namespace cli
