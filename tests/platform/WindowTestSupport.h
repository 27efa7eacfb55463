// What the window-system tests share: a procedure that records every message it gets, a class
// registered with it, a small resource table of their own, and a fixture that leaves no window
// or message behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/Input.h"
#include "platform/Readback.h"
#include "platform/Resources.h"
#include "platform/Win32.h"
#include "platform/core/WindowRegistry.h"
#include "platform/headless/HeadlessDisplay.h"

namespace windowtest {

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool liveThen;  // whether the handle was live while the procedure ran
};

inline std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

// Messages of one kind in the log, in order.
inline std::vector<Received> LogOf(UINT message) {
  std::vector<Received> result;
  for (const Received& entry : Log()) {
    if (entry.message == message) {
      result.push_back(entry);
    }
  }
  return result;
}

inline LRESULT (*&Reaction())(HWND, UINT, WPARAM, LPARAM) {
  static LRESULT (*reaction)(HWND, UINT, WPARAM, LPARAM) = nullptr;
  return reaction;
}

// Records the message and lets the test's reaction answer it; without a reaction, or when the
// reaction answers -2, the message goes to default processing.
inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({window, message, wParam, lParam, platform::DescribeWindow(window).has_value()});
  if (Reaction() != nullptr) {
    const LRESULT answer = Reaction()(window, message, wParam, lParam);
    if (answer != -2) {
      return answer;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

constexpr UINT WM_USER_TEST = 0x0401;
constexpr int kMenuId = 101;
constexpr UINT kCommandOpen = 40001;
constexpr UINT kCommandToggle = 40002;
constexpr int kDialogId = 200;
constexpr int kModalId = 201;

// A dialog of every kind of control the viewer uses, in dialog units.
inline const platform::ResourceTable& TestResources() {
  using platform::ControlKind;
  static const platform::ResourceTable table = [] {
    platform::ResourceTable t;
    t.menus.push_back(
        {kMenuId,
         {{"&File", {{"&Open", kCommandOpen}}}, {"&Options", {{"&Toggle", kCommandToggle}}}}});
    platform::DialogTemplate dialog;
    dialog.id = kDialogId;
    dialog.caption = "Test";
    dialog.x = 20;
    dialog.y = 16;
    dialog.width = 120;
    dialog.height = 80;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.centred = false;
    dialog.modalFrame = true;
    dialog.visible = false;
    dialog.controls = {
        {-1, ControlKind::GroupBox, "Group", 2, 2, 50, 40, 0, 0},
        {11, ControlKind::RadioButton, "A", 4, 10, 40, 10, platform::kFirstOfGroup, 0},
        {12, ControlKind::RadioButton, "B", 4, 20, 40, 10, 0, 0},
        {13, ControlKind::RadioButton, "C", 4, 30, 40, 10, 0, 0},
        {21, ControlKind::RadioButton, "X", 60, 10, 40, 10, platform::kFirstOfGroup, 0},
        {22, ControlKind::RadioButton, "Y", 60, 20, 40, 10, 0, 0},
        {30, ControlKind::CheckBox, "Check", 60, 30, 40, 10, platform::kFirstOfGroup, 0},
        {40, ControlKind::Edit, "", 4, 44, 20, 15, platform::kDigitsOnly, 0},
        {41, ControlKind::Edit, "", 30, 44, 20, 15, 0, 0},
        {42, ControlKind::Edit, "", 56, 44, 20, 12, platform::kReadOnly | platform::kBorder, 0},
        {50, ControlKind::VerticalArrows, "", 24, 44, 5, 15, 0, 0},
        {60, ControlKind::HorizontalScrollBar, "", 4, 62, 100, 8, 0, 0},
        {70, ControlKind::PushButton, "&Push", 80, 44, 30, 14, 0, 0},
        {71, ControlKind::DefaultPushButton, "&Default", 80, 60, 30, 14, 0, 0},
    };
    t.dialogs.push_back(dialog);

    platform::DialogTemplate modal;
    modal.id = kModalId;
    modal.width = 100;
    modal.height = 50;
    modal.style = WS_POPUP;
    modal.centred = true;
    modal.modalFrame = true;
    modal.visible = false;
    modal.controls = {
        {-1, ControlKind::CentredLabel, "Text", 5, 5, 90, 8, 0, 0},
        {1, ControlKind::DefaultPushButton, "&OK", 25, 30, 50, 14, 0, 0},
    };
    t.dialogs.push_back(modal);
    return t;
  }();
  return table;
}

class WindowSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InstallResources(&TestResources());
    Log().clear();
    Reaction() = nullptr;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = platform::ProgramInstance();
    windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
    windowClass.lpszMenuName = MAKEINTRESOURCEA(kMenuId);
    windowClass.lpszClassName = "Main";
    RegisterClassA(&windowClass);
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = "Plain";
    RegisterClassA(&windowClass);
  }

  void TearDown() override {
    Reaction() = nullptr;
    platform::headless::SetModalHook(nullptr);
    for (HWND window : platform::AllWindows()) {
      DestroyWindow(window);
    }
    DrainQueue();
    Log().clear();
  }

  // Takes every message there is without dispatching it; answers them in order.
  static std::vector<MSG> DrainQueue() {
    std::vector<MSG> taken;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE &&
           message.message != WM_PAINT) {
      taken.push_back(message);
    }
    return taken;
  }

  // Dispatches until the queue is empty and nothing needs painting; answers WM_QUIT's code if
  // one came (-1 otherwise).
  static int RunUntilIdle() {
    MSG message{};
    for (int round = 0; round < 1000; ++round) {
      if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
        return -1;
      }
      if (message.message == WM_QUIT) {
        return static_cast<int>(message.wParam);
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    ADD_FAILURE() << "the queue never became empty";
    return -1;
  }

  static HWND CreateMain(DWORD style = WS_CLIPCHILDREN | WS_SYSMENU) {
    return CreateWindowExA(0, "Main", "Main", style, 10, 10, 406, 344, nullptr, nullptr,
                           platform::ProgramInstance(), nullptr);
  }

  static HWND CreatePopup(HWND owner) {
    return CreateWindowExA(0, "Plain", "Popup", WS_POPUP | WS_CAPTION, 80, 370, 256, 60, owner,
                           nullptr, platform::ProgramInstance(), nullptr);
  }
};

}  // namespace windowtest

