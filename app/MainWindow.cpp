#include "app/MainWindow.h"

#include <cstdint>
#include <optional>

#include "app/CaptionView.h"
#include "app/CommandLine.h"
#include "app/ExportCommands.h"
#include "app/FrameCycle.h"
#include "app/MainPicture.h"
#include "dialog/AboutBox.h"
#include "dialog/MeasuresWindow.h"
#include "dialog/RegionDialog.h"
#include "app/SaveSize.h"
#include "frame/ViewerWindows.h"
#include "app/ViewSize.h"
#include "dialog/ParametersDialog.h"
#include "dialog/TypicalPieceDialog.h"
#include "model/TypicalPiece.h"
#include "render/Picture.h"
#include "render/Scene.h"
#include "render/TypicalPieceView.h"
#include "resources/ResourceIds.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

constexpr int kFullCircle = 360;

// Stores a VB index only when New returned one; a failed New leaves the VB marked missing.
void KeepNewVB(int result, std::int32_t* index, std::int32_t* inUse) {
  if (result >= 0) {
    *index = result;
    *inUse = 1;
  } else {
    *inUse = 0;
  }
}

// Paints the whole client area of the palette window: its VB.
void PastePaletteVB(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  if (viewerState.paletteVBInUse != 0) {
    vbManager.Paste(0, 0, kPaletteWidth, kPaletteHeight, 0, 0, viewerState.paletteVB, window);
  }
  ValidateRect(window, nullptr);
  EndPaint(window, &paint);
}

// Paints the whole client area of the main window: the picture at its size (made again first
// when the client area asks for another, and drawn then), and the caption's strip under it.
void PaintMain(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  if (FitMainPicture() && viewerState.mainVBInUse != 0) {
    DrawFrame();
  }
  PasteMainPicture(window);
  PaintCaption(window);
  ValidateRect(window, nullptr);
  EndPaint(window, &paint);
}

