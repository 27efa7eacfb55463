#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
