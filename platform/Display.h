// The seam between the layer's core and a display. The core owns every piece of state (windows,
// controls with their texts, checks and scroll positions, menus, the queue, palettes, bitmaps,
// client images); a display owns none. It shows what the core tells it, reading the details
// through platform/Readback.h, and turns a person's input into calls of platform/Input.h, which
// post the messages. A binary picks its display when it links: CurrentDisplay() is defined by
// exactly one of platform/headless, platform/fltk and platform/web.
//
// Every operation is called on the one thread, from inside a call of the layer, and must not
// call back into the layer except through platform/Readback.h and platform/Input.h. Handles
// passed in are live for the duration of the call; a display that keeps one must drop it when
// WindowDestroyed names it (or its dialog).
#pragma once

#include <optional>

#include "platform/FileDialog.h"
#include "platform/Win32.h"

namespace platform {

class Display {
 public:
  virtual ~Display() = default;

  // A window (top-level, owned popup, modeless or modal dialog) now exists, hidden. Called by
  // CreateWindowExA before WM_CREATE runs, and by the dialog calls before WM_INITDIALOG runs,
  // with all of the dialog's controls in place. Caption, frame, client size, menu and controls
  // are read through platform/Readback.h; they do not change later except as reported below.
  virtual void WindowCreated(HWND window) = 0;
  // The window is going away: its WM_DESTROY has run and its handle, its controls' handles and
  // its menu turn stale when this returns. Windows it owned were reported before it.
  virtual void WindowDestroyed(HWND window) = 0;
  // SetWindowPos, or a person's drag of its frame or its maximise box (input::ResizeWindow and
  // input::MaximizeWindow, which the display may have reported itself), gave the window a new
  // outer rectangle and with it a new client size (read through platform/Readback.h); its client
  // image has the new size and is presented again before long. Any window with WS_THICKFRAME
  // (the main window's WS_OVERLAPPEDWINDOW included) may be given a size by a person; the others
  // keep the size the core gives. A dialog's controls are not moved by it: SetDialogTextSize
  // moves them.
  virtual void Resized(HWND window) = 0;
  // ShowWindow, EndDialog or DestroyWindow changed whether the window is on the screen.
  virtual void VisibilityChanged(HWND window, bool visible) = 0;
  // A control's text, check, character limit or scroll info changed (by the program or by a
  // person's input through platform/Input.h), or its rectangle and text size (SetDialogTextSize).
  virtual void ControlChanged(HWND control) = 0;
  // A check mark or an item's text of the window's menu changed (CheckMenuItem, ModifyMenuA).
  virtual void MenuChanged(HWND window) = 0;
  // The window became the active one (shown, brought to the foreground, or chosen by the
  // person); a display may raise it. Called before the window gets WM_QUERYNEWPALETTE.
  virtual void Activated(HWND window) = 0;
  // The window's client image changed (after a blit or an erase): read it with
  // core::FindClientImage and show it through SystemPaletteColours(). The image must be on the
  // screen when this returns; the core may change it again right after.
  virtual void Present(HWND window) = 0;
  // A modal dialog's own loop starts (its owner is disabled) or has ended (the owner is enabled
  // again; the dialog is destroyed right after). Nested boxes start and end in stack order.
  virtual void ModalStarted(HWND dialog) = 0;
  virtual void ModalEnded(HWND dialog) = 0;
  // MessageBoxA: modal, returns when the person has closed the box; answers IDOK. The strings
  // belong to the caller and are valid only during the call. The program's windows stay usable
  // meanwhile, so input taken here may post messages, and the queue is not run by the core.
  virtual int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style) = 0;
  // GetSaveFileNameA: modal, returns when the person has chosen a file name or cancelled
  // (nothing). The request belongs to the caller. As with a message box, the program's own
  // loop does not run meanwhile; input taken here may post messages.
  virtual std::optional<SaveFileChoice> ChooseSaveFile(const SaveFileRequest& request) = 0;
  // Called by PeekMessageA before it looks at the queue. Never waits: takes the person's pending
  // input and turns it into messages (platform/Input.h).
  virtual void Poll() = 0;
  // Called by a modal loop (DialogBoxParamA) and by WaitMessage when the queue is empty. May
  // wait until input arrives (returning at once when some is pending already); it must return
  // after some input was turned into messages or the window system changed, so that the loop
  // looks again.
  virtual void WaitForInput() = 0;
  // The rectangle, in screen coordinates, of the screen that shows the window (for a window not
  // on the screen, or null, the screen a new window appears on), less the desktop's panels: the
  // work area. Centred dialogs are centred on it, a maximised window fills it, and
  // SystemParametersInfoA(SPI_GETWORKAREA) answers it for null.
  virtual RECT ScreenOf(HWND window) = 0;
  // GetTickCount: wall-clock milliseconds since the start.
  virtual DWORD Milliseconds() = 0;
  // Sleep: blocks the thread for about the given time.
  virtual void Sleep(DWORD milliseconds) = 0;
  // platform::ResetLayer: the core has forgotten every window (each reported by WindowDestroyed
  // first). The display starts over as at the start of the process, its clock from 0 included.
  virtual void Reset() = 0;
};

Display& CurrentDisplay();

}  // namespace platform
