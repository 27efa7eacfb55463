// Dialogs from templates: WM_INITDIALOG inside the creating call, placement in pixels, the
// modal loop with EndDialog, Escape and Enter, and the stuck box that fails loudly.

#include "tests/platform/WindowTestSupport.h"

namespace windowtest {
namespace {

using DialogCreate = DialogTest;
using DialogModal = DialogTest;
using DialogModalDeathTest = DialogTest;

HWND gInitialised = nullptr;

TEST_F(DialogCreate, InitialisationRunsInsideTheCallWithTheControlsInPlace) {
  DialogReaction() = [](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      gInitialised = dialog;
      EXPECT_EQ(lParam, 99);
      EXPECT_TRUE(SetDlgItemInt(dialog, 40, 123, FALSE));
      return TRUE;
    }
    return 0;
  };
  const HWND dialog = CreateDialogParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(kDialogId),
                                         owner_, RecordingDialogProc, 99);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gInitialised, dialog);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log()[0].message, WM_INITDIALOG);
  char text[8];
  EXPECT_EQ(GetDlgItemTextA(dialog, 40, text, sizeof text), 3u);
  EXPECT_STREQ(text, "123");

  const auto view = platform::DescribeWindow(dialog);
  EXPECT_EQ(view->kind, platform::WindowKind::ModelessDialog);
  EXPECT_FALSE(view->visible);  // the template does not ask to be shown
  EXPECT_EQ(view->owner, owner_);
  // The template's size is the client area; the position counts from the owner's client origin.
  EXPECT_EQ(view->clientWidth, 180);   // 120 * 6 / 4
  EXPECT_EQ(view->clientHeight, 130);  // 80 * 13 / 8
  const auto owner = platform::DescribeWindow(owner_);
  EXPECT_EQ(view->outer.left, owner->clientOrigin.x + 30);  // 20 * 6 / 4
  EXPECT_EQ(view->outer.top, owner->clientOrigin.y + 26);   // 16 * 13 / 8

  // A non-zero answer to WM_INITDIALOG puts the focus on the first control that takes it.
  const auto controls = platform::DialogControls(dialog);
  ASSERT_EQ(controls.size(), 14u);
  EXPECT_EQ(controls[0].kind, platform::ControlKind::GroupBox);
  EXPECT_FALSE(controls[0].focused);
  EXPECT_TRUE(controls[1].focused);
  EXPECT_EQ(controls[1].id, 11);
  // Control rectangles in pixels of the dialog's client area.
  EXPECT_EQ(controls[1].rect.left, 6);
  EXPECT_EQ(controls[1].rect.top, 16);
  EXPECT_EQ(controls[1].rect.right, 66);
  EXPECT_EQ(controls[1].rect.bottom, 32);
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, 60)), 60);
}

TEST_F(DialogCreate, MissingTemplateOrForeignInstanceCreatesNothing) {
  EXPECT_EQ(CreateDialogParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(999), owner_,
                               RecordingDialogProc, 0),
            nullptr);
  EXPECT_EQ(
      CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kDialogId), owner_, RecordingDialogProc, 0),
      nullptr);
  EXPECT_EQ(DialogBoxParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(999), owner_,
                            RecordingDialogProc, 0),
            -1);
  EXPECT_TRUE(LogOf(WM_INITDIALOG).empty());
  EXPECT_EQ(platform::AllWindows().size(), 1u);
}

TEST_F(DialogCreate, CloseRequestLeftToTheDialogBecomesCancelAndDestroyingCascades) {
  const HWND dialog = OpenDialog();
  EXPECT_TRUE(platform::input::PressCloseBox(dialog));
  RunUntilIdle();
  // The procedure answered 0 to WM_CLOSE; the dialog then posts the cancel command, and stays.
  ASSERT_EQ(Notifications().size(), 1u);
  EXPECT_EQ(std::get<1>(Notifications()[0]), IDCANCEL);
  EXPECT_TRUE(platform::DescribeWindow(dialog).has_value());

  const HWND control = GetDlgItem(dialog, 40);
  DestroyWindow(owner_);
  EXPECT_FALSE(platform::DescribeWindow(dialog).has_value());
  EXPECT_FALSE(platform::DescribeControl(control).has_value());
  EXPECT_EQ(SetDlgItemInt(dialog, 40, 1, FALSE), FALSE);
}

TEST_F(DialogCreate, EscapeAndEnterDoNothingOutsideAModalLoop) {
  const HWND dialog = OpenDialog();
  EXPECT_TRUE(platform::input::PressEscape(dialog));
  EXPECT_TRUE(platform::input::PressEnter(dialog));
  RunUntilIdle();
  EXPECT_TRUE(Notifications().empty());
  EXPECT_EQ(LogOf(WM_KEYDOWN).size(), 2u);  // delivered as keys, not as commands
}

