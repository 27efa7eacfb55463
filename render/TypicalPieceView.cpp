#include "render/TypicalPieceView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "model/CurrentRegion.h"
#include "model/Mesh.h"
#include "model/RoundedTrig.h"
#include "model/Tables.h"
#include "model/TypedProfile.h"
#include "model/TypicalPiece.h"
#include "process/FreshProcess.h"
#include "render/LabelPlacement.h"
#include "render/StrokeText.h"
#include "settings/ApproximationRules.h"
#include "text/ReadingDigits.h"

namespace {

using text::ThreeDigits;

// How far a width's dimension line stands off the piece's edge, in picture units, and how far
// the lines that carry it out reach past it.
constexpr double kStandOff = 0.12;
constexpr double kOverreach = 0.04;
constexpr int kLoopCorners = 4;

std::string Labelled(const std::string& name, double value) {
  return name + " = " + ThreeDigits(value);
}

DimensionLine Line(double x0, double y0, double x1, double y1, std::string label, int side) {
  DimensionLine line;
  line.from[0] = x0;
  line.from[1] = y0;
  line.to[0] = x1;
  line.to[1] = y1;
  line.label = std::move(label);
  line.side = side;
  return line;
}

// The piece as model/TypicalPiece.h gives it, in picture units: x along the axis of revolution,
// y the distance from it. The slice's width is in the problem's units.
struct PictureLoop {
  PieceOutline outline;
  double width = 0.0;
};

PictureLoop LoopOf(const TypicalPiece& typical) {
  const PictureFit fit = CurrentPictureFit();
  PictureLoop loop;
  PieceOutline& o = loop.outline;
  const auto corner = [&o](int k, double x, double y) {
    o.x[k] = x;
    o.y[k] = y;
  };
  if (typical.shells) {
    // The height runs along the picture's x axis, as the shells' mesh stands before its tilt.
    const Shell& s = typical.shell;
    const double r0 = s.r0 * fit.scale;
    const double r1 = s.r1 * fit.scale;
    corner(0, fit.ToPicture(s.bottom0), r0);
    corner(1, fit.ToPicture(s.top0), r0);
    corner(2, fit.ToPicture(s.top1), r1);
    corner(3, fit.ToPicture(s.bottom1), r1);
    loop.width = s.r1 - s.r0;
    return loop;
  }
  const ApproximationPiece& p = typical.piece;
  const double x0 = fit.ToPicture(p.x0);
  const double x1 = fit.ToPicture(p.x1);
  corner(0, x0, p.q0 * fit.scale);
  corner(1, x1, p.q1 * fit.scale);
  corner(2, x1, p.r1 * fit.scale);
  corner(3, x0, p.r0 * fit.scale);
  loop.width = p.x1 - p.x0;
  return loop;
}

char SliceVariable() {
  const TypedProfile* typed =
      viewSettings.profile == kTypedProfile ? CurrentTypedProfile() : nullptr;
  return typed != nullptr ? typed->Variable() : 'x';
}

// A width between two edges: the line standing off them at `level`, and the two lines that
// carry it out from the edges' points, a little past it.
void AddWidth(std::vector<DimensionLine>* lines, double x0, double y0, double x1, double y1,
              double level, bool alongX, const std::string& label, int side) {
  const double reach = level + (level > (alongX ? y0 : x0) ? kOverreach : -kOverreach);
  if (alongX) {
    lines->push_back(Line(x0, y0, x0, reach, "", 0));
    lines->push_back(Line(x1, y1, x1, reach, "", 0));
    lines->push_back(Line(x0, level, x1, level, label, side));
  } else {
    lines->push_back(Line(x0, y0, reach, y0, "", 0));
    lines->push_back(Line(x1, y1, reach, y1, "", 0));
    lines->push_back(Line(level, y0, level, y1, label, side));
  }
}

std::vector<DimensionLine> LinesOf(const TypicalPiece& typical) {
  const PictureLoop loop = LoopOf(typical);
  const PieceOutline& o = loop.outline;
  const std::string d = std::string("d") + SliceVariable();
  const bool sloped = IsSloped(viewSettings.approximation);
  std::vector<DimensionLine> lines;
  if (typical.shells) {
    const Shell& s = typical.shell;
    // The shell's radius to the middle of its wall, at the middle of its height; the height
    // beside its outer wall, and the width over its top.
    const double middleX = (o.x[0] + o.x[1]) / 2.0;
    lines.push_back(Line(middleX, 0.0, middleX, (o.y[0] + o.y[3]) / 2.0,
                         Labelled("r", (s.r0 + s.r1) / 2.0), -1));
    const double outside = o.y[3] + kStandOff;
    AddWidth(&lines, o.x[3], o.y[3], o.x[2], o.y[2], outside, true,
             Labelled(sloped ? "h1" : "h", s.top1 - s.bottom1), 1);
    if (sloped) {
      const double inside = std::max(0.0, o.y[0] - kStandOff);
      AddWidth(&lines, o.x[0], o.y[0], o.x[1], o.y[1], inside, true,
               Labelled("h0", s.top0 - s.bottom0), -1);
    }
    const double over = std::max(o.x[1], o.x[2]) + kStandOff;
    AddWidth(&lines, o.x[1], o.y[1], o.x[2], o.y[2], over, false, Labelled(d, loop.width), -1);
    return lines;
  }
  const ApproximationPiece& p = typical.piece;
  const bool washer = HasInnerCurve();
  if (sloped) {
    lines.push_back(Line(o.x[3], 0.0, o.x[3], o.y[3], Labelled("R0", p.r0), -1));
    lines.push_back(Line(o.x[2], 0.0, o.x[2], o.y[2], Labelled("R1", p.r1), 1));
    if (washer) {
      lines.push_back(Line(o.x[0], 0.0, o.x[0], o.y[0], Labelled("r0", p.q0), 1));
      lines.push_back(Line(o.x[1], 0.0, o.x[1], o.y[1], Labelled("r1", p.q1), -1));
    }
  } else {
    // A cylinder's radii are the same across it: R three quarters along, r one quarter.
    const double span = o.x[1] - o.x[0];
    lines.push_back(
        Line(o.x[0] + 0.75 * span, 0.0, o.x[0] + 0.75 * span, o.y[3], Labelled("R", p.r0), 1));
    if (washer) {
      lines.push_back(
          Line(o.x[0] + 0.25 * span, 0.0, o.x[0] + 0.25 * span, o.y[0], Labelled("r", p.q0), -1));
    }
  }
  const double over = std::max(o.y[2], o.y[3]) + kStandOff;
  AddWidth(&lines, o.x[3], o.y[3], o.x[2], o.y[2], over, true, Labelled(d, loop.width), -1);
  return lines;
}

// What a frame draws of the piece, projected once before its bands draw.
struct ProjectedPiece {
  std::vector<MeshVertex> corners;  // loop corner p of sector k at p * sectors + k
  struct Face {
    int corner[4];
    std::uint8_t colour;
  };
  std::vector<Face> faces;  // in the order they are painted
  std::vector<std::int16_t> lines;  // x1, y1, x2, y2 of every dimension stroke
  std::vector<PlacedText> labels;
  double labelHeight = 0.0;
  int strokeWidth = 1;
  bool outlined = false;
};

ProjectedPiece projected;

[[maybe_unused]] const bool kProjectedReset =
    RegisterFreshProcessReset(ResetStage::kGlobals, [] { projected = ProjectedPiece{}; });

// The piece's rings at the mesh's own angles, sector 0 on +y and the angle accumulated as the
// generators accumulate it, so that the piece's corners are the solid's.
void ProjectCorners(const Rotation& rotation, const PictureFrame& picture,
                    const PieceOutline& outline, int sectors) {
  projected.corners.assign(static_cast<std::size_t>(kLoopCorners * sectors), MeshVertex{});
  const double dA = kFullTurn / sectors;
  double angle = 0.0;
  for (int k = 0; k < sectors; ++k) {
    const double c = Rounded(Trig::Cos, angle);
    const double s = Rounded(Trig::Sin, angle);
    angle = angle + dA;
    for (int p = 0; p < kLoopCorners; ++p) {
      MeshVertex& v = projected.corners[static_cast<std::size_t>(p * sectors + k)];
      v.pos[0] = outline.x[p];
      v.pos[1] = outline.y[p] * c;
      v.pos[2] = outline.y[p] * s;
      rotation.Apply(v.pos, v.eye);
      Project(picture, v.eye, v.sx, v.sy);
    }
  }
}

// The faces of loop edge p (corner p to p + 1) that face the viewer, or all of them outlined,
// each in the red ramp's shade of its own normal.
void AddEdgeFaces(const Rotation& rotation, const PieceOutline& o, int p, int sectors,
                  bool all) {
  const int q = (p + 1) % kLoopCorners;
  const double ex = o.x[q] - o.x[p];
  const double ey = o.y[q] - o.y[p];
  const double length = std::hypot(ex, ey);
  // A disk's inner wall lies on the axis, and a shell of no height has no walls.
  if (!(length > 0.0) || (o.y[p] == 0.0 && o.y[q] == 0.0)) {
    return;
  }
  // The loop runs counterclockwise, so that the outward normal is the edge turned clockwise.
  const double nx = ey / length;
  const double ny = -ex / length;
  const int revealed = std::min<int>(sectors, viewSettings.revealedSectors);
  const double dA = kFullTurn / sectors;
  for (int k = 0; k < revealed; ++k) {
    const double middle = k * dA + dA / 2.0;
    const double normal[3] = {nx, ny * Rounded(Trig::Cos, middle),
                              ny * Rounded(Trig::Sin, middle)};
    double eyeNormal[3];
    rotation.Apply(normal, eyeNormal);
    if (!all && !(eyeNormal[2] > 0.0)) {
      continue;
    }
    const int next = (k + 1) % sectors;
    ProjectedPiece::Face face{};
    face.corner[0] = p * sectors + k;
    face.corner[1] = p * sectors + next;
    face.corner[2] = q * sectors + next;
    face.corner[3] = q * sectors + k;
    face.colour = static_cast<std::uint8_t>(
        std::min(Shade(eyeNormal, kPieceRampBase), kPieceRampLast));
    projected.faces.push_back(face);
  }
}

// A stroke of the dimensions, and at a line's ends its arrowheads, in pixels.
void AddStroke(double x1, double y1, double x2, double y2) {
  projected.lines.insert(projected.lines.end(),
                         {static_cast<std::int16_t>(std::lround(x1)),
                          static_cast<std::int16_t>(std::lround(y1)),
                          static_cast<std::int16_t>(std::lround(x2)),
                          static_cast<std::int16_t>(std::lround(y2))});
}

void AddArrowhead(double tipX, double tipY, double dirX, double dirY, double size) {
  // Two strokes back from the tip, a little over 20 degrees either side of the line.
  constexpr double kSpread = 0.4;
  const double backX = -dirX * size;
  const double backY = -dirY * size;
  AddStroke(tipX, tipY, tipX + backX - dirY * size * kSpread, tipY + backY + dirX * size * kSpread);
  AddStroke(tipX, tipY, tipX + backX + dirY * size * kSpread, tipY + backY - dirX * size * kSpread);
}

// A label keeps a third of its height clear around its plate, so that a number beside it is
// not read as a part of it.
double LabelMargin() {
  return PlateMargin(projected.strokeWidth) + projected.labelHeight * 0.3;
}

// The piece's outline on the picture: the hull of its projected corners.
std::vector<PicturePoint> PieceOnPicture() {
  std::vector<PicturePoint> points;
  points.reserve(projected.corners.size());
  for (const MeshVertex& v : projected.corners) {
    points.push_back({static_cast<double>(v.sx), static_cast<double>(v.sy)});
  }
  return ConvexHull(std::move(points));
}

// The label's candidate places about the middle of its line, nearest first: beside it on its
// own side, then on the other, then shifted along it, in rings a little farther out each, so
// that a label finds a place clear of the piece however large the piece is on the picture.
std::vector<TextBox> CandidateBoxes(const DimensionLine& line, double middleX, double middleY,
                                    bool upright, double height, double margin) {
  constexpr int kRings = 20;
  constexpr double kShifts[] = {0.0, -1.0, 1.0, -2.0, 2.0, -3.0, 3.0};
  const double width = StrokeTextWidth(line.label) * height;
  // The nearest place leaves a quarter of the height between the line and the label's margin,
  // clear of the line's own arrowheads.
  const double gap = margin + height * 0.25;
  std::vector<TextBox> boxes;
  for (int ring = 0; ring < kRings; ++ring) {
    const double off = gap + ring * height * 0.75;
    for (const int side : {line.side, -line.side}) {
      for (const double shift : kShifts) {
        PlacedText placed{line.label, 0.0, 0.0};
        if (upright) {
          placed.left = side > 0 ? middleX + off : middleX - off - width;
          placed.top = middleY - height / 2.0 + shift * height * 1.25;
        } else {
          placed.left = middleX - width / 2.0 + shift * width * 0.6;
          placed.top = side > 0 ? middleY + off : middleY - off - height;
        }
        boxes.push_back(BoxOf(placed, height, margin));
      }
    }
  }
  // The nearest to the middle first, so that a label stands as close to its line as it can.
  const auto distance = [middleX, middleY](const TextBox& b) {
    const double dx = std::max({b.left - middleX, 0.0, middleX - b.right});
    const double dy = std::max({b.top - middleY, 0.0, middleY - b.bottom});
    return std::hypot(dx, dy);
  };
  std::stable_sort(boxes.begin(), boxes.end(), [&distance](const TextBox& a, const TextBox& b) {
    return distance(a) < distance(b);
  });
  return boxes;
}

void ProjectDimensions(const Rotation& rotation, const PictureFrame& picture,
                       const std::vector<DimensionLine>& lines, const LabelObstacles& around) {
  const double height = std::max(12.0, std::round(picture.height / 22.0));
  projected.labelHeight = height;
  projected.strokeWidth = std::max(1, static_cast<int>(std::lround(height / 9.0)));
  // Every stroke first, so that no label is placed across a line drawn after it.
  struct Middle {
    const DimensionLine* line;
    double x, y;
    bool upright;
  };
  std::vector<Middle> middles;
  for (const DimensionLine& line : lines) {
    std::int16_t c0 = 0;
    std::int16_t r0 = 0;
    std::int16_t c1 = 0;
    std::int16_t r1 = 0;
    ProjectModelPoint(rotation, picture, line.from, c0, r0);
    ProjectModelPoint(rotation, picture, line.to, c1, r1);
    AddStroke(c0, r0, c1, r1);
    if (line.label.empty()) {
      continue;
    }
    const double dx = c1 - c0;
    const double dy = r1 - r0;
    const double length = std::hypot(dx, dy);
    // An arrowhead at each end that is not on the axis, where a radius starts from a point.
    if (length > 2.0 * height / 3.0) {
      const double size = height / 3.0;
      AddArrowhead(c1, r1, dx / length, dy / length, size);
      if (line.from[1] != 0.0) {
        AddArrowhead(c0, r0, -dx / length, -dy / length, size);
      }
    }
    middles.push_back({&line, (c0 + c1) / 2.0, (r0 + r1) / 2.0, std::abs(dy) >= std::abs(dx)});
  }
  LabelObstacles obstacles = around;
  for (const PictureSegment& segment : SegmentsOf(projected.lines)) {
    obstacles.segments.push_back(segment);
  }
  obstacles.outline = PieceOnPicture();
  const double margin = LabelMargin();
  for (const Middle& middle : middles) {
    const DimensionLine& line = *middle.line;
    const std::vector<TextBox> candidates =
        CandidateBoxes(line, middle.x, middle.y, middle.upright, height, margin);
    std::optional<TextBox> free =
        FirstFreeBox(candidates, obstacles, picture.width, picture.height);
    if (!free.has_value()) {
      // A picture too crowded for that keeps the labels off one another at least, across the
      // lines and the piece; where even that fails, the label stands in its first place.
      LabelObstacles texts;
      texts.boxes = obstacles.boxes;
      free = FirstFreeBox(candidates, texts, picture.width, picture.height);
    }
    const TextBox box = free.value_or(candidates.front());
    const double width = StrokeTextWidth(line.label) * height;
    PlacedText label{line.label, box.left + margin, box.top + margin};
    label.left = std::clamp(label.left, 1.0, std::max(1.0, picture.width - width - 1.0));
    label.top = std::clamp(label.top, 1.0, std::max(1.0, picture.height - height - 1.0));
    projected.labels.push_back(label);
    obstacles.boxes.push_back(BoxOf(label, height, margin));
  }
}

}  // namespace

