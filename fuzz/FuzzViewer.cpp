// The whole viewer on the headless display, driven by fuzzed input as a person would drive it,
// started afresh for every input. Each input byte sequence decodes into actions: a menu command
// (any item of the menu bar), a control of any open dialog (clicks, any text typed into a field,
// arrows, every code of a scroll bar), presses, moves and releases of the mouse anywhere, close
// boxes, Escape and Enter, activation, idle passes and clock steps. A modal box (About) gets its
// own actions from the same bytes while its loop runs, Next Frame among them.
//
// After every action, once the program has handled what it was sent, the invariants below are
// checked; a broken one aborts with its name, which libFuzzer keeps as a finding.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "process/FreshProcess.h"
#include "frame/ViewerWindows.h"
#include "app/StartUp.h"
#include "dialog/ParametersDialog.h"
#include "model/Mesh.h"
#include "model/TypedProfile.h"
#include "platform/FileDialog.h"
#include "platform/Input.h"
#include "platform/Readback.h"
#include "platform/Resources.h"
#include "platform/Win32.h"
#include "platform/core/GraphicsTestHooks.h"
#include "platform/headless/HeadlessDisplay.h"
#include "resources/ResourceIds.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
namespace input = platform::input;
namespace hooks = platform::testing;
namespace id = resource;

// Bounds of what the viewer holds at any time: a leak per action soon passes them.
constexpr int kMaximumWindows = 16;
constexpr int kMaximumVBs = 8;
constexpr int kMaximumGdiObjects = 32;
// Enough to drain any queue; more means the viewer keeps posting to itself.
constexpr int kMaximumMessages = 10000;
constexpr int kMaximumActions = 200;
constexpr int kMaximumModalRounds = 24;

std::string lastAction;

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "viewer invariant broken after %s: %s\n", lastAction.c_str(), what.c_str());
  std::abort();
}

void Expect(bool holds, const std::string& what) {
  if (!holds) {
    Broken(what);
  }
}

bool quit = false;

