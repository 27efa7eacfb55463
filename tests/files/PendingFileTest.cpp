// A PendingFile meets its target as a shell redirection would: a regular file is replaced whole
// and keeps its mode, a symbolic link is written through, a FIFO or a terminal is written
// directly and stays what it is, a folder is refused. No temporary file is left in any case.
// Every FIFO and terminal is the test's own, never one of the system's device files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/PendingFile.h"
#include "tests/ScratchFolder.h"
#include "tests/ToolRun.h"

namespace {

namespace fs = std::filesystem;

// Writes the bytes to the target through a PendingFile; answers the error, empty on success.
std::string WriteThrough(const fs::path& target, const std::string& bytes) {
  PendingFile file(target.string());
  std::string error;
  if (!file.Open(&error)) {
    return error;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), file.File());
  if (!file.Finish(&error) || !file.Commit(&error)) {
    return error;
  }
  return std::string();
}

// Every name under the folder, sub-folders included, relative to it and sorted.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(entry.path().lexically_relative(folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FilesPendingFile, AReplacedFileKeepsItsPermissionBits) {
  const ScratchFolder scratch("lathora-files-test");
  for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
    const fs::path target = scratch / "kept";
    std::ofstream(target) << "old";
    fs::permissions(target, mode);
    ASSERT_EQ(WriteThrough(target, "new"), "");
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), mode);
    EXPECT_EQ(Listing(scratch.Path()), std::vector<std::string>{"kept"});
  }
}

// The link stays as it was; the file it names in the end gets the bytes, through any chain of
// links, relative ones read from the link's own folder.
TEST(FilesPendingFile, SymbolicLinksAreWrittenThrough) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it names
    std::string written;  // the link the output is aimed at
    std::string final;    // the file that gets the bytes
  };
  const Case cases[] = {
      {"beside", {{"link", "real"}}, "link", "real"},
      {"into a folder", {{"link", "sub/real"}}, "link", "sub/real"},
      {"from a folder", {{"sub/link", "../real"}}, "sub/link", "real"},
      {"a chain", {{"first", "sub/second"}, {"sub/second", "../real"}}, "first", "real"},
      {"dangling", {{"link", "sub/new"}}, "link", "sub/new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch("lathora-files-test");
    fs::create_directory(scratch / "sub");
    std::ofstream(scratch / "real") << "old";
    std::ofstream(scratch / "sub" / "real") << "old";
    for (const auto& [link, named] : c.links) {
      fs::create_symlink(named, scratch / link);
    }
    const std::vector<std::string> before = Listing(scratch.Path());
    ASSERT_EQ(WriteThrough(scratch / c.written, "new"), "");
    EXPECT_EQ(ReadFile(scratch / c.final), "new");
    for (const auto& [link, named] : c.links) {
      ASSERT_TRUE(fs::is_symlink(scratch / link)) << link;
      EXPECT_EQ(fs::read_symlink(scratch / link), named);
    }
    std::vector<std::string> after = before;
    if (c.final == "sub/new") {
      after.push_back(c.final);
      std::sort(after.begin(), after.end());
    }
    EXPECT_EQ(Listing(scratch.Path()), after);
  }
}

TEST(FilesPendingFile, FoldersAndLinkLoopsAreRefusedBeforeAnythingIsWritten) {
  const ScratchFolder scratch("lathora-files-test");
  fs::create_directory(scratch / "folder");
  fs::create_symlink("folder", scratch / "to-folder");
  fs::create_symlink("loop-b", scratch / "loop-a");
  fs::create_symlink("loop-a", scratch / "loop-b");
  const std::vector<std::string> before = Listing(scratch.Path());
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case& c : {Case{"folder", "it is a directory"}, Case{"to-folder", "it is a directory"},
                        Case{"loop-a", "Too many levels of symbolic links"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteThrough(scratch / c.name, "new"),
              "cannot write '" + (scratch / c.name).string() + "': " + c.reason);
    EXPECT_EQ(Listing(scratch.Path()), before);
  }
}

