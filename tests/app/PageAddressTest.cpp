// The page's address: query parameters as the state, each bad one left out with its reason, and
// the state written back as the query that opens it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PageAddress.h"
#include "cli/StateFlags.h"
#include "cli/TypedProfileFlags.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

namespace {

TEST(PageAddress, TakesTheStateFlagsOfTheSnapshot) {
  // ReadPageAddress takes the parameters as command-line words, while the reasons in ignored and
  // the query written back use the form name=value.
  const PageAddress address = ReadPageAddress(
      "--profile 2 --approximation 1 --cylinders 12 --sectors 16 --rot 30,40,20 --automatic");
  EXPECT_TRUE(address.ignored.empty());
  EXPECT_EQ(address.flags.profile, 2);
  EXPECT_EQ(address.flags.approximation, 1);
  EXPECT_EQ(address.flags.cylinders, 12);
  EXPECT_EQ(address.flags.sectors, 16);
  EXPECT_EQ(address.flags.rot, (std::array<int, 3>{30, 40, 20}));
  EXPECT_TRUE(address.flags.automatic);
  EXPECT_FALSE(address.typed.has_value());

  // The single quotes only hold the formula together as one word; the text kept in the typed
  // region is without them.
  const PageAddress region = ReadPageAddress("--function 'sqrt(x)' --from 0 --to 4");
  EXPECT_TRUE(region.ignored.empty());
  ASSERT_TRUE(region.typed.has_value());
  EXPECT_EQ(region.typed->Text(), "sqrt(x)");
}

TEST(PageAddress, LeavesOutEachBadParameterAndSaysWhy) {
  struct Case {
    const char* name;
    const char* commandLine;
    // Empty for the row whose reason comes from reading the formula: there only the start of the
    // single reason is checked.
    std::vector<std::string> ignored;
    // A refused count leaves the start value, 10, while good parameters beside a bad one still
    // count: the row with "--colour red" ends at 12.
    int cylinders;
  };
  const Case cases[] = {
      {"out of range", "--cylinders 0 --sectors 9", {"cylinders=0 ignored: must be a whole number in 1..99, not '0'"}, 10},
      {"unknown", "--colour red --cylinders 12", {"colour=red ignored: not a setting of the view"}, 12},
      {"not a number", "--cylinders twelve", {"cylinders=twelve ignored: must be a whole number in 1..99, not 'twelve'"}, 10},
      {"against another", "--sectors 5 --revealed 9", {"revealed=9 ignored: must be a whole number in 1..5 (the number of sectors), not '9'"}, 10},
      {"a refused region", "--function 'sqrt(x' --cylinders 3", {}, 3},
  };
  for (const Case& c : cases) {
    const PageAddress address = ReadPageAddress(c.commandLine);
    if (c.ignored.empty()) {
      ASSERT_EQ(address.ignored.size(), 1u) << c.name;
      EXPECT_EQ(address.ignored[0].rfind("function=sqrt(x ignored: ", 0), 0u) << address.ignored[0];
    } else {
      EXPECT_EQ(address.ignored, c.ignored) << c.name;
    }
    EXPECT_EQ(address.flags.cylinders, c.cylinders) << c.name;
  }
}

TEST(PageAddress, TheQueryOfTheStateOpensItAgain) {
  // This holds only in the start state, which the test program's main function restores before
  // each test. Settings at their start values are left out of the query, so here nothing remains.
  EXPECT_EQ(CurrentAddressQuery(), "");
  const PageAddress address = ReadPageAddress(
      "--profile 2 --approximation 1 --cylinders 12 --sectors 16 --rot 30,40,20");
  cli::ApplyStateFlags(address.flags);
  EXPECT_EQ(CurrentAddressQuery(), "profile=2&approximation=1&cylinders=12&sectors=16&rot=30,40,20");

  PageAddress region = ReadPageAddress("--function '1 + sqrt(x)' --inner 1 --from 0 --to 4");
  ASSERT_TRUE(region.ignored.empty());
  cli::ApplyStateFlags(region.flags);
  cli::SelectTypedProfile(&region.typed);
  // Nothing of the first state is left, neither cylinders=12 nor the rotation, so applying flags
  // sets the settings that were not named as well. The plus sign must be written as %2B because a
  // bare one in a query is commonly read as a space.
  EXPECT_EQ(CurrentAddressQuery(), "function=1%20%2B%20sqrt(x)&inner=1&from=0&to=4");
}

}  // namespace
