// The queue: PeekMessageA never waits, posted messages come in order, WM_QUIT after them, and
// WM_PAINT only once nothing else is queued; SendMessageA runs at once; painting and erasing.

#include <algorithm>

#include "tests/platform/WindowTestSupport.h"

namespace windowtest {
namespace {

using MessageQueue = WindowSystemTest;
using MessagePaint = WindowSystemTest;

std::vector<UINT> Kinds(const std::vector<MSG>& messages) {
  std::vector<UINT> kinds;
  for (const MSG& message : messages) {
    kinds.push_back(message.message);
  }
  return kinds;
}

TEST_F(MessageQueue, PeekAnswersAtOnceWhenThereIsNothing) {
  MSG message{};
  EXPECT_EQ(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE), FALSE);
  const HWND main = CreateMain();  // hidden: nothing to paint
  EXPECT_EQ(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE), FALSE);
  EXPECT_EQ(PeekMessageA(&message, main, 0, 0, PM_REMOVE), FALSE);
}

TEST_F(MessageQueue, PostedMessagesComeInOrderThenQuitThenPaint) {
  const HWND main = CreateMain();
  ShowWindow(main, SW_SHOWNORMAL);  // the whole client area needs painting now
  PostMessageA(main, WM_USER_TEST, 1, 0);
  PostQuitMessage(3);
  PostMessageA(main, WM_USER_TEST, 2, 0);

  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.wParam, 1u);  // left in the queue
  std::vector<MSG> taken;
  for (int i = 0; i < 4 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
    taken.push_back(message);
  }
  ASSERT_EQ(Kinds(taken), (std::vector<UINT>{WM_USER_TEST, WM_USER_TEST, WM_QUIT, WM_PAINT}));
  EXPECT_EQ(taken[0].wParam, 1u);
  EXPECT_EQ(taken[1].wParam, 2u);
  EXPECT_EQ(taken[2].wParam, 3u);
  EXPECT_EQ(taken[3].hwnd, main);
  // WM_PAINT keeps coming while the window is not validated.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
  ValidateRect(main, nullptr);
  EXPECT_EQ(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE), FALSE);
}

TEST_F(MessageQueue, SendRunsBeforeItReturnsAndPostWaitsForDispatch) {
  const HWND main = CreateMain();
  Log().clear();
  Reaction() = [](HWND window, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_USER_TEST && wParam == 1) {
      PostMessageA(window, WM_USER_TEST, 3, 0);
      SendMessageA(window, WM_USER_TEST, 2, 0);
      return 11;
    }
    return message == WM_USER_TEST ? 0 : -2;
  };
  PostMessageA(main, WM_USER_TEST, 1, 0);
  EXPECT_TRUE(Log().empty());
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(DispatchMessageA(&message), 11);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[1].wParam, 2u);  // the sent message ran inside the first
  RunUntilIdle();
  ASSERT_EQ(Log().size(), 3u);
  EXPECT_EQ(Log()[2].wParam, 3u);
}

TEST_F(MessageQueue, FiltersSelectWindowAndRange) {
  const HWND a = CreateMain();
  const HWND b = CreatePopup(a);
  PostMessageA(a, WM_USER_TEST, 1, 0);
  PostMessageA(b, WM_CLOSE, 0, 0);
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_CLOSE);
  EXPECT_EQ(PeekMessageA(&message, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE), FALSE);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_USER_TEST, WM_USER_TEST, PM_REMOVE));
  EXPECT_EQ(message.hwnd, a);
}

TEST_F(MessagePaint, OnlyShownWindowsWithAnUpdateRegionArePainted) {
  const HWND main = CreateMain();
  EXPECT_TRUE(InvalidateRect(main, nullptr, FALSE));  // hidden: nothing to repaint
  EXPECT_FALSE(platform::HasUpdateRegion(main));
  MSG message{};
  EXPECT_EQ(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE), FALSE);
  UpdateWindow(main);
  EXPECT_TRUE(LogOf(WM_PAINT).empty());

  ShowWindow(main, SW_SHOW);  // showing asks for all of it
  EXPECT_TRUE(platform::HasUpdateRegion(main));
  Log().clear();
  UpdateWindow(main);  // paints at once, without the queue
  ASSERT_EQ(LogOf(WM_PAINT).size(), 1u);
  EXPECT_FALSE(platform::HasUpdateRegion(main));  // default processing began and ended painting
  UpdateWindow(main);
  EXPECT_EQ(LogOf(WM_PAINT).size(), 1u);

  // A rectangle outside the client area adds nothing.
  const RECT outside{500, 500, 600, 600};
  InvalidateRect(main, &outside, FALSE);
  EXPECT_FALSE(platform::HasUpdateRegion(main));

  // Hiding drops what was still to be repainted.
  InvalidateRect(main, nullptr, FALSE);
  ShowWindow(main, SW_HIDE);
  EXPECT_FALSE(platform::HasUpdateRegion(main));
}

TEST_F(MessagePaint, BeginPaintErasesWhenAskedAndDefaultEraseFillsWithTheClassBrush) {
  const HWND popup = CreatePopup(nullptr);
  platform::core::ClientImage* image = platform::core::FindClientImage(popup);
  std::fill(image->indices.begin(), image->indices.end(), std::uint8_t{7});

  ShowWindow(popup, SW_SHOW);  // showing asks for an erase
  const int presentsBefore = platform::headless::PresentCount(popup);
  Log().clear();
  PAINTSTRUCT paint{};
  ASSERT_NE(BeginPaint(popup, &paint), nullptr);
  EndPaint(popup, &paint);
  ASSERT_EQ(LogOf(WM_ERASEBKGND).size(), 1u);
  EXPECT_EQ(paint.fErase, FALSE);  // the erase was done
  EXPECT_EQ(paint.rcPaint.right, 254);
  EXPECT_TRUE(std::all_of(image->indices.begin(), image->indices.end(),
                          [](std::uint8_t index) { return index == 255; }));
  EXPECT_EQ(platform::headless::PresentCount(popup), presentsBefore + 1);

  // Invalidating without erasing paints without erasing.
  InvalidateRect(popup, nullptr, FALSE);
  Log().clear();
  ASSERT_NE(BeginPaint(popup, &paint), nullptr);
  EndPaint(popup, &paint);
  EXPECT_TRUE(LogOf(WM_ERASEBKGND).empty());

  // A procedure that answers 0 to the erase leaves it to the painter.
  Reaction() = [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    return message == WM_ERASEBKGND ? 0 : -2;
  };
  InvalidateRect(popup, nullptr, TRUE);
  ASSERT_NE(BeginPaint(popup, &paint), nullptr);
  EndPaint(popup, &paint);
  EXPECT_EQ(paint.fErase, TRUE);
}

TEST_F(MessagePaint, ValidatingPartOfTheRegionKeepsItAll) {
  const HWND main = CreateMain();
  ShowWindow(main, SW_SHOW);
  ValidateRect(main, nullptr);
  const RECT a{10, 10, 20, 20};
  const RECT b{30, 30, 40, 40};
  InvalidateRect(main, &a, FALSE);
  InvalidateRect(main, &b, FALSE);
  ValidateRect(main, &a);
  EXPECT_TRUE(platform::HasUpdateRegion(main));
  const RECT all{0, 0, 400, 300};
  ValidateRect(main, &all);
  EXPECT_FALSE(platform::HasUpdateRegion(main));
}

}  // namespace
}  // namespace windowtest
