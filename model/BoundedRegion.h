// A region bounded by its curves alone, as a book poses it ("the region bounded by y = x and
// y = x^2"): no interval is typed, and the region runs between two crossings of f and g, or of f
// and the x axis when there is no inner curve, found soundly (formula/Crossings.h). With exactly
// two crossings they are its ends; with more, the person picks two by their numbers from the
// left. Which curve is the outer one follows from the axis: the one farther from it between
// the crossings, whatever order the two were typed in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/TypedProfile.h"

// Two crossings by their numbers, counted from 1 at the left.
using CrossingPair = std::pair<int, int>;

// The region between the crossings, checked as CheckTypedRegion checks one with its ends typed:
// those ends are the crossings' inner bounds, as the shortest decimals that read back as them
// (the crossings themselves where a double is exactly one). The accepted profile names them in
// Crossings(). Refused, naming a (RegionField::kFrom), where the curves cross fewer than twice,
// where they cross more often and no pair is given (the message lists the crossings), where the
// pair is not two of them, or where the crossings cannot be told apart. Never throws.
TypedProfileCheck CheckBoundedRegion(std::string_view outer, std::string_view inner,
                                     bool scaleToFit, RevolutionAxis axis,
                                     std::optional<CrossingPair> between);

// The ends of a region bounded by its curves f and g (the x axis where g is null): the inner
// bounds of the two crossings picked, also as the shortest decimals that read back as them, and
// the words that say where the curves cross, "f and g cross at x = 0 and x = 1" for the phrase
// "f and g cross"; or the refusal, naming a, in which `never` says that they do not cross.
struct CrossingEnds {
  std::optional<RegionRefusal> refusal;
  double a = 0.0;
  double b = 0.0;
  std::string fromText;
  std::string toText;
  std::string said;
  // Both crossings are doubles exactly; otherwise the ends are only inside them, and the exact
  // volume of the book's region is not the one of these ends.
  bool exact = false;
};
CrossingEnds FindCrossingEnds(const Expression& f, const Expression* g,
                              std::optional<CrossingPair> between, const std::string& curves,
                              const std::string& never);

// An end typed as a crossing's number, "#2" (blanks around it allowed), or none. Where a region
// has more than two crossings the refusal lists them, and the person types two numbers this way
// as a and b: the dialog has no other place to pick them.
std::optional<int> CrossingNumber(std::string_view text);
