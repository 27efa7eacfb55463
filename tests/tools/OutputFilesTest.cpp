/*
 * Builds a small folder tree with a symbolic link in the temporary directory and compares the
 * strings cli::ResolvedPath gives for paths into it. The file f.out is never created, so the
 * function must also resolve a path whose last part does not exist.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/cli/OutputFiles.h"

namespace {

namespace fs = std::filesystem;

// Names that differ as strings but resolve to one file, and names that only look alike.
TEST(CliResolvedPath, SpellingsOfOneFileResolveAlike) {
  const fs::path dir = fs::temp_directory_path() / ("lathora-cli-test-" + std::to_string(getpid()));
  // Clears what an interrupted run with the same process id may have left.
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  fs::create_symlink("sub", dir / "alias");
  const std::string file = (dir / "sub" / "f.out").string();
  for (const fs::path& same : {dir / "sub" / "." / "f.out", dir / "alias" / "f.out",
                               dir / "sub" / ".." / "sub" / "f.out"}) {
    EXPECT_EQ(cli::ResolvedPath(same.string()), file) << same;
  }
  EXPECT_NE(cli::ResolvedPath((dir / "sub" / "F.out").string()), file);
  EXPECT_NE(cli::ResolvedPath((dir / "f.out").string()), file);
  fs::remove_all(dir);
}

}  // namespace
