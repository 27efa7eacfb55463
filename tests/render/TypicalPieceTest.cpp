// The typical piece in the frame, checked by its properties for a disk, a washer and a shell,
// side on and turned: the piece's red only where the piece projects, the rest of the solid no
// longer filled (in Graph mode the flat region left as it is), and each dimension line ending
// on the piece's edge it measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "model/Generate.h"
#include "model/RoundedTrig.h"
#include "model/Tables.h"
#include "model/TypedProfile.h"
#include "render/AxisNumbers.h"
#include "render/LabelPlacement.h"
#include "render/Picture.h"
#include "render/Rotation.h"
#include "render/Scene.h"
#include "render/TypicalPieceView.h"
#include "settings/ApproximationRules.h"
#include "settings/ViewSettings.h"

namespace {

using render_test::MainVBTest;

struct Case {
  const char* name;
  const char* outer;
  const char* inner;
  RevolutionAxis axis;
  std::int16_t approximation;
  int rotX, rotY, rotZ;
  double x;
};

// clang-format off
const Case kCases[] = {
  {"disk, side on",        "sqrt(x)", "",    RevolutionAxis::kX, kMidpointSum,            0,  0,  0, 2.5},
  {"disk frustum, turned", "sqrt(x)", "",    RevolutionAxis::kX, kFrustumsApproximation, 30, 40, 20, 1.0},
  {"washer, side on",      "2",       "1",   RevolutionAxis::kX, kLeftSum,                0,  0,  0, 3.1},
  {"washer, turned",       "sqrt(x)", "x/4", RevolutionAxis::kX, kMidpointSum,           20, 30, 10, 2.0},
  {"shell",                "x(4 - x)", "",   RevolutionAxis::kY, kMidpointSum,            0, 20, 10, 2.2},
  {"shell sloped",         "x(4 - x)", "",   RevolutionAxis::kY, kFrustumsApproximation,  0, 20, 10, 2.2},
};
// clang-format on

class TypicalPiece : public MainVBTest {
 protected:
  void TearDown() override {
    ClearTypedProfile();
    MainVBTest::TearDown();
  }

