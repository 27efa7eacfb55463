/*
 * Takes the profile choice from the command line to a checked region in the model. The --profile
 * option is made first and handed to AddTypedProfileFlags, which registers the region's options as
 * plain texts in a TypedProfileFlags. After the parse, CheckTypedProfileFlags settles which ends,
 * axis and method those texts describe, passes them to one of three region checks and words a
 * refusal after the flag at fault. SelectTypedProfile then moves an accepted region into the model
 * and points viewSettings at it.
 */
#include "cli/TypedProfileFlags.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "cli/Arguments.h"
#include "model/AxisLine.h"
#include "model/BoundedRegion.h"
#include "model/BuiltInProfiles.h"
#include "settings/ViewSettings.h"

namespace cli {

// The help numbers the labels by their place in kBuiltInProfiles, so reordering that table changes
// what a given --profile number selects.
CLI::Option* AddProfileFlag(CLI::App* app, int* profile) {
  std::vector<std::string> labels;
  for (const BuiltInProfile& builtIn : kBuiltInProfiles) {
    labels.emplace_back(builtIn.label);
  }
  return AddWhole(app, "--profile", profile, 0, kBuiltInProfileCount - 1,
                  NumberedNames(labels) + "  (default 0)");
}

// The options keep references into *flags, which must stay alive and in place until the parse is
// over. CLI11 tests needs and excludes after reading the arguments, so --from may stand before
// --function.
void AddTypedProfileFlags(CLI::App* app, CLI::Option* profile, TypedProfileFlags* flags) {
  CLI::Option* function =
      app->add_option("--function", flags->text,
                      "the typed profile y = EXPR, as the Own Profile dialog takes it:\n"
                      "x, pi, e, numbers, + - * / ^ ² ³, parentheses, |x|, √, abs sqrt\n"
                      "exp log ln sin cos tan asin acos atan sinh cosh tanh min max,\n"
                      "products such as 2x or 3sin(x), sin x, sin^2(x); finite from\n"
                      "--from to --to")
          ->type_name("EXPR")
          ->option_text("EXPR")
          ->excludes(profile)
          ->trigger_on_parse();
  app->add_option("--inner", flags->inner,
                  "the inner curve y = EXPR of a washer, between 0 and the\n"
                  "--function curve from --from to --to")
      ->option_text("EXPR")
      ->needs(function)
      ->trigger_on_parse();
  app->add_option("--from", flags->from,
                  "a, where the region begins: a number or a formula\n"
                  "without x, such as pi/2, or #I, the crossing I of the curves\n"
                  "(default -1; left out of a washer, the first crossing)")
      ->option_text("A")
      ->needs(function)
      ->trigger_on_parse();
  app->add_option("--to", flags->to, "b, where the region ends, greater than a  (default 1)")
      ->option_text("B")
      ->needs(function)
      ->trigger_on_parse();
  app->add_option("--between", flags->between,
                  "without --from and --to, the region between the crossings\n"
                  "I and J of its curves, counted from 1 at the left, where\n"
                  "they cross more than twice")
      ->option_text("I,J")
      ->needs(function)
      ->trigger_on_parse();
  AddChoice(app, "--variable", &flags->variable, {"x", "y"},
            "the curves' variable: y = EXPR in x, or x = EXPR in y,\n"
            "from y = --from to --to  (default x)")
      ->needs(function);
  AddChoice(app, "--method", &flags->method, {"disks", "shells"},
            "disks (and washers) about the variable's own axis, shells\n"
            "about the other; given, it must be the one the axis and\n"
            "the variable make")
      ->needs(function);
  app->add_flag("--scale-to-fit", flags->scaleToFit,
                "divide the typed profile by its largest absolute value\n"
                "when its values go beyond -1 or 1")
      ->needs(function)
      ->disable_flag_override()
      ->trigger_on_parse();
  // Unlike the region's other options, this one does not need --function. CheckTypedProfileFlags
  // refuses the combinations that make no sense without it and can give the reason, while a plain
  // --axis x passes.
  app->add_option("--axis", flags->axis,
                  "the axis the region is revolved about: x (disks and washers),\n"
                  "y (shells, the region on one side of it) or the line y=K,\n"
                  "K a number or a formula without x (washers of radii |f - K|\n"
                  "and |g - K|, the region on one side of it) or the line x=H\n"
                  "(shells of radius |x - H|)  (default x)")
      ->type_name("x|y|y=K|x=H")
      ->option_text("x|y|y=K|x=H")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // Only the form of the text is settled here: one of the two letters, or a line that
            // AxisLineOffset can read in either direction.
            if (text == "x" || text == "y" || AxisLineOffset(text, 'y') || AxisLineOffset(text, 'x')) {
              return {};
            }
            return "must be x, y, y=K or x=H, not '" + text + "'";
          },
          "x|y|y=K|x=H"))
      ->trigger_on_parse();
}

