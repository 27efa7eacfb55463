// The seam between the layer's core and a display. The core owns every piece of state (windows,
// controls with their texts, checks and scroll positions, menus, the queue, palettes, bitmaps,
// client images); a display owns none. It shows what the core tells it, and turns a person's
// input into calls of platform/Input.h, which post the messages. A binary picks its display when
// it links: CurrentDisplay() is defined by exactly one of platform/headless and platform/fltk.
//
// First cut; the platform layer refines it. Every operation is called on the one thread.
#pragma once

#include "platform/Win32.h"

namespace platform {

class Display {
 public:
  virtual ~Display() = default;

  // A window (top-level, owned popup, dialog) now exists, hidden; read its state through
  // platform/Inspect.h. For a dialog, its controls exist when this is called.
  virtual void WindowCreated(HWND window) = 0;
  // Called before the handle turns stale.
  virtual void WindowDestroyed(HWND window) = 0;
  virtual void VisibilityChanged(HWND window, bool visible) = 0;
  // A control's text, check, limit or scroll info changed.
  virtual void ControlChanged(HWND control) = 0;
  // A menu item's check mark changed.
  virtual void MenuChanged(HWND window) = 0;
  // The window's client image changed (after a blit or an erase). The image is on the screen
  // when this returns.
  virtual void Present(HWND window) = 0;
  // The window became the active one (shown, brought to the foreground, or chosen by the
  // person); a display may raise it.
  virtual void Activated(HWND window) = 0;
  // Modal: returns when the person has closed the box; answers IDOK.
  virtual int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style) = 0;
  // Never waits: takes the person's pending input and turns it into messages.
  virtual void Poll() = 0;
  // May wait until input arrives; modal loops call it when their queue is empty.
  virtual void WaitForInput() = 0;
  // Wall-clock milliseconds since the start.
  virtual DWORD Milliseconds() = 0;
  // Blocks the thread for about the given time.
  virtual void Sleep(DWORD milliseconds) = 0;
};

Display& CurrentDisplay();

}  // namespace platform
