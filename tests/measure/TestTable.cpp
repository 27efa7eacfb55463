// The table of measures as a person reads it: errors to their last printed digit, each bound
// under the measure it belongs to, and exact values that could not be reached marked as such.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MeasureFixture.h"
#include "measure/Caption.h"
#include "measure/Table.h"
#include "model/Profiles.h"
#include "model/TypedProfile.h"

namespace {

using MeasureTableTest = MeasureTest;

TEST_F(MeasureTableTest, ErrorsKeepFourSignificantDigitsRoundedByHand) {
  struct Case {
    const char* name;
    double value;
    double exact;
    const char* text;
  };
  const Case cases[] = {
      // 15.625 is a double: printf would round it half to even, to 15.62.
      {"a half, away from zero", 1.15625, 1.0, "+15.63"},
      {"below a half", 1.0 - 0.6484375, 1.0, "-64.84"},
      {"a carry into a new digit", 1.99996, 1.0, "+100.0"},
      {"all of it", 0.0, 2.0, "-100.0"},
      {"small, once hidden as +0.0000", 1.0 + 4.2e-8, 1.0, "+4.200e-6"},
      {"the smallest written out", 1.0 + 1.234e-5, 1.0, "+0.001234"},
      {"large", 1001.0, 1.0, "+1.000e5"},
      {"equal, once -0.0000", 2.0943951023931953, 2.0943951023931953, "exact"},
      {"within rounding", 8.885765876316732 * (1.0 + 4e-16), 8.885765876316732, "exact"},
      {"an exact value of 0", 1.0, 0.0, "-"},
      {"beyond the largest double", 1.0, 1e-308, "-"},
      {"no value", std::nan(""), 1.0, "-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(measure::FormatErrorPercent(c.value, c.exact), c.text) << c.name;
  }
}

// The cells of each line that end where a title of the header ends, by title.
std::vector<std::pair<std::string, std::string>> CellsUnderTitles(const std::string& header,
                                                                  const std::string& line) {
  std::vector<std::pair<std::string, std::string>> cells;
  for (const char* title : measure::kColumnTitles) {
    // Titles that stand more than once ("error %") are found from the last one on.
    const std::size_t from = cells.empty() ? 0 : header.find(cells.back().first) + 1;
    const std::size_t end = header.find(title, from) + std::string(title).size();
    std::size_t start = end;
    while (start > 0 && end <= line.size() && line[start - 1] != ' ') {
      --start;
    }
    cells.emplace_back(title, end <= line.size() ? line.substr(start, end - start) : "");
  }
  return cells;
}

TEST_F(MeasureTableTest, EachBoundStandsUnderItsOwnTitle) {
  UseProfile(0);
  viewSettings.cylinders = 10;
  const measure::MeasureTable table = measure::MeasureCurrentState();
  std::istringstream text(measure::FormatTable(table));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    lines.push_back(line);
  }
  ASSERT_GT(lines.size(), 6u);
  const std::string& header = lines[2];
  const std::string& centered = lines[5];
  ASSERT_EQ(centered.rfind("Centered", 0), 0u) << centered;
  const auto cells = CellsUnderTitles(header, centered);
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(measure::kTableColumns));
  // The title's own cell of every column, and the bounds after their errors: the centred
  // cylinders of | x | lie on both sides of its volume, and have more area than it.
  for (int c = 0; c < measure::kTableColumns; ++c) {
    EXPECT_EQ(cells[static_cast<std::size_t>(c)].second,
              measure::CellText(table, measure::TableRow::Ideal, 1, c))
        << measure::kColumnTitles[c];
  }
  EXPECT_EQ(cells[measure::kVolumeBoundColumn].second, "neither");
  EXPECT_EQ(cells[measure::kAreaBoundColumn].second, "upper");
  EXPECT_STREQ(measure::kColumnTitles[measure::kVolumeBoundColumn], "vol. bound");
  EXPECT_STREQ(measure::kColumnTitles[measure::kAreaBoundColumn], "area bound");
}

TEST_F(MeasureTableTest, AnExactValueNotReachedIsMarked) {
  TypedProfileCheck check = CheckTypedProfile("(1 - x^2)^(1/5)", false);
  ASSERT_TRUE(check.profile.has_value()) << check.message;
  InstallTypedProfile(std::move(*check.profile));
  viewSettings.profile = kTypedProfile;
  viewSettings.cylinders = 10;
  const measure::MeasureTable table = measure::MeasureCurrentState();
  ASSERT_FALSE(table.exact.sideAreaReached);
  // The true value is 14.6360520, and the quadrature's near it: its digits are not certified.
  EXPECT_EQ(measure::CellText(table, measure::TableRow::Exact, 0, measure::kAreaColumn),
            "~14.6361");
  EXPECT_EQ(measure::CellText(table, measure::TableRow::Exact, 0, measure::kVolumeColumn),
            measure::FormatValue(table.exact.volume));
  // The errors against it are near as well; those against the volume, reached, are not.
  EXPECT_EQ(measure::CellText(table, measure::TableRow::Ideal, 0, measure::kAreaErrorColumn),
            "~" + measure::FormatErrorPercent(table.rows[0].ideal.Area(), table.exact.sideArea));
  EXPECT_EQ(measure::CellText(table, measure::TableRow::Drawn, 2, measure::kVolumeErrorColumn),
            measure::FormatErrorPercent(table.rows[2].drawn.volume, table.exact.volume));
  EXPECT_NE(measure::FormatTable(table).find("~: the quadrature did not reach its tolerance"),
            std::string::npos);
  ClearTypedProfile();
}

// The caption's volume is that of circular sections, whatever the sectors; an error is written
// with its unit, and a volume exact within rounding says so in the word alone; an exact value
// only near is marked.
TEST_F(MeasureTableTest, TheCaptionSaysTheVolumeAndItsErrorInWords) {
  UseProfile(1);
  viewSettings.cylinders = 12;
  viewSettings.sectors = 5;
  const measure::MeasureTable table = measure::MeasureCurrentState();
  const std::string volume = measure::FormatValue(table.rows[0].ideal.volume);
  EXPECT_EQ(measure::CaptionText(table),
            ProfileLabel(1) + ", Frustums, 12 cylinders: V = " + volume + ", exact " +
                measure::FormatValue(table.exact.volume) + " (" +
                measure::FormatErrorPercent(table.rows[0].ideal.volume, table.exact.volume) +
                " %)");

  const struct {
    const char* outer;
    const char* from;
    RevolutionAxis axis;
    const char* ending;
  } cases[] = {
      {"1", "0", RevolutionAxis::kX, ": V = 6.28319, exact 2 pi = 6.28319 (exact)"},
      {"1", "1", RevolutionAxis::kY, ": V = 9.42478, exact 3 pi = 9.42478 (exact)"},
  };
  for (const auto& c : cases) {
    TypedProfileCheck check = CheckTypedRegion(c.outer, "", c.from, "2", false, c.axis);
    ASSERT_TRUE(check.profile.has_value()) << check.message;
    InstallTypedProfile(std::move(*check.profile));
    UseProfile(kTypedProfile);
    const std::string caption = measure::CurrentCaptionText();
    EXPECT_NE(caption.find(c.ending), std::string::npos) << caption;
    ClearTypedProfile();
  }
}

}  // namespace
