// Proofs over a closed interval [a, b] of doubles, by interval evaluation of the formula on
// pieces of it: a piece whose enclosure shows what is asked is done; any other is halved, left
// half first, until a piece narrower than (b - a) / 2^24 still fails, and that piece is where
// the proof fails. A failure is leftmost among those found, and is named by a point of the
// piece: one where the formula's own double value shows the fault, if the piece's ends or middle
// do, else its middle. A formula that needs more than kMaxProofPieces pieces is not proved.
#pragma once

#include <cstddef>
#include <optional>

#include "formula/Enclosure.h"
#include "formula/Expression.h"

// About a tenth of a second for a formula of a few dozen operations.
constexpr int kMaxProofPieces = 50000;

enum class Witness {
  kNone,       // the doubles at the piece look fine: the fault is only not ruled out
  kNoValue,    // NaN at x
  kInfinite,   // an infinity at x
  kBelowZero,  // g(x) < 0
  kCrossing,   // g(x) > f(x)
};

struct ProofFailure {
  double x = 0.0;
  Witness witness = Witness::kNone;
  // For finiteness: the operation that may fail on the piece; kNone when the pieces ran out.
  EnclosureFault fault = EnclosureFault::kNone;
  const WrittenNode* at = nullptr;
  bool outOfPieces = false;
};

// That f is defined and finite at every x of [a, b]; a < b.
std::optional<ProofFailure> ProveFinite(const Expression& f, double a, double b);

// A line y = k, k known only within an interval (pi/4, sqrt(2)), that a region lies on one
// side of: above it (k <= g) or below it (f <= k).
struct SideOfLine {
  Interval k;
  bool below = false;
};

// That 0 <= g(x) <= f(x) at every x of [a, b], both already proved finite there; with a line,
// k <= g(x) <= f(x), or g(x) <= f(x) <= k below it. The pieces use the slopes and the
// curvatures as well, in the mean value forms from either end, so that curves meeting at a
// piece's end (y = x and y = x^2 at 0 and 1) or touching there (y = x^2 and y = x^3 at 0) are
// still proved apart. The curves are compared as typed, never shifted by the line's k, so that
// an inexact k cannot blur their contact. kBelowZero then names the wrong side of the line.
std::optional<ProofFailure> ProveBetween(const Expression& f, const Expression& g, double a,
                                         double b,
                                         const std::optional<SideOfLine>& line = std::nullopt);
