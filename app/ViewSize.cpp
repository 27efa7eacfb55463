#include "app/ViewSize.h"

#include <string>

#include "app/CommandLine.h"
#include "app/FrameCycle.h"
#include "frame/ViewerWindows.h"
#include "render/Scene.h"
#include "resources/ResourceIds.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"

namespace {

ClientSize WorkAreaForClient() {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return ClientSize{static_cast<int>(area.right - area.left) - kMainFrameWidth,
                    static_cast<int>(area.bottom - area.top) - kMainFrameHeight};
}

bool Fits(const ClientSize& client, const ClientSize& room) {
  return client.width <= room.width && client.height <= room.height;
}

ClientSize ZoomClient(int zoom) {
  return ClientSizeFor(kMainWidth * zoom, kMainHeight * zoom);
}

// The largest whole block up to the zoom that fits, for the enlarged frame; at least 1.
int FittedBlock(int zoom, const ClientSize& room) {
  int block = zoom;
  while (block > 1 && !Fits(ZoomClient(block), room)) {
    --block;
  }
  return block;
}

// The largest 4:3 picture (4k x 3k) up to the zoom's that fits with its strip; the zoom-1 size
// when even that does not.
ClientSize FittedSharpClient(int zoom, const ClientSize& room) {
  for (int k = kMainWidth / 4 * zoom; k > kMainWidth / 4; --k) {
    const ClientSize client = ClientSizeFor(4 * k, 3 * k);
    if (Fits(client, room)) {
      return client;
    }
  }
  return ZoomClient(1);
}

UINT ZoomCommand(int zoom) {
  return static_cast<UINT>(resource::kCommandZoomFirst + zoom - kMinZoom);
}

// The zoom whose fitted size the client area has, or 0. Zooms that do not fit may share the
// size that does; the zoom chosen last keeps its mark then.
int ZoomOfClient(int clientWidth, int clientHeight) {
  const int chosen = viewerState.zoom;
  if (chosen >= kMinZoom && chosen <= kMaxZoom &&
      FittedZoomClient(chosen) == ClientSize{clientWidth, clientHeight}) {
    return chosen;
  }
  for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    if (FittedZoomClient(zoom) == ClientSize{clientWidth, clientHeight}) {
      return zoom;
    }
  }
  return 0;
}

void CheckViewItems() {
  const HMENU menu = viewerWindows.mainMenu;
  for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    CheckMenuItem(menu, ZoomCommand(zoom), zoom == viewerState.zoom ? MF_CHECKED : MF_UNCHECKED);
  }
  CheckMenuItem(menu, static_cast<UINT>(resource::kCommandEnlargedPixels),
                viewerState.enlargedPixels != 0 ? MF_CHECKED : MF_UNCHECKED);
}

// Each zoom's item names the size it is offered at when that is less than the zoom's own.
void NameZoomFits() {
  const ClientSize room = WorkAreaForClient();
  for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    std::string text = resource::ZoomItemText(zoom);
    if (!Fits(ZoomClient(zoom), room)) {
      if (viewerState.enlargedPixels != 0) {
        text += " (fits as " + std::to_string(FittedBlock(zoom, room)) + "x)";
      } else {
        const ClientSize fitted = FittedSharpClient(zoom, room);
        text += " (fits as " + std::to_string(fitted.width) + " x " +
                std::to_string(fitted.width * kMainHeight / kMainWidth) + ")";
      }
    }
    ModifyMenuA(viewerWindows.mainMenu, ZoomCommand(zoom), MF_BYCOMMAND | MF_STRING,
                ZoomCommand(zoom), text.c_str());
  }
}

// Gives the window the client size, draws the frame at it and paints the rest.
void GiveClientSize(const ClientSize& client) {
  const HWND window = viewerWindows.mainWindow;
  SetWindowPos(window, nullptr, 0, 0, client.width + kMainFrameWidth,
               client.height + kMainFrameHeight, SWP_NOMOVE | SWP_NOZORDER);
  RenderFrame();
  UpdateWindow(window);
}

ClientSize CurrentClient() {
  RECT client{};
  GetClientRect(viewerWindows.mainWindow, &client);
  return ClientSize{static_cast<int>(client.right - client.left),
                    static_cast<int>(client.bottom - client.top)};
}

}  // namespace

ClientSize FittedZoomClient(int zoom) {
  const ClientSize room = WorkAreaForClient();
  if (Fits(ZoomClient(zoom), room)) {
    return ZoomClient(zoom);
  }
  if (viewerState.enlargedPixels != 0) {
    return ZoomClient(FittedBlock(zoom, room));
  }
  return FittedSharpClient(zoom, room);
}

void SetZoom(int zoom) {
  if (zoom < kMinZoom || zoom > kMaxZoom) {
    return;
  }
  viewerState.zoom = zoom;
  CheckViewItems();
  GiveClientSize(FittedZoomClient(zoom));
}

void SetPictureClientSize(int width, int height) {
  const ClientSize client = ClientSizeFor(width, height);
  viewerState.zoom = ZoomOfClient(client.width, client.height);
  CheckViewItems();
  GiveClientSize(client);
}

void FitWindowToCaption() {
  NameZoomFits();
  if (viewerState.zoom != 0) {
    SetZoom(viewerState.zoom);
    return;
  }
  RenderFrame();
  InvalidateRect(viewerWindows.mainWindow, nullptr, TRUE);
  UpdateWindow(viewerWindows.mainWindow);
}

void ToggleEnlargedPixels() {
  viewerState.enlargedPixels = viewerState.enlargedPixels == 0 ? 1 : 0;
  const ClientSize client = CurrentClient();
  viewerState.zoom = ZoomOfClient(client.width, client.height);
  CheckViewItems();
  NameZoomFits();
  RenderFrame();
  // Blocks of a whole size may leave a margin that the picture does not cover.
  InvalidateRect(viewerWindows.mainWindow, nullptr, TRUE);
  UpdateWindow(viewerWindows.mainWindow);
}

void MainWindowResized(int clientWidth, int clientHeight) {
  viewerState.zoom = ZoomOfClient(clientWidth, clientHeight);
  CheckViewItems();
  // Drawn and shown at once but not paced: a frame drag brings a run of sizes, and the display
  // speed's sleep after each would hold the frame back. The paint that follows adds the strip.
  if (FitMainPicture() && viewerState.mainVBInUse != 0) {
    DrawFrame();
  }
  PasteMainPicture(viewerWindows.mainWindow);
}

void ShowViewMenuState() {
  CheckViewItems();
  NameZoomFits();
}