LRESULT PaletteChanged(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(wParam) != window) {
    vbManager.RealizeFor(window);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// An angle of the drag, brought into 0..359: negative values are raised by whole turns first.
std::int16_t NormaliseAngle(std::int16_t angle) {
  int value = angle;
  while (value < 0) {
    value += kFullCircle;
  }
  return static_cast<std::int16_t>(value % kFullCircle);
}

std::int16_t ToDragPixel(WORD clientCoordinate) {
  return static_cast<std::int16_t>(ToStartPixels(static_cast<std::int16_t>(clientCoordinate)));
}

// Brings the three angles into 0..359, writes them into the dialog's fields (no effect while no
// dialog is open) and draws the frame.
void ShowTurnedView() {
  std::int16_t* const angles[3] = {&viewSettings.rotX, &viewSettings.rotY, &viewSettings.rotZ};
  const int fields[3] = {resource::kRotXField, resource::kRotYField, resource::kRotZField};
  for (int i = 0; i < 3; ++i) {
    *angles[i] = NormaliseAngle(*angles[i]);
    SetDlgItemInt(parametersDialog.window, fields[i], static_cast<UINT>(*angles[i]), FALSE);
  }
  RenderFrame();
}

void DragRotation(LPARAM lParam) {
  ViewerState& viewer = viewerState;
  const std::int16_t x = ToDragPixel(LOWORD(static_cast<std::uintptr_t>(lParam)));
  const std::int16_t y = ToDragPixel(HIWORD(static_cast<std::uintptr_t>(lParam)));
  // Two pixels per degree; the division truncates toward zero and the sum is kept in 16 bits.
  viewSettings.rotY =
      static_cast<std::int16_t>(viewer.dragAnchorAngles[1] + (x - viewer.dragAnchorX) / 2);
  viewSettings.rotZ =
      static_cast<std::int16_t>(viewer.dragAnchorAngles[2] + (y - viewer.dragAnchorY) / 2);
  ShowTurnedView();
}

// Space starts or stops the spin as the dialog's "Automatic" box does, and the box follows.
void ToggleAutomatic() {
  viewSettings.automatic = viewSettings.automatic == 0 ? 1 : 0;
  const HWND dialog = parametersDialog.window;
  SendDlgItemMessageA(dialog, resource::kAutomatic, BM_SETCHECK,
                      viewSettings.automatic != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  // Show where the spin stopped; no frame is drawn.
  if (viewSettings.automatic == 0) {
    const std::int16_t angles[3] = {viewSettings.rotX, viewSettings.rotY, viewSettings.rotZ};
    const int fields[3] = {resource::kRotXField, resource::kRotYField, resource::kRotZField};
    for (int i = 0; i < 3; ++i) {
      SetDlgItemInt(dialog, fields[i], static_cast<UINT>(angles[i]), FALSE);
    }
  }
}

// The keys of the main window. An arrow turns the view as a drag of two pixels would: Right
// and Left about Y (right raises rotY), Down and Up about Z (down raises rotZ). Page Down and
// Page Up turn about X in the same sense as Down and Up: Page Down raises rotX. Every other key
// is left alone, so a stray key never changes the view. Answers whether the key was one of these.
bool TurnByKey(WPARAM key) {
  ViewSettings& s = viewSettings;
  std::int16_t* angle = nullptr;
  int step = 1;
  switch (key) {
    case VK_RIGHT:
      angle = &s.rotY;
      break;
    case VK_LEFT:
      angle = &s.rotY;
      step = -1;
      break;
    case VK_DOWN:
      angle = &s.rotZ;
      break;
    case VK_UP:
      angle = &s.rotZ;
      step = -1;
      break;
    case VK_NEXT:
      angle = &s.rotX;
      break;
    case VK_PRIOR:
      angle = &s.rotX;
      step = -1;
      break;
    case VK_SPACE:
      ToggleAutomatic();
      return true;
    default:
      return false;
  }
  *angle = static_cast<std::int16_t>(*angle + step);
  ShowTurnedView();
  return true;
}

void ToggleShowPalette() {
  viewSettings.showPalette = viewSettings.showPalette == 0 ? 1 : 0;
  const bool shown = viewSettings.showPalette != 0;
  CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(resource::kCommandShowPalette),
                shown ? MF_CHECKED : MF_UNCHECKED);
  ShowWindow(viewerWindows.paletteWindow, shown ? SW_SHOW : SW_HIDE);
}

// The numbers are part of the frame: it is drawn again with them or without.
void ToggleAxisNumbers() {
  viewSettings.axisNumbers = viewSettings.axisNumbers == 0 ? 1 : 0;
  CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(resource::kCommandAxisNumbers),
                viewSettings.axisNumbers != 0 ? MF_CHECKED : MF_UNCHECKED);
  RenderFrame();
}

// The piece is drawn in the frame and its term written in the caption, which is shown with it.
void ShowTypicalPiece(bool shown) {
  viewSettings.typicalPiece = shown ? 1 : 0;
  CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(resource::kCommandTypicalPiece),
                shown ? MF_CHECKED : MF_UNCHECKED);
  if (shown && viewerState.caption == 0) {
    ShowCaption(true);
  }
  RenderFrame();
}

// The x typed shows its piece, the view turned on if it was not.
void TypicalPieceAtCommand(HWND window) {
  if (RunTypicalPieceDialog(window)) {
    ShowTypicalPiece(true);
  }
}

// Comma and period (the keys of < and >) step the typical piece to the one before or after it
// while it is shown; answers whether the key was one of them then.
bool StepPieceByKey(WPARAM key) {
  if (viewSettings.typicalPiece == 0 || (key != VK_OEM_COMMA && key != VK_OEM_PERIOD)) {
    return false;
  }
  viewSettings.typicalPieceX = SteppedTypicalPieceX(key == VK_OEM_COMMA ? -1 : 1);
  RenderFrame();
  return true;
}

