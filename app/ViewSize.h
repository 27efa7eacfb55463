// The sizes the main window's picture is shown at: View > Zoom 1x..4x, View > Enlarged Pixels,
// and a size a person gives the window by its frame or its maximise box.
//
// A zoom names a client area of 400 x 300 times the zoom. One that does not fit the screen's
// work area is still offered, at the largest size that does: its menu item says so ("Zoom &4x
// (fits as 1380 x 1035)", or "(fits as 3x)" while the pixels are enlarged, where the block must
// stay whole), and choosing it gives the window that size. Disabling the item instead would
// leave a person with a large screen's zoom out of reach on a small one for no gain.
#pragma once

#include "app/MainPicture.h"
#include "platform/Win32.h"

// The main window's frame around its client area: caption, borders and the menu bar.
constexpr int kMainFrameWidth = 6;
constexpr int kMainFrameHeight = 44;

// The client size the zoom gives the window on this screen: 400 x 300 times the zoom (and the
// caption's strip), or the largest 4:3 picture below it that fits the work area with the frame.
ClientSize FittedZoomClient(int zoom);

// The window at a zoom (1..4): it takes the fitted size, the View menu's mark moves to the zoom,
// and the picture is drawn and shown at the new size. Other values are ignored.
void SetZoom(int zoom);

// Gives the main window the client size for a picture of width x height (and the caption's
// strip), as `lathora --size` asks; the zoom's mark is cleared unless a zoom names that size.
void SetPictureClientSize(int width, int height);

// The window takes its size again after the caption was shown or hidden: a zoom's size keeps
// the picture and the window grows or shrinks by the strip; a size a person gave is kept and the
// picture makes room for the strip.
void FitWindowToCaption();

// View > Enlarged Pixels: switches between the picture drawn at the size shown and the
// 400 x 300 frame shown in blocks; the mark follows, the window keeps its size.
void ToggleEnlargedPixels();

// WM_SIZE of the main window, a size a person gave: the zoom's mark follows (a zoom's size or
// none), and the frame is drawn and shown at the new size at once, without the display speed's
// pause.
void MainWindowResized(int clientWidth, int clientHeight);

// Sets the View menu's marks and the zoom items' texts for this screen; WM_CREATE.
void ShowViewMenuState();