// Hands every queued message (and every due paint) to the viewer without an idle step.
void Deliver() {
  for (int i = 0; i < kMaximumMessages && !quit; ++i) {
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
      return;
    }
    if (message.message == WM_QUIT) {
      quit = true;
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (!quit) {
    Broken("the queue never ran empty");
  }
}

void Pass() {
  int code = 0;
  if (!RunMessageLoopPass(&code)) {
    quit = true;
  }
}

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

std::optional<platform::ControlView> Control(HWND dialog, int control) {
  return platform::DescribeControl(GetDlgItem(dialog, control));
}

bool MenuChecked(UINT command) {
  const auto window = platform::DescribeWindow(viewerWindows.mainWindow);
  if (window) {
    for (const auto& popup : window->menu) {
      for (const auto& item : popup.items) {
        if (item.commandId == command) {
          return item.checked;
        }
      }
    }
  }
  Broken("the menu has no item " + std::to_string(command));
}

void CheckSettings() {
  const ViewSettings& s = viewSettings;
  Expect(InRange(s.profile, 0, kBuiltInProfileCount - 1) ||
             (s.profile == kTypedProfile && CurrentTypedProfile() != nullptr),
         "a built-in profile, or the typed one once a text was accepted");
  Expect(InRange(s.rotX, 0, kAngleMax) && InRange(s.rotY, 0, kAngleMax) &&
             InRange(s.rotZ, 0, kAngleMax),
         "angles in range");
  Expect(InRange(s.automatic, 0, 1) && InRange(s.showPalette, 0, 1), "switches are 0 or 1");
  Expect(InRange(s.approximation, 0, kApproximationCount - 1) &&
             InRange(s.drawMode, 0, kDrawModeCount - 1),
         "modes in range");
  Expect(InRange(s.cylinders, kCylindersMin, kCylindersMax) &&
             InRange(s.targetCylinders, kCylindersMin, kCylindersMax),
         "cylinders in range");
  Expect(InRange(s.sectors, kSectorsMin, kSectorsMax), "sectors in range");
  Expect(InRange(s.revealedSectors, 1, s.sectors), "revealed sectors in 1..sectors");
  Expect(InRange(s.brightness, 0, kBrightnessMax), "brightness in range");
  Expect(InRange(s.displaySpeed, kTriggeredSpeed, kFastestSpeed), "display speed in range");
  Expect(std::isfinite(s.framesPerSecond) && s.framesPerSecond > 0.0 &&
             s.framesPerSecond <= kMaxFramesPerSecond,
         "frame rate in (0, kMaxFramesPerSecond]");
  // The trigger waits or counts pending steps exactly while the speed is "Ext. Triggered".
  Expect(InRange(s.frameTrigger, 0, 32767), "frame trigger in 0..32767");
  Expect((s.displaySpeed == kTriggeredSpeed) == (s.frameTrigger >= 1),
         "frame trigger " + std::to_string(s.frameTrigger) + " at display speed " +
             std::to_string(s.displaySpeed));
}

void CheckMesh() {
  const ViewSettings& s = viewSettings;
  int expectedVertices = 203;
  int expectedFaces = 200;
  if (s.drawMode != kGraphMode) {
    const bool frustums = s.approximation == kFrustumsApproximation;
    const int rings = frustums ? s.cylinders + 1 : 2 * s.cylinders;
    expectedVertices = rings * s.sectors + 2;
    expectedFaces = frustums ? (s.cylinders + 2) * s.sectors : (2 * s.cylinders + 1) * s.sectors;
  }
  Expect(vertices != nullptr && faces != nullptr, "a mesh is there");
  Expect(vertexCount == expectedVertices && faceCount == expectedFaces,
         "mesh of " + std::to_string(vertexCount) + " vertices and " + std::to_string(faceCount) +
             " faces, expected " + std::to_string(expectedVertices) + " and " +
             std::to_string(expectedFaces));
}

void CheckWindows(bool applied) {
  const ViewSettings& s = viewSettings;
  const auto palette = platform::DescribeWindow(viewerWindows.paletteWindow);
  Expect(palette.has_value(), "the palette window exists");
  Expect(palette->visible == (s.showPalette == 1), "palette window shown as the setting says");
  Expect(MenuChecked(id::kCommandShowPalette) == (s.showPalette == 1),
         "Show Palette checked as the setting says");

  const HWND dialog = parametersDialog.window;
  Expect((dialog != nullptr) == (parametersDialog.open == 1), "dialog handle while it is open");
  if (dialog != nullptr) {
    const auto view = platform::DescribeWindow(dialog);
    Expect(view && view->visible, "the open dialog is shown");
    const struct {
      int first;
      int count;
      int value;
      const char* name;
    } groups[] = {{id::kProfileFirst, kBuiltInProfileCount, s.profile, "profile"},
                  {id::kApproximationFirst, kDialogApproximationCount, s.approximation,
                   "approximation"},
                  {id::kDrawModeFirst, kDrawModeCount, s.drawMode, "draw mode"}};
    for (const auto& group : groups) {
      for (int k = 0; k < group.count; ++k) {
        const auto radio = Control(dialog, group.first + k);
        Expect(radio && radio->checked == (k == group.value),
               std::string("the dialog shows the ") + group.name);
      }
    }
    const auto automatic = Control(dialog, id::kAutomatic);
    Expect(automatic && automatic->checked == (s.automatic == 1), "the dialog shows Automatic");
    const auto bar = Control(dialog, id::kDisplaySpeedBar);
    Expect(bar && bar->scrollPos == s.displaySpeed, "the speed bar shows the display speed");
    if (applied) {
      const struct {
        int field;
        int value;
      } fields[] = {{id::kCylindersField, s.cylinders},
                    {id::kSectorsField, s.sectors},
                    {id::kBrightnessField, s.brightness}};
      for (const auto& field : fields) {
        const auto control = Control(dialog, field.field);
        Expect(control && control->text == std::to_string(field.value),
               "an applied field shows its setting");
      }
    }
  }

  Expect(headless::PresentCount(viewerWindows.mainWindow) > 0, "a frame is shown");
}

void CheckResources() {
  int vbs = 0;
  for (const VB& slot : vbManager.slots) {
    vbs += slot.inUse;
  }
  Expect(viewerState.mainVBInUse == 1 && vbManager.slots[viewerState.mainVB].inUse == 1,
         "the main VB is in use");
  Expect(vbs <= kMaximumVBs, "VBs bounded");
  Expect(hooks::LiveMemoryDCs() == vbs, "one WinG DC per VB");
  Expect(hooks::LiveGdiObjects() <= kMaximumGdiObjects, "GDI objects bounded");
  Expect(hooks::WindowDCsOut() == 0, "every window DC released");
  Expect(static_cast<int>(platform::AllWindows().size()) <= kMaximumWindows, "windows bounded");
  for (const auto& box : headless::MessageBoxes()) {
    Expect(box.caption != "Runtime Error", "a Runtime Error box: " + box.text);
  }
}

void CheckAll(bool applied) {
  if (quit) {
    return;
  }
  CheckSettings();
  CheckMesh();
  CheckWindows(applied);
  CheckResources();
}

// Every window that is not a control, for activation and close boxes.
HWND AnyWindow(FuzzedDataProvider& data) {
  const std::vector<HWND> windows = platform::AllWindows();
  if (windows.empty()) {
    return nullptr;
  }
  return windows[data.ConsumeIntegralInRange<std::size_t>(0, windows.size() - 1)];
}

// The dialog acted on: the modal box while one runs, else the open Parameters dialog, else any
// open dialog.
HWND AnyDialog(FuzzedDataProvider& data) {
  std::vector<HWND> dialogs;
  for (HWND window : platform::AllWindows()) {
    const auto view = platform::DescribeWindow(window);
    if (view && view->visible &&
        (view->kind == platform::WindowKind::ModelessDialog ||
         view->kind == platform::WindowKind::ModalDialog)) {
      dialogs.push_back(window);
    }
  }
  if (dialogs.empty()) {
    return nullptr;
  }
  return dialogs[data.ConsumeIntegralInRange<std::size_t>(0, dialogs.size() - 1)];
}

std::string Text(FuzzedDataProvider& data) {
  if (data.ConsumeBool()) {
    return std::to_string(data.ConsumeIntegralInRange(-5, 1005));
  }
  return data.ConsumeRandomLengthString(8);
}

WORD ScrollCode(FuzzedDataProvider& data) {
  return static_cast<WORD>(data.ConsumeIntegralInRange(0, 9));
}

int Coordinate(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0:
      return data.ConsumeIntegral<std::int16_t>();
    case 1:
      return data.PickValueInArray({-1, 0, 399, 400, 299, 300, 32767, -32768, 65535});
    default:
      return data.ConsumeIntegralInRange(-20, 420);
  }
}

