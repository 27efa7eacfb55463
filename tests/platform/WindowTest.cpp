// Windows: creation with WM_CREATE inside the call, frame metrics, the destroy cascade,
// activation, a person's mouse and close box, and refused handles.

#include <algorithm>

#include "tests/platform/WindowTestSupport.h"

namespace windowtest {
namespace {

using WindowCreate = WindowSystemTest;
using WindowFrame = WindowSystemTest;
using WindowDestroy = WindowSystemTest;
using WindowActivation = WindowSystemTest;
using WindowHandles = WindowSystemTest;
using WindowInput = WindowSystemTest;

// A mouse message as the window got it: what, the buttons held, and where.
using MouseMessage = std::tuple<UINT, WPARAM, LPARAM>;

// The mouse messages in the log, in order.
std::vector<MouseMessage> MouseMessages() {
  std::vector<MouseMessage> mouse;
  for (const Received& entry : Log()) {
    if (entry.message >= WM_MOUSEMOVE && entry.message <= WM_LBUTTONUP) {
      mouse.emplace_back(entry.message, entry.wParam, entry.lParam);
    }
  }
  return mouse;
}

HWND gCreating = nullptr;
HMENU gMenuDuringCreate = nullptr;
CREATESTRUCTA gCreate{};

TEST_F(WindowCreate, CreationMessageRunsInsideTheCallWithTheClassMenuInPlace) {
  Reaction() = [](HWND window, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
    if (message == WM_CREATE) {
      gCreating = window;
      gMenuDuringCreate = GetMenu(window);
      gCreate = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
      return 0;
    }
    return -2;
  };
  int param = 7;
  const HWND window = CreateWindowExA(0, "Main", "Caption", WS_SYSMENU, 10, 20, 406, 344, nullptr,
                                      nullptr, platform::ProgramInstance(), &param);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(gCreating, window);
  ASSERT_EQ(LogOf(WM_CREATE).size(), 1u);
  EXPECT_TRUE(LogOf(WM_CREATE)[0].liveThen);
  EXPECT_NE(gMenuDuringCreate, nullptr);
  EXPECT_EQ(gMenuDuringCreate, GetMenu(window));
  EXPECT_EQ(gCreate.lpCreateParams, &param);
  EXPECT_EQ(gCreate.hInstance, platform::ProgramInstance());
  EXPECT_EQ(gCreate.x, 10);
  EXPECT_EQ(gCreate.cy, 344);
  // Created hidden: nothing to paint until shown.
  EXPECT_FALSE(platform::DescribeWindow(window)->visible);
  MSG message{};
  EXPECT_EQ(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE), FALSE);
}

TEST_F(WindowCreate, CreationAnsweredWithMinusOneFailsAndLeavesNoWindow) {
  Reaction() = [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    return message == WM_CREATE ? -1 : -2;
  };
  EXPECT_EQ(CreateMain(), nullptr);
  ASSERT_EQ(LogOf(WM_DESTROY).size(), 1u);
  EXPECT_TRUE(platform::AllWindows().empty());
}

TEST_F(WindowCreate, UnknownClassAndDuplicateRegistrationAreRefused) {
  EXPECT_EQ(CreateWindowExA(0, "Nobody", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  WNDCLASSA again{};
  again.lpfnWndProc = RecordingProc;
  again.lpszClassName = "MAIN";  // class names ignore case
  EXPECT_EQ(RegisterClassA(&again), 0);
  again.lpszClassName = "Other";
  again.lpfnWndProc = nullptr;
  EXPECT_EQ(RegisterClassA(&again), 0);
}

TEST_F(WindowFrame, ClientAreaFollowsTheFrameMetrics) {
  struct Case {
    const char* name;
    const char* className;
    DWORD style;
    int width, height;
    int clientWidth, clientHeight;
  };
  const Case cases[] = {
      {"overlapped with menu", "Main", WS_CLIPCHILDREN | WS_SYSMENU, 406, 344, 400, 300},
      {"overlapped window with menu", "Main", WS_OVERLAPPEDWINDOW, 406, 344, 400, 300},
      {"overlapped without menu", "Plain", WS_SYSMENU, 406, 344, 400, 319},
      {"captioned popup", "Plain", WS_POPUP | WS_CAPTION, 256, 60, 254, 39},
      {"bare popup", "Plain", WS_POPUP, 256, 60, 256, 60},
  };
  for (const Case& c : cases) {
    const HWND window = CreateWindowExA(0, c.className, "", c.style, 5, 6, c.width, c.height,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr) << c.name;
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client)) << c.name;
    EXPECT_EQ(client.right, c.clientWidth) << c.name;
    EXPECT_EQ(client.bottom, c.clientHeight) << c.name;
    const auto view = platform::DescribeWindow(window);
    EXPECT_EQ(view->outer.right - view->outer.left, c.width) << c.name;
    EXPECT_EQ(view->outer.left, 5) << c.name;
    const auto* image = platform::core::FindClientImage(window);
    ASSERT_NE(image, nullptr) << c.name;
    EXPECT_EQ(image->width, c.clientWidth) << c.name;
    EXPECT_EQ(image->indices.size(),
              static_cast<std::size_t>(c.clientWidth) * static_cast<std::size_t>(c.clientHeight))
        << c.name;
    DestroyWindow(window);
  }
}

// A new outer size gives the client area the frame metrics leave, an image of that size and a
// paint with erasing; SWP_NOMOVE keeps the place. A stale handle is refused.
TEST_F(WindowFrame, SetWindowPosResizesTheClientAreaAndRepaintsIt) {
  const HWND window = CreateMain();
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  ASSERT_EQ(SetWindowPos(window, nullptr, 0, 0, 806, 644, SWP_NOMOVE | SWP_NOZORDER), TRUE);
  const auto view = platform::DescribeWindow(window);
  EXPECT_EQ(std::make_tuple(view->clientWidth, view->clientHeight), std::make_tuple(800, 600));
  EXPECT_EQ(view->outer.left, 10);
  EXPECT_EQ(view->outer.right - view->outer.left, 806);
  EXPECT_EQ(platform::core::FindClientImage(window)->indices.size(), 800u * 600u);
  Log().clear();
  MSG message{};
  ASSERT_EQ(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE), TRUE);
  EXPECT_EQ(message.message, WM_PAINT);
  DispatchMessageA(&message);
  EXPECT_EQ(LogOf(WM_ERASEBKGND).size(), 1u);

