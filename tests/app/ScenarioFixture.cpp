/*
 * Drives the viewer through its real start-up, message queue and loop, and reads results back from
 * its windows and globals. Start comes first; after that, input a test queues takes effect when
 * Deliver, Pass or Settle runs. Deliver only dispatches messages, while Pass and Settle go through
 * the viewer's own loop and so also advance animation. Whichever of them meets the quit message
 * records it in quit_ and exitCode_.
 */
#include "tests/app/ScenarioFixture.h"

#include "frame/ViewerWindows.h"
#include "app/StartUp.h"
#include "dialog/ParametersDialog.h"
#include "model/Mesh.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"

namespace scenario {
namespace {

// A value no generator writes into the y of the first axis vertex (always 0 there), small
// enough not to move a single pixel.
constexpr double kMeshMark = 1e-9;

// Enough to drain any queue the tests build; more means the viewer keeps posting to itself.
constexpr int kMaximumMessages = 10000;

}  // namespace

std::pair<int, int> TurnYZ() {
  return {viewSettings.rotY, viewSettings.rotZ};
}

void Scenario::Start(DWORD tickStep) {
  // Resources and tick step go in before StartUp, the first viewer code to run.
  platform::InstallResources(&platform::ProgramResources());
  platform::headless::SetTickStep(tickStep);
  StartUp(platform::ProgramInstance(), nullptr, nullptr, SW_SHOWNORMAL);
  // The paints that start-up left due, as the loop's first polls would handle them.
  Deliver();
}

bool Scenario::Deliver() {
  for (int i = 0; i < kMaximumMessages; ++i) {
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
      return true;
    }
    // PM_REMOVE has already taken the quit message off the queue, so its exit code is kept here.
    if (message.message == WM_QUIT) {
      quit_ = true;
      exitCode_ = static_cast<int>(message.wParam);
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  ADD_FAILURE() << "the queue never ran empty";
  return false;
}

bool Scenario::Pass() {
  int code = -1;
  if (!RunMessageLoopPass(&code)) {
    quit_ = true;
    exitCode_ = code;
    return false;
  }
  return true;
}

void Scenario::Settle() {
  for (int i = 0; i < kMaximumMessages; ++i) {
    MSG message;
    // PM_NOREMOVE leaves the message for Pass to take. An empty queue ends the wait before Pass,
    // so no extra idle step runs; a quit ends it without a failure.
    if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) == FALSE || !Pass()) {
      return;
    }
  }
  ADD_FAILURE() << "the queue never ran empty";
}

HWND Scenario::Main() const {
  return viewerWindows.mainWindow;
}
HWND Scenario::Dialog() const {
  return parametersDialog.window;
}

HWND Scenario::OpenDialog() {
  EXPECT_TRUE(platform::input::ChooseMenuCommand(Main(), resource::kCommandParameters));
  Deliver();
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; after a
  // failure the caller gets null.
  EXPECT_NE(Dialog(), nullptr);
  return Dialog();
}

std::string Scenario::FieldText(int id) const {
  const auto control = platform::DescribeControl(GetDlgItem(Dialog(), id));
  return control ? control->text : "<no control " + std::to_string(id) + ">";
}

bool Scenario::Checked(int id) const {
  const auto control = platform::DescribeControl(GetDlgItem(Dialog(), id));
  return control && control->checked;
}

bool Scenario::MenuChecked(UINT commandId) const {
  const auto window = platform::DescribeWindow(Main());
  if (window) {
    for (const auto& popup : window->menu) {
      for (const auto& item : popup.items) {
        if (item.commandId == commandId) {
          return item.checked;
        }
      }
    }
  }
  // Recorded as a failure so that a missing item is not taken for an unchecked one.
  ADD_FAILURE() << "no menu item " << commandId;
  return false;
}

bool Scenario::Visible(HWND window) const {
  const auto view = platform::DescribeWindow(window);
  return view && view->visible;
}

int Scenario::Frames() const {
  return platform::headless::PresentCount(Main());
}

void Scenario::MarkMesh() {
  vertices[0].pos[1] = kMeshMark;
}

bool Scenario::MeshRegenerated() const {
  // Needs MarkMesh first: an unmarked mesh has 0 here, which differs from the mark and answers
  // true.
  return vertices[0].pos[1] != kMeshMark;
}

}  // namespace scenario