bool TypicalPieceDrawn(const ViewSettings& settings) {
  return settings.typicalPiece != 0;
}

bool SolidFaded(const ViewSettings& settings) {
  return TypicalPieceDrawn(settings) && settings.drawMode != kGraphMode;
}

PieceOutline CurrentPieceOutline() {
  return LoopOf(CurrentTypicalPiece()).outline;
}

std::vector<DimensionLine> CurrentDimensionLines() {
  return LinesOf(CurrentTypicalPiece());
}

std::optional<double> SliceXAtPixel(double column, double row, double reach) {
  const PictureFit fit = CurrentPictureFit();
  const double from = RegionFrom();
  const double to = RegionTo();
  const bool shells = RegionAxis() == RevolutionAxis::kY;
  const auto along = [&](double x, double point[3]) {
    point[0] = shells ? fit.ToPicture(0.0) : fit.ToPicture(x);
    point[1] = shells ? std::fabs(x) * fit.scale : 0.0;
    point[2] = 0.0;
  };
  const Rotation rotation = UpdateRotationMatrix();
  const PictureFrame picture = CurrentPicture();
  double a[3];
  double b[3];
  along(from, a);
  along(to, b);
  std::int16_t ca = 0;
  std::int16_t ra = 0;
  std::int16_t cb = 0;
  std::int16_t rb = 0;
  ProjectModelPoint(rotation, picture, a, ca, ra);
  ProjectModelPoint(rotation, picture, b, cb, rb);
  const double dx = cb - ca;
  const double dy = rb - ra;
  const double length2 = dx * dx + dy * dy;
  const double t =
      length2 > 0.0 ? std::clamp(((column - ca) * dx + (row - ra) * dy) / length2, 0.0, 1.0) : 0.5;
  const double distance = std::hypot(column - (ca + t * dx), row - (ra + t * dy));
  const TypicalPiece typical = CurrentTypicalPiece();
  const double radius =
      (typical.shells ? std::max(typical.shell.top0, typical.shell.top1)
                      : std::max(typical.piece.r0, typical.piece.r1)) *
      fit.scale * picture.scale;
  if (!(distance <= std::max(reach, radius))) {
    return std::nullopt;
  }
  const PersonsInterval interval = CurrentPersonsInterval();
  return interval.from + t * (interval.to - interval.from);
}