// The cut is made as the frame is drawn (render/CutAway.h); the mesh stays whole.
void ToggleCutAway() {
  viewSettings.cutAway = viewSettings.cutAway == 0 ? 1 : 0;
  CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(resource::kCommandCutAway),
                viewSettings.cutAway != 0 ? MF_CHECKED : MF_UNCHECKED);
  RenderFrame();
}

// The x of the slice under the pointer, for a press that grabs the typical piece (on it or near
// the line the pieces stand along) or for the drag that moves it, whose reach is unbounded.
constexpr double kPieceGrabReach = 12.0;

std::optional<double> SliceXUnderPointer(LPARAM lParam, double reach) {
  const MainLayout& layout = CurrentMainLayout();
  const int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
  const int y = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
  const double block = layout.block;
  return SliceXAtPixel((x - layout.left) / block, (y - layout.top) / block,
                       reach * CurrentPicture().lineWidth);
}

// A press on the typical piece drags it along the pieces instead of turning the view; answers
// whether it did.
bool GrabTypicalPiece(HWND window, LPARAM lParam) {
  if (!TypicalPieceDrawn(viewSettings)) {
    return false;
  }
  const std::optional<double> x = SliceXUnderPointer(lParam, kPieceGrabReach);
  if (!x) {
    return false;
  }
  viewerState.dragging = 2;
  viewSettings.typicalPieceX = *x;
  SetCapture(window);
  RenderFrame();
  return true;
}

void DragTypicalPiece(LPARAM lParam) {
  const std::optional<double> x = SliceXUnderPointer(lParam, kMaxPictureSide * 2.0);
  if (x && *x != viewSettings.typicalPieceX) {
    viewSettings.typicalPieceX = *x;
    RenderFrame();
  }
}

void OpenParametersDialog(HWND window) {
  if (parametersDialog.open != 0) {
    return;
  }
  // Set before the creation, so that the frame drawn while the dialog initialises shows its rate.
  parametersDialog.open = 1;
  const HWND dialog =
      CreateDialogParamA(viewerWindows.appInstance, MAKEINTRESOURCEA(resource::kParametersDialog),
                         window, ParametersDialogProc, 0);
  ShowWindow(dialog, SW_SHOW);
}

