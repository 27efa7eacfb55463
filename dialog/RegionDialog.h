// The modal Region dialog: the person types the outer curve y = f(x), the inner curve y = g(x)
// (empty for a solid of disks), the interval from a to b and the axis it is revolved about: x, y,
// or a line typed as the book writes it, "y = -1" or "x = pi/2"; or the curves x = f(y) on
// [c, d], chosen as curves in y, about either axis or a line. The axis and the variable are checked
// as the tools' --axis and --variable are (model/AxisLine.h). OK accepts a region that
// model/Region.h proves sound: it becomes the current profile, the mesh is regenerated and the
// frame drawn. A refused region keeps the dialog open, with the reason on its message line and
// the focus and caret in the text at fault, where the reason points. Cancel changes nothing.
#pragma once

#include "platform/Win32.h"

// Runs the dialog over the owner; answers IDOK when a region was accepted, IDCANCEL otherwise.
INT_PTR RunRegionDialog(HWND owner);

INT_PTR RegionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