  static std::vector<std::uint8_t> Draw(const Case& c, bool piece, std::int16_t drawMode,
                                        bool numbers = false) {
    TypedProfileCheck check = CheckTypedRegion(c.outer, c.inner, "0", "4", false, c.axis);
    EXPECT_TRUE(check.profile.has_value()) << check.message;
    InstallTypedProfile(std::move(*check.profile));
    ViewSettings& s = viewSettings;
    s.profile = kTypedProfile;
    s.approximation = c.approximation;
    s.drawMode = drawMode;
    s.cylinders = s.targetCylinders = 8;
    s.sectors = s.revealedSectors = 16;
    s.rotX = static_cast<std::int16_t>(c.rotX);
    s.rotY = static_cast<std::int16_t>(c.rotY);
    s.rotZ = static_cast<std::int16_t>(c.rotZ);
    s.typicalPiece = piece ? 1 : 0;
    s.typicalPieceX = c.x;
    s.axisNumbers = numbers ? 1 : 0;
    GenerateVertices();
    ClearFrame();
    RenderScene();
    return Frame();
  }
};

struct Projected {
  int column;
  int row;
};

Projected ProjectedPoint(const double point[3]) {
  const Rotation rotation = UpdateRotationMatrix();
  double eye[3];
  rotation.Apply(point, eye);
  std::int16_t column = 0;
  std::int16_t row = 0;
  Project(CurrentPicture(), eye, column, row);
  return {column, row};
}

bool IsPieceColour(std::uint8_t index) {
  return index >= kPieceRampBase && index <= kPieceRampLast;
}

// The box of the piece's projected corners: of every section's corner of the four rings it is
// made of, in Graph mode of the flat slice alone.
struct Box {
  int left = kMainWidth;
  int right = -1;
  int top = kMainHeight;
  int bottom = -1;
  bool Holds(int x, int y) const {
    return x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
  }
};

Box PieceBox(bool flat) {
  const PieceOutline outline = CurrentPieceOutline();
  Box box;
  const int sectors = flat ? 1 : viewSettings.sectors;
  for (int k = 0; k < sectors; ++k) {
    const double angle = k * kFullTurn / viewSettings.sectors;
    for (int p = 0; p < 4; ++p) {
      const double point[3] = {outline.x[p], outline.y[p] * Rounded(Trig::Cos, angle),
                               outline.y[p] * Rounded(Trig::Sin, angle)};
      const Projected at = ProjectedPoint(point);
      box.left = std::min(box.left, at.column);
      box.right = std::max(box.right, at.column);
      box.top = std::min(box.top, at.row);
      box.bottom = std::max(box.bottom, at.row);
    }
  }
  return box;
}

TEST_F(TypicalPiece, ItsColourStaysWhereThePieceProjects) {
  for (const Case& c : kCases) {
    for (const std::int16_t mode : {kSolidMode, kWireframeMode, kGraphMode}) {
      const std::string name = std::string(c.name) + ", " + kDrawModeNames[mode];
      const std::vector<std::uint8_t> plain = Draw(c, false, mode);
      const std::vector<std::uint8_t> frame = Draw(c, true, mode);
      const Box box = PieceBox(mode == kGraphMode);
      int inside = 0;
      for (int y = 0; y < kMainHeight; ++y) {
        for (int x = 0; x < kMainWidth; ++x) {
          const std::uint8_t index = frame[static_cast<std::size_t>(y * kMainWidth + x)];
          if (!IsPieceColour(index)) {
            continue;
          }
          ++inside;
          EXPECT_TRUE(box.Holds(x, y)) << name << ": the piece's colour at " << x << ", " << y
                                       << " outside " << box.left << ".." << box.right << " x "
                                       << box.top << ".." << box.bottom;
        }
      }
      EXPECT_GT(inside, 50) << name << ": the piece is drawn";
      const auto filled = [](const std::vector<std::uint8_t>& f) {
        return std::count_if(f.begin(), f.end(), [](std::uint8_t i) {
          return i >= 80 && i <= 207 && i != kFadedColour;
        });
      };
      if (mode == kGraphMode) {
        // The flat region stays as it is drawn; the piece, its dimensions and their rims are
        // all that changes.
        for (std::size_t i = 0; i < frame.size(); ++i) {
          if (frame[i] != plain[i]) {
            EXPECT_TRUE(IsPieceColour(frame[i]) || frame[i] == kDimensionColour ||
                        frame[i] == backgroundColour)
                << name << ": pixel " << i << " became " << int{frame[i]};
          }
        }
      } else if (mode == kSolidMode) {
        // The rest is outlined, not filled: the side ramp's filled shades are almost all gone.
        EXPECT_LT(filled(frame) * 10, filled(plain)) << name;
      }
    }
  }
}

// The distance of point p (x, y) from the segment a-b.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

TEST_F(TypicalPiece, ItsDimensionLinesEndOnItsEdges) {
  for (const Case& c : kCases) {
    const std::vector<std::uint8_t> frame = Draw(c, true, kSolidMode);
    const PieceOutline o = CurrentPieceOutline();
    const auto onEdge = [&o](const double point[3], int from, int to) {
      return DistanceToSegment(point[0], point[1], o.x[from], o.y[from], o.x[to], o.y[to]) < 1e-12;
    };
    const std::vector<DimensionLine> lines = CurrentDimensionLines();
    const bool shells = c.axis == RevolutionAxis::kY;
    int widths = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const DimensionLine& line = lines[i];
      const std::string name = line.label.substr(0, line.label.find(' '));
      if (line.label.empty()) {
        // A line that carries a width out starts on a corner of the piece.
        bool onCorner = false;
        for (int p = 0; p < 4; ++p) {
          onCorner = onCorner || (line.from[0] == o.x[p] && line.from[1] == o.y[p]);
        }
        EXPECT_TRUE(onCorner) << c.name << ": carrier line " << i;
        continue;
      }
      if (name[0] == 'R' || (name[0] == 'r' && !shells)) {
        // A radius runs from the axis to the outer wall (R) or to the hole's (r).
        EXPECT_EQ(line.from[1], 0.0) << c.name << ": " << line.label;
        EXPECT_TRUE(name[0] == 'R' ? onEdge(line.to, 2, 3) : onEdge(line.to, 0, 1))
            << c.name << ": " << line.label;
        // And is drawn: its middle is the dimensions' colour.
        const double middle[3] = {(line.from[0] + line.to[0]) / 2.0,
                                  (line.from[1] + line.to[1]) / 2.0, 0.0};
        const Projected at = ProjectedPoint(middle);
        EXPECT_EQ(frame[static_cast<std::size_t>(at.row * kMainWidth + at.column)],
                  kDimensionColour)
            << c.name << ": " << line.label;
      } else if (name[0] == 'r') {
        // A shell's radius reaches the middle of its wall.
        EXPECT_EQ(line.from[1], 0.0) << c.name;
        EXPECT_DOUBLE_EQ(line.to[1], (o.y[0] + o.y[3]) / 2.0) << c.name;
      } else {
        // A width (dx, h) spans the two carrier lines before it, from the piece's corners.
        ASSERT_GE(i, 2u) << c.name;
        const DimensionLine& first = lines[i - 2];
        const DimensionLine& second = lines[i - 1];
        const int along = name[0] == 'd' ? (shells ? 1 : 0) : 0;
        EXPECT_EQ(line.from[along], first.from[along]) << c.name << ": " << line.label;
        EXPECT_EQ(line.to[along], second.from[along]) << c.name << ": " << line.label;
        widths += name[0] == 'd' ? 1 : 0;
      }
    }
    EXPECT_EQ(widths, 1) << c.name << ": the slice's width is drawn once";
  }
}