bool CheckTypedProfileFlags(const CLI::App& app, const TypedProfileFlags& flags,
                            std::optional<TypedProfile>* typed, std::string* error) {
  const bool aboutY = flags.axis == "y";
  const std::optional<std::string> line = AxisLineOffset(flags.axis, 'y');
  const std::optional<std::string> upright = AxisLineOffset(flags.axis, 'x');
  // Of the region's options only --axis can get this far without --function, so it is the only one
  // looked at here.
  if (app.count("--function") == 0) {
    if (line || upright) {
      *error = "--axis: a region is revolved about a line; give it with --function";
      return false;
    }
    if (aboutY) {
      // Every built-in profile runs from -1 to 1, across the y axis.
      *error =
          "--axis: about the y axis the region must lie on one side of it; give it with "
          "--function, --from and --to";
      return false;
    }
    return true;
  }
  const RevolutionAxis axis = aboutY ? RevolutionAxis::kY : RevolutionAxis::kX;
  const bool endsGiven = app.count("--from") > 0 || app.count("--to") > 0;
  // The crossings give the ends only when neither end was typed. --inner alone is bounded; --inner
  // with --to 2 is not, and its --from keeps the default -1.
  const bool bounded = !endsGiven && (app.count("--inner") > 0 || app.count("--between") > 0);
  std::optional<CrossingPair> between;
  if (app.count("--between") > 0) {
    int first = 0;
    int second = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "1,2" fills two fields and is taken, "1" fills one and
    // "1,2x" fills three, so both are refused.
    if (std::sscanf(flags.between.c_str(), "%d,%d%c", &first, &second, &rest) != 2) {
      *error = "--between: two crossings' numbers I,J, such as 1,2, not '" + flags.between + "'";
      return false;
    }
    if (endsGiven) {
      *error = "--between: picks the ends among the crossings, so --from and --to are left out";
      return false;
    }
    // Up to here only the form of the pair was tested, not whether the curves have crossings with
    // these numbers.
    between = CrossingPair{first, second};
  }
  const bool inY = flags.variable == "y";
  // --method never changes the result: it is compared with the method that the variable and the
  // axis lead to, and is not passed on to the region checks.
  if (!flags.method.empty()) {
    // Disks about the axis of the curves' own variable (or a line along it), shells otherwise.
    const bool alongX = line || (!upright && !aboutY);
    // The x axis and a line y=K count as along x. Curves in x make disks there and shells about y
    // or x=H; curves in y swap the two, so --variable y with --axis y makes disks.
    const bool disks = inY ? !alongX : alongX;
    if (flags.method != (disks ? "disks" : "shells")) {
      *error = "--method: " + std::string(disks ? "disks" : "shells") + " are what curves in " +
               (inY ? "y" : "x") + " make about that axis; for " + flags.method + " give the " +
               "curves in " + (inY ? "x" : "y") + (inY ? "" : " with --variable y");
      return false;
    }
  }
  // About a line the crossings are picked as the dialog picks them, #I and #J for a and b.
  const std::string lineFrom = !bounded  ? flags.from
                               : between ? "#" + std::to_string(between->first)
                                         : "";
  // Chosen like the start above: --between 1,3 gives "#1" and "#3", a washer with neither ends nor
  // --between gives two empty texts, and in the remaining cases the typed or default ends are
  // used.
  const std::string lineTo = !bounded  ? flags.to
                             : between ? "#" + std::to_string(between->second)
                                       : "";
  // RevolutionAxis as used here tells only x from y, so a line needs the check that takes the axis
  // as text; curves in y go there too. For the rest, bounded decides: --inner alone about x goes
  // to CheckBoundedRegion, with --from and --to to CheckTypedRegion.
  TypedProfileCheck check =
      line || upright || inY
          ? CheckRegionAboutAxis(flags.text, flags.inner, lineFrom, lineTo, flags.scaleToFit,
                                 flags.axis, inY ? 'y' : 'x')
      : bounded
          ? CheckBoundedRegion(flags.text, flags.inner, flags.scaleToFit, axis, between)
          : CheckTypedRegion(flags.text, flags.inner, flags.from, flags.to, flags.scaleToFit, axis);
  if (!check.profile) {
    // Indexed by the refusal's RegionField, so the entries must stay in the order of that enum.
    static constexpr const char* kFlags[] = {"--function: ", "--inner: ", "--from: ", "--to: "};
    // The flag names the text, so the message's own name for it ("f(x): ") is left out.
    const std::string& message = check.message;
    // Cuts after the first ": " only: for "f(x): reason" it is found at 4 and the text from 6 on
    // is kept. A message without one is used whole.
    const std::size_t named = message.find(": ");
    // Between crossings, a refusal of a is one of the crossings found.
    const bool ofCrossings = bounded && check.refusal.field == RegionField::kFrom;
    // Tested ahead of the other cases, so a refusal caused by the axis is put down to --axis
    // whatever field it carries.
    const bool ofLine = IsAxisRefusal(check);
    *error = (ofLine        ? "--axis: "
              : ofCrossings ? "--between: "
                            : kFlags[static_cast<int>(check.refusal.field)]) +
             (named == std::string::npos ? message : message.substr(named + 2));
    return false;
  }
  *typed = std::move(check.profile);
  // *typed is assigned only on this path, so after a refusal it still holds what the caller passed
  // in.
  return true;
}

// The profile is moved out and the optional emptied, so a second call does nothing. Installing
// comes before selecting, so that kTypedProfile is not set until its region is in place.
void SelectTypedProfile(std::optional<TypedProfile>* typed) {
  if (*typed) {
    InstallTypedProfile(std::move(**typed));
    typed->reset();
    viewSettings.profile = kTypedProfile;
  }
}

}  // namespace cli
