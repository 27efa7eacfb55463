// lathora-make-about-picture run as a program: it makes the picture kept in resources/ byte for
// byte, and a target it cannot write leaves nothing behind and says why in one line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/ScratchFolder.h"
#include "tests/ToolRun.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh scratch folder, runs the program on a target inside it through Make, and
// checks with Listing what was left there.
class AboutPictureTool : public ::testing::Test {
 protected:
  ToolRun Make(const std::string& target) const {
    // The error text goes to a file beside the scratch folder, not into it, so Listing shows only
    // what the program made.
    const fs::path err = scratch_.Path().string() + ".stderr";
    const std::string command =
        std::string(LATHORA_MAKE_ABOUT_PICTURE) + " '" + target + "' 2>" + err.string();
    const int raw = std::system(command.c_str());
    ToolRun run;
    // std::system answers a wait status, not an exit code. A run ended by a signal becomes -1,
    // which matches neither the 0 nor the 1 expected below.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadFile(err);
    fs::remove(err);
    return run;
  }

  std::string Listing() const {
    std::string names;
    for (const auto& entry : fs::recursive_directory_iterator(scratch_.Path())) {
      // The iterator promises no order, so the joined text is predictable only while the folder
      // holds at most one entry, as in these tests.
      names += (names.empty() ? "" : " ") + fs::relative(entry.path(), scratch_.Path()).string();
    }
    return names;
  }

  ScratchFolder scratch_{"lathora-about-picture-test"};
};

TEST_F(AboutPictureTool, MakesThePictureOfTheAboutBox) {
  const std::string target = (scratch_.Path() / "about.png").string();
  const ToolRun run = Make(target);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Listing(), "about.png");
  // A plain comparison inside EXPECT_TRUE keeps the bytes of both pictures out of a failure
  // message.
  EXPECT_TRUE(ReadFile(target) == ReadFile(LATHORA_ABOUT_PICTURE))
      << "the picture differs from resources/about-picture.png";
}

TEST_F(AboutPictureTool, AnUnwritableTargetLeavesNothing) {
  // This folder is the target of the second case and must be the only entry after both; "missing"
  // is never made, so the first case fails on its parent.
  fs::create_directory(scratch_.Path() / "folder");
  const struct {
    const char* name;
    const char* reason;
  } kCases[] = {
      {"missing/about.png", "No such file or directory"},
      {"folder", "it is a directory"},
  };
  for (const auto& c : kCases) {
    const std::string target = (scratch_.Path() / c.name).string();
    const ToolRun run = Make(target);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err,
              "lathora-make-about-picture: cannot write '" + target + "': " + c.reason + "\n");
    EXPECT_EQ(Listing(), "folder") << c.name;
  }
}

}  // namespace