// A FIFO stays a FIFO and its reader gets the bytes. The reader is open before the writer comes,
// without waiting for it, so that a PendingFile that never opened the FIFO fails the test
// instead of hanging it.
TEST(FilesPendingFile, AFifoIsWrittenDirectly) {
  const ScratchFolder scratch("lathora-files-test");
  const fs::path fifo = scratch / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PendingFile file(fifo.string());
  std::string error;
  const bool written = file.Open(&error) && std::fputs("bytes", file.File()) >= 0 &&
                       file.Finish(&error) && file.Commit(&error);
  char received[16] = {};
  const ssize_t count = read(reader, received, sizeof received - 1);
  close(reader);
  ASSERT_TRUE(written) << error;
  EXPECT_TRUE(file.WrittenDirectly());
  EXPECT_EQ(count, 5);
  EXPECT_STREQ(received, "bytes");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Listing(scratch.Path()), std::vector<std::string>{"pipe"});
}

// /dev/fd/N of a pipe is a link to "pipe:[inode]", a name of no file: only opening the link
// itself reaches the pipe.
TEST(FilesPendingFile, ALinkToAPipeIsWrittenDirectly) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const fs::path link = "/dev/fd/" + std::to_string(ends[1]);
  PendingFile file(link.string());
  std::string error;
  const bool written = file.Open(&error) && std::fputs("bytes", file.File()) >= 0 &&
                       file.Finish(&error) && file.Commit(&error);
  close(ends[1]);
  char received[16] = {};
  const ssize_t count = read(ends[0], received, sizeof received - 1);
  close(ends[0]);
  ASSERT_TRUE(written) << error;
  EXPECT_TRUE(file.WrittenDirectly());
  EXPECT_EQ(count, 5);
  EXPECT_STREQ(received, "bytes");
}

// A file that may not be written is refused as a shell's redirection refuses it, and left as it
// was; one that may be is replaced. Run as a user without root's right to write anything, in a
// child process, so that the test means the same whoever runs it.
TEST(FilesPendingFile, AReadOnlyFileIsRefused) {
  const ScratchFolder scratch("lathora-files-test");
  fs::permissions(scratch.Path(), fs::perms(0777));
  std::ofstream(scratch / "read-only") << "old";
  fs::permissions(scratch / "read-only", fs::perms(0444));
  const ToolRun run = RunWithFileSizeLimit(RLIM_INFINITY, [&scratch] {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      return 3;
    }
    std::fputs(WriteThrough(scratch / "read-only", "new").c_str(), stdout);
    std::fputs("|", stdout);
    std::fputs(WriteThrough(scratch / "writable", "new").c_str(), stdout);
    return 0;
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "cannot write '" + (scratch / "read-only").string() + "': Permission denied|");
  EXPECT_EQ(ReadFile(scratch / "read-only"), "old");
  EXPECT_EQ(ReadFile(scratch / "writable"), "new");
  EXPECT_EQ(Listing(scratch.Path()), (std::vector<std::string>{"read-only", "writable"}));
}

// A pseudo-terminal of the test's own, reached through a link in the scratch folder, so that a
// PendingFile that replaced its target would replace only the link.
TEST(FilesPendingFile, ATerminalIsWrittenDirectly) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const ScratchFolder scratch("lathora-files-test");
  const fs::path link = scratch / "tty";
  fs::create_symlink(ptsname(terminal), link);

  EXPECT_EQ(WriteThrough(link, "frame"), "");
  std::string received;
  pollfd ready{terminal, POLLIN, 0};
  while (received.size() < 5 && poll(&ready, 1, 5000) == 1) {
    char bytes[16];
    const ssize_t count = read(terminal, bytes, sizeof bytes);
    if (count <= 0) {
      break;
    }
    received.append(bytes, static_cast<std::size_t>(count));
  }
  close(terminal);
  EXPECT_EQ(received, "frame");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Listing(scratch.Path()), std::vector<std::string>{"tty"});
}

}  // namespace
