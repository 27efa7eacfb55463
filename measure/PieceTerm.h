// The typical piece's term (model/TypicalPiece.h) written out as a book writes one slice of
// the sum, its numbers put in and its value worked out, with the sum of the pieces up to it:
// "Piece 5 of 12: π (R² - r²) dx = π (2.00² - 1.41²) 0.400 = 2.51, Σ 1..5 = 7.83".
//
// The value is the piece's volume as the sum counts it (measure/Approximations.h's PieceVolume,
// model/Shells.h's ShellVolume), so that the sums of the terms are the approximation's volume;
// the numbers put in are rounded to three significant digits (text/ReadingDigits.h), the value is not
// worked from them. π, superscript squares and subscript indices are the caption font's own
// characters (UTF-8).
#pragma once

#include <string>

#include "model/TypicalPiece.h"

namespace measure {

// The term of the current state's typical piece, with the running sum.
std::string TypicalPieceText();

// The volume of the current state's piece number `index` and the sum of those up to it.
struct PieceVolumes {
  double volume = 0.0;
  double runningSum = 0.0;
};
PieceVolumes TypicalPieceVolumes(const TypicalPiece& typical);

}  // namespace measure
