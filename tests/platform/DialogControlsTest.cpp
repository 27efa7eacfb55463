// Controls: typing rules, reading numbers, check boxes and radio groups, scroll bars and the
// messages a person's use of them sends.

#include "tests/platform/WindowTestSupport.h"

namespace windowtest {
namespace {

using DialogControls = DialogTest;
using platform::input::Arrow;

// The dialog stays open for all rows, so state carries over: the limit of 3 set on field 40 by the
// first row still holds in the checks after the loop. Rows with limit 0 send no EM_LIMITTEXT and
// leave the field as the template made it.
TEST_F(DialogControls, TypingObeysDigitsOnlyLimitAndReadOnly) {
  struct Case {
    const char* name;
    int id;
    int limit;  // 0: none set
    const char* typed;
    const char* field;
    // The result expected from TypeText, which is false once any character is refused, even if
    // others went in: "4a2" leaves "42" in the field and still gives false.
    bool allTaken;
  };
  const Case cases[] = {
      {"digits", 40, 3, "42", "42", true},
      {"letters refused in a digits-only field", 40, 3, "4a2", "42", false},
      {"the limit stops input", 40, 3, "12345", "123", false},
      {"any character in a plain field", 41, 0, "x-1 ", "x-1 ", true},
      {"read-only takes nothing", 42, 0, "7", "", false},
  };
  const HWND dialog = OpenDialog();
  for (const Case& c : cases) {
    // Empties the field first, because the rows share it; otherwise the second row would type
    // after the "42" left by the first.
    SetDlgItemTextA(dialog, c.id, "");
    if (c.limit != 0) {
      SendDlgItemMessageA(dialog, c.id, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
    }
    EXPECT_EQ(platform::input::TypeText(dialog, c.id, c.typed), c.allTaken) << c.name;
    char text[16];
    GetDlgItemTextA(dialog, c.id, text, sizeof text);
    EXPECT_STREQ(text, c.field) << c.name;
  }
  // The limit binds typing only: the program may write longer text.
  EXPECT_TRUE(SetDlgItemInt(dialog, 40, 123456, FALSE));
  EXPECT_EQ(GetDlgItemInt(dialog, 40, nullptr, FALSE), 123456u);
  // ReplaceText acts as the person, yet it succeeds on a field holding six digits against a limit
  // of 3, since the old text goes and only "9" has to fit. The limit read back below is still 3,
  // so the longer text written by the program did not raise it.
  EXPECT_TRUE(platform::input::ReplaceText(dialog, 40, "9"));
  EXPECT_EQ(platform::DescribeControl(GetDlgItem(dialog, 40))->text, "9");
  EXPECT_EQ(platform::DescribeControl(GetDlgItem(dialog, 40))->limit, 3);
  // Each change told the dialog, and the characters dropped at the limit did, once; the
  // refused read-only field and the refused letter said nothing.
  RunUntilIdle();
  // Typing "12345" against the limit of 3 drops two characters, 4 and 5, but the count must come
  // to 1: one EN_MAXTEXT for the run, not one per character.
  int cut = 0;
  for (const auto& [message, id, code, lParam] : Notifications()) {
    EXPECT_TRUE(code == EN_CHANGE || (code == EN_MAXTEXT && id == 40)) << code;
    cut += code == EN_MAXTEXT ? 1 : 0;
    EXPECT_NE(id, 42);
  }
  EXPECT_EQ(cut, 1);
}

// The program points the person at a field: SetFocus moves the dialog's focus, EM_SETSEL sets
// the selection, kept within the text, -1 reaching its end; neither applies where it cannot.
TEST_F(DialogControls, FocusAndSelectionAreTheProgramsToSet) {
  const HWND dialog = OpenDialog();
  const HWND field = GetDlgItem(dialog, 41);
  SetDlgItemTextA(dialog, 41, "x + 1");
  // SetFocus returns the control that had the focus before. The field must not have it yet, or the
  // later call that expects the field back would prove nothing about this one.
  const HWND before = SetFocus(field);
  EXPECT_NE(before, field);
  EXPECT_TRUE(platform::DescribeControl(field)->focused);
  EXPECT_EQ(SetFocus(GetDlgItem(dialog, 40)), field);
  EXPECT_FALSE(platform::DescribeControl(field)->focused);
  EXPECT_EQ(SetFocus(dialog), nullptr);  // a dialog is no control
  struct Case {
    WPARAM start;
    LPARAM end;
    int selectionStart;
    int selectionEnd;
  };
  // "x + 1" has five characters, so an end of -1 and an end of 99 both come out as 5. Equal ends,
  // as in 2 and 2, leave a bare caret with nothing selected.
  for (const Case& c : {Case{2, 2, 2, 2}, Case{0, -1, 0, 5}, Case{1, 99, 1, 5}}) {
    SendMessageA(field, EM_SETSEL, c.start, c.end);
    EXPECT_EQ(platform::DescribeControl(field)->selectionStart, c.selectionStart) << c.start;
    EXPECT_EQ(platform::DescribeControl(field)->selectionEnd, c.selectionEnd) << c.end;
  }
  SendMessageA(GetDlgItem(dialog, 30), EM_SETSEL, 1, 2);  // a check box has no selection
  EXPECT_EQ(platform::DescribeControl(GetDlgItem(dialog, 30))->selectionEnd, 0);
}

// Leading spaces are skipped but trailing ones are not, a minus sign counts only in a signed read,
// and everything after that must be a digit. Any failure gives the value 0, so the translated flag
// is the only thing that tells "" from "0".
TEST_F(DialogControls, NumbersReadOnlyFromFieldsThatAreWhollyDigits) {
  struct Case {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
  };
  // The last rows stand on the edges of the ranges: 4294967295 is the largest 32-bit unsigned
  // value and one more fails, while 2147483648 is one above the largest signed value and fails
  // only because the read is signed.
  const Case cases[] = {
      {"", FALSE, 0, FALSE},           {"0", FALSE, 0, TRUE},
      {"359", FALSE, 359, TRUE},       {"4a", FALSE, 0, FALSE},
      {"12 ", FALSE, 0, FALSE},        {" 7", FALSE, 7, TRUE},
      {"-5", FALSE, 0, FALSE},         {"-5", TRUE, static_cast<UINT>(-5), TRUE},
      {"  10.0", FALSE, 0, FALSE},     {"4294967295", FALSE, 4294967295u, TRUE},
      {"4294967296", FALSE, 0, FALSE}, {"2147483648", TRUE, 0, FALSE},
  };
  const HWND dialog = OpenDialog();
  for (const Case& c : cases) {
    SetDlgItemTextA(dialog, 41, c.text);
    // Starts as 2, neither TRUE nor FALSE, so a call that forgot to write the flag would fail the
    // comparison in every row.
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(dialog, 41, &translated, c.isSigned), c.value) << '"' << c.text << '"';
    EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
  }
  // Starts as TRUE so that the FALSE checked below must have been written by the call, although no
  // control has the id 999.
  BOOL translated = TRUE;
  EXPECT_EQ(GetDlgItemInt(dialog, 999, &translated, FALSE), 0u);
  EXPECT_EQ(translated, FALSE);
}

TEST_F(DialogControls, TextIsCopiedWithinTheCallersBuffer) {
  const HWND dialog = OpenDialog();
  SetDlgItemTextA(dialog, 41, "abcdef");
  // Filled with x rather than zeros, so the terminator in text[3] has to come from the call. Four
  // bytes hold three characters of "abcdef" and the terminator, and the result counts the 3
  // copied, not the 6 in the field.
  char text[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(GetDlgItemTextA(dialog, 41, text, sizeof text), 3u);
  EXPECT_STREQ(text, "abc");
  // With a size of 0 there is no room even for a terminator, so nothing may be written and the 'a'
  // from the previous read stays.
  EXPECT_EQ(GetDlgItemTextA(dialog, 41, text, 0), 0u);
  EXPECT_EQ(text[0], 'a');  // untouched
  // Null text is accepted and empties the field, which the read of length 0 confirms.
  EXPECT_TRUE(SetDlgItemTextA(dialog, 41, nullptr));
  EXPECT_EQ(GetDlgItemTextA(dialog, 41, text, sizeof text), 0u);
}

// The state of check box 30 as seen from inside the dialog procedure while it handles WM_COMMAND.
// The reaction below writes it and the test reads it after pumping the messages.
bool gCheckedWhenNotified = false;

TEST_F(DialogControls, CheckBoxTogglesBeforeItNotifies) {
  const HWND dialog = OpenDialog();
  DialogReaction() = [](HWND box, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_COMMAND && LOWORD(wParam) == 30) {
      // Reads the box during the notification itself. If the toggle came after the message, the
      // first click would record false and the second true, the reverse of what is expected.
      gCheckedWhenNotified = IsDlgButtonChecked(box, 30) == 1;
    }
    return 0;
  };
  ASSERT_TRUE(platform::input::ClickControl(dialog, 30));
  RunUntilIdle();
  EXPECT_TRUE(gCheckedWhenNotified);
  ASSERT_EQ(Notifications().size(), 1u);
  // The tuple holds message, control id, notification code and lParam. WM_COMMAND carries the id
  // in the low word of wParam, the code in the high word and the control's handle in lParam.
  EXPECT_EQ(Notifications()[0], std::make_tuple(WM_COMMAND, WORD{30}, BN_CLICKED,
                                                reinterpret_cast<LPARAM>(GetDlgItem(dialog, 30))));
  platform::input::ClickControl(dialog, 30);
  RunUntilIdle();
  EXPECT_FALSE(gCheckedWhenNotified);
  EXPECT_EQ(SendDlgItemMessageA(dialog, 30, BM_GETCHECK, 0, 0),
            static_cast<LRESULT>(BST_UNCHECKED));
  SendDlgItemMessageA(dialog, 30, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 30), 1u);
}

TEST_F(DialogControls, RadioButtonsCheckWithinTheirGroup) {
  const HWND dialog = OpenDialog();
  // Gives one mark per button, 11 to 13 for the first group and then 21 and 22 for the second, so
  // ".X.X." means that 12 and 21 are checked.
  auto checks = [dialog] {
    std::string marks;
    for (int id : {11, 12, 13, 21, 22}) {
      marks += IsDlgButtonChecked(dialog, id) == 1 ? 'X' : '.';
    }
    return marks;
  };
  EXPECT_EQ(checks(), ".....");
  CheckRadioButton(dialog, 11, 13, 12);
  CheckRadioButton(dialog, 21, 22, 21);
  EXPECT_EQ(checks(), ".X.X.");
  // A click checks the button and unchecks the rest of its own group only.
  platform::input::ClickControl(dialog, 13);
  EXPECT_EQ(checks(), "..XX.");
  platform::input::ClickControl(dialog, 22);
  EXPECT_EQ(checks(), "..X.X");
  platform::input::ClickControl(dialog, 22);  // clicking a checked button still notifies
  RunUntilIdle();
  // The three clicks, on 13, 22 and 22 again, make three notifications; the two CheckRadioButton
  // calls add none.
  EXPECT_EQ(Notifications().size(), 3u);
  // Labels and fields are not buttons.
  EXPECT_FALSE(platform::input::ClickControl(dialog, 40));
  EXPECT_FALSE(platform::input::ClickControl(dialog, -1));
}

TEST_F(DialogControls, ScrollBarKeepsItsPositionWithinRangeAndPage) {
  struct Case {
    const char* name;
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    int expectedPos;
    UINT expectedPage;
  };
  // The highest position is max - page + 1, here 104 - 5 + 1 = 100, so 104 is pulled back to 100.
  // With no page the maximum itself can be reached. A page is cut to the size of the range: 0 to 9
  // holds 10 values, so 50 becomes 10 and the only position left is 0.
  const Case cases[] = {
      {"within", SIF_ALL, 0, 104, 5, 37, 37, 5},
      {"highest reachable", SIF_ALL, 0, 104, 5, 100, 100, 5},
      {"beyond the last page", SIF_ALL, 0, 104, 5, 104, 100, 5},
      {"below the range", SIF_ALL, 0, 104, 5, -3, 0, 5},
      {"no page", SIF_ALL, 0, 10, 0, 10, 10, 0},
      {"page larger than the range", SIF_ALL, 0, 9, 50, 4, 0, 10},
      {"position only, range kept", SIF_POS, 99, 99, 99, 103, 100, 5},
  };
  const HWND dialog = OpenDialog();
  const HWND bar = GetDlgItem(dialog, 60);
  for (const Case& c : cases) {
    // The row that sets only the position needs a known range under it, since the row before
    // leaves 0 to 9 with a page of 10. Its own 99s are outside the mask and must be ignored; with
    // the range kept, 103 becomes 100.
    if (c.mask == SIF_POS) {
      SCROLLINFO reset{sizeof(SCROLLINFO), SIF_ALL, 0, 104, 5, 0, 0};
      SetScrollInfo(bar, SB_CTL, &reset, TRUE);
    }
    const SCROLLINFO set{sizeof(SCROLLINFO), c.mask, c.min, c.max, c.page, c.pos, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &set, TRUE), c.expectedPos) << c.name;
    SCROLLINFO got{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got)) << c.name;
    EXPECT_EQ(got.nPos, c.expectedPos) << c.name;
    EXPECT_EQ(got.nPage, c.expectedPage) << c.name;
  }
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  EXPECT_EQ(GetScrollInfo(bar, 0, &info), FALSE);                          // not SB_CTL
  EXPECT_EQ(GetScrollInfo(GetDlgItem(dialog, 40), SB_CTL, &info), FALSE);  // not a bar
}