// One action on a dialog's control; answers whether it was the Apply or Close button.
bool ActOnControl(FuzzedDataProvider& data, HWND dialog) {
  const std::vector<platform::ControlView> controls = platform::DialogControls(dialog);
  if (controls.empty()) {
    return false;
  }
  const platform::ControlView& control =
      controls[data.ConsumeIntegralInRange<std::size_t>(0, controls.size() - 1)];
  lastAction = "control " + std::to_string(control.id) + " '" + control.text + "'";
  switch (control.kind) {
    case platform::ControlKind::RadioButton:
    case platform::ControlKind::CheckBox:
    case platform::ControlKind::PushButton:
    case platform::ControlKind::DefaultPushButton:
      input::ClickControl(dialog, control.id);
      return control.id == id::kApply;
    case platform::ControlKind::Edit: {
      const std::string text = Text(data);
      lastAction += " text '" + text + "'";
      switch (data.ConsumeIntegralInRange(0, 2)) {
        case 0:
          input::ReplaceText(dialog, control.id, text);
          break;
        case 1:
          input::TypeText(dialog, control.id, text);
          break;
        default:
          input::ClearText(dialog, control.id);
          break;
      }
      return false;
    }
    case platform::ControlKind::VerticalArrows: {
      // Now and then the arrow is held long enough to reach either end of any range.
      const int presses = data.ConsumeIntegralInRange(0, 15) == 0 ? 100 : 1;
      const input::Arrow arrow = data.ConsumeBool() ? input::Arrow::Up : input::Arrow::Down;
      for (int i = 0; i < presses; ++i) {
        input::PressArrow(dialog, control.id, arrow);
      }
      return false;
    }
    case platform::ControlKind::HorizontalScrollBar: {
      const WORD code = ScrollCode(data);
      const int thumb = data.ConsumeIntegralInRange(-5, 110);
      lastAction += " code " + std::to_string(code) + " thumb " + std::to_string(thumb);
      input::ScrollHorizontal(dialog, control.id, code, thumb);
      return false;
    }
    default:
      return false;
  }
}

