#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MeasureFixture.h"
#include "export/CsvFile.h"
#include "files/PendingFile.h"
#include "measure/Approximations.h"
#include "measure/Exact.h"
#include "measure/Ledger.h"
#include "model/TypedProfile.h"
#include "tests/ScratchFolder.h"

namespace {

using LedgerTest = MeasureTest;

// The ledger of the state the settings hold now.
measure::Ledger LedgerOf(int profile, std::int16_t approximation, int cylinders) {
  // The settings must be in place before MeasureCurrentState reads them, and they stay changed
  // afterwards. The sectors are not set here, so a test that wants its own count assigns it before
  // the call.
  viewSettings.profile = static_cast<std::int16_t>(profile);
  viewSettings.approximation = approximation;
  viewSettings.cylinders = static_cast<std::int16_t>(cylinders);
  return measure::BuildLedger(measure::MeasureCurrentState());
}

// The text a saved ledger holds.
std::string LedgerText(const measure::Ledger& ledger) {
  return CsvText(measure::LedgerRows(ledger));
}

// The state first, then the rows, every number the shortest text of its double: each cylinder
// of radius 1/2 and length 1 holds pi / 4 and has the side 2 pi x 1/2 x 1 = pi, with no step
// between the two; the exact side area of the double cone is 2 pi sqrt 2.
TEST_F(LedgerTest, TwoCylindersOfTheAbsoluteValue) {
  const std::string quarterPi = "0.7853981633974483";  // pi x 0.5^2 x 1
  const std::string areaTerms = "3.141592653589793,0,";
  EXPECT_EQ(LedgerText(LedgerOf(0, kCenteredApproximation, 2)),
            "profile,approximation,cylinders,sectors\n"
            "y = | x |,Centered,2,7\n"
            "\n"
            "cylinder,x0,x1,radius rule,radius at x0,radius at x1,volume term,running volume,"
            "side area term,step area term,running area\n"
            "1,-1,0,mean of |f(x0)| and |f(x1)|,0.5,0.5," + quarterPi + "," + quarterPi + "," +
                areaTerms + "3.141592653589793\n"
            "2,0,1,mean of |f(x0)| and |f(x1)|,0.5,0.5," + quarterPi + ",1.5707963267948966," +
                areaTerms + "6.283185307179586\n"
            "total,,,,,,,1.5707963267948966,,,6.283185307179586\n"
            "exact,,,,,,,2.0943951023931953,,,8.885765876316732\n");
}

// A washer's rows give the hole's radii too, and a named sum its rule: the upper sum of x over
// x^2 on [0, 1] in two slices, outer radii 1/2 and 1 around holes 0 and 1/4. The first cylinder's
// side is 2 pi x 1/2 x 1/2 = pi / 2, and its step to the next is two rings, the outer one's
// pi (1 - 1/4) and the hole's pi / 16; the second's sides are pi and the hole's pi / 4.
TEST_F(LedgerTest, AWashersUpperSumWithItsHoles) {
  TypedProfileCheck check = CheckTypedRegion("x", "x^2", "0", "1", false);
  ASSERT_TRUE(check.profile.has_value()) << check.message;
  InstallTypedProfile(std::move(*check.profile));
  const std::string csv = LedgerText(LedgerOf(kTypedProfile, kUpperSum, 2));
  ClearTypedProfile();
  // Quoted for its comma.
  const std::string rule = "\"largest |f| on [x0, x1], hole the smallest g\"";
  EXPECT_EQ(csv.substr(csv.find("\n\n") + 2),
            "cylinder,x0,x1,radius rule,radius at x0,radius at x1,hole radius at x0,"
            "hole radius at x1,volume term,running volume,side area term,step area term,"
            "running area\n"
            "1,0,0.5," + rule + ",0.5,0.5,0,0,0.39269908169872414,0.39269908169872414,"
            "1.5707963267948966,2.552544031041707,4.123340357836604\n"
            "2,0.5,1," + rule + ",1,1,0.25,0.25,1.4726215563702156,1.8653206380689398,"
            "3.9269908169872414,0,8.050331174823846\n"
            "total,,,,,,,,,1.8653206380689398,,,8.050331174823846\n"
            "exact,,,,,,,,,0.4188790204786392,,,8.252612643015034\n"
            "exact in closed form,,,,,,,,,2 pi / 15,,,\n"
            "\n"
            "surface of revolution,about,exact,exact to its digits\n"
            "y = x,the x axis,4.442882938157634,yes\n"
            "y = x^2,the x axis,3.8097297048574,yes\n");
  const double pi = 3.14159265358979323846;
  EXPECT_NEAR(2.552544031041707, pi * 0.75 + pi / 16.0, 1e-15);
  EXPECT_NEAR(3.9269908169872414, pi + pi / 4.0, 1e-15);
}

// A typed profile is recorded as typed, quoted for its comma; its pi is the true one.
TEST_F(LedgerTest, ATypedProfileAsTyped) {
  // On [-1, 1] x + 2 is at least 1, above pi/4, so the minimum is the constant pi/4 and both radii
  // must be its double.
  TypedProfileCheck check = CheckTypedProfile("min(pi/4, x + 2)", false);
  ASSERT_TRUE(check.profile.has_value()) << check.message;
  InstallTypedProfile(std::move(*check.profile));
  viewSettings.sectors = 12;
  const std::string csv = LedgerText(LedgerOf(kTypedProfile, kFrustumsApproximation, 1));
  ClearTypedProfile();
  EXPECT_EQ(csv.substr(0, csv.find("\n\n")),
            "profile,approximation,cylinders,sectors\n"
            "\"y = min(pi/4, x + 2)\",Frustums,1,12");
  EXPECT_NE(csv.find("\n1,-1,1,frustum from |f(x0)| to |f(x1)|,0.7853981633974483,"
                     "0.7853981633974483,"),
            std::string::npos)
      << csv;
}

TEST_F(LedgerTest, RowsAddUpToTheTableVolume) {
  for (std::int16_t approximation = 0; approximation < 3; ++approximation) {
    const measure::Ledger ledger = LedgerOf(1, approximation, 37);
    ASSERT_EQ(ledger.rows.size(), 37u);
    EXPECT_EQ(ledger.rows.front().x0, -1.0);
    EXPECT_NEAR(ledger.rows.back().x1, 1.0, 1e-15);
    for (std::size_t i = 1; i < ledger.rows.size(); ++i) {
      EXPECT_EQ(ledger.rows[i].x0, ledger.rows[i - 1].x1);
      EXPECT_EQ(ledger.rows[i].runningVolume,
                ledger.rows[i - 1].runningVolume + ledger.rows[i].volumeTerm);
    }
    EXPECT_EQ(ledger.totalVolume, ledger.rows.back().runningVolume);
    const measure::ApproximationMeasures measures =
        measure::MeasureApproximation(approximation, 37, 8);
    EXPECT_TRUE(RelativelyNear(ledger.totalVolume, measures.ideal.volume, 1e-14));
    // Its area terms add up to the table's area, steps included.
    EXPECT_TRUE(RelativelyNear(ledger.totalArea, measures.ideal.Area(), 1e-13));
    // Every number of a row reads back as the very double.
    const std::string csv = LedgerText(ledger);
    std::istringstream lines(csv.substr(csv.find("running area\n") + 13));
    for (const measure::LedgerRow& row : ledger.rows) {
      std::string line;
      ASSERT_TRUE(std::getline(lines, line));
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, ',');) {
        fields.push_back(field);
      }
      ASSERT_EQ(fields.size(), 11u) << line;
      const double numbers[] = {row.x0,           row.x1,           row.r0,
                                row.r1,           row.volumeTerm,   row.runningVolume,
                                row.sideAreaTerm, row.stepAreaTerm, row.runningArea};
      const std::size_t columns[] = {1, 2, 4, 5, 6, 7, 8, 9, 10};
      for (std::size_t k = 0; k < std::size(columns); ++k) {
        EXPECT_EQ(std::strtod(fields[columns[k]].c_str(), nullptr), numbers[k]) << line;
      }
    }
  }
}

TEST_F(LedgerTest, WrittenCompleteOrNotAtAll) {
  const measure::Ledger ledger = LedgerOf(2, kFrustumsApproximation, 5);
  const ScratchFolder scratch("lathora-ledger");
  const std::filesystem::path& folder = scratch.Path();
  const std::string path = (folder / "ledger.csv").string();
  const auto writeLedger = [&ledger](std::FILE* file, std::string*) {
    WriteCsv(file, measure::LedgerRows(ledger));
    return true;
  };
  std::string error;
  ASSERT_TRUE(WriteWholeFile(path, writeLedger, &error)) << error;
  // Binary mode keeps line ends untranslated, so the comparison is byte for byte.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), CsvText(measure::LedgerRows(ledger)));
  // A single entry means the write left no temporary file beside the ledger.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);

  // The parent folder does not exist, so the write has to fail, name the path in its error and
  // create nothing.
  const std::string missing = (folder / "no-such-folder" / "ledger.csv").string();
  EXPECT_FALSE(WriteWholeFile(missing, writeLedger, &error));
  EXPECT_EQ(error, "cannot write '" + missing + "': No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
