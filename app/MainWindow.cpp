#include "app/MainWindow.h"

#include <cstdint>

#include "app/CaptionView.h"
#include "app/CommandLine.h"
#include "app/ExportCommands.h"
#include "app/FrameCycle.h"
#include "app/MeasuresWindow.h"
#include "app/RegionDialog.h"
#include "app/ShellWindows.h"
#include "dialog/ParametersDialog.h"
#include "resources/ResourceIds.h"
#include "settings/ShellState.h"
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

// Paints the whole client area: the VB at the zoom, and then what `alsoPaint` adds below it.
void PasteVB(HWND window, std::int32_t vb, std::int32_t inUse, int width, int height, int zoom,
             void (*alsoPaint)(HWND) = nullptr) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  if (inUse != 0) {
    vbManager.PasteZoomed(0, 0, width, height, 0, 0, zoom, vb, window);
  }
  if (alsoPaint != nullptr) {
    alsoPaint(window);
  }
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

// The VB pixel under a client coordinate of the main window: each VB pixel covers a zoom x zoom
// block, and a position left of or above the client area (seen while the mouse is held) belongs
// to the block it lies in, so the division rounds down.
std::int16_t ToVBPixel(WORD clientCoordinate) {
  const int value = static_cast<std::int16_t>(clientCoordinate);
  const int zoom = shellState.zoom;
  const int block = value >= 0 ? value / zoom : -((-value + zoom - 1) / zoom);
  return static_cast<std::int16_t>(block);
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
  ShellState& shell = shellState;
  const std::int16_t x = ToVBPixel(LOWORD(static_cast<std::uintptr_t>(lParam)));
  const std::int16_t y = ToVBPixel(HIWORD(static_cast<std::uintptr_t>(lParam)));
  // Two VB pixels per degree; the division truncates toward zero and the sum is kept in 16 bits.
  viewSettings.rotY =
      static_cast<std::int16_t>(shell.dragAnchorAngles[1] + (x - shell.dragAnchorX) / 2);
  viewSettings.rotZ =
      static_cast<std::int16_t>(shell.dragAnchorAngles[2] + (y - shell.dragAnchorY) / 2);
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

// The keys of the main window. An arrow turns the view as a drag of two VB pixels would: Right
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

void CheckZoomItem() {
  for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    CheckMenuItem(shellWindows.mainMenu,
                  static_cast<UINT>(resource::kCommandZoomFirst + zoom - kMinZoom),
                  zoom == shellState.zoom ? MF_CHECKED : MF_UNCHECKED);
  }
}

void ToggleShowPalette() {
  viewSettings.showPalette = viewSettings.showPalette == 0 ? 1 : 0;
  const bool shown = viewSettings.showPalette != 0;
  CheckMenuItem(shellWindows.mainMenu, static_cast<UINT>(resource::kCommandShowPalette),
                shown ? MF_CHECKED : MF_UNCHECKED);
  ShowWindow(shellWindows.paletteWindow, shown ? SW_SHOW : SW_HIDE);
}

void OpenParametersDialog(HWND window) {
  if (parametersDialog.open != 0) {
    return;
  }
  // Set before the creation, so that the frame drawn while the dialog initialises shows its rate.
  parametersDialog.open = 1;
  const HWND dialog =
      CreateDialogParamA(shellWindows.appInstance, MAKEINTRESOURCEA(resource::kParametersDialog),
                         window, ParametersDialogProc, 0);
  ShowWindow(dialog, SW_SHOW);
}

LRESULT MainCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case resource::kCommandAbout:
      DialogBoxParamA(shellWindows.appInstance, MAKEINTRESOURCEA(resource::kAboutDialog), window,
                      AboutDialogProc, 0);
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
    case resource::kCommandRegion:
      RunRegionDialog(window);
      return 0;
    case resource::kCommandMeasures:
      OpenMeasuresWindow(window);
      return 0;
    case resource::kCommandCaption:
      ShowCaption(shellState.caption == 0);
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

int MainOuterWidth(int zoom) {
  return kMainWidth * zoom + kMainFrameWidth;
}

int MainOuterHeight(int zoom) {
  return kMainHeight * zoom + CaptionRowsShown(zoom) + kMainFrameHeight;
}

void SetZoom(int zoom) {
  if (zoom < kMinZoom || zoom > kMaxZoom) {
    return;
  }
  shellState.zoom = zoom;
  CheckZoomItem();
  SetWindowPos(shellWindows.mainWindow, nullptr, 0, 0, MainOuterWidth(zoom), MainOuterHeight(zoom),
               SWP_NOMOVE | SWP_NOZORDER);
  UpdateWindow(shellWindows.mainWindow);
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ShellState& shell = shellState;
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      shellWindows.appInstance = create->hInstance;
      KeepNewVB(vbManager.New(kMainWidth, kMainHeight), &shell.mainVB, &shell.mainVBInUse);
      shellWindows.mainMenu = GetMenu(window);
      CheckMenuItem(shellWindows.mainMenu, static_cast<UINT>(resource::kCommandShowPalette),
                    viewSettings.showPalette != 0 ? MF_CHECKED : MF_UNCHECKED);
      CheckZoomItem();
      return 0;
    }
    case WM_DESTROY:
      ReleaseCaption();
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      PasteVB(window, shell.mainVB, shell.mainVBInUse, kMainWidth, kMainHeight, shell.zoom,
              PaintCaption);
      return 0;
    case WM_ERASEBKGND:
      // Every paint covers the whole client area, so the background is never erased.
      return 0;
    case WM_COMMAND:
      return MainCommand(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
      shell.dragAnchorX = ToVBPixel(LOWORD(static_cast<std::uintptr_t>(lParam)));
      shell.dragAnchorY = ToVBPixel(HIWORD(static_cast<std::uintptr_t>(lParam)));
      shell.dragging = 1;
      shell.dragAnchorAngles[0] = viewSettings.rotX;
      shell.dragAnchorAngles[1] = viewSettings.rotY;
      shell.dragAnchorAngles[2] = viewSettings.rotZ;
      // The window takes the mouse for the drag, so that the release ends it wherever it
      // happens, outside the window too.
      SetCapture(window);
      return 0;
    case WM_LBUTTONUP:
      shell.dragging = 0;
      ReleaseCapture();
      return 0;
    case WM_MOUSEMOVE:
      if (shell.dragging == 1) {
        DragRotation(lParam);
      }
      return 0;
    case WM_KEYDOWN:
      return TurnByKey(wParam) ? 0 : DefWindowProcA(window, message, wParam, lParam);
    case WM_QUERYNEWPALETTE:
      return vbManager.RealizeFor(window);
    case WM_PALETTECHANGED:
      return PaletteChanged(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT PaletteWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ShellState& shell = shellState;
  switch (message) {
    case WM_CREATE:
      KeepNewVB(vbManager.New(kPaletteWidth, kPaletteHeight), &shell.paletteVB,
                &shell.paletteVBInUse);
      return 0;
    case WM_DESTROY:
      // The palette VB lives exactly as long as the window: released here, once.
      if (shell.paletteVBInUse != 0) {
        shell.paletteVBInUse = 0;
        vbManager.Delete(shell.paletteVB);
      }
      return 0;
    case WM_CLOSE:
      // The palette window is only ever shown or hidden; a close request (there is no close
      // box, so it comes from the keyboard or another program) leaves it open and its VB in use.
      return 0;
    case WM_PAINT:
      PasteVB(window, shell.paletteVB, shell.paletteVBInUse, kPaletteWidth, kPaletteHeight, 1);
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

INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      SetForegroundWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
