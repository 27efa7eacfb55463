// What a person does, as calls that both displays make: the headless one for tests, the FLTK one
// from its widgets' events. Each call checks that a person could do it now (the window is live,
// shown and enabled, the control is of the right kind), changes what the control itself changes
// (a check box's check, a field's text), and posts the messages the window system sends for it;
// the program sees them when its loop runs. Each answers false when it was refused and posted
// nothing.
//
// Input does not activate a window by itself: displays report activation with ActivateWindow
// when their toolkit sees it.
#pragma once

#include <string_view>

#include "platform/Win32.h"

namespace platform::input {

// The left mouse button at client coordinates of the window; outside the client area a person
// does not reach the window, so those calls are refused, unless a window holds the capture
// (SetCapture): then the input goes to that window, at its client coordinates, wherever it is.
bool PressLeftButton(HWND window, int x, int y);
bool MoveMouse(HWND window, int x, int y);
bool ReleaseLeftButton(HWND window, int x, int y);

// A command of the window's menu bar: WM_COMMAND with the command id.
bool ChooseMenuCommand(HWND window, UINT commandId);

// A click on a button of a dialog: a radio button checks itself and unchecks the other radio
// buttons of its group, a check box toggles, and then each posts WM_COMMAND (id, BN_CLICKED)
// with its handle in lParam. Other kinds of control are refused.
bool ClickControl(HWND dialog, int id);

// One click on an arrow of a vertical scroll bar used as an arrow pair: WM_VSCROLL with
// SB_LINEUP (upper arrow) or SB_LINEDOWN, then SB_ENDSCROLL, the bar's handle in lParam. The
// bar does not move.
enum class Arrow { Up, Down };
bool PressArrow(HWND dialog, int id, Arrow arrow);

// Use of a horizontal scroll bar: WM_HSCROLL with the code (SB_LINELEFT, SB_PAGERIGHT,
// SB_THUMBTRACK, SB_THUMBPOSITION, ...) and, for the thumb codes, the position in the high word
// (kept within the positions the bar's page leaves), then SB_ENDSCROLL. The bar does not move
// itself: the program sets its position.
bool ScrollHorizontal(HWND dialog, int id, WORD code, int thumbPosition = 0);

// Typing at the end of an edit field: a digits-only field refuses other characters, a field at
// its character limit refuses more, a read-only field refuses all. Posts WM_COMMAND
// (id, EN_CHANGE) when the text changed, then (id, EN_MAXTEXT) when characters were dropped at
// the limit. Answers true when every character was taken.
bool TypeText(HWND dialog, int id, std::string_view text);
// Selecting all of a field's text and deleting it.
bool ClearText(HWND dialog, int id);
// Selecting all and typing the text: what a display reports when a field's widget changed.
bool ReplaceText(HWND dialog, int id, std::string_view text);

// The close box of a window's caption: WM_CLOSE. Windows without a close box refuse it.
bool PressCloseBox(HWND window);

// The Escape and Enter keys in a dialog: WM_KEYDOWN to its focus control (or to the dialog).
// A modal dialog's loop turns them into WM_COMMAND IDCANCEL and the default button's command;
// the program's own loop does so for a modeless dialog only through IsDialogMessageA.
bool PressEscape(HWND dialog);
bool PressEnter(HWND dialog);
// Any other key pressed in a dialog (VK_UP, VK_DOWN, ...), to its focus control as above.
bool PressDialogKey(HWND dialog, WPARAM virtualKey);

// A key pressed while a window that is not a dialog has the keyboard: WM_KEYDOWN with the
// virtual key (VK_LEFT, VK_SPACE, ...), lParam 0. Dialogs are refused; they take their keys
// through the calls above.
bool PressKey(HWND window, WPARAM virtualKey);

// A key pressed with Ctrl held, in any window: WM_KEYDOWN VK_CONTROL, WM_KEYDOWN with the key and
// WM_KEYUP VK_CONTROL, for a dialog to its focus control (or to the dialog), so that
// GetKeyState(VK_CONTROL) reads down while the program handles the key.
bool PressControlKey(HWND window, WPARAM virtualKey);

// The person drags the frame of a window that has one (WS_THICKFRAME) to a new client size, its
// top-left corner staying: the window takes the size, its client area is invalidated, the
// display is told (Display::Resized), and WM_SIZE is posted with the new client size. Windows
// without such a frame, and sizes below 1 x 1 or beyond 16 bits, are refused.
bool ResizeWindow(HWND window, int clientWidth, int clientHeight);

// The person clicks the maximise box of a window that has one (WS_MAXIMIZEBOX): the window
// takes the whole work area of its screen (Display::ScreenOf) as its outer rectangle, as
// ResizeWindow does for a size, and WM_SIZE is posted with SIZE_MAXIMIZED. Windows without the
// box are refused.
bool MaximizeWindow(HWND window);

// The person brings the window to the front: it becomes the active window and, when it was
// not active, gets WM_QUERYNEWPALETTE at once.
bool ActivateWindow(HWND window);

}  // namespace platform::input
