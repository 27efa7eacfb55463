/*
 * Turns a number or a name on the command line into one approximation number, both flags writing
 * to the same int. The name lists are built from the settings by counting up from 0, so a name's
 * place in its list is its number. The texts that --sum shows in the help and the check on its
 * value come from one list and cannot drift apart.
 */
#include "cli/ApproximationFlags.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cli/Arguments.h"
#include "settings/ViewSettings.h"

namespace cli {
namespace {

// The names --sum takes, in the order of the approximations' numbers.
std::vector<std::string> SumNames() {
  std::vector<std::string> names;
  for (int a = 0; a < kApproximationCount; ++a) {
    names.push_back(ApproximationFlagName(static_cast<std::int16_t>(a)));
  }
  return names;
}

// The names --approximation takes by number: the Parameters dialog's rules.
std::vector<std::string> DialogNames() {
  std::vector<std::string> names;
  for (int a = 0; a < kDialogApproximationCount; ++a) {
    names.emplace_back(kApproximationRules[a].name);
  }
  return names;
}

}  // namespace

std::string ApproximationFlagName(std::int16_t approximation) {
  std::string lower = ApproximationName(approximation);
  for (char& c : lower) {
    // The cast keeps a character above 127 from reaching tolower as a negative int, which is
    // undefined.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

void AddApproximationFlags(CLI::App* app, int* approximation, const std::string& ledgerNote) {
  CLI::Option* numbered = AddWhole(
      app, "--approximation", approximation, 0, kDialogApproximationCount - 1,
      NumberedNames(DialogNames()) +
          ledgerNote);
  const std::vector<std::string> names = SumNames();
  std::string shown;
  for (const std::string& name : names) {
    shown += (shown.empty() ? "" : "|") + name;
  }
  app->add_option_function<std::string>(
         "--sum",
         [approximation, names](const std::string& name) {
           // The OneOf check below has already refused a name outside the list, so one entry
           // matches, and its index is the number: the third name writes 2. The list is captured
           // by value because the callback runs after this function has returned.
           for (std::size_t i = 0; i < names.size(); ++i) {
             if (names[i] == name) {
               *approximation = static_cast<int>(i);
             }
           }
         },
         "any approximation by its name: the three above, or a\n"
         "named sum, the radius of each slice at its left end,\n"
         "right end or middle, or its smallest or largest over it")
      ->type_name(shown)
      ->option_text(shown)
      ->check(OneOf(names))
      ->excludes(numbered)
      ->trigger_on_parse();
}

}  // namespace cli
