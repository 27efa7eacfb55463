/*
 * Turns command-line options into the viewer's global state, and that state back into options.
 * Parsing fills a StateFlags through the pointers and references bound by AddStateFlags, so that
 * struct must outlive the parse. CheckStateFlags then tests what depends on several options at
 * once, and ApplyStateFlags copies the result into viewSettings. SelectTypedProfile has to run
 * after ApplyStateFlags, which would otherwise overwrite the typed selection with a built-in
 * number. CurrentStateFlags goes the other way and compares with a default StateFlags, so changing
 * a default there changes both directions.
 */
#include "cli/StateFlags.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "cli/ApproximationFlags.h"
#include "cli/Arguments.h"
#include "cli/TypicalPieceFlag.h"
#include "model/TypicalPiece.h"
#include "settings/ViewSettings.h"
#include "text/DecimalText.h"

namespace cli {

void AddStateFlags(CLI::App* app, StateFlags* o) {
  // The option itself is kept because --function must exclude it, so --profile has to be
  // registered first.
  CLI::Option* profile = AddProfileFlag(app, &o->profile);
  AddTypedProfileFlags(app, profile, &o->typed);
  AddApproximationFlags(app, &o->approximation, "  (default 0)");
  AddWhole(app, "--draw-mode", &o->drawMode, 0, kDrawModeCount - 1,
           NumberedNames({std::begin(kDrawModeNames), std::end(kDrawModeNames)}) +
               "  (default 0)");
  AddWhole(app, "--cylinders", &o->cylinders, kCylindersMin, kCylindersMax,
           "cylinders along the x axis  (default 10)");
  AddWhole(app, "--sectors", &o->sectors, kSectorsMin, kSectorsMax,
           "sectors around the axis  (default 7)");
  // Takes exactly three values, since rot is an array of three. The comma delimiter lets one
  // argument carry them all, the form CurrentStateFlags writes: 0,90,0 reads like 0 90 0.
  AddWhole(app, "--rot", &o->rot, 0, kAngleMax,
           "rotation about X, Y and Z, each 0..359 degrees, also as X,Y,Z  (default 0 0 0)")
      ->delimiter(',')
      ->option_text("X Y Z");
  AddWhole(app, "--brightness", &o->brightness, 0, kBrightnessMax,
           "ambient brightness  (default 5)");
  // Checked against the number of sectors once every argument is read.
  AddWhole(app, "--revealed", &o->revealed, 1, kSectorsMax,
           "sectors drawn, as during the revolution  (default all)")
      ->option_text("1..sectors");
  // Without an override the flag can only switch the spin on: --automatic=false is refused instead
  // of being read as off.
  app->add_flag("--automatic", o->automatic, "automatic spin on (hides the profile curve)")
      ->disable_flag_override()
      ->trigger_on_parse();
  CLI::Option* numbers =
      app->add_flag("--axis-numbers", o->axisNumbers,
                    "ticks with their numbers and the axes' names, as View > Axis Numbers\n"
                    "(default on for a region given with --function, off for --profile)")
          ->disable_flag_override()
          ->trigger_on_parse();
  app->add_flag("--no-axis-numbers", o->noAxisNumbers,
                "the axes without their numbers, for a region given with --function")
      ->disable_flag_override()
      ->trigger_on_parse()
      ->excludes(numbers);
  AddTypicalPieceFlag(app, &o->typicalPiece,
                      "the piece whose slice holds X shown apart with its radii, width and term,\n"
                      "as View > Typical Piece (X within the interval)");
  app->add_flag("--cut-away", o->cutAway,
                "the quarter of the solid facing the viewer cut out, as View > Cut Away\n"
                "(the pictures and animations; --stl and --obj stay whole)")
      ->disable_flag_override()
      ->trigger_on_parse();
}

// Runs after a successful parse and stops at the first refusal, leaving its reason in *error.
bool CheckStateFlags(const CLI::App& app, const StateFlags& flags,
                     std::optional<TypedProfile>* typed, std::string* error) {
  // Comes first because it fills *typed, which the typical piece check below reads.
  if (!CheckTypedProfileFlags(app, flags.typed, typed, error)) {
    return false;
  }
  // The parse could only compare with kSectorsMax. Here --sectors 5 --revealed 6 is refused with
  // the range 1..5; without --sectors the bound is the default 7.
  if (app.count("--revealed") > 0 && flags.revealed > flags.sectors) {
    *error = "--revealed: must be a whole number in 1.." + std::to_string(flags.sectors) +
             " (the number of sectors), not '" + std::to_string(flags.revealed) + "'";
    return false;
  }
  if (!CheckTypicalPieceFlag(app, flags.typicalPiece, *typed, error)) {
    return false;
  }
  return true;
}

// Expects flags that CheckStateFlags accepted; nothing is checked again here, and the values are
// narrowed to 16 bits as they are.
void ApplyStateFlags(const StateFlags& o) {
  ViewSettings& s = viewSettings;
  s.profile = static_cast<std::int16_t>(o.profile);
  s.approximation = static_cast<std::int16_t>(o.approximation);
  s.drawMode = static_cast<std::int16_t>(o.drawMode);
  s.cylinders = static_cast<std::int16_t>(o.cylinders);
  // Both counts are set alike, since CurrentStateFlags reads the target and would otherwise report
  // a count that was not asked for.
  s.targetCylinders = s.cylinders;
  s.sectors = static_cast<std::int16_t>(o.sectors);
  // With 7 sectors, revealed 0 becomes 7 and revealed 3 stays 3, so the setting itself does not
  // carry the 0.
  s.revealedSectors = static_cast<std::int16_t>(o.revealed == 0 ? o.sectors : o.revealed);
  s.rotX = static_cast<std::int16_t>(o.rot[0]);
  s.rotY = static_cast<std::int16_t>(o.rot[1]);
  s.rotZ = static_cast<std::int16_t>(o.rot[2]);
  s.brightness = static_cast<std::int16_t>(o.brightness);
  s.automatic = o.automatic ? 1 : 0;
  const bool typed = !o.typed.text.empty();
  // --axis-numbers wins outright; otherwise the numbers are on just for a typed region without
  // --no-axis-numbers. A built-in profile with neither flag gets 0.
  s.axisNumbers = o.axisNumbers || (typed && !o.noAxisNumbers) ? 1 : 0;
  s.typicalPiece = o.typicalPiece.empty() ? 0 : 1;
  // NaN stands for no x while the view is off, so a leftover number cannot pass for a chosen one.
  s.typicalPieceX = o.typicalPiece.empty() ? std::nan("") : TypicalPieceX(o.typicalPiece);
  s.cutAway = o.cutAway ? 1 : 0;
}

std::vector<std::pair<std::string, std::string>> CurrentStateFlags() {
  const StateFlags start;
  const ViewSettings& s = viewSettings;
  std::vector<std::pair<std::string, std::string>> flags;
  // Adds a pair only where the value differs from the start value: 10 cylinders add nothing, 12
  // add "cylinders" with "12".
  const auto whole = [&flags](const char* name, int value, int startValue) {
    if (value != startValue) {
      flags.emplace_back(name, std::to_string(value));
    }
  };
  // The typed profile is looked up only while it is the selected one, so an installed region that
  // is not shown adds no flags.
  const TypedProfile* typed = s.profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
  if (typed != nullptr) {
    flags.emplace_back("function", typed->Text());
    if (!typed->InnerText().empty()) {
      flags.emplace_back("inner", typed->InnerText());
    }
    // A washer is given its ends even where they are -1 and 1: without them it is the region
    // between its curves' crossings.
    const bool washers = !typed->InnerText().empty();
    if (washers || typed->FromText() != start.typed.from) {
      flags.emplace_back("from", typed->FromText());
    }
    if (washers || typed->ToText() != start.typed.to) {
      flags.emplace_back("to", typed->ToText());
    }
    if (typed->ScaleToFit()) {
      flags.emplace_back("scale-to-fit", "");
    }
    if (!typed->AxisLine().empty()) {
      flags.emplace_back("axis", typed->AxisLineFlag());
    }
    if (typed->Variable() == 'y') {
      flags.emplace_back("variable", "y");
    }
    // A line was already written as the axis above, so this is limited to the plain y axis and the
    // list holds at most one axis entry.
    if (typed->NamedAxis() == RevolutionAxis::kY && typed->AxisLine().empty()) {
      flags.emplace_back("axis", "y");
    }
  } else {
    whole("profile", s.profile, start.profile);
  }
  // Numbers from kDialogApproximationCount up are written by name under "sum"; lower ones go by
  // number, and 0 is left out.
  if (s.approximation >= kDialogApproximationCount) {
    flags.emplace_back("sum", ApproximationFlagName(s.approximation));
  } else {
    whole("approximation", s.approximation, start.approximation);
  }
  whole("draw-mode", s.drawMode, start.drawMode);
  whole("cylinders", s.targetCylinders, start.cylinders);
  whole("sectors", s.sectors, start.sectors);
  // One angle off its start value writes all three, because --rot does not take fewer: 0,90,0 for
  // a turn about Y alone.
  if (s.rotX != start.rot[0] || s.rotY != start.rot[1] || s.rotZ != start.rot[2]) {
    flags.emplace_back("rot", std::to_string(s.rotX) + "," + std::to_string(s.rotY) + "," +
                                  std::to_string(s.rotZ));
  }
  whole("brightness", s.brightness, start.brightness);
  // Compared with the current sector count, not with a start value: 7 of 7 is left out, 3 of 7 is
  // written as 3.
  if (s.revealedSectors != s.sectors) {
    flags.emplace_back("revealed", std::to_string(s.revealedSectors));
  }
  if (s.automatic != 0) {
    flags.emplace_back("automatic", "");
  }
  // Each written only where it is not what the region or profile opens with.
  if (typed != nullptr && s.axisNumbers == 0) {
    flags.emplace_back("no-axis-numbers", "");
  } else if (typed == nullptr && s.axisNumbers != 0) {
    flags.emplace_back("axis-numbers", "");
  }
  if (s.typicalPiece != 0) {
    // Near the middle of the piece shown, which holds it whatever x chose it.
    flags.emplace_back("typical-piece", text::ShortestText(RoundMiddle(CurrentTypicalPiece())));
  }
  if (s.cutAway != 0) {
    flags.emplace_back("cut-away", "");
  }
  return flags;
}

}  // namespace cli
