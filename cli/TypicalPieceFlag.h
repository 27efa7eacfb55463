// --typical-piece X, which both tools take: the piece whose slice holds X shown apart
// (model/TypicalPiece.h), X a number within the region's interval.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "model/TypedProfile.h"

namespace cli {

void AddTypicalPieceFlag(CLI::App* app, std::string* x, const std::string& description);

// Whether X, when given, lies in the interval of the region the flags chose (the typed one, or
// [-1, 1] for a built-in profile); otherwise the error names the interval.
bool CheckTypicalPieceFlag(const CLI::App& app, const std::string& x,
                           const std::optional<TypedProfile>& typed, std::string* error);

// X as a number or a formula without x (model/TypicalPiece.h); not a number for any other text.
double TypicalPieceX(const std::string& x);

}  // namespace cli