LRESULT MainCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case resource::kCommandAbout:
      RunAboutBox(window);
      return 0;
    case resource::kCommandQuit:
      SendMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case resource::kCommandParameters:
      OpenParametersDialog(window);
      return 0;
    case resource::kCommandShowPalette:
      ToggleShowPalette();
      return 0;
    case resource::kCommandSavePicture:
      SavePictureCommand(window);
      return 0;
    case resource::kCommandSaveAnimation:
      SaveAnimationCommand(window);
      return 0;
    case resource::kCommandExportSolid:
      ExportSolidCommand(window);
      return 0;
    case resource::kCommandSaveSize:
      SaveSizeCommand(window);
      return 0;
    case resource::kCommandRegion:
      RunRegionDialog(window);
      return 0;
    case resource::kCommandMeasures:
      OpenMeasuresWindow(window);
      return 0;
    case resource::kCommandCaption:
      ShowCaption(viewerState.caption == 0);
      return 0;
    case resource::kCommandEnlargedPixels:
      ToggleEnlargedPixels();
      return 0;
    case resource::kCommandAxisNumbers:
      ToggleAxisNumbers();
      return 0;
    case resource::kCommandTypicalPiece:
      ShowTypicalPiece(viewSettings.typicalPiece == 0);
      return 0;
    case resource::kCommandTypicalPieceAt:
      TypicalPieceAtCommand(window);
      return 0;
    case resource::kCommandCutAway:
      ToggleCutAway();
      return 0;
    case resource::kCommandZoomFirst:
    case resource::kCommandZoomFirst + 1:
    case resource::kCommandZoomFirst + 2:
    case resource::kCommandZoomLast:
      SetZoom(LOWORD(wParam) - resource::kCommandZoomFirst + kMinZoom);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ViewerState& viewer = viewerState;
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      viewerWindows.appInstance = create->hInstance;
      // The main VB takes the client area's size: 400 x 300 at the start.
      viewerWindows.mainWindow = window;
      FitMainPicture();
      viewerWindows.mainMenu = GetMenu(window);
      CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(resource::kCommandShowPalette),
                    viewSettings.showPalette != 0 ? MF_CHECKED : MF_UNCHECKED);
      CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(resource::kCommandAxisNumbers),
                    viewSettings.axisNumbers != 0 ? MF_CHECKED : MF_UNCHECKED);
      CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(resource::kCommandTypicalPiece),
                    viewSettings.typicalPiece != 0 ? MF_CHECKED : MF_UNCHECKED);
      CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(resource::kCommandCutAway),
                    viewSettings.cutAway != 0 ? MF_CHECKED : MF_UNCHECKED);
      ShowViewMenuState();
      return 0;
    }
    case WM_DESTROY:
      ReleaseCaption();
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      PaintMain(window);
      return 0;
    case WM_ERASEBKGND:
      // A paint covers the whole client area, so the background is not erased, unless the
      // picture is drawn at a limit of its size or in whole blocks that leave a margin.
      return MainPictureCoversClient(window) ? 0 : DefWindowProcA(window, message, wParam, lParam);
    case WM_SIZE:
      MainWindowResized(LOWORD(static_cast<std::uintptr_t>(lParam)),
                        HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_COMMAND:
      return MainCommand(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
      if (GrabTypicalPiece(window, lParam)) {
        return 0;
      }
      viewer.dragAnchorX = ToDragPixel(LOWORD(static_cast<std::uintptr_t>(lParam)));
      viewer.dragAnchorY = ToDragPixel(HIWORD(static_cast<std::uintptr_t>(lParam)));
      viewer.dragging = 1;
      viewer.dragAnchorAngles[0] = viewSettings.rotX;
      viewer.dragAnchorAngles[1] = viewSettings.rotY;
      viewer.dragAnchorAngles[2] = viewSettings.rotZ;
      // The window takes the mouse for the drag, so that the release ends it wherever it
      // happens, outside the window too.
      SetCapture(window);
      return 0;
    case WM_LBUTTONUP:
      viewer.dragging = 0;
      ReleaseCapture();
      return 0;
    case WM_MOUSEMOVE:
      if (viewer.dragging == 1) {
        DragRotation(lParam);
      } else if (viewer.dragging == 2) {
        DragTypicalPiece(lParam);
      }
      return 0;
    case WM_KEYDOWN:
      return TurnByKey(wParam) || StepPieceByKey(wParam)
                 ? 0
                 : DefWindowProcA(window, message, wParam, lParam);
    case WM_QUERYNEWPALETTE:
      return vbManager.RealizeFor(window);
    case WM_PALETTECHANGED:
      return PaletteChanged(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT PaletteWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ViewerState& viewer = viewerState;
  switch (message) {
    case WM_CREATE:
      KeepNewVB(vbManager.New(kPaletteWidth, kPaletteHeight), &viewer.paletteVB,
                &viewer.paletteVBInUse);
      return 0;
    case WM_DESTROY:
      // The palette VB lives exactly as long as the window: released here, once.
      if (viewer.paletteVBInUse != 0) {
        viewer.paletteVBInUse = 0;
        vbManager.Delete(viewer.paletteVB);
      }
      return 0;
    case WM_CLOSE:
      // The palette window is only ever shown or hidden; a close request (there is no close
      // box, so it comes from the keyboard or another program) leaves it open and its VB in use.
      return 0;
    case WM_PAINT:
      PastePaletteVB(window);
      return 0;
    case WM_CHILDACTIVATE:
      SetForegroundWindow(window);
      SetActiveWindow(window);
      return 0;
    case WM_QUERYNEWPALETTE:
      return vbManager.RealizeFor(window);
    case WM_PALETTECHANGED:
      return PaletteChanged(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
