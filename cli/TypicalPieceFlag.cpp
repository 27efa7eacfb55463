#include "cli/TypicalPieceFlag.h"

#include <cmath>
#include <system_error>

#include "text/DecimalText.h"

namespace cli {

void AddTypicalPieceFlag(CLI::App* app, std::string* x, const std::string& description) {
  app->add_option("--typical-piece", *x, description)->type_name("X")->trigger_on_parse();
}

double TypicalPieceX(const std::string& x) {
  double value = std::nan("");
  const char* const end = x.data() + x.size();
  const text::ReadResult read = text::ReadDouble(x.data(), end, &value);
  return !x.empty() && read.error == std::errc{} && read.end == end && std::isfinite(value)
             ? value
             : std::nan("");
}

bool CheckTypicalPieceFlag(const CLI::App& app, const std::string& x,
                           const std::optional<TypedProfile>& typed, std::string* error) {
  if (app.count("--typical-piece") == 0) {
    return true;
  }
  const double from = typed.has_value() ? typed->From() : -1.0;
  const double to = typed.has_value() ? typed->To() : 1.0;
  const double value = TypicalPieceX(x);
  if (value >= from && value <= to) {
    return true;
  }
  *error = "--typical-piece: must be a number in the interval [" + text::ShortestText(from) +
           ", " + text::ShortestText(to) + "], not '" + x + "'";
  return false;
}

}  // namespace cli