void ProjectTypicalPiece(const Rotation& rotation, const PictureFrame& picture,
                         const LabelObstacles& around) {
  projected.faces.clear();
  projected.lines.clear();
  projected.labels.clear();
  const TypicalPiece typical = CurrentTypicalPiece();
  if (!typical.shown) {
    return;
  }
  PieceOutline outline = LoopOf(typical).outline;
  if (viewSettings.drawMode == kGraphMode) {
    // The flat region's slice: the loop itself, on the side of the axis the region lies on.
    if (typical.shells && RegionFrom() < 0.0) {
      for (double& y : outline.y) {
        y = -y;
      }
    }
    ProjectCorners(rotation, picture, outline, 1);
    projected.outlined = false;
    projected.faces.push_back({{0, 1, 2, 3}, static_cast<std::uint8_t>(kPieceFlatColour)});
    ProjectDimensions(rotation, picture, LinesOf(typical), around);
    return;
  }
  const int sectors = viewSettings.sectors;
  ProjectCorners(rotation, picture, outline, sectors);
  projected.outlined = viewSettings.drawMode == kWireframeMode;
  // Painted from the inside out: the inner wall seen through the hole, the ends, then the outer
  // wall, which no other face of the piece covers.
  for (const int edge : {0, 1, 3, 2}) {
    AddEdgeFaces(rotation, outline, edge, sectors, projected.outlined);
  }
  ProjectDimensions(rotation, picture, LinesOf(typical), around);
}

