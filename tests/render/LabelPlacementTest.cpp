// Label placement: the geometry a label is kept clear by, and the choice of its first free place.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "render/LabelPlacement.h"

namespace {

const TextBox kBox{10.0, 10.0, 20.0, 15.0};

TEST(LabelPlacement, SegmentsMeetABoxOnlyWhereTheyCrossOrEnterIt) {
  struct Case {
    const char* name;
    PictureSegment segment;
    bool meets;
  };
  const Case cases[] = {
      {"through it", {{0.0, 12.0}, {30.0, 12.0}}, true},
      {"ending inside", {{15.0, 0.0}, {15.0, 12.0}}, true},
      {"across a corner", {{8.0, 13.0}, {13.0, 8.0}}, true},
      {"beside it", {{0.0, 16.0}, {30.0, 16.0}}, false},
      {"stopping short", {{15.0, 0.0}, {15.0, 9.0}}, false},
      {"past a corner", {{5.0, 13.0}, {11.0, 5.0}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoxMeetsSegment(kBox, c.segment), c.meets) << c.name;
  }
}

TEST(LabelPlacement, ABoxMeetsTheHullOfAPieceOnlyWhereTheyOverlap) {
  // A diamond round (50, 50), given as points with one inside, which the hull leaves out.
  const std::vector<PicturePoint> hull =
      ConvexHull({{50.0, 30.0}, {70.0, 50.0}, {50.0, 50.0}, {50.0, 70.0}, {30.0, 50.0}});
  EXPECT_EQ(hull.size(), 4u);
  EXPECT_TRUE(BoxMeetsConvexOutline({45.0, 45.0, 55.0, 55.0}, hull));
  EXPECT_TRUE(BoxMeetsConvexOutline({0.0, 0.0, 100.0, 100.0}, hull)) << "holding it whole";
  // Inside the diamond's bounds but off its slanted edge.
  EXPECT_FALSE(BoxMeetsConvexOutline({30.0, 30.0, 38.0, 38.0}, hull));
  EXPECT_FALSE(BoxMeetsConvexOutline({30.0, 30.0, 38.0, 38.0}, {}));
}

TEST(LabelPlacement, TheFirstFreePlaceWinsAndYieldingTextsGiveWayLast) {
  LabelObstacles obstacles;
  obstacles.boxes = {{0.0, 0.0, 10.0, 10.0}};
  obstacles.yielding = {{20.0, 0.0, 30.0, 10.0}};
  const TextBox onBox{5.0, 5.0, 12.0, 8.0};
  const TextBox onYielding{22.0, 2.0, 28.0, 8.0};
  const TextBox free{40.0, 0.0, 50.0, 10.0};
  const TextBox outside{95.0, 0.0, 105.0, 10.0};
  const auto first = [&](const std::vector<TextBox>& candidates) {
    const std::optional<TextBox> box = FirstFreeBox(candidates, obstacles, 100.0, 50.0);
    return box.has_value() ? box->left : -1.0;
  };
  EXPECT_EQ(first({onBox, outside, onYielding, free}), free.left);
  EXPECT_EQ(first({onBox, outside, onYielding}), onYielding.left);
  EXPECT_EQ(first({onBox, outside}), -1.0);
}

}  // namespace
