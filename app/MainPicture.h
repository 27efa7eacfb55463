// How the main window's client area holds the picture. Drawn sharp (the start), the picture is
// drawn at the size of the client area: the renderer's view keeps its 4:3 shape, centred, the
// background around it. With "Enlarged Pixels" the picture stays the 400 x 300 frame and every
// pixel is shown as a block of the largest whole size that fits, centred with the background
// around it. While the caption is shown its strip takes the rows under the picture, as wide as
// the picture is shown.
//
// The main VB always has the picture's size. When the client area asks for another layout the
// VB is released and made again (never used between the two), and the renderer is given the
// new size, before anything is drawn into it: a frame is never drawn at the old size into the
// window at its new one.
#pragma once

#include "platform/Win32.h"

struct MainLayout {
  int pictureWidth = 0;   // the main VB and the renderer's picture
  int pictureHeight = 0;
  int block = 1;          // each VB pixel shown as block x block (1 unless enlarged)
  int stripRows = 0;      // the caption's rows under the picture, 0 while it is hidden
  // Where the picture's top-left corner is shown: the picture and its strip centred in the
  // client area, (0, 0) whenever they fill it.
  int left = 0;
  int top = 0;

  int ShownWidth() const { return pictureWidth * block; }
  int ShownHeight() const { return pictureHeight * block; }
  friend bool operator==(const MainLayout&, const MainLayout&) = default;
};

// The layout of a client area of the given size, for the current mode (viewerState's
// enlargedPixels) and caption. Every size gives one: a picture smaller than the renderer's
// smallest or larger than its largest is drawn at that limit, clipped or with margins.
MainLayout LayoutForClient(int clientWidth, int clientHeight);

struct ClientSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ClientSize&, const ClientSize&) = default;
};

// The client size that shows a picture of width x height (drawn sharp at that size, or the
// enlarged frame whose blocks make it up), and the caption's strip under it while it is shown.
ClientSize ClientSizeFor(int pictureWidth, int pictureHeight);

// The layout the main VB has now (all zero before the first fit).
const MainLayout& CurrentMainLayout();

// Brings the main VB and the renderer's picture to the layout of the main window's client area,
// when it asks for another. Answers whether the layout changed. A New that fails leaves
// viewerState.mainVBInUse at 0, and nothing is drawn or shown until a later fit succeeds.
bool FitMainPicture();

// Shows the main VB in the window at its block size, at the layout's place.
void PasteMainPicture(HWND window);

// Whether the picture and the strip together cover the whole client area; where they do not,
// the background is painted around them.
bool MainPictureCoversClient(HWND window);

// Turns a client coordinate of the main window into pixels of the picture at its start size
// (400 x 300): the drag turns the view by these, so that it turns at the same rate at every size
// the picture is shown at. A position left of or above the client area (seen while the mouse is
// held) rounds down.
int ToStartPixels(int clientCoordinate);

// While one lives, the main VB and the renderer's picture have a size of their own, for a file
// saved at a size the window does not show: Save Picture and Save Animation draw into it, and the
// window's picture is neither made again nor pasted. When it ends, the window's picture is made
// and drawn again at the client area's size. At the size the picture has already nothing changes.
class PictureForSaving {
 public:
  PictureForSaving(int width, int height);
  ~PictureForSaving();
  PictureForSaving(const PictureForSaving&) = delete;
  PictureForSaving& operator=(const PictureForSaving&) = delete;

  // Whether there is a main VB of the size to draw into (New may have failed).
  bool Ready() const;
  // Whether the picture was given another size, so that the frame must be drawn into it first.
  bool Resized() const { return resized_; }

 private:
  bool resized_ = false;
};
