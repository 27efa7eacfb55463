// The page's address: query parameters as the state, each bad one left out with its reason, and
// the state written back as the query that opens it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PageAddress.h"
#include "cli/StateFlags.h"
#include "cli/TypedProfileFlags.h"
#include "model/CurrentRegion.h"
#include "model/TypedProfile.h"
#include "settings/ViewSettings.h"

namespace {

TEST(PageAddress, TakesTheStateFlagsOfTheSnapshot) {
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
  EXPECT_TRUE(address.viewGiven);
  EXPECT_TRUE(address.size.empty());

  const PageAddress region = ReadPageAddress("--function 'sqrt(x)' --from 0 --to 4");
  EXPECT_TRUE(region.ignored.empty());
  ASSERT_TRUE(region.typed.has_value());
  EXPECT_EQ(region.typed->Text(), "sqrt(x)");
  EXPECT_FALSE(region.viewGiven) << "the page then shows its first view";

  // Without its ends, a region bounded by its curves, between their crossings.
  for (const char* commandLine : {"--function 'x^2' --inner x", "--function 'x - x^2' --between 1,2",
                                  "--function x --inner x^2 --axis y=-1",
                                  "--function x --inner x^2 --axis x=2"}) {
    const PageAddress bounded = ReadPageAddress(commandLine);
    EXPECT_TRUE(bounded.ignored.empty()) << commandLine;
    ASSERT_TRUE(bounded.typed.has_value()) << commandLine;
    EXPECT_EQ(bounded.typed->FromText(), "0") << commandLine;
    EXPECT_EQ(bounded.typed->ToText(), "1") << commandLine;
  }
}

// size=W,H pins the picture as --size W H does, within the renderer's sizes.
TEST(PageAddress, TakesThePictureSize) {
  const PageAddress pinned = ReadPageAddress("--size 1920,1080 --cylinders 12");
  EXPECT_TRUE(pinned.ignored.empty());
  EXPECT_EQ(pinned.size, (std::vector<int>{1920, 1080}));
  EXPECT_EQ(pinned.flags.cylinders, 12);
  for (const char* bad : {"--size 40,300", "--size 400", "--size 4001,300"}) {
    const PageAddress refused = ReadPageAddress(bad);
    ASSERT_EQ(refused.ignored.size(), 1u) << bad;
    EXPECT_EQ(refused.ignored[0].rfind("size=", 0), 0u) << refused.ignored[0];
    EXPECT_TRUE(refused.size.empty()) << bad;
  }
}

TEST(PageAddress, LeavesOutEachBadParameterAndSaysWhy) {
  struct Case {
    const char* name;
    const char* commandLine;
    std::vector<std::string> ignored;
    int cylinders;
  };
  const Case cases[] = {
      {"out of range", "--cylinders 0 --sectors 9", {"cylinders=0 ignored: must be a whole number in 1..99, not '0'"}, 10},
      {"unknown", "--colour red --cylinders 12", {"colour=red ignored: not a setting of the view"}, 12},
      {"not a number", "--cylinders twelve", {"cylinders=twelve ignored: must be a whole number in 1..99, not 'twelve'"}, 10},
      {"against another", "--sectors 5 --revealed 9", {"revealed=9 ignored: must be a whole number in 1..5 (the number of sectors), not '9'"}, 10},
      {"a refused region", "--function 'sqrt(x' --cylinders 3", {}, 3},
      {"a piece beyond the interval", "--function x --from 0 --to 2 --typical-piece 3 --cylinders 4", {"typical-piece=3 ignored: must be a number in the interval [0, 2], not '3'"}, 4},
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

// ?help lists what the address takes; a value too long to read is cut, with its length, in the
// name and wherever the reason repeats it.
TEST(PageAddress, HelpListsTheParametersAndALongValueIsCut) {
  const PageAddress help = ReadPageAddress("--help --cylinders 12");
  ASSERT_EQ(help.ignored.size(), 1u);
  EXPECT_EQ(help.ignored[0].rfind("help: the address takes profile, ", 0), 0u) << help.ignored[0];
  for (const char* name : {"function", "inner", "from", "to", "axis", "sum", "rot", "sectors"}) {
    EXPECT_NE(help.ignored[0].find(std::string(", ") + name + ","), std::string::npos) << name;
  }
  EXPECT_EQ(help.flags.cylinders, 12);

  const std::string nines(1 << 20, '9');
  const std::string shown = std::string(80, '9') + "... (1048576 characters)";
  const PageAddress number = ReadPageAddress(("--cylinders " + nines).c_str());
  EXPECT_EQ(number.ignored, std::vector<std::string>{"cylinders=" + shown +
                                                     " ignored: must be a whole number in 1..99, "
                                                     "not '" + shown + "'"});
  // Cut between characters, never inside one: 79 bytes of "x", then a two-byte letter.
  const std::string text = std::string(79, 'x') + "\xCF\x80" + std::string(100000, 'x');
  const PageAddress formula = ReadPageAddress(("--function '" + text + "' --from 1 --to 0").c_str());
  ASSERT_FALSE(formula.ignored.empty());
  for (const std::string& line : formula.ignored) {
    EXPECT_LT(line.size(), 600u) << line.substr(0, 200);
  }
  EXPECT_NE(formula.ignored[0].find(std::string(79, 'x') + "... (100080 characters)"),
            std::string::npos)
      << formula.ignored[0].substr(0, 200);
}

TEST(PageAddress, TheQueryOfTheStateOpensItAgain) {
  EXPECT_EQ(CurrentAddressQuery({}), "");
  EXPECT_EQ(CurrentAddressQuery({800, 600}), "size=800,600");
  const PageAddress address = ReadPageAddress(
      "--profile 2 --approximation 1 --cylinders 12 --sectors 16 --rot 30,40,20");
  cli::ApplyStateFlags(address.flags);
  EXPECT_EQ(CurrentAddressQuery({}), "profile=2&approximation=1&cylinders=12&sectors=16&rot=30,40,20");
  EXPECT_EQ(CurrentAddressQuery({800, 600}),
            "profile=2&approximation=1&cylinders=12&sectors=16&rot=30,40,20&size=800,600");

  PageAddress region = ReadPageAddress("--function '1 + sqrt(x)' --inner 1 --from 0 --to 4");
  ASSERT_TRUE(region.ignored.empty());
  cli::ApplyStateFlags(region.flags);
  cli::SelectTypedProfile(&region.typed);
  EXPECT_EQ(CurrentAddressQuery({}), "function=1%20%2B%20sqrt(x)&inner=1&from=0&to=4");
}


// The page's arguments from a query, as the page's start makes them: each name=value, its
// escapes undone, becomes --name and the value, quoted for the program's split.
std::string CommandLineOf(const std::string& query) {
  std::string line;
  std::size_t start = 0;
  while (start < query.size()) {
    std::size_t end = query.find('&', start);
    end = end == std::string::npos ? query.size() : end;
    const std::string parameter = query.substr(start, end - start);
    const std::size_t equals = parameter.find('=');
    line += (line.empty() ? "--" : " --") + parameter.substr(0, equals);
    if (equals != std::string::npos) {
      std::string value;
      for (std::size_t i = equals + 1; i < parameter.size(); ++i) {
        if (parameter[i] == '%') {
          value += static_cast<char>(std::stoi(parameter.substr(i + 1, 2), nullptr, 16));
          i += 2;
        } else {
          value += parameter[i];
        }
      }
      line += " '" + value + "'";
    }
    start = end + 1;
  }
  return line;
}

// Every state the viewer can be in is written as an address that opens it again: each rule,
// the named sums by name; the count a growth runs toward rather than the one it shows; the
// region y = x about the y axis.
TEST(PageAddress, EveryStateOpensAgainFromItsOwnAddress) {
  for (int rule = 0; rule < kApproximationCount; ++rule) {
    viewSettings = StartViewSettings();
    viewSettings.approximation = static_cast<std::int16_t>(rule);
    const std::string query = CurrentAddressQuery({});
    const PageAddress address = ReadPageAddress(CommandLineOf(query).c_str());
    EXPECT_TRUE(address.ignored.empty()) << query << ": " << address.ignored.front();
    EXPECT_EQ(address.flags.approximation, rule) << query;
  }

  viewSettings = StartViewSettings();
  viewSettings.cylinders = 3;
  viewSettings.targetCylinders = 12;
  EXPECT_EQ(CurrentAddressQuery({}), "cylinders=12");

  // On its start interval [-1, 1] the region crosses the y axis: the axis is left out, and
  // y = x is kept about the x axis rather than lost with it.
  viewSettings = StartViewSettings();
  PageAddress line = ReadPageAddress(CommandLineOf("function=x&axis=y").c_str());
  ASSERT_EQ(line.ignored.size(), 1u);
  EXPECT_EQ(line.ignored[0].rfind("axis=y ignored: ", 0), 0u) << line.ignored[0];
  cli::ApplyStateFlags(line.flags);
  cli::SelectTypedProfile(&line.typed);
  EXPECT_EQ(viewSettings.profile, kTypedProfile);
  EXPECT_EQ(RegionAxis(), RevolutionAxis::kX);
  for (const double x : {-1.0, 0.25, 1.0}) {
    EXPECT_EQ(OuterCurve(x), x);
  }
  EXPECT_FALSE(HasInnerCurve());
  EXPECT_EQ(CurrentAddressQuery({}), "function=x");
  // On one side of it the axis is taken.
  PageAddress shells = ReadPageAddress(CommandLineOf("function=x&from=0&axis=y").c_str());
  ASSERT_TRUE(shells.ignored.empty()) << shells.ignored.front();
  cli::ApplyStateFlags(shells.flags);
  cli::SelectTypedProfile(&shells.typed);
  EXPECT_EQ(RegionAxis(), RevolutionAxis::kY);
  EXPECT_EQ(OuterCurve(0.5), 0.5);
  EXPECT_EQ(CurrentAddressQuery({}), "function=x&from=0&axis=y");

  // A region about a line, curves in y, and one bounded by its curves open again as written,
  // their label the same.
  for (const char* query :
       {"function=x&inner=x%5E2&from=0&to=1&axis=y%3D-1", "function=x&inner=x%5E2&from=0&to=1&axis=x%3D2",
        "function=4y%20-%20y%5E2&from=0&to=4&variable=y", "function=y&from=0&variable=y&axis=y"}) {
    viewSettings = StartViewSettings();
    PageAddress opened = ReadPageAddress(CommandLineOf(query).c_str());
    ASSERT_TRUE(opened.ignored.empty()) << query << ": " << opened.ignored.front();
    cli::ApplyStateFlags(opened.flags);
    cli::SelectTypedProfile(&opened.typed);
    EXPECT_EQ(CurrentAddressQuery({}), query);
  }
}

// The typical piece is written as the middle of the piece shown, which opens it again.
TEST(PageAddress, TheTypicalPieceOpensAgainFromTheAddress) {
  viewSettings = StartViewSettings();
  const PageAddress opened = ReadPageAddress(CommandLineOf("cylinders=4&typical-piece=0.1").c_str());
  ASSERT_TRUE(opened.ignored.empty()) << opened.ignored.front();
  cli::ApplyStateFlags(opened.flags);
  EXPECT_EQ(viewSettings.typicalPiece, 1);
  EXPECT_EQ(viewSettings.typicalPieceX, 0.1);
  // [-1, 1] in four: 0.1 lies in [0, 0.5].
  EXPECT_EQ(CurrentAddressQuery({}), "cylinders=4&typical-piece=0.25");
  viewSettings = StartViewSettings();
  // One beyond the interval is left out: the view stays off.
  const PageAddress beyond = ReadPageAddress("--typical-piece 3");
  ASSERT_EQ(beyond.ignored.size(), 1u);
  cli::ApplyStateFlags(beyond.flags);
  EXPECT_EQ(viewSettings.typicalPiece, 0);
}

// The numbered axes are written axisNumbers=1; 0 sets nothing for a built-in profile and takes
// them away from a typed region, which opens with them; any other value is left out.
TEST(PageAddress, TheAxisNumbersOpenAgainFromTheAddress) {
  viewSettings = StartViewSettings();
  viewSettings.axisNumbers = 1;
  viewSettings.cylinders = viewSettings.targetCylinders = 12;
  EXPECT_EQ(CurrentAddressQuery({}), "cylinders=12&axisNumbers=1");
  const PageAddress on = ReadPageAddress(CommandLineOf("cylinders=12&axisNumbers=1").c_str());
  EXPECT_TRUE(on.ignored.empty());
  EXPECT_TRUE(on.flags.axisNumbers);
  viewSettings = StartViewSettings();
  cli::ApplyStateFlags(on.flags);
  EXPECT_EQ(viewSettings.axisNumbers, 1);
  EXPECT_EQ(CurrentAddressQuery({}), "cylinders=12&axisNumbers=1");

  const PageAddress off = ReadPageAddress("--axisNumbers 0 --cylinders 12");
  EXPECT_TRUE(off.ignored.empty());
  EXPECT_FALSE(off.flags.axisNumbers);
  EXPECT_EQ(off.flags.cylinders, 12);
  // ?help names the switch as the address writes it, and the tools' name with a value opens it too.
  EXPECT_NE(ReadPageAddress("--help").ignored.at(0).find(", axisNumbers"), std::string::npos);
  const PageAddress flagNamed = ReadPageAddress("--axis-numbers 1 --cylinders 12");
  EXPECT_TRUE(flagNamed.ignored.empty());
  EXPECT_TRUE(flagNamed.flags.axisNumbers);
  EXPECT_TRUE(ReadPageAddress("--axis-numbers").flags.axisNumbers);
  const PageAddress bad = ReadPageAddress("--axisNumbers 2");
  EXPECT_EQ(bad.ignored, std::vector<std::string>{"axisNumbers=2 ignored: must be 0 or 1"});
  EXPECT_FALSE(bad.flags.axisNumbers);
  viewSettings = StartViewSettings();
  // A typed function opens numbered without a word, and axisNumbers=0 takes the numbers away;
  // each address is written as it opens again.
  viewSettings = StartViewSettings();
  PageAddress typed = ReadPageAddress(CommandLineOf("function=x%5E2&from=0").c_str());
  ASSERT_TRUE(typed.ignored.empty()) << typed.ignored.front();
  cli::ApplyStateFlags(typed.flags);
  cli::SelectTypedProfile(&typed.typed);
  EXPECT_EQ(viewSettings.axisNumbers, 1);
  EXPECT_EQ(CurrentAddressQuery({}), "function=x%5E2&from=0");
  PageAddress plain =
      ReadPageAddress(CommandLineOf("function=x%5E2&from=0&axisNumbers=0").c_str());
  ASSERT_TRUE(plain.ignored.empty()) << plain.ignored.front();
  cli::ApplyStateFlags(plain.flags);
  cli::SelectTypedProfile(&plain.typed);
  EXPECT_EQ(viewSettings.axisNumbers, 0);
  EXPECT_EQ(CurrentAddressQuery({}), "function=x%5E2&from=0&axisNumbers=0");
  EXPECT_EQ(ReadPageAddress("--help").ignored.at(0).find("no-axis-numbers"), std::string::npos);
}

// The cut-away view is written cutAway=1, as the numbered axes are, and opens again from it.
TEST(PageAddress, TheCutAwayOpensAgainFromTheAddress) {
  viewSettings = StartViewSettings();
  viewSettings.cutAway = 1;
  EXPECT_EQ(CurrentAddressQuery({}), "cutAway=1");
  const PageAddress on = ReadPageAddress(CommandLineOf("cutAway=1&axisNumbers=1").c_str());
  EXPECT_TRUE(on.ignored.empty());
  EXPECT_TRUE(on.flags.cutAway);
  viewSettings = StartViewSettings();
  cli::ApplyStateFlags(on.flags);
  EXPECT_EQ(viewSettings.cutAway, 1);
  EXPECT_EQ(CurrentAddressQuery({}), "axisNumbers=1&cutAway=1");
  EXPECT_FALSE(ReadPageAddress("--cutAway 0").flags.cutAway);
  EXPECT_EQ(ReadPageAddress("--cutAway yes").ignored,
            std::vector<std::string>{"cutAway=yes ignored: must be 0 or 1"});
  viewSettings = StartViewSettings();
}

}  // namespace