void DrawFadedFaceInBand(FillBand& band, int m) {
  const MeshFace& face = faces[m];
  const MeshVertex& a = vertices[face.corner0];
  const MeshVertex& b = vertices[face.corner1];
  const MeshVertex& c = vertices[face.corner2];
  const MeshVertex& d = vertices[face.corner3];
  DrawLineInBand(band, a.sx, a.sy, b.sx, b.sy, kFadedColour);
  DrawLineInBand(band, b.sx, b.sy, c.sx, c.sy, kFadedColour);
  DrawLineInBand(band, c.sx, c.sy, d.sx, d.sy, kFadedColour);
  DrawLineInBand(band, d.sx, d.sy, a.sx, a.sy, kFadedColour);
}

void DrawTypicalPieceInBand(FillBand& band) {
  const std::vector<MeshVertex>& v = projected.corners;
  const int lineWidth = band.lineWidth;
  if (projected.outlined) {
    band.lineWidth = lineWidth + 1;
  }
  for (const ProjectedPiece::Face& face : projected.faces) {
    const MeshVertex& a = v[static_cast<std::size_t>(face.corner[0])];
    const MeshVertex& b = v[static_cast<std::size_t>(face.corner[1])];
    const MeshVertex& c = v[static_cast<std::size_t>(face.corner[2])];
    const MeshVertex& d = v[static_cast<std::size_t>(face.corner[3])];
    if (projected.outlined) {
      DrawLineInBand(band, a.sx, a.sy, b.sx, b.sy, kPieceFlatColour);
      DrawLineInBand(band, b.sx, b.sy, c.sx, c.sy, kPieceFlatColour);
      DrawLineInBand(band, c.sx, c.sy, d.sx, d.sy, kPieceFlatColour);
      DrawLineInBand(band, d.sx, d.sy, a.sx, a.sy, kPieceFlatColour);
    } else {
      FillQuadInBand(band, a, b, c, d, face.colour);
    }
  }
  // The dimensions over the piece; their labels are drawn last, on plates over everything.
  band.lineWidth = projected.strokeWidth;
  const std::vector<std::int16_t>& m = projected.lines;
  for (std::size_t i = 0; i + 3 < m.size(); i += 4) {
    DrawLineInBand(band, m[i], m[i + 1], m[i + 2], m[i + 3], kDimensionColour);
    DrawLineInBand(band, m[i + 2], m[i + 3], m[i], m[i + 1], kDimensionColour);
  }
  band.lineWidth = lineWidth;
}

LabelObstacles TypicalPieceFootprint() {
  LabelObstacles footprint;
  const double margin = LabelMargin();
  for (const PlacedText& label : projected.labels) {
    footprint.boxes.push_back(BoxOf(label, projected.labelHeight, margin));
  }
  footprint.outline = PieceOnPicture();
  return footprint;
}

void DrawTypicalPieceLabelsInBand(FillBand& band) {
  DrawPlatedStrokeTexts(band, projected.labels, projected.labelHeight, projected.strokeWidth,
                        kDimensionColour);
}
