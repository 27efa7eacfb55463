// --approximation N, one of the Parameters dialog's three approximations by its number, and
// --sum NAME, any approximation by its name in lower case (frustums, centered, minimum, left,
// right, midpoint, lower, upper). The two exclude each other.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

namespace cli {

// Adds both flags; each writes the approximation's number into *approximation as it is read.
// `ledgerNote` ends --approximation's help ("  (default 0)").
void AddApproximationFlags(CLI::App* app, int* approximation, const std::string& ledgerNote);

// The name --sum takes for the approximation: its name in lower case.
std::string ApproximationFlagName(std::int16_t approximation);

}  // namespace cli