TEST_F(DialogControls, ArrowsAndHorizontalBarSendScrollCodesAndDoNotMove) {
  const HWND dialog = OpenDialog();
  const HWND arrows = GetDlgItem(dialog, 50);
  const HWND bar = GetDlgItem(dialog, 60);
  const auto arrowsParam = reinterpret_cast<LPARAM>(arrows);
  const auto barParam = reinterpret_cast<LPARAM>(bar);
  const SCROLLINFO range{sizeof(SCROLLINFO), SIF_ALL, 0, 104, 5, 50, 0};
  SetScrollInfo(bar, SB_CTL, &range, TRUE);

  EXPECT_TRUE(platform::input::PressArrow(dialog, 50, Arrow::Up));
  EXPECT_TRUE(platform::input::PressArrow(dialog, 50, Arrow::Down));
  EXPECT_TRUE(platform::input::ScrollHorizontal(dialog, 60, SB_LINELEFT));
  EXPECT_TRUE(platform::input::ScrollHorizontal(dialog, 60, SB_THUMBPOSITION, 250));
  EXPECT_FALSE(platform::input::PressArrow(dialog, 60, Arrow::Up));  // not an arrow pair
  EXPECT_FALSE(platform::input::ScrollHorizontal(dialog, 50, SB_LINELEFT));
  RunUntilIdle();

  using N = std::tuple<UINT, WORD, WORD, LPARAM>;
  // Each accepted action gives its code followed by SB_ENDSCROLL, and the two refused calls leave
  // no entry. The second and third members are the low and high words of wParam, code and
  // position. The thumb asked for 250 but reports 100, the highest position for 0 to 104 with a
  // page of 5.
  EXPECT_EQ(Notifications(), (std::vector<N>{
                                 {WM_VSCROLL, SB_LINEUP, 0, arrowsParam},
                                 {WM_VSCROLL, SB_ENDSCROLL, 0, arrowsParam},
                                 {WM_VSCROLL, SB_LINEDOWN, 0, arrowsParam},
                                 {WM_VSCROLL, SB_ENDSCROLL, 0, arrowsParam},
                                 {WM_HSCROLL, SB_LINELEFT, 0, barParam},
                                 {WM_HSCROLL, SB_ENDSCROLL, 0, barParam},
                                 {WM_HSCROLL, SB_THUMBPOSITION, 100, barParam},
                                 {WM_HSCROLL, SB_ENDSCROLL, 0, barParam},
                             }));
  SCROLLINFO got{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &got);
  // Still the 50 set at the start: input only reports what the person asked for, and the program
  // must call SetScrollInfo itself to move the bar.
  EXPECT_EQ(got.nPos, 50);
}

TEST_F(DialogControls, HiddenOrDisabledDialogsTakeNoInput) {
  // Created directly and not shown, because the template does not ask for it, so the input below
  // meets a live dialog that is merely hidden.
  const HWND dialog = CreateDialogParamA(platform::ProgramInstance(), MAKEINTRESOURCEA(kDialogId),
                                         owner_, RecordingDialogProc, 0);
  EXPECT_FALSE(platform::input::ClickControl(dialog, 30));
  EXPECT_FALSE(platform::input::TypeText(dialog, 41, "a"));
  // The refused click must also leave the box unchecked, not just return false.
  EXPECT_EQ(IsDlgButtonChecked(dialog, 30), 0u);
  ShowWindow(dialog, SW_SHOW);
  EXPECT_TRUE(platform::input::ClickControl(dialog, 30));
}

}  // namespace
}  // namespace windowtest
