// The Measures window's "Save..." when the write fails after the ledger's file was opened (a
// full disk; here a file-size limit, in a child process): the message box names the file and
// gives the system's reason, and no file is left, under its name or a temporary one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "frame/ViewerWindows.h"
#include "platform/FileDialog.h"
#include "platform/Input.h"
#include "platform/headless/HeadlessDisplay.h"
#include "resources/ResourceIds.h"
#include "tests/ScratchFolder.h"
#include "tests/ToolRun.h"
#include "tests/app/ScenarioFixture.h"

namespace {

namespace input = platform::input;
namespace headless = platform::headless;

class ScenarioLedgerWriteFailure : public scenario::Scenario {};

TEST_F(ScenarioLedgerWriteFailure, LeavesNoFileAndSaysWhy) {
  const ScratchFolder scratch("lathora-ledger-write-failure");
  const std::string answer = (scratch.Path() / "ledger.csv").string();
  Start();
  ASSERT_TRUE(input::ChooseMenuCommand(Main(), resource::kCommandMeasures));
  Deliver();
  const HWND window = viewerWindows.measuresWindow;
  ASSERT_NE(window, nullptr);
  headless::ClearMessageBoxes();
  bool answered = false;
  headless::SetSaveFileHook(
      [&](const platform::SaveFileRequest&) -> std::optional<platform::SaveFileChoice> {
        if (answered) {
          return std::nullopt;  // the chooser that comes back after the failure is cancelled
        }
        answered = true;
        return platform::SaveFileChoice{answer, 0};
      });
  // The ledger of ten cylinders is well over 100 bytes.
  const ToolRun run = RunWithFileSizeLimit(100, [&] {
    if (!input::ClickControl(window, resource::kMeasuresSave)) {
      return 1;
    }
    Deliver();
    for (const auto& box : headless::MessageBoxes()) {
      std::printf("%s\n", box.text.c_str());
    }
    return 0;
  });
  headless::SetSaveFileHook({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "cannot write '" + answer + "': File too large\n");
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path()));
}

}  // namespace