// What a person does while a modal box runs, until the box ends.
void ModalActions(FuzzedDataProvider& data, HWND box, int* rounds) {
  if (++*rounds > kMaximumModalRounds || data.remaining_bytes() == 0) {
    input::PressEscape(box);
    return;
  }
  switch (data.ConsumeIntegralInRange(0, 6)) {
    case 0:
      input::ClickControl(box, IDOK);
      break;
    case 6:
      ActOnControl(data, box);
      break;
    case 1:
      input::PressEnter(box);
      break;
    case 2:
      // Presses delivered by the box's loop with no idle step in between.
      if (parametersDialog.window != nullptr) {
        // A few presses, or more than the count of pending steps holds.
        const int presses =
            data.ConsumeIntegralInRange(0, 15) == 0 ? 32800 : data.ConsumeIntegralInRange(1, 4);
        for (int i = 0; i < presses; ++i) {
          input::ClickControl(parametersDialog.window, id::kNextFrame);
        }
      }
      break;
    case 3:
      if (parametersDialog.window != nullptr) {
        ActOnControl(data, parametersDialog.window);
      }
      break;
    case 4:
      input::PressLeftButton(viewerWindows.mainWindow, Coordinate(data), Coordinate(data));
      break;
    default:
      input::PressCloseBox(AnyWindow(data));
      break;
  }
}

// One action and the program's answer to it; answers whether Apply was pressed.
bool Act(FuzzedDataProvider& data) {
  const HWND main = viewerWindows.mainWindow;
  switch (data.ConsumeIntegralInRange(0, 12)) {
    case 0:
    case 1: {
      std::vector<UINT> commands;
      if (const auto view = platform::DescribeWindow(main)) {
        for (const auto& popup : view->menu) {
          for (const auto& item : popup.items) {
            if (item.commandId != 0) {
              commands.push_back(item.commandId);
            }
          }
        }
      }
      if (commands.empty()) {
        return false;
      }
      const UINT command =
          commands[data.ConsumeIntegralInRange<std::size_t>(0, commands.size() - 1)];
      lastAction = "menu command " + std::to_string(command);
      int rounds = 0;
      headless::SetModalHook([&](HWND box) { ModalActions(data, box, &rounds); });
      input::ChooseMenuCommand(main, command);
      Deliver();
      headless::SetModalHook(nullptr);
      return false;
    }
    case 2:
    case 3:
    case 4: {
      const HWND dialog = AnyDialog(data);
      if (dialog == nullptr) {
        return false;
      }
      const bool applied = ActOnControl(data, dialog);
      Deliver();
      return applied;
    }
    case 5:
    case 6: {
      const int x = Coordinate(data);
      const int y = Coordinate(data);
      const int what = data.ConsumeIntegralInRange(0, 2);
      lastAction =
          "mouse " + std::to_string(what) + " at " + std::to_string(x) + ", " + std::to_string(y);
      if (what == 0) {
        input::PressLeftButton(main, x, y);
      } else if (what == 1) {
        input::MoveMouse(main, x, y);
      } else {
        input::ReleaseLeftButton(main, x, y);
      }
      Deliver();
      return false;
    }
    case 7: {
      lastAction = "close box";
      input::PressCloseBox(AnyWindow(data));
      Deliver();
      return false;
    }
    case 8: {
      const HWND dialog = AnyDialog(data);
      lastAction = "Escape or Enter";
      if (dialog != nullptr) {
        data.ConsumeBool() ? input::PressEscape(dialog) : input::PressEnter(dialog);
      }
      Deliver();
      return false;
    }
    case 9: {
      lastAction = "activation";
      input::ActivateWindow(AnyWindow(data));
      Deliver();
      return false;
    }
    case 10: {
      lastAction = "clock";
      if (data.ConsumeBool()) {
        headless::SetTickStep(data.ConsumeIntegralInRange<DWORD>(0, 200));
      } else {
        headless::AdvanceClock(data.ConsumeIntegral<DWORD>());
      }
      return false;
    }
    default: {
      const int passes = data.ConsumeIntegralInRange(1, 50);
      lastAction = std::to_string(passes) + " idle passes";
      for (int i = 0; i < passes && !quit; ++i) {
        Pass();
      }
      Deliver();
      return false;
    }
  }
}