  ASSERT_EQ(SetWindowPos(window, nullptr, 30, 40, 406, 344, SWP_NOZORDER), TRUE);
  EXPECT_EQ(platform::DescribeWindow(window)->outer.left, 30);
  EXPECT_EQ(platform::DescribeWindow(window)->clientWidth, 400);
  DestroyWindow(window);
  EXPECT_EQ(SetWindowPos(window, nullptr, 0, 0, 806, 644, SWP_NOMOVE), FALSE);
}

// The maximise box gives the window the work area as its outer rectangle (the one
// SystemParametersInfoA answers), and WM_SIZE with SIZE_MAXIMIZED and the client size is posted;
// a window without the box is refused and keeps its size.
TEST_F(WindowFrame, MaximiseFillsTheWorkAreaAndPostsTheNewSize) {
  platform::headless::SetScreenSize(1280, 720);
  RECT area{};
  ASSERT_EQ(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0), TRUE);
  EXPECT_EQ(std::make_tuple(area.left, area.top, area.right, area.bottom),
            std::make_tuple(0, 0, 1280, 720));
  EXPECT_EQ(SystemParametersInfoA(0, 0, &area, 0), FALSE) << "only the work area is answered";

  const HWND fixed = CreateMain();
  ShowWindow(fixed, SW_SHOW);
  EXPECT_FALSE(platform::input::MaximizeWindow(fixed));
  EXPECT_EQ(platform::DescribeWindow(fixed)->clientWidth, 400);

  const HWND window = CreateMain(WS_OVERLAPPEDWINDOW);
  ShowWindow(window, SW_SHOW);
  RunUntilIdle();
  Log().clear();
  ASSERT_TRUE(platform::input::MaximizeWindow(window));
  const auto view = platform::DescribeWindow(window);
  EXPECT_EQ(std::make_tuple(view->outer.left, view->outer.top, view->outer.right, view->outer.bottom),
            std::make_tuple(0, 0, 1280, 720));
  EXPECT_EQ(std::make_tuple(view->clientWidth, view->clientHeight), std::make_tuple(1274, 676));
  EXPECT_EQ(platform::core::FindClientImage(window)->indices.size(), 1274u * 676u);
  RunUntilIdle();
  ASSERT_EQ(LogOf(WM_SIZE).size(), 1u);
  EXPECT_EQ(LogOf(WM_SIZE)[0].wParam, SIZE_MAXIMIZED);
  EXPECT_EQ(LogOf(WM_SIZE)[0].lParam, MAKELPARAM(1274, 676));
  EXPECT_EQ(LogOf(WM_ERASEBKGND).size(), 1u) << "the whole client area is painted again";
}