// With the axes numbered too, every label stands where it meets nothing: no other label, no
// dimension line, not the piece, no tick number kept; the numbers it would meet are left out.
TEST_F(TypicalPiece, ItsLabelsMeetNothingElseDrawn) {
  for (const Case& c : kCases) {
    for (const std::int16_t mode : {kSolidMode, kGraphMode}) {
      SCOPED_TRACE(std::string(c.name) + (mode == kGraphMode ? ", graph" : ""));
      Draw(c, true, mode, true);
      const LabelObstacles piece = TypicalPieceFootprint();
      const LabelObstacles numbers = AxisNumberObstacles();
      ASSERT_FALSE(piece.boxes.empty());
      for (std::size_t i = 0; i < piece.boxes.size(); ++i) {
        const TextBox& label = piece.boxes[i];
        for (std::size_t j = i + 1; j < piece.boxes.size(); ++j) {
          EXPECT_FALSE(BoxesMeet(label, piece.boxes[j])) << "labels " << i << " and " << j;
        }
        EXPECT_FALSE(BoxMeetsConvexOutline(label, piece.outline)) << "label " << i;
        for (const TextBox& number : numbers.yielding) {
          EXPECT_FALSE(BoxesMeet(label, number)) << "label " << i << " and a tick number";
        }
        for (const DimensionLine& line : CurrentDimensionLines()) {
          const Projected from = ProjectedPoint(line.from);
          const Projected to = ProjectedPoint(line.to);
          const PictureSegment segment{
              {static_cast<double>(from.column), static_cast<double>(from.row)},
              {static_cast<double>(to.column), static_cast<double>(to.row)}};
          EXPECT_FALSE(BoxMeetsSegment(label, segment))
              << "label " << i << " and the line of " << line.label;
        }
      }
      for (const TextBox& number : numbers.yielding) {
        EXPECT_FALSE(BoxMeetsConvexOutline(number, piece.outline)) << "a tick number on the piece";
      }
    }
  }
}

}  // namespace
