#include "formula/RegionProof.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "formula/PreciseValue.h"

namespace {

namespace bn = boost::numeric;

constexpr double kNarrowest = 0x1p-24;

struct Piece {
  double low;
  double high;
};

// Runs the halving; prove answers whether a piece is done.
std::optional<Piece> FirstUnproved(double a, double b, const std::function<bool(const Piece&)>& prove,
                                   bool& outOfPieces) {
  const double narrowest = (b - a) * kNarrowest;
  std::vector<Piece> pending{{a, b}};
  int pieces = 0;
  while (!pending.empty()) {
    const Piece piece = pending.back();
    pending.pop_back();
    if (++pieces > kMaxProofPieces) {
      outOfPieces = true;
      return piece;
    }
    if (prove(piece)) {
      continue;
    }
    const double middle = piece.low + (piece.high - piece.low) / 2;
    if (piece.high - piece.low <= narrowest || middle <= piece.low || middle >= piece.high) {
      return piece;
    }
    pending.push_back({middle, piece.high});
    pending.push_back({piece.low, middle});
  }
  return std::nullopt;
}

bool Usable(const Interval& v) {
  return !std::isnan(v.lower()) && !std::isnan(v.upper());
}

double Middle(const Piece& piece) {
  return piece.low + (piece.high - piece.low) / 2;
}

// The lowest bound of a formula's values on the piece that the enclosures show: the plain
// enclosure, the mean value form from either end, value(end) + slope * (x - end), and the same
// one order further, value(end) + slope(end) (x - end) + curvature (x - end)^2 / 2, which shows
// curves that touch at an end (x^2 over x^3 at 0, where both the difference and its slope are 0)
// apart. A slope unbounded above (sqrt(x) at 0) still bounds the values from the low end, one
// unbounded below from the high end; the other end's bound is then -infinity, or no number, and
// fmax passes it.
double LowestBound(const Enclosure& whole, const Enclosure& atLow, const Enclosure& atHigh,
                   const Piece& piece) {
  double lowest = whole.value.lower();
  const Interval x(piece.low, piece.high);
  const Interval fromLow = x - piece.low;
  const Interval fromHigh = x - piece.high;
  if (whole.slopeKnown) {
    lowest = std::fmax(lowest, (atLow.value + whole.slope * fromLow).lower());
    lowest = std::fmax(lowest, (atHigh.value + whole.slope * fromHigh).lower());
  }
  if (whole.curvatureKnown) {
    for (const auto& [end, step] : {std::pair{&atLow, fromLow}, std::pair{&atHigh, fromHigh}}) {
      if (end->slopeKnown) {
        const Interval form =
            end->value + end->slope * step + whole.curvature * bn::square(step) / 2.0;
        lowest = std::fmax(lowest, form.lower());
      }
    }
  }
  return lowest;
}

// The difference f - g as one enclosure: its values and derivatives.
Enclosure Difference(const Enclosure& f, const Enclosure& g) {
  Enclosure d;
  d.value = f.value - g.value;
  d.slope = f.slope - g.slope;
  d.slopeKnown = f.slopeKnown && g.slopeKnown && Usable(d.slope);
  d.curvature = f.curvature - g.curvature;
  d.curvatureKnown = d.slopeKnown && f.curvatureKnown && g.curvatureKnown && Usable(d.curvature);
  return d;
}

// The side of the line the region must keep as one enclosure: g - k above the line, k - f
// below it, both at or above 0 where the region is on its side.
Enclosure FromLine(const Enclosure& f, const Enclosure& g, const SideOfLine& line) {
  Enclosure side = line.below ? f : g;
  if (line.below) {
    side.value = line.k - f.value;
    side.slope = -f.slope;
    side.curvature = -f.curvature;
  } else {
    side.value = g.value - line.k;
  }
  return side;
}

// The values of f, g and f - g at the ends of the interval, worked out far beyond a double's
// precision (formula/PreciseValue.h): where the curves touch at an end no double is (cos(x) and
// sin(x) at pi/4), f - g at the double beside it is smaller than the last place of f and g, and
// only these bounds show its sign. Only the ends get them, where the curves of the exercises
// meet, and only once a piece there is not shown by the doubles; a piece inside is shown apart
// by the doubles or halved.
class PreciseEnds {
 public:
  PreciseEnds(const Expression& f, const Expression& g) : f_(f), g_(g) {}

  // Both enclosures hold the true values at x, so their common part does. False where there
  // are no precise values at x.
  bool Narrow(double x, Enclosure& f, Enclosure& g, Enclosure& difference) {
    const End& end = At(x);
    if (!end.f || !end.g || !end.difference) {
      return false;
    }
    f.value = bn::intersect(f.value, *end.f);
    g.value = bn::intersect(g.value, *end.g);
    difference.value = bn::intersect(difference.value, *end.difference);
    return true;
  }

