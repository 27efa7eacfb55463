#include "measure/PieceTerm.h"

#include <string>

#include "measure/Approximations.h"
#include "model/CurrentRegion.h"
#include "model/TypedProfile.h"
#include "settings/ApproximationRules.h"
#include "settings/ViewSettings.h"
#include "text/ReadingDigits.h"

namespace measure {
namespace {

using text::ThreeDigits;
using text::ThreeDigitsOf;

constexpr const char* kPi = "\u03c0";
constexpr const char* kSquared = "\u00b2";
constexpr const char* kTimes = "\u00b7";
constexpr const char* kSub0 = "\u2080";
constexpr const char* kSub1 = "\u2081";

std::string Sq(double value) {
  return ThreeDigits(value) + kSquared;
}

// The slice's variable: the curves' own, "y" for curves in y.
char Variable() {
  const TypedProfile* typed =
      viewSettings.profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
  return typed != nullptr ? typed->Variable() : 'x';
}

// The term about the x axis, with the piece's numbers put in for a cylinder; a frustum's are
// too many for one line, and stand by its dimension lines in the picture.
std::string DiskTerm(const ApproximationPiece& p, const std::string& d) {
  const std::string dx = ThreeDigits(p.x1 - p.x0);
  const bool washer = HasInnerCurve();
  const std::string pi = kPi;
  if (IsSloped(viewSettings.approximation)) {
    const std::string R0 = std::string("R") + kSub0;
    const std::string R1 = std::string("R") + kSub1;
    const std::string r0 = std::string("r") + kSub0;
    const std::string r1 = std::string("r") + kSub1;
    const std::string symbols = pi + " " + d + " (" + R0 + kSquared + " + " + R0 + R1 + " + " +
                                R1 + kSquared +
                                (washer ? " - " + r0 + kSquared + " - " + r0 + r1 + " - " + r1 +
                                              kSquared
                                        : "") +
                                ") / 3";
    return symbols;
  }
  if (washer) {
    return pi + " (R" + kSquared + " - r" + kSquared + ") " + d + " = " + pi + " (" + Sq(p.r0) +
           " - " + Sq(p.q0) + ") " + dx;
  }
  return pi + " R" + kSquared + " " + d + " = " + pi + kTimes + Sq(p.r0) + kTimes + dx;
}

// About the y axis: 2π r h dx with r the shell's middle radius, whose product with its
// thickness is half the difference of its radii's squares, so that the term is the shell's
// volume; sloped tops are the integral of the straight height over the thickness, written
// without its numbers as a frustum's term is.
std::string ShellTerm(const Shell& s, const std::string& d) {
  const std::string pi = kPi;
  const std::string dx = ThreeDigits(s.r1 - s.r0);
  if (IsSloped(viewSettings.approximation)) {
    const std::string r0 = std::string("r") + kSub0;
    const std::string r1 = std::string("r") + kSub1;
    const std::string hh0 = std::string("h") + kSub0;
    const std::string hh1 = std::string("h") + kSub1;
    return pi + " " + d + " (" + r0 + " (2" + hh0 + " + " + hh1 + ") + " + r1 + " (" + hh0 +
           " + 2" + hh1 + ")) / 3";
  }
  return "2" + pi + " r h " + d + " = 2" + pi + kTimes + ThreeDigits((s.r0 + s.r1) / 2.0) +
         kTimes + ThreeDigits(s.top0 - s.bottom0) + kTimes + dx;
}

}  // namespace

PieceVolumes TypicalPieceVolumes(const TypicalPiece& typical) {
  PieceVolumes volumes;
  if (typical.shells) {
    Shell shells[kMaxPieces];
    ApproximationShells(viewSettings.approximation, typical.count, shells);
    for (int i = 0; i <= typical.index; ++i) {
      volumes.runningSum += ShellVolume(shells[i]);
    }
    volumes.volume = ShellVolume(typical.shell);
    return volumes;
  }
  ApproximationPiece pieces[kMaxPieces];
  ApproximationPieces(viewSettings.approximation, typical.count, pieces);
  for (int i = 0; i <= typical.index; ++i) {
    volumes.runningSum += PieceVolume(pieces[i]);
  }
  volumes.volume = PieceVolume(typical.piece);
  return volumes;
}

std::string TypicalPieceText() {
  const TypicalPiece typical = CurrentTypicalPiece();
  const PieceVolumes volumes = TypicalPieceVolumes(typical);
  const std::string d = std::string("d") + Variable();
  const std::string term =
      typical.shells ? ShellTerm(typical.shell, d) : DiskTerm(typical.piece, d);
  const std::string noun = typical.shells ? "Shell " : "Piece ";
  return noun + std::to_string(typical.index + 1) + " of " + std::to_string(typical.count) +
         ": " + term + " = " + ThreeDigitsOf(volumes.volume, volumes.runningSum) + ", \u03a3 1.." +
         std::to_string(typical.index + 1) + " = " + ThreeDigits(volumes.runningSum);
}

}  // namespace measure