TEST_F(WindowDestroy, OwnedWindowsGoFirstEachLiveAtItsDestroyMessage) {
  const HWND main = CreateMain();
  const HWND popup = CreatePopup(main);
  const HWND nested = CreatePopup(popup);
  const HWND other = CreatePopup(nullptr);
  PostMessageA(popup, WM_USER_TEST, 0, 0);
  Log().clear();

  EXPECT_TRUE(DestroyWindow(main));

  const auto destroyed = LogOf(WM_DESTROY);
  ASSERT_EQ(destroyed.size(), 3u);
  EXPECT_EQ(destroyed[0].window, nested);
  EXPECT_EQ(destroyed[1].window, popup);
  EXPECT_EQ(destroyed[2].window, main);
  for (const Received& entry : destroyed) {
    EXPECT_TRUE(entry.liveThen);
  }
  for (HWND gone : {main, popup, nested}) {
    EXPECT_FALSE(platform::DescribeWindow(gone).has_value());
    EXPECT_EQ(platform::core::FindClientImage(gone), nullptr);
  }
  EXPECT_EQ(platform::AllWindows(), std::vector<HWND>{other});
  // Messages posted to a window that went away are not delivered.
  EXPECT_TRUE(DrainQueue().empty());
}

TEST_F(WindowDestroy, DestroyingAgainFromInsideTheDestroyMessageIsHarmless) {
  Reaction() = [](HWND window, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_DESTROY) {
      EXPECT_TRUE(DestroyWindow(window));
      PostQuitMessage(4);
      return 0;
    }
    return -2;
  };
  const HWND main = CreateMain();
  SendMessageA(main, WM_CLOSE, 0, 0);  // default processing destroys
  EXPECT_EQ(LogOf(WM_DESTROY).size(), 1u);
  EXPECT_FALSE(platform::DescribeWindow(main).has_value());
  EXPECT_EQ(RunUntilIdle(), 4);
}

TEST_F(WindowActivation, BecomingActiveBringsThePaletteQueryOnce) {
  const HWND main = CreateMain();
  const HWND popup = CreatePopup(main);
  ShowWindow(main, SW_SHOWNORMAL);
  EXPECT_EQ(platform::ActiveWindow(), main);
  ASSERT_EQ(LogOf(WM_QUERYNEWPALETTE).size(), 1u);
  EXPECT_EQ(LogOf(WM_QUERYNEWPALETTE)[0].window, main);

  SetForegroundWindow(main);  // already active: no second query
  EXPECT_EQ(LogOf(WM_QUERYNEWPALETTE).size(), 1u);

  ShowWindow(popup, SW_SHOW);
  EXPECT_EQ(SetActiveWindow(main), popup);
  ShowWindow(popup, SW_HIDE);  // not active: nothing moves
  EXPECT_EQ(platform::ActiveWindow(), main);
  ASSERT_EQ(LogOf(WM_QUERYNEWPALETTE).size(), 3u);
  EXPECT_EQ(LogOf(WM_QUERYNEWPALETTE)[1].window, popup);
  EXPECT_EQ(LogOf(WM_QUERYNEWPALETTE)[2].window, main);

  // The active window going away hands the activation to its owner.
  ShowWindow(popup, SW_SHOW);
  DestroyWindow(popup);
  EXPECT_EQ(platform::ActiveWindow(), main);
  EXPECT_EQ(LogOf(WM_QUERYNEWPALETTE).size(), 5u);

  EXPECT_TRUE(platform::input::ActivateWindow(main));  // already active
  EXPECT_EQ(LogOf(WM_QUERYNEWPALETTE).size(), 5u);
}