// Files a command may save land in a private folder, never in the fuzzer's own; the fuzzer's
// working folder is back in place between inputs, since it reads its corpus by relative names.
const fs::path& PrivateFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "lathora-fuzz-viewer-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    return fs::path(pattern);
  }();
  return folder;
}

// A file chooser answered as a person would: Cancel, or a name in the private folder, some of
// which cannot be written.
std::optional<platform::SaveFileChoice> ChooseFile(FuzzedDataProvider& data,
                                                   const platform::SaveFileRequest& request) {
  static const char* const kNames[] = {"out.png", "out.gif",         "out.stl", "out.obj",
                                       "picture", "missing/out.png", "."};
  // Mostly Cancel: a saved animation draws and encodes up to 180 frames, which would take most
  // of the fuzzer's time.
  if (data.ConsumeIntegralInRange(0, 7) != 0) {
    return std::nullopt;
  }
  platform::SaveFileChoice choice;
  choice.path = data.PickValueInArray(kNames);
  choice.filterIndex = data.ConsumeIntegralInRange<int>(
      0, std::max<int>(0, static_cast<int>(request.filters.size()) - 1));
  lastAction += " saving as '" + choice.path + "'";
  return choice;
}

// A file a person saves is complete or absent: no temporary file is ever left in the folder.
void CheckNoTemporaryFile() {
  for (const auto& entry : fs::directory_iterator(PrivateFolder())) {
    const std::string name = entry.path().filename().string();
    Expect(name.rfind(".lathora-", 0) != 0, "a temporary file was left: " + name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const fs::path home = fs::current_path();
  fs::current_path(PrivateFolder());
  FuzzedDataProvider data(bytes, size);
  ResetToFreshProcess();
  platform::InstallResources(&platform::ProgramResources());
  quit = false;
  headless::SetTickStep(data.ConsumeIntegralInRange<DWORD>(0, 120));
  headless::SetSaveFileHook(
      [&data](const platform::SaveFileRequest& request) { return ChooseFile(data, request); });
  StartUp(platform::ProgramInstance(), nullptr, nullptr, SW_SHOWNORMAL);
  lastAction = "start-up";
  Deliver();
  CheckAll(false);
  for (int action = 0; action < kMaximumActions && data.remaining_bytes() > 0 && !quit; ++action) {
    const bool applied = Act(data);
    CheckAll(applied);
    CheckNoTemporaryFile();
  }
  headless::SetSaveFileHook(nullptr);
  ResetToFreshProcess();
  fs::current_path(home);
  return 0;
}
