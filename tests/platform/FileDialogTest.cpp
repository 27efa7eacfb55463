// GetSaveFileNameA: the Win32-shaped record turned into the display's request, and the person's
// answer written back, with the chosen filter's extension added to a name typed without one.

#include <cstring>
#include <optional>
#include <string>

#include "tests/platform/WindowTestSupport.h"

namespace windowtest {
namespace {

namespace headless = platform::headless;

using FileDialog = WindowSystemTest;

// Pairs of description and pattern, each ended by a NUL. An empty string closes the list, and the
// literal's own terminator supplies it after the last written \0.
constexpr char kFilters[] = "Pictures (*.png)\0*.png\0Anything\0*.*\0";

// What GetSaveFileNameA left in the record, copied out because the buffer it points to lives only
// inside Ask.
struct Asked {
  BOOL answer = FALSE;
  std::string path;
  DWORD filterIndex = 0;
  WORD nameAt = 0;
  WORD extensionAt = 0;
};

// Runs the chooser with a person who answers `typed` with the filter `chosen` (0-based), or
// cancels when typed is empty.
Asked Ask(const std::string& typed, int chosen, DWORD size = 260, const char* defaultExtension = "") {
  headless::SetSaveFileHook([typed, chosen](const platform::SaveFileRequest&) {
    return typed.empty() ? std::nullopt
                         : std::optional<platform::SaveFileChoice>({typed, chosen});
  });
  // Zero-filled and exactly `size` long; copying at most size - 1 characters keeps a terminator at
  // the end. "offered.png" has 11 characters and so just fits the size of 12 used below.
  std::string buffer(size, '\0');
  std::strncpy(buffer.data(), "offered.png", size - 1);
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.lpstrFilter = kFilters;
  // The record counts filters from 1, while `chosen` and the display's request count from 0: this
  // 1 reaches the request as 0, and a choice of 1 comes back as 2.
  request.nFilterIndex = 1;
  request.lpstrFile = buffer.data();
  request.nMaxFile = size;
  request.lpstrTitle = "Save It";
  request.Flags = OFN_OVERWRITEPROMPT;
  request.lpstrDefExt = defaultExtension;
  Asked asked;
  asked.answer = GetSaveFileNameA(&request);
  asked.path = buffer.c_str();
  asked.filterIndex = request.nFilterIndex;
  asked.nameAt = request.nFileOffset;
  asked.extensionAt = request.nFileExtension;
  return asked;
}

TEST_F(FileDialog, TheRequestCarriesTitleFiltersNameAndOverwriteCheck) {
  // Cancels, since the request is recorded whatever the person answers.
  Ask("", 0);
  ASSERT_EQ(headless::SaveFileRequests().size(), 1u);
  const platform::SaveFileRequest& request = headless::SaveFileRequests()[0];
  EXPECT_EQ(request.title, "Save It");
  ASSERT_EQ(request.filters.size(), 2u);
  EXPECT_EQ(request.filters[0].description, "Pictures (*.png)");
  EXPECT_EQ(request.filters[0].patterns, "*.png");
  EXPECT_EQ(request.filters[1].patterns, "*.*");
  EXPECT_EQ(request.filterIndex, 0);
  EXPECT_EQ(request.initialName, "offered.png");
  EXPECT_TRUE(request.confirmOverwrite);
}

TEST_F(FileDialog, AnswersArePathFilterAndOffsets) {
  struct Case {
    const char* name;
    std::string typed;
    int chosen;
    BOOL answer;
    std::string path;
    DWORD filterIndex;
    WORD nameAt, extensionAt;
  };
  // Offsets count from 0 into the final path: "/tmp/d.e/f.png" has its name at 9 and its
  // extension, past the dot, at 11. An extension offset of 0 means there is none.
  const Case cases[] = {
      {"cancelled", "", 0, FALSE, "offered.png", 1, 0, 0},
      {"as typed", "/tmp/a.png", 0, TRUE, "/tmp/a.png", 1, 5, 7},
      {"extension of the filter added", "/tmp/b", 0, TRUE, "/tmp/b.png", 1, 5, 7},
      {"a filter without one adds none", "/tmp/c", 1, TRUE, "/tmp/c", 2, 5, 0},
      {"a dot in a folder is no extension", "/tmp/d.e/f", 0, TRUE, "/tmp/d.e/f.png", 1, 9, 11},
      {"a leading dot is no extension", "/tmp/.g", 0, TRUE, "/tmp/.g.png", 1, 5, 8},
      {"a filter that does not exist keeps the offered one", "/tmp/h.png", 7, TRUE,
       "/tmp/h.png", 1, 5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Asked asked = Ask(c.typed, c.chosen);
    EXPECT_EQ(asked.answer, c.answer);
    EXPECT_EQ(asked.path, c.path);
    // After a cancel only the path is compared; the buffer must still hold the offered name.
    if (c.answer == TRUE) {
      EXPECT_EQ(asked.filterIndex, c.filterIndex);
      EXPECT_EQ(asked.nameAt, c.nameAt);
      EXPECT_EQ(asked.extensionAt, c.extensionAt);
    }
    // Zero after a cancel too, which is how a caller tells a cancel from a failure when both
    // return FALSE.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
  }
}

TEST_F(FileDialog, WithoutADefaultExtensionNoneIsAdded) {
  // The same name and filter give "/tmp/b.png" in the table above; only the null lpstrDefExt
  // differs.
  EXPECT_EQ(Ask("/tmp/b", 0, 260, nullptr).path, "/tmp/b");
}

TEST_F(FileDialog, APathLongerThanTheBufferFailsAndSaysSo) {
  // The path has 21 characters and needs 22 bytes with its terminator, against a buffer of 12.
  const Asked asked = Ask("/tmp/far-too-long.png", 0, 12);
  EXPECT_EQ(asked.answer, FALSE);
  EXPECT_EQ(asked.path, "offered.png") << "the buffer is left as it was";
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);

  OPENFILENAMEA wrongSize{};
  // One byte short is enough to be refused, and the new error code replaces the one left by the
  // call above.
  wrongSize.lStructSize = sizeof wrongSize - 1;
  EXPECT_EQ(GetSaveFileNameA(&wrongSize), FALSE);
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  EXPECT_EQ(GetSaveFileNameA(nullptr), FALSE);
}

}  // namespace
}  // namespace windowtest
