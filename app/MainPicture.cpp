#include "app/MainPicture.h"

#include <algorithm>
#include <cmath>

#include "frame/ViewerWindows.h"
#include "drawing/CaptionStrip.h"
#include "process/FreshProcess.h"
#include "render/Picture.h"
#include "render/Scene.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

MainLayout currentLayout;
// Whether the main VB was asked for at currentLayout's size: a New that failed is not asked
// again (and reported again) until the layout changes.
bool fitted = false;
// Whether a PictureForSaving holds the main VB at a size of its own.
bool held = false;

void ForgetLayout() {
  currentLayout = MainLayout{};
  fitted = false;
  held = false;
}

// Releases the main VB and makes it again at width x height, the renderer's picture with it.
void RemakeMainVB(int width, int height) {
  ViewerState& viewer = viewerState;
  // Released first and marked missing, so that nothing uses the index until New answers.
  if (viewer.mainVBInUse != 0) {
    viewer.mainVBInUse = 0;
    vbManager.Delete(viewer.mainVB);
  }
  const int vb = vbManager.New(width, height);
  if (vb >= 0) {
    viewer.mainVB = vb;
    viewer.mainVBInUse = 1;
  }
  SetPictureSize(width, height);
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetLayout);

int StripRowsUnder(int shownWidth) {
  return viewerState.caption != 0 ? drawing::CaptionRows(shownWidth) : 0;
}

int ToPictureSide(int pixels) {
  return std::clamp(pixels, kMinPictureSide, kMaxPictureSide);
}

// The largest whole block the 400 x 300 frame and its strip fit the client area at; 1 when
// even the frame itself does not fit (it is then clipped).
int LargestBlock(int clientWidth, int clientHeight) {
  int block = 1;
  while (kMainWidth * (block + 1) <= clientWidth &&
         kMainHeight * (block + 1) + StripRowsUnder(kMainWidth * (block + 1)) <= clientHeight) {
    ++block;
  }
  return block;
}

}  // namespace

MainLayout LayoutForClient(int clientWidth, int clientHeight) {
  MainLayout layout;
  if (viewerState.enlargedPixels != 0) {
    layout.pictureWidth = kMainWidth;
    layout.pictureHeight = kMainHeight;
    layout.block = LargestBlock(clientWidth, clientHeight);
    layout.stripRows = StripRowsUnder(layout.ShownWidth());
  } else {
    layout.pictureWidth = ToPictureSide(clientWidth);
    layout.stripRows = StripRowsUnder(layout.pictureWidth);
    layout.pictureHeight = ToPictureSide(clientHeight - layout.stripRows);
  }
  layout.left = std::max(0, (clientWidth - layout.ShownWidth()) / 2);
  layout.top = std::max(0, (clientHeight - layout.ShownHeight() - layout.stripRows) / 2);
  return layout;
}

ClientSize ClientSizeFor(int pictureWidth, int pictureHeight) {
  return ClientSize{pictureWidth, pictureHeight + StripRowsUnder(pictureWidth)};
}

const MainLayout& CurrentMainLayout() {
  return currentLayout;
}

bool FitMainPicture() {
  RECT client{};
  if (GetClientRect(viewerWindows.mainWindow, &client) == FALSE) {
    return false;
  }
  const MainLayout wanted = LayoutForClient(static_cast<int>(client.right - client.left),
                                            static_cast<int>(client.bottom - client.top));
  if (held || (fitted && wanted == currentLayout)) {
    return false;
  }
  const bool sameVB = fitted && wanted.pictureWidth == currentLayout.pictureWidth &&
                      wanted.pictureHeight == currentLayout.pictureHeight;
  if (!sameVB) {
    RemakeMainVB(wanted.pictureWidth, wanted.pictureHeight);
  }
  currentLayout = wanted;
  fitted = true;
  return true;
}

void PasteMainPicture(HWND window) {
  if (held || viewerState.mainVBInUse == 0) {
    return;
  }
  vbManager.PasteZoomed(0, 0, currentLayout.pictureWidth, currentLayout.pictureHeight,
                        currentLayout.left, currentLayout.top, currentLayout.block,
                        viewerState.mainVB, window);
}

bool MainPictureCoversClient(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return currentLayout.left == 0 && currentLayout.top == 0 &&
         currentLayout.ShownWidth() >= client.right - client.left &&
         currentLayout.ShownHeight() + currentLayout.stripRows >= client.bottom - client.top;
}

int ToStartPixels(int clientCoordinate) {
  static const double startScale = MakePictureFrame(kMainWidth, kMainHeight).scale;
  const double shownPerStartPixel =
      CurrentPicture().scale / startScale * std::max(1, currentLayout.block);
  return static_cast<int>(std::floor(clientCoordinate / shownPerStartPixel));
}

PictureForSaving::PictureForSaving(int width, int height) {
  const PictureFrame& picture = CurrentPicture();
  if (held || (picture.width == width && picture.height == height && viewerState.mainVBInUse != 0)) {
    return;
  }
  held = true;
  resized_ = true;
  RemakeMainVB(width, height);
}

PictureForSaving::~PictureForSaving() {
  if (!resized_) {
    return;
  }
  held = false;
  fitted = false;
  FitMainPicture();
  if (viewerState.mainVBInUse != 0) {
    DrawFrame();
    PasteMainPicture(viewerWindows.mainWindow);
  }
}

bool PictureForSaving::Ready() const {
  return viewerState.mainVBInUse != 0;
}