 private:
  struct End {
    double x = 0.0;
    std::optional<Interval> f;
    std::optional<Interval> g;
    std::optional<Interval> difference;
  };

  const End& At(double x) {
    for (const End& end : ends_) {
      if (end.x == x) {
        return end;
      }
    }
    End end{x, std::nullopt, std::nullopt, std::nullopt};
    const std::optional<PreciseBounds> fx = PreciseValueAt(f_, x);
    const std::optional<PreciseBounds> gx = PreciseValueAt(g_, x);
    if (fx && gx) {
      end.f = DoublesAround(fx->low, fx->high);
      end.g = DoublesAround(gx->low, gx->high);
      end.difference = DoublesAround(fx->low - gx->high, fx->high - gx->low);
    }
    ends_.push_back(end);
    return ends_.back();
  }

  const Expression& f_;
  const Expression& g_;
  std::vector<End> ends_;
};

}  // namespace

std::optional<ProofFailure> ProveFinite(const Expression& f, double a, double b) {
  Enclosure last;
  bool outOfPieces = false;
  const std::optional<Piece> piece = FirstUnproved(
      a, b,
      [&](const Piece& p) {
        last = Enclose(f, Interval(p.low, p.high));
        return last.fault == EnclosureFault::kNone;
      },
      outOfPieces);
  if (!piece) {
    return std::nullopt;
  }
  ProofFailure failure{Middle(*piece), Witness::kNone, last.fault, last.at, outOfPieces};
  for (const double x : {piece->low, Middle(*piece), piece->high}) {
    const double y = f.Value(x);
    if (!std::isfinite(y)) {
      failure.x = x;
      failure.witness = std::isnan(y) ? Witness::kNoValue : Witness::kInfinite;
      break;
    }
  }
  return failure;
}

std::optional<ProofFailure> ProveBetween(const Expression& f, const Expression& g, double a,
                                         double b, const std::optional<SideOfLine>& line) {
  const SideOfLine side = line.value_or(SideOfLine{Interval(0.0), false});
  PreciseEnds ends(f, g);
  bool outOfPieces = false;
  const std::optional<Piece> piece = FirstUnproved(
      a, b,
      [&](const Piece& p) {
        const Enclosure fWhole = Enclose(f, Interval(p.low, p.high));
        const Enclosure gWhole = Enclose(g, Interval(p.low, p.high));
        Enclosure fLow = Enclose(f, Interval(p.low));
        Enclosure gLow = Enclose(g, Interval(p.low));
        Enclosure fHigh = Enclose(f, Interval(p.high));
        Enclosure gHigh = Enclose(g, Interval(p.high));
        const std::initializer_list<const Enclosure*> all{&fWhole, &gWhole, &fLow,
                                                          &gLow,   &fHigh,  &gHigh};
        for (const Enclosure* e : all) {
          if (e->fault != EnclosureFault::kNone) {
            return false;
          }
        }
        const Enclosure dWhole = Difference(fWhole, gWhole);
        Enclosure dLow = Difference(fLow, gLow);
        Enclosure dHigh = Difference(fHigh, gHigh);
        const auto shown = [&] {
          return LowestBound(FromLine(fWhole, gWhole, side), FromLine(fLow, gLow, side),
                             FromLine(fHigh, gHigh, side), p) >= 0.0 &&
                 LowestBound(dWhole, dLow, dHigh, p) >= 0.0;
        };
        if (shown()) {
          return true;
        }
        // At an end of the interval, once more with the precise values there.
        bool narrowed = p.low == a && ends.Narrow(a, fLow, gLow, dLow);
        if (p.high == b && ends.Narrow(b, fHigh, gHigh, dHigh)) {
          narrowed = true;
        }
        return narrowed && shown();
      },
      outOfPieces);
  if (!piece) {
    return std::nullopt;
  }
  ProofFailure failure{Middle(*piece), Witness::kNone, EnclosureFault::kNone, nullptr, outOfPieces};
  for (const double x : {piece->low, Middle(*piece), piece->high}) {
    const double inner = g.Value(x);
    const double outer = f.Value(x);
    // Only a side shown wrong for every k of the line's enclosure is a witness.
    const bool wrongSide = side.below ? outer > side.k.upper() : inner < side.k.lower();
    if (wrongSide || inner > outer) {
      failure.x = x;
      failure.witness = wrongSide ? Witness::kBelowZero : Witness::kCrossing;
      break;
    }
  }
  return failure;
}