namespace windowtest {

inline INT_PTR (*&DialogReaction())(HWND, UINT, WPARAM, LPARAM) {
  static INT_PTR (*reaction)(HWND, UINT, WPARAM, LPARAM) = nullptr;
  return reaction;
}

// Records the message and answers what the test's reaction answers (0 without one).
inline INT_PTR RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({dialog, message, wParam, lParam, platform::DescribeWindow(dialog).has_value()});
  return DialogReaction() != nullptr ? DialogReaction()(dialog, message, wParam, lParam) : 0;
}

class DialogTest : public WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    DialogReaction() = nullptr;
    owner_ = CreateMain();
    ShowWindow(owner_, SW_SHOW);
    RunUntilIdle();
    Log().clear();
  }
  void TearDown() override {
    DialogReaction() = nullptr;
    WindowSystemTest::TearDown();
  }

  // The modeless test dialog, shown and with its creation messages out of the log.
  HWND OpenDialog() {
    const HWND dialog = CreateDialogParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(kDialogId),
                                           owner_, RecordingDialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    RunUntilIdle();
    Log().clear();
    return dialog;
  }

  // The commands and scroll messages the dialog got, as (message, low word, high word, lParam).
  static std::vector<std::tuple<UINT, WORD, WORD, LPARAM>> Notifications() {
    std::vector<std::tuple<UINT, WORD, WORD, LPARAM>> result;
    for (const Received& entry : Log()) {
      if (entry.message == WM_COMMAND || entry.message == WM_VSCROLL ||
          entry.message == WM_HSCROLL) {
        result.emplace_back(entry.message, LOWORD(entry.wParam), HIWORD(entry.wParam),
                            entry.lParam);
      }
    }
    return result;
  }

  HWND owner_ = nullptr;
};

}  // namespace windowtest
