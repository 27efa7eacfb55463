// The approximations, each described once: its name, its kind, how it picks a piece's radius
// (disks and washers) or a shell's height over a slice, the words the ledger and the shells'
// table say that in, and its colour in the convergence plot. Every place that treats the rules
// apart reads this table, so a new rule is one row here and, when it picks in a new way, one case
// in each switch over RulePick (the compiler names every switch that lacks it).
//
// An approximation is named by its number, its row in the table. The first rows are the
// Parameters dialog's radio buttons, in their order; the named sums of a lesson follow, picked in
// the Measures window. Any other number is built, named and measured as "Minimum".
#pragma once

#include <cstdint>
#include <iterator>

// How a rule picks the value of a slice from x0 to x1, of the curve's radius for a piece or of the
// region's height for a shell.
enum class RulePick : std::uint8_t {
  Sloped,    // the value at x0 to the one at x1: a frustum, a shell's sloped top
  Mean,      // the mean of the values at x0 and x1
  Smaller,   // the smaller of the values at x0 and x1
  AtLeft,    // the value at x0
  AtRight,   // the value at x1
  AtMiddle,  // the value at (x0 + x1) / 2
  Smallest,  // the smallest value over [x0, x1], searched on the curve, not only at the ends
  Largest,   // the largest value over [x0, x1], likewise
};

enum class RuleKind : std::uint8_t {
  Dialog,    // a radio button of the Parameters dialog
  NamedSum,  // a named sum of a lesson: cylinders whose rectangles Graph mode shows
};

struct ApproximationRule {
  const char* name;  // the menus', the tables', the caption's; in lower case the tools' and the page's
  RuleKind kind;
  RulePick pick;
  const char* radiusWords;        // the ledger's radius rule for disks
  const char* washerRadiusWords;  // and for washers, the hole's rule with it
  const char* heightWords;        // the shells' table's height rule
  // The book's sum that the rule's shells stand for, its name and its term (m the slice's
  // middle): the shells drawn hold pi (x1^2 - x0^2) h each, where a book sums 2 pi x h(x) dx.
  const char* bookSumName;
  const char* bookSumTerm;
  std::uint8_t colour[3];         // red, green, blue of its curves in the convergence plot
};

inline constexpr ApproximationRule kApproximationRules[] = {
    {"Frustums", RuleKind::Dialog, RulePick::Sloped, "frustum from |f(x0)| to |f(x1)|",
     "frustum from |f(x0)| to |f(x1)|, hole from g(x0) to g(x1)",
     "sloped top from h(x0) to h(x1)", "trapezoid sum", "pi (x0 h(x0) + x1 h(x1)) dx",
     {31, 119, 180}},
    {"Centered", RuleKind::Dialog, RulePick::Mean, "mean of |f(x0)| and |f(x1)|",
     "mean of |f(x0)| and |f(x1)|, hole the mean of g(x0) and g(x1)", "mean of h(x0) and h(x1)",
     "sum at the middles", "2 pi m h dx, h the mean of h(x0) and h(x1)", {217, 95, 2}},
    {"Minimum", RuleKind::Dialog, RulePick::Smaller, "smaller of |f(x0)| and |f(x1)|",
     "smaller of |f(x0)| and |f(x1)|, hole the smaller of g(x0) and g(x1)",
     "smaller of h(x0) and h(x1)", "sum at the middles",
     "2 pi m h dx, h the smaller of h(x0) and h(x1)", {44, 160, 44}},
    {"Left", RuleKind::NamedSum, RulePick::AtLeft, "|f(x0)|", "|f(x0)|, hole g(x0)", "h(x0)",
     "left sum", "2 pi x0 h(x0) dx", {214, 39, 40}},
    {"Right", RuleKind::NamedSum, RulePick::AtRight, "|f(x1)|", "|f(x1)|, hole g(x1)", "h(x1)",
     "right sum", "2 pi x1 h(x1) dx", {148, 103, 189}},
    {"Midpoint", RuleKind::NamedSum, RulePick::AtMiddle, "|f| at (x0 + x1) / 2",
     "|f| and hole g at (x0 + x1) / 2", "h at the middle", "midpoint sum", "2 pi m h(m) dx",
     {140, 86, 75}},
    {"Lower", RuleKind::NamedSum, RulePick::Smallest, "smallest |f| on [x0, x1]",
     "smallest |f| on [x0, x1], hole the largest g (at most |f|)", "smallest h over the slice",
     "sum at the middles", "2 pi m h dx, h the smallest over the slice", {227, 119, 194}},
    {"Upper", RuleKind::NamedSum, RulePick::Largest, "largest |f| on [x0, x1]",
     "largest |f| on [x0, x1], hole the smallest g", "largest h over the slice",
     "sum at the middles", "2 pi m h dx, h the largest over the slice", {188, 189, 34}},
};

constexpr std::int16_t kApproximationCount =
    static_cast<std::int16_t>(std::size(kApproximationRules));

// The rows by their numbers, for the code and the tests that name one rule.
constexpr std::int16_t kFrustumsApproximation = 0;
constexpr std::int16_t kCenteredApproximation = 1;
constexpr std::int16_t kMinimumApproximation = 2;
constexpr std::int16_t kLeftSum = 3;
constexpr std::int16_t kRightSum = 4;
constexpr std::int16_t kMidpointSum = 5;
constexpr std::int16_t kLowerSum = 6;
constexpr std::int16_t kUpperSum = 7;

// The row an approximation's number builds: its own, or "Minimum"'s for a number of no row. The
// tables of measures, one row per rule, are read at this row too.
constexpr std::int16_t RuleRow(std::int16_t approximation) {
  const bool named = approximation >= 0 && approximation < kApproximationCount;
  return named ? approximation : kMinimumApproximation;
}

constexpr const ApproximationRule& RuleOf(std::int16_t approximation) {
  return kApproximationRules[RuleRow(approximation)];
}

constexpr const char* ApproximationName(std::int16_t approximation) {
  return RuleOf(approximation).name;
}

// Whether the approximation is a named sum (its rectangles shown in Graph mode, its cylinders'
// holes kept within them).
constexpr bool IsSum(std::int16_t approximation) {
  return RuleOf(approximation).kind == RuleKind::NamedSum;
}

// Whether its pieces are frustums and its shells have sloped tops, rather than cylinders.
constexpr bool IsSloped(std::int16_t approximation) {
  return RuleOf(approximation).pick == RulePick::Sloped;
}

// The approximations the Parameters dialog offers: 0 .. kDialogApproximationCount - 1, the rows
// of kind Dialog, which come first.
constexpr std::int16_t kDialogApproximationCount = [] {
  std::int16_t count = 0;
  while (count < kApproximationCount && kApproximationRules[count].kind == RuleKind::Dialog) {
    ++count;
  }
  return count;
}();

static_assert(
    [] {
      for (std::int16_t a = kDialogApproximationCount; a < kApproximationCount; ++a) {
        if (kApproximationRules[a].kind == RuleKind::Dialog) {
          return false;
        }
      }
      return true;
    }(),
    "kApproximationRules: the Parameters dialog's rules come first, in the order of its buttons");
static_assert(kApproximationRules[kMinimumApproximation].pick == RulePick::Smaller &&
                  kApproximationRules[kFrustumsApproximation].pick == RulePick::Sloped,
              "kApproximationRules: the named rows stand at their numbers");
