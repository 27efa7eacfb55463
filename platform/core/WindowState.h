// The window system's own state, shared by the files that implement it (windows, messages,
// painting, menus, dialogs, controls). Nothing outside platform/core includes this header.
//
// Records live in never-destroyed storage: the buffer library's teardown at process exit still
// calls the layer after every static object of the program may have been destroyed.
//
// A record is reached only through its handle and looked up again after every call into a window
// procedure, because the procedure may destroy any window, its own included.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Readback.h"
#include "platform/Resources.h"
#include "platform/Win32.h"
#include "platform/core/WindowRegistry.h"

namespace platform::core {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  HBRUSH background = nullptr;
  int menuId = 0;  // 0: no class menu
};

// A menu bar keeps its popups in the very form a display reads them back in.
struct Menu {
  HMENU handle = nullptr;
  HWND window = nullptr;
  std::vector<MenuPopupView> popups;
};

struct ControlState {
  ControlKind kind = ControlKind::Label;
  int id = -1;
  std::string text;
  std::string mathml;  // SetDlgItemMathML
  std::uint32_t flags = 0;
  bool checked = false;
  int limit = kNoTextLimit;
  int selectionStart = 0;  // an edit field's selection, the caret where both are equal
  int selectionEnd = 0;
  int scrollMin = 0;
  int scrollMax = 100;
  UINT scrollPage = 0;
  int scrollPos = 0;
  int bitmapId = 0;
};

struct Window {
  HWND handle = nullptr;
  WindowKind kind = WindowKind::TopLevel;
  std::string className;
  std::string caption;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT outer{};          // screen coordinates
  POINT clientOrigin{};  // screen coordinates of client (0, 0)
  int clientWidth = 0;
  int clientHeight = 0;
  HWND owner = nullptr;  // for a control: its dialog
  WNDPROC procedure = nullptr;
  DLGPROC dialogProcedure = nullptr;
  HBRUSH background = nullptr;
  HMENU menu = nullptr;
  bool visible = false;
  bool enabled = true;
  bool destroying = false;

  // Painting: the update region is kept as its bounding rectangle.
  bool hasUpdate = false;
  RECT update{};
  bool eraseDue = false;
  ClientImage image;

  // Dialogs.
  int templateId = 0;
  int textSize = kDialogTextPixels;  // SetDialogTextSize
  std::vector<HWND> controls;  // in template order
  HWND focus = nullptr;
  bool ended = false;
  INT_PTR result = 0;

  // Controls.
  ControlState control;
};

struct WindowSystem {
  std::vector<WindowClass> classes;
  std::map<std::uint32_t, std::unique_ptr<Window>> windows;  // by serial: creation order
  std::map<std::uint32_t, std::unique_ptr<Menu>> menus;
  std::deque<MSG> queue;
  bool quitPosted = false;
  int quitCode = 0;
  HWND active = nullptr;
  HWND capture = nullptr;  // the window that has taken the mouse (SetCapture), or null
  std::vector<HWND> modalStack;  // dialogs whose modal loop is running, innermost last
  DWORD commonDialogError = 0;   // what CommDlgExtendedError answers: the last chooser's failure
  bool controlDown = false;      // VK_CONTROL as of the last key message taken (GetKeyState)
  ModalMessageFilter modalFilter = nullptr;  // SetModalMessageFilter's, or null
};

WindowSystem& State();

// The live window of a handle, null for a null, stale or foreign one.
Window* Lookup(HWND window);
// As Lookup, but only windows that are not controls.
Window* LookupFrame(HWND window);
Menu* LookupMenu(HMENU menu);

// A new window record of the kind, with a fresh handle; the caller fills it in.
Window& NewWindow(WindowKind kind);
// Sets the outer rectangle and derives the client area and its image from the frame metrics.
void PlaceWindow(Window& window, int x, int y, int width, int height, bool modalFrame);
// Whether the window has a dialog's modal frame: its template says so.
bool HasModalFrame(const Window& window);
// Sets the outer rectangle that leaves the given client area.
void PlaceByClientSize(Window& window, int x, int y, int clientWidth, int clientHeight,
                       bool modalFrame);

// Runs the procedure that handles the window's messages: the class procedure, the dialog
// procedure with default dialog processing, or a control's built-in behaviour.
LRESULT CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Dialogs and controls (Dialogs.cpp, Controls.cpp).
LRESULT ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
Window* FindControl(HWND dialog, int id);
// Places every control of a dialog at its template's rectangle in the dialog's base units, which
// follow its text size.
void PlaceControls(Window& dialog, const DialogTemplate& source);
// Change a control and tell the display, when the value differs.
void SetControlText(Window& control, std::string text);
void SetControlCheck(Window& control, bool checked);
// The position kept within the range the bar's page leaves: nMin .. nMax - nPage + 1.
int ClampScrollPosition(const ControlState& control, int position);
// A dialog's WM_KEYDOWN of Escape or Enter turned into its command, as a modal loop and
// IsDialogMessageA do.
bool TranslateDialogKey(HWND dialog, const MSG& message);
// The button Enter presses in the dialog: the last of its template's default-style buttons;
// null when it has none.
HWND DefaultButton(HWND dialog);
// Drops the records of every modal loop (platform/Reset.h; none runs at that point).
void ForgetModalRuns();

// Painting (Painting.cpp): the whole client area to be repainted, erasing first.
void InvalidateWhole(Window& window, bool erase);
bool FindPaintMessage(HWND filter, MSG* message);
// Default erase: fills the client image with the class brush and presents it; false when the
// class has no brush this layer can paint with.
bool EraseWithClassBrush(HWND window, HDC dc);

// Activation (Windows.cpp): makes the window the active one; it gets WM_QUERYNEWPALETTE when
// it was not already active.
void Activate(HWND window);

// Menus (Menus.cpp).
HMENU CreateMenuFromTemplate(const MenuTemplate& source, HWND window);
MenuItemView* FindMenuItem(Menu& menu, UINT commandId);
void DestroyMenuOf(HWND window);

// Messages (Messages.cpp): drops every queued message for a window that is going away.
void DropQueuedMessages(HWND window);

// Frame metrics (Windows.cpp).
constexpr int kThickFrame = 3;  // overlapped windows and dialogs with a modal frame
constexpr int kThinFrame = 1;   // popups with a border or caption
constexpr int kCaptionHeight = 19;
constexpr int kMenuBarHeight = 19;

}  // namespace platform::core