// A program's loop that hands a modeless dialog's keys to IsDialogMessageA gets the commands a
// modal loop would send; every other message is left to the loop.
TEST_F(DialogCreate, IsDialogMessageTurnsEscapeAndEnterIntoCommands) {
  const HWND dialog = OpenDialog();
  ASSERT_TRUE(platform::input::PressEnter(dialog));
  ASSERT_TRUE(platform::input::PressEscape(dialog));
  ASSERT_TRUE(platform::input::TypeText(dialog, 40, "7"));
  std::vector<UINT> left;
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (IsDialogMessageA(dialog, &message) == FALSE) {
      left.push_back(message.message);
      DispatchMessageA(&message);
    }
  }
  const auto commands = Notifications();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(std::get<1>(commands[0]), 71);  // the default button
  EXPECT_EQ(std::get<3>(commands[0]), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 71)));
  EXPECT_EQ(std::get<1>(commands[1]), IDCANCEL);
  EXPECT_EQ(std::get<1>(commands[2]), 40);  // the field's change, dispatched by the loop
  EXPECT_EQ(left, std::vector<UINT>{WM_COMMAND});
  EXPECT_TRUE(LogOf(WM_KEYDOWN).empty());
  EXPECT_EQ(IsDialogMessageA(owner_, &message), FALSE);
}

INT_PTR EndOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    return TRUE;
  }
  if (message == WM_COMMAND) {
    EndDialog(dialog, 100 + LOWORD(wParam));
    return TRUE;
  }
  return 0;
}

TEST_F(DialogModal, EscapeAndEnterEndTheBoxThroughItsOwnLoop) {
  struct Case {
    const char* name;
    bool (*press)(HWND);
    INT_PTR result;
  };
  const Case cases[] = {
      {"Escape gives IDCANCEL", platform::input::PressEscape, 100 + IDCANCEL},
      {"Enter gives the default button", platform::input::PressEnter, 100 + 1},
      {"a click on the button", [](HWND box) { return platform::input::ClickControl(box, 1); },
       100 + 1},
  };
  for (const Case& c : cases) {
    static bool (*press)(HWND);
    static int rounds;
    press = c.press;
    rounds = 0;
    DialogReaction() = EndOnCommand;
    // The box's own loop dispatches every window's messages; only the program's loop stands.
    PostMessageA(owner_, WM_USER_TEST, 0, 0);
    platform::headless::SetModalHook([this](HWND box) {
      ++rounds;
      EXPECT_EQ(platform::ModalDialog(), box);
      EXPECT_FALSE(platform::DescribeWindow(owner_)->enabled);
      EXPECT_TRUE(platform::DescribeWindow(box)->visible);
      EXPECT_FALSE(platform::input::ChooseMenuCommand(owner_, kCommandOpen));  // disabled
      press(box);
    });
    Log().clear();
    const INT_PTR result = DialogBoxParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(kModalId),
                                           owner_, RecordingDialogProc, 0);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(rounds, 1) << c.name;
    EXPECT_EQ(LogOf(WM_USER_TEST).size(), 1u) << c.name;
    EXPECT_TRUE(platform::DescribeWindow(owner_)->enabled) << c.name;
    EXPECT_EQ(platform::ModalDialog(), nullptr) << c.name;
    EXPECT_EQ(platform::AllWindows().size(), 1u) << c.name;  // the box is gone
    EXPECT_EQ(platform::ActiveWindow(), owner_) << c.name;
  }
}

// A centred box sits in the middle of the screen the display reports, whatever its size.
TEST_F(DialogModal, ACentredBoxSitsInTheMiddleOfTheRealScreen) {
  DialogReaction() = EndOnCommand;
  for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080},
                                      std::pair{800, 600}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    platform::headless::SetScreenSize(width, height);
    static RECT outer;
    platform::headless::SetModalHook([](HWND box) {
      outer = platform::DescribeWindow(box)->outer;
      platform::input::PressEscape(box);
    });
    DialogBoxParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(kModalId), owner_,
                    RecordingDialogProc, 0);
    const LONG boxWidth = outer.right - outer.left;
    const LONG boxHeight = outer.bottom - outer.top;
    EXPECT_EQ(outer.left, (width - boxWidth) / 2);
    EXPECT_EQ(outer.top, (height - boxHeight) / 2);
  }
}

TEST_F(DialogModal, QuitEndsTheBoxAndIsKeptForTheOuterLoop) {
  platform::headless::SetModalHook([](HWND) { PostQuitMessage(5); });
  EXPECT_EQ(DialogBoxParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(kModalId), owner_,
                            RecordingDialogProc, 0),
            0);
  EXPECT_EQ(platform::AllWindows().size(), 1u);
  EXPECT_EQ(RunUntilIdle(), 5);
}

TEST_F(DialogModal, EndingDuringInitialisationNeverShowsTheBox) {
  DialogReaction() = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      EndDialog(dialog, 8);
    }
    return 0;
  };
  EXPECT_EQ(DialogBoxParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(kModalId), owner_,
                            RecordingDialogProc, 0),
            8);
}

// A death test runs in a process of its own, which the build under node cannot start.
#if GTEST_HAS_DEATH_TEST
TEST_F(DialogModalDeathTest, ABoxThatNothingEndsFailsLoudly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(DialogBoxParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(kModalId), owner_,
                               RecordingDialogProc, 0),
               "modal dialog was still open");
}
#endif

}  // namespace
}  // namespace windowtest
