/*
 * Lets a command line choose a built-in profile by number or a typed one by expression.
 * AddProfileArguments binds the flags to a ProfileArguments, which must outlive the parse that
 * fills it. After the parse, CheckProfileArguments turns the expression into a TypedProfile, and
 * Selection gives the matching settings number.
 */
#include "tools/cli/ProfileArguments.h"

#include <utility>

#include "tools/cli/Arguments.h"

namespace cli {

// The number counts only while function is empty: --profile 2 alone gives 2, an expression gives
// kTypedProfile.
std::int16_t ProfileArguments::Selection() const {
  return function.empty() ? static_cast<std::int16_t>(profile) : kTypedProfile;
}

void AddProfileArguments(CLI::App* app, ProfileArguments* arguments) {
  // Kept so that --function can exclude it; giving both fails the parse.
  CLI::Option* profile = AddWhole(app, "--profile", &arguments->profile, 0, 3,
                                  "0 \"y = | x |\", 1 \"y = x^2\", 2 \"y = SQRT(1-x^2)\",\n"
                                  "3 \"y = SQRT( | x | )\"  (default 0)");
  // Checked once every argument is read, since --scale-to-fit may come after it.
  CLI::Option* function =
      app->add_option("--function", arguments->function,
                      "the typed profile y = EXPR, as the Own Profile dialog takes it:\n"
                      "x, pi, e, numbers, + - * / ^, parentheses, abs sqrt exp\n"
                      "log sin cos tan asin acos atan sinh cosh tanh min max;\n"
                      "its values on [-1, 1] must stay within -1 and 1")
          ->type_name("EXPR")
          ->option_text("EXPR")
          ->excludes(profile)
          ->trigger_on_parse();
  // Given without --function, this flag fails the parse.
  app->add_flag("--scale-to-fit", arguments->scaleToFit,
                "divide the typed profile by its largest absolute value\n"
                "when its values go beyond -1 or 1")
      ->needs(function)
      ->disable_flag_override()
      ->trigger_on_parse();
}

bool CheckProfileArguments(const CLI::App& app, const ProfileArguments& arguments,
                           std::optional<TypedProfile>* typed, std::string* error) {
  // Cleared first, so that neither a built-in choice nor a refused expression leaves an earlier
  // profile behind.
  typed->reset();
  // Given but empty is a typed profile too, and refused as one.
  if (app.count("--function") == 0) {
    return true;
  }
  TypedProfileCheck check = CheckTypedProfile(arguments.function, arguments.scaleToFit);
  if (!check.profile) {
    *error = "--function: " + check.message;
    return false;
  }
  *typed = std::move(check.profile);
  return true;
}

}  // namespace cli
