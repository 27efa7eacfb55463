/*
 * Registers the option as raw text and, once the command line is parsed, evaluates that text and
 * checks it against the chosen region's interval.
 */
#include "cli/TypicalPieceFlag.h"

#include "model/TypicalPiece.h"
#include "text/DecimalText.h"

namespace cli {

// CLI11 keeps a reference to *x, so the string must outlive the parse.
void AddTypicalPieceFlag(CLI::App* app, std::string* x, const std::string& description) {
  app->add_option("--typical-piece", *x, description)->type_name("X")->trigger_on_parse();
}

double TypicalPieceX(const std::string& x) { return TypedPieceX(x); }

bool CheckTypicalPieceFlag(const CLI::App& app, const std::string& x,
                           const std::optional<TypedProfile>& typed, std::string* error) {
  if (app.count("--typical-piece") == 0) {
    return true;
  }
  const PersonsInterval interval = IntervalOf(typed.has_value() ? &*typed : nullptr);
  const double value = TypicalPieceX(x);
  // Both ends count as inside; a NaN from unreadable text fails both comparisons and so gets the
  // same error.
  if (value >= interval.from && value <= interval.to) {
    return true;
  }
  *error = "--typical-piece: must be a number in the interval [" +
           text::ShortestText(interval.from) + ", " + text::ShortestText(interval.to) +
           "], not '" + x + "'";
  return false;
}

}  // namespace cli
