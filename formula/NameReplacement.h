// A typed formula with one name replaced wherever it stands as a name of its own: x by (x + (1))
// to shift a curve, y by x to read a curve in y. Everything else stays as typed, blanks and π
// included; a text the tokens cannot read is left as it is, for the reader to refuse.
#pragma once

#include <string>
#include <string_view>

std::string WithNameReplaced(std::string_view text, std::string_view name, std::string_view by);
