#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "MeasureFixture.h"
#include "export/CsvFile.h"
#include "files/PendingFile.h"
#include "measure/Approximations.h"
#include "measure/Exact.h"
#include "measure/Ledger.h"
#include "tests/ScratchFolder.h"

namespace {

using LedgerTest = MeasureTest;
constexpr double pi = std::numbers::pi;

TEST_F(LedgerTest, TwoCylindersOfTheAbsoluteValue) {
  UseProfile(0);
  const measure::Ledger ledger = measure::BuildLedger(kCenteredApproximation, 2, 2.0 * pi / 3.0);
  const std::string quarterPi = "0.78539816339744828";  // pi x 0.5^2 x 1
  EXPECT_EQ(CsvText(measure::LedgerRows(ledger)),
            "cylinder,x0,x1,radius rule,radius at x0,radius at x1,volume term,running volume\n"
            "1,-1,0,mean of |f(x0)| and |f(x1)|,0.5,0.5," + quarterPi + "," + quarterPi + "\n"
            "2,0,1,mean of |f(x0)| and |f(x1)|,0.5,0.5," + quarterPi + ",1.5707963267948966\n"
            "total,,,,,,,1.5707963267948966\n"
            "exact,,,,,,,2.0943951023931953\n");
}

TEST_F(LedgerTest, RowsAddUpToTheTableVolume) {
  UseProfile(1);
  for (std::int16_t approximation = 0; approximation < 3; ++approximation) {
    const measure::Ledger ledger = measure::BuildLedger(approximation, 37, 1.0);
    ASSERT_EQ(ledger.rows.size(), 37u);
    EXPECT_EQ(ledger.rows.front().x0, -1.0);
    EXPECT_NEAR(ledger.rows.back().x1, 1.0, 1e-15);
    for (std::size_t i = 1; i < ledger.rows.size(); ++i) {
      EXPECT_EQ(ledger.rows[i].x0, ledger.rows[i - 1].x1);
      EXPECT_EQ(ledger.rows[i].runningVolume,
                ledger.rows[i - 1].runningVolume + ledger.rows[i].volumeTerm);
    }
    EXPECT_EQ(ledger.totalVolume, ledger.rows.back().runningVolume);
    EXPECT_TRUE(RelativelyNear(ledger.totalVolume,
                               measure::MeasureApproximation(approximation, 37, 8).ideal.volume,
                               1e-14));
  }
}

TEST_F(LedgerTest, WrittenCompleteOrNotAtAll) {
  UseProfile(2);
  const measure::Ledger ledger = measure::BuildLedger(kFrustumsApproximation, 5, 4.0 * pi / 3.0);
  const ScratchFolder scratch("lathora-ledger");
  const std::filesystem::path& folder = scratch.Path();
  const std::string path = (folder / "ledger.csv").string();
  const auto writeLedger = [&ledger](std::FILE* file, std::string*) {
    WriteCsv(file, measure::LedgerRows(ledger));
    return true;
  };
  std::string error;
  ASSERT_TRUE(WriteWholeFile(path, writeLedger, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), CsvText(measure::LedgerRows(ledger)));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);

  const std::string missing = (folder / "no-such-folder" / "ledger.csv").string();
  EXPECT_FALSE(WriteWholeFile(missing, writeLedger, &error));
  EXPECT_EQ(error, "cannot write '" + missing + "': No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
