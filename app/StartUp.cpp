#include "app/StartUp.h"

#include <optional>

#include "app/CaptionView.h"
#include "app/ColourRamps.h"
#include "app/FrameCycle.h"
#include "app/MainWindow.h"
#include "dialog/MeasuresWindow.h"
#include "frame/ViewerWindows.h"
#include "app/ViewSize.h"
#include "dialog/DialogScaling.h"
#include "dialog/ParametersDialog.h"
#include "frame/FrameSeam.h"
#include "model/Generate.h"
#include "model/Tables.h"
#include "platform/Readback.h"
#include "resources/ResourceIds.h"
#include "settings/ViewerState.h"
#include "settings/ViewSettings.h"
#include "vb/VBManager.h"

namespace {

constexpr char kMainClass[] = "Lathora";
constexpr char kPaletteClass[] = "Color Palette";

WNDCLASSA ShellClass(HINSTANCE instance, WNDPROC procedure, LPCSTR menu, LPCSTR name) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
  windowClass.lpszMenuName = menu;
  windowClass.lpszClassName = name;
  return windowClass;
}

// Column c of the palette image shows palette index c, on every row.
void DrawPaletteImage() {
  if (viewerState.paletteVBInUse == 0) {
    return;
  }
  vbManager.Set(viewerState.paletteVB);
  for (int row = 0; row < kPaletteHeight; ++row) {
    for (int column = 0; column < kPaletteWidth; ++column) {
      vbManager.SetPixel(column, row, column);
    }
  }
  vbManager.Paste(0, 0, kPaletteWidth, kPaletteHeight, 0, 0, viewerState.paletteVB,
                  viewerWindows.paletteWindow);
}

bool IsModelessDialogKey(MSG* message) {
  // Ctrl+plus and Ctrl+minus scale the Parameters dialog's text and the dialog with it, as the
  // Measures window's, for a room that reads it from afar.
  if (MeasuresWindowKey(*message) ||
      ScaleDialogByKey(parametersDialog.window, resource::kParametersDialog, *message)) {
    return true;
  }
  for (const HWND dialog : {parametersDialog.window, viewerWindows.measuresWindow}) {
    if (dialog != nullptr && IsDialogMessageA(dialog, message) != FALSE) {
      return true;
    }
  }
  return false;
}

// Ctrl+plus and Ctrl+minus scale a modal box (the Region dialog, Save Size, ...) with its text
// as they do the Parameters dialog and the Measures window.
bool ScaleModalBoxByKey(HWND dialog, const MSG& message) {
  const std::optional<platform::WindowView> view = platform::DescribeWindow(dialog);
  return view && ScaleDialogByKey(dialog, view->templateId, message);
}

}  // namespace

void StartUp(HINSTANCE instance, HINSTANCE previousInstance, LPSTR /*commandLine*/,
             int showCommand) {
  // The windows that follow the state, in the order they hear of each frame. A new one is one
  // more line here.
  InstallFrameRoutine(RenderFrame);
  SetModalMessageFilter(ScaleModalBoxByKey);
  SubscribeToFrames(ShowFrameRate);
  SubscribeToFrames(RefreshMeasuresWindow);
  SubscribeToFrames(RefreshCaption);

  BuildTables();

  if (previousInstance == nullptr) {
    const WNDCLASSA mainClass =
        ShellClass(instance, MainWindowProc, MAKEINTRESOURCEA(resource::kMainMenu), kMainClass);
    RegisterClassA(&mainClass);
  }
  // The outer size leaves a 400 x 300 client area (times the zoom), or that of the picture's
  // start size, below the caption and the menu bar: 406 x 344 at zoom 1. The frame can be dragged and the window maximised; the
  // picture follows the client area.
  const ClientSize client =
      viewerState.startPictureWidth != 0
          ? ClientSizeFor(viewerState.startPictureWidth, viewerState.startPictureHeight)
          : FittedZoomClient(viewerState.zoom);
  viewerWindows.mainWindow = CreateWindowExA(
      0, kMainClass, "Lathora", WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW, 10, 10,
      client.width + kMainFrameWidth, client.height + kMainFrameHeight, nullptr, nullptr,
      instance, nullptr);
  ShowWindow(viewerWindows.mainWindow, showCommand);
  UpdateWindow(viewerWindows.mainWindow);

  const WNDCLASSA paletteClass = ShellClass(instance, PaletteWindowProc, nullptr, kPaletteClass);
  RegisterClassA(&paletteClass);
  viewerWindows.paletteWindow = CreateWindowExA(
      0, kPaletteClass, "Color Palette", WS_POPUP | WS_CAPTION, 80, 370, kPaletteWidth,
      kPaletteHeight, viewerWindows.mainWindow, nullptr, instance, nullptr);
  ShowWindow(viewerWindows.paletteWindow, viewSettings.showPalette != 0 ? showCommand : SW_HIDE);
  UpdateWindow(viewerWindows.paletteWindow);

  BuildColourRamps();
  DrawPaletteImage();
  GenerateVertices();
  RenderFrame();
  // A first frame slower than 100 ms leaves the display speed where it is, at its fastest.
  if (viewSettings.framesPerSecond > 10.0) {
    viewSettings.displaySpeed = CalibratedDisplaySpeed(viewSettings.framesPerSecond);
  }
}

bool RunMessageLoopPass(int* exitCode) {
  // Waiting changes no frame: the idle step that follows would have drawn nothing.
  if (!IdleStepHasWork()) {
    WaitMessage();
  }
  MSG message;
  if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (message.message == WM_QUIT) {
      *exitCode = static_cast<int>(message.wParam);
      return false;
    }
    // Enter and Escape in a modeless dialog become its commands, as in a modal one: Enter in a
    // field of the Parameters dialog applies what was typed.
    if (!IsModelessDialogKey(&message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  IdleStep();
  return true;
}
