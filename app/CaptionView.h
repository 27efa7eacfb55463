// The caption under the main window's picture (View > Caption; measure/Caption.h says what it
// reads). While it is shown the main window's client area is taller by the strip's rows.
//
// The strip is a VB of its own, as wide as the picture is shown and drawn at that width, so that
// its text is sharp at every size, the enlarged pixels' included. It is pasted into the client area under the picture, so the window's client
// image holds the picture and the strip together: the headless display, the FLTK window and
// lathora-snapshot all show that one image, pixel for pixel.
#pragma once

#include "platform/Win32.h"

// Shows or hides the caption: the View menu's mark follows, the strip's VB is made or released
// and the main window takes its new size and is painted again.
void ShowCaption(bool shown);

// Redraws the strip when the caption's text changed since it was last drawn and shows it;
// subscribed to every frame. Does nothing while the caption is hidden.
void RefreshCaption();

// Part of the main window's WM_PAINT, between BeginPaint and EndPaint: the strip under the
// picture, made again first when the picture's width changed.
void PaintCaption(HWND window);

// Releases the strip's VB; the main window's WM_DESTROY.
void ReleaseCaption();
