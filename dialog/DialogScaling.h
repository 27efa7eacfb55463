// A dialog whose text can be made larger and smaller, for a room that reads it from afar: the
// text size (SetDialogTextSize) follows the dialog's client area, the template's size at the
// template's text, and Ctrl+plus and Ctrl+minus give the dialog the size of the next text size
// up or down. The text size is the one fact; the window's size is derived from it, and a size a
// person drags the frame to is turned back into it.
#pragma once

#include "platform/Win32.h"

// The text size that fits the client area of the dialog made from the template: the template's
// text size times the smaller of the ratios of the client area to the template's size, rounded,
// within the layer's bounds. Given to the dialog on its WM_SIZE.
void FitDialogText(HWND dialog, int templateId, int clientWidth, int clientHeight);

// For the program's loop, as IsDialogMessageA: Ctrl with + or - (main keyboard or keypad)
// pressed in the dialog or one of its controls takes the next text size up or down, and the
// dialog the size of the template at it, within the screen's work area (moved back inside, and
// at the largest text size that fits there). Answers whether the message was such a key, and then
// it is not to be dispatched.
bool ScaleDialogByKey(HWND dialog, int templateId, const MSG& message);

// Whether a message's window is the dialog or one of its controls.
bool InDialog(HWND dialog, HWND window);
