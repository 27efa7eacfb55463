#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/ScratchFolder.h"
#include "cli/OutputFiles.h"

namespace {

namespace fs = std::filesystem;

// Names that differ as strings but resolve to one file, and names that only look alike.
TEST(CliResolvedPath, SpellingsOfOneFileResolveAlike) {
  const ScratchFolder scratch("lathora-cli-test");
  const fs::path& dir = scratch.Path();
  fs::create_directories(dir / "sub");
  fs::create_symlink("sub", dir / "alias");
  const std::string file = (dir / "sub" / "f.out").string();
  for (const fs::path& same : {dir / "sub" / "." / "f.out", dir / "alias" / "f.out",
                               dir / "sub" / ".." / "sub" / "f.out"}) {
    EXPECT_EQ(cli::ResolvedPath(same.string()), file) << same;
  }
  EXPECT_NE(cli::ResolvedPath((dir / "sub" / "F.out").string()), file);
  EXPECT_NE(cli::ResolvedPath((dir / "f.out").string()), file);
}

// Puts the current folder back when the test ends.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// Outputs of which nothing exists yet, named relative to the current folder: no resolving can
// see that they are one file, only their absolute spelling.
TEST(CliOutputFiles, OneFileSpeltTwoWaysIsRefusedBeforeItExists) {
  const ScratchFolder scratch("lathora-cli-test");
  const InFolder inside(scratch.Path());
  struct Case {
    std::string first, second, message;
  };
  const std::string absolute = (scratch / "b.png").string();
  const Case cases[] = {
      {"a.png", "./a.png", "--obj: './a.png' is the same file as --png 'a.png'"},
      {absolute, "b.png", "--obj: 'b.png' is the same file as --png '" + absolute + "'"},
      {"new/../t.svg", "t.svg", "--obj: 't.svg' is the same file as --png 'new/../t.svg'"},
      {"-", "-", "--obj: standard output is already taken by --png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " " + c.second);
    cli::OutputFiles outputs;
    outputs.Add("--png", c.first);
    outputs.Add("--obj", c.second);
    std::string error;
    EXPECT_FALSE(outputs.Open(&error));
    EXPECT_EQ(error, c.message);
    EXPECT_TRUE(fs::is_empty(scratch.Path()));
  }
  // A file named "-" is a file, and one output on standard output leaves files to the others.
  cli::OutputFiles outputs;
  outputs.Add("--png", "-");
  outputs.Add("--obj", "./-");
  std::string error;
  ASSERT_TRUE(outputs.Open(&error)) << error;
  EXPECT_TRUE(outputs.WritesToStandardOutput());
  ASSERT_TRUE(outputs.Commit(&error)) << error;
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(scratch.Path()), fs::directory_iterator()),
            std::vector<fs::path>{scratch / "-"});
}

}  // namespace
