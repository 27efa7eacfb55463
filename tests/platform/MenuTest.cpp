// Menus from the class's menu resource: check marks and chosen commands.

#include "tests/platform/WindowTestSupport.h"

namespace windowtest {
namespace {

using Menu = WindowSystemTest;

// Each test makes its own window and works on the handle GetMenu gives for it. Changes made
// through that handle are read back with platform::DescribeWindow. Two tests finish by destroying
// the window and using the old handle once more, which must be refused. The command test goes
// through the message queue instead, so the log stays empty until RunUntilIdle has dispatched what
// was posted.
TEST_F(Menu, CheckMarksAnswerThePreviousStateAndUnknownItemsAreRefused) {
  const HWND main = CreateMain();
  const HMENU menu = GetMenu(main);
  ASSERT_NE(menu, nullptr);
  // The answer is the state before the call, so the same call twice gives unchecked and then
  // checked; the second answer proves that the first call was stored.
  EXPECT_EQ(CheckMenuItem(menu, kCommandToggle, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(menu, kCommandToggle, MF_BYCOMMAND | MF_CHECKED), MF_CHECKED);
  const auto view = platform::DescribeWindow(main);
  ASSERT_EQ(view->menu.size(), 2u);
  EXPECT_EQ(view->menu[1].caption, "&Options");
  EXPECT_TRUE(view->menu[1].items[0].checked);
  EXPECT_FALSE(view->menu[0].items[0].checked);
  EXPECT_EQ(CheckMenuItem(menu, kCommandToggle, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_FALSE(platform::DescribeWindow(main)->menu[1].items[0].checked);
  // The refusal is -1 as an unsigned value, which cannot be mistaken for MF_UNCHECKED, since that
  // is 0.
  EXPECT_EQ(CheckMenuItem(menu, 12345, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);

  // Without a class menu there is none; with the window gone the menu is stale.
  EXPECT_EQ(GetMenu(CreatePopup(main)), nullptr);
  DestroyWindow(main);
  EXPECT_EQ(CheckMenuItem(menu, kCommandToggle, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
}

// An item's text is changed by command id; other forms, unknown items and stale menus are
// refused.
TEST_F(Menu, ModifyMenuGivesAnItemANewText) {
  const HWND main = CreateMain();
  const HMENU menu = GetMenu(main);
  ASSERT_EQ(ModifyMenuA(menu, kCommandToggle, MF_BYCOMMAND | MF_STRING, kCommandToggle,
                        "&Toggle (fits)"),
            TRUE);
  EXPECT_EQ(platform::DescribeWindow(main)->menu[1].items[0].caption, "&Toggle (fits)");
  EXPECT_EQ(ModifyMenuA(menu, 12345, MF_BYCOMMAND | MF_STRING, 12345, "x"), FALSE);
  EXPECT_EQ(ModifyMenuA(menu, kCommandToggle, MF_BYCOMMAND | MF_STRING, kCommandOpen, "x"), FALSE)
      << "an item keeps its command";
  // MF_BYCOMMAND and MF_STRING are both 0, so the MF_CHECKED bit alone makes this a form that is
  // refused.
  EXPECT_EQ(ModifyMenuA(menu, kCommandToggle, MF_BYCOMMAND | MF_CHECKED, kCommandToggle, "x"),
            FALSE);
  EXPECT_EQ(ModifyMenuA(menu, kCommandToggle, MF_BYCOMMAND | MF_STRING, kCommandToggle, nullptr),
            FALSE);
  // After four refused calls the first new text still stands: a refusal must change nothing.
  EXPECT_EQ(platform::DescribeWindow(main)->menu[1].items[0].caption, "&Toggle (fits)");
  DestroyWindow(main);
  EXPECT_EQ(ModifyMenuA(menu, kCommandToggle, MF_BYCOMMAND | MF_STRING, kCommandToggle, "x"),
            FALSE);
}

// An item is removed by command id and can no longer be chosen; other forms, separators,
// unknown items and stale menus are refused.
TEST_F(Menu, DeleteMenuRemovesAnItem) {
  const HWND main = CreateMain();
  ShowWindow(main, SW_SHOW);
  const HMENU menu = GetMenu(main);
  const std::size_t before = platform::DescribeWindow(main)->menu[1].items.size();
  EXPECT_EQ(DeleteMenu(menu, kCommandToggle, MF_BYCOMMAND | MF_CHECKED), FALSE);
  EXPECT_EQ(DeleteMenu(menu, platform::kMenuSeparator, MF_BYCOMMAND), FALSE);
  EXPECT_EQ(DeleteMenu(menu, 12345, MF_BYCOMMAND), FALSE);
  ASSERT_EQ(DeleteMenu(menu, kCommandToggle, MF_BYCOMMAND), TRUE);
  EXPECT_EQ(platform::DescribeWindow(main)->menu[1].items.size(), before - 1);
  EXPECT_FALSE(platform::input::ChooseMenuCommand(main, kCommandToggle));
  EXPECT_EQ(DeleteMenu(menu, kCommandToggle, MF_BYCOMMAND), FALSE) << "already gone";
  DestroyWindow(main);
  EXPECT_EQ(DeleteMenu(menu, kCommandOpen, MF_BYCOMMAND), FALSE);
}

TEST_F(Menu, ChoosingACommandPostsItAndOnlyForItemsOfTheMenu) {
  const HWND main = CreateMain();
  EXPECT_FALSE(platform::input::ChooseMenuCommand(main, kCommandOpen));  // hidden
  ShowWindow(main, SW_SHOW);
  EXPECT_TRUE(platform::input::ChooseMenuCommand(main, kCommandOpen));
  EXPECT_FALSE(platform::input::ChooseMenuCommand(main, 12345));
  EXPECT_TRUE(LogOf(WM_COMMAND).empty());  // posted, not yet dispatched
  RunUntilIdle();
  // Of three choices only one arrives, so neither the hidden window nor the unknown id may post
  // anything.
  ASSERT_EQ(LogOf(WM_COMMAND).size(), 1u);
  EXPECT_EQ(LOWORD(LogOf(WM_COMMAND)[0].wParam), kCommandOpen);
  // A control's notification carries its window handle in lParam; a menu command has 0 there.
  EXPECT_EQ(LogOf(WM_COMMAND)[0].lParam, 0);
}

}  // namespace
}  // namespace windowtest