TEST_F(WindowHandles, NullStaleAndForeignHandlesAreRefused) {
  const HWND stale = CreateMain();
  const HMENU staleMenu = GetMenu(stale);
  DestroyWindow(stale);
  const HWND live = CreateMain();
  // A menu handle posing as a window, and a window handle posing as a menu.
  const HWND foreign = reinterpret_cast<HWND>(GetMenu(live));
  const HMENU foreignMenu = reinterpret_cast<HMENU>(live);
  Log().clear();

  for (HWND bad : {static_cast<HWND>(nullptr), stale, foreign}) {
    RECT rect{};
    PAINTSTRUCT paint{};
    EXPECT_EQ(ShowWindow(bad, SW_SHOW), FALSE);
    EXPECT_EQ(UpdateWindow(bad), FALSE);
    EXPECT_EQ(DestroyWindow(bad), FALSE);
    EXPECT_EQ(SendMessageA(bad, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(DefWindowProcA(bad, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(GetMenu(bad), nullptr);
    EXPECT_EQ(GetClientRect(bad, &rect), FALSE);
    EXPECT_EQ(ValidateRect(bad, nullptr), FALSE);
    EXPECT_EQ(BeginPaint(bad, &paint), nullptr);
    EXPECT_EQ(SetForegroundWindow(bad), FALSE);
    EXPECT_EQ(SetActiveWindow(bad), nullptr);
    EXPECT_EQ(SetDlgItemInt(bad, 40, 1, FALSE), FALSE);
    EXPECT_EQ(GetDlgItem(bad, 40), nullptr);
    EXPECT_EQ(GetDlgCtrlID(bad), 0);
    EXPECT_EQ(EndDialog(bad, 1), FALSE);
    EXPECT_FALSE(platform::core::IsLiveWindow(bad));
    EXPECT_FALSE(platform::input::PressCloseBox(bad));
    EXPECT_FALSE(platform::input::ClickControl(bad, 70));
  }
  EXPECT_EQ(InvalidateRect(stale, nullptr, TRUE), FALSE);
  EXPECT_EQ(PostMessageA(stale, WM_CLOSE, 0, 0), FALSE);
  EXPECT_EQ(PostMessageA(foreign, WM_CLOSE, 0, 0), FALSE);
  for (HMENU bad : {static_cast<HMENU>(nullptr), staleMenu, foreignMenu}) {
    EXPECT_EQ(CheckMenuItem(bad, kCommandOpen, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
  }
  // Nothing reached the live window's procedure.
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(DrainQueue().empty());
}

TEST_F(WindowInput, MouseAndCloseBoxReachOnlyTheClientAreaAndWindowsWithACloseBox) {
  const HWND main = CreateMain();
  const HWND popup = CreatePopup(main);
  ShowWindow(main, SW_SHOW);
  ShowWindow(popup, SW_SHOW);
  EXPECT_TRUE(platform::input::PressLeftButton(main, 10, 20));
  EXPECT_TRUE(platform::input::MoveMouse(main, 399, 299));
  EXPECT_FALSE(platform::input::MoveMouse(main, 400, 10));  // outside the client area
  EXPECT_TRUE(platform::input::ReleaseLeftButton(main, 0, 0));
  EXPECT_TRUE(platform::input::MoveMouse(main, 1, 1));
  EXPECT_FALSE(platform::input::PressCloseBox(popup));  // a captioned popup without system menu
  EXPECT_TRUE(platform::input::PressCloseBox(main));
  RunUntilIdle();
  EXPECT_EQ(MouseMessages(),
            (std::vector<MouseMessage>{{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)},
                                       {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(399, 299)},
                                       {WM_LBUTTONUP, 0, MAKELPARAM(0, 0)},
                                       {WM_MOUSEMOVE, 0, MAKELPARAM(1, 1)}}));
  // The close box's WM_CLOSE went to default processing, which destroyed both windows.
  EXPECT_TRUE(platform::AllWindows().empty());
}

// Moves do not pile up in the queue: one still waiting takes the position of the next, as long
// as nothing else came between them and the window and buttons are the same. The presses and
// releases, and so every drag's start and end, all stay.
TEST_F(WindowInput, AWaitingMoveTakesThePositionOfTheNext) {
  const HWND main = CreateMain();
  ShowWindow(main, SW_SHOW);
  RunUntilIdle();
  Log().clear();
  for (int x = 1; x <= 50; ++x) {
    EXPECT_TRUE(platform::input::MoveMouse(main, x, 7));
  }
  EXPECT_TRUE(platform::input::PressLeftButton(main, 60, 8));
  EXPECT_TRUE(platform::input::MoveMouse(main, 61, 9));
  EXPECT_TRUE(platform::input::MoveMouse(main, 62, 10));
  EXPECT_TRUE(platform::input::ReleaseLeftButton(main, 62, 10));
  EXPECT_TRUE(platform::input::MoveMouse(main, 63, 11));
  RunUntilIdle();
  EXPECT_EQ(MouseMessages(),
            (std::vector<MouseMessage>{{WM_MOUSEMOVE, 0, MAKELPARAM(50, 7)},
                                       {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 8)},
                                       {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(62, 10)},
                                       {WM_LBUTTONUP, 0, MAKELPARAM(62, 10)},
                                       {WM_MOUSEMOVE, 0, MAKELPARAM(63, 11)}}));
}

// While a window holds the capture, the mouse is its own wherever the pointer is: outside its
// client area (at signed client coordinates) and over another window (translated into its own
// client coordinates). Released, or gone with its window, input outside reaches nobody again.
TEST_F(WindowInput, TheCaptureWindowGetsTheMouseWherever) {
  const HWND main = CreateMain();
  const HWND popup = CreatePopup(main);
  ShowWindow(main, SW_SHOW);
  ShowWindow(popup, SW_SHOW);
  EXPECT_EQ(SetCapture(nullptr), nullptr);  // no window, no capture
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(SetCapture(main), nullptr);
  EXPECT_EQ(GetCapture(), main);
  EXPECT_EQ(SetCapture(main), main);
  EXPECT_TRUE(platform::input::MoveMouse(main, -30, 500));
  RunUntilIdle();  // so that the next move is not merged into this one
  EXPECT_TRUE(platform::input::MoveMouse(popup, 2, 3));
  EXPECT_TRUE(platform::input::ReleaseLeftButton(main, 450, -2));
  const auto mainView = platform::DescribeWindow(main);
  const auto popupView = platform::DescribeWindow(popup);
  ASSERT_TRUE(mainView && popupView);
  const int dx = static_cast<int>(popupView->clientOrigin.x - mainView->clientOrigin.x);
  const int dy = static_cast<int>(popupView->clientOrigin.y - mainView->clientOrigin.y);

  EXPECT_EQ(ReleaseCapture(), TRUE);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(platform::input::MoveMouse(main, -30, 500));
  RunUntilIdle();
  using M = std::tuple<HWND, UINT, LPARAM>;
  std::vector<M> mouse;
  for (const Received& entry : Log()) {
    if (entry.message >= WM_MOUSEMOVE && entry.message <= WM_LBUTTONUP) {
      mouse.emplace_back(entry.window, entry.message, entry.lParam);
    }
  }
  EXPECT_EQ(mouse, (std::vector<M>{{main, WM_MOUSEMOVE, MAKELPARAM(-30, 500)},
                                   {main, WM_MOUSEMOVE, MAKELPARAM(2 + dx, 3 + dy)},
                                   {main, WM_LBUTTONUP, MAKELPARAM(450, -2)}}));

  SetCapture(popup);
  DestroyWindow(popup);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(platform::input::MoveMouse(main, -30, 500));
}

}  // namespace
}  // namespace windowtest
