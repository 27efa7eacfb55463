// The platform layer's API: the window system, GDI, WinG and kernel operations the viewer calls,
// under the names it calls them by. Written from what the viewer relies on; only those effects are
// provided.
//
// Conventions of the whole layer:
// - Handles are opaque. Their values encode an object number that the core looks up on every call;
//   a null, stale (released) or foreign (another kind of object) handle is refused and the call
//   fails as it would on the original platform (returns 0, FALSE or null), never touching memory.
// - Everything runs on one thread. SendMessageA runs the window procedure before it returns;
//   PostMessageA only queues; PeekMessageA never waits; WaitMessage waits for input.
// - Coordinates are client coordinates of the window concerned unless a call says otherwise.
#pragma once

#include <cstdint>
#include <functional>

// ---- Scalar types -------------------------------------------------------------------------

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using SHORT = std::int16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using BOOL = int;
using ATOM = WORD;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LPSTR = char*;
using LPCSTR = const char*;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// ---- Handles ------------------------------------------------------------------------------

struct HWND__;
struct HDC__;
struct HGDIOBJ__;
struct HINSTANCE__;
struct HMENU__;
struct HICON__;
struct HCURSOR__;
using HWND = HWND__*;
using HDC = HDC__*;
using HINSTANCE = HINSTANCE__*;
using HMENU = HMENU__*;
using HICON = HICON__*;
using HCURSOR = HCURSOR__*;
// Bitmaps, palettes and brushes share one handle type, as GDI objects do; the core knows each
// object's kind and refuses a handle of the wrong kind (a bitmap passed to SelectPalette).
using HGDIOBJ = HGDIOBJ__*;
using HBITMAP = HGDIOBJ;
using HPALETTE = HGDIOBJ;
using HBRUSH = HGDIOBJ;

// ---- Messages and records -----------------------------------------------------------------

struct POINT {
  LONG x;
  LONG y;
};

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Passed in lParam of WM_CREATE.
struct CREATESTRUCTA {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// A logical palette of exactly 256 entries, the only size the viewer builds.
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[256];
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows stored top row first
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

// A bitmap-info header followed by room for a 256-entry colour table.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[256];
};

// Integer resource names, passed in a string pointer. The pointer of id N is the place N of a
// block that is never read or written, so a name is an integer one exactly when it points into
// that block: the test does not depend on where the program's own strings lie (on WebAssembly
// they start at small addresses too).
namespace platform {
inline char integerResourceNames[0x10000];
}
inline LPCSTR MAKEINTRESOURCEA(int id) {
  return platform::integerResourceNames + static_cast<WORD>(id);
}
inline bool IS_INTRESOURCE(LPCSTR name) {
  const std::less<LPCSTR> before;
  return !before(name, platform::integerResourceNames) &&
         before(name, platform::integerResourceNames + sizeof platform::integerResourceNames);
}
// The id of an integer resource name (IS_INTRESOURCE(name) holds).
inline WORD IntegerResourceId(LPCSTR name) {
  return static_cast<WORD>(name - platform::integerResourceNames);
}

constexpr WORD LOWORD(std::uintptr_t value) {
  return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t value) {
  return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                             static_cast<std::uint32_t>(low & 0xFFFF));
}
constexpr WPARAM MAKEWPARAM(int low, int high) {
  return static_cast<WPARAM>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                             static_cast<std::uint32_t>(low & 0xFFFF));
}

// ---- Constants ----------------------------------------------------------------------------

// Window messages.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
// A person gave the window a new size: wParam SIZE_RESTORED after a drag of its frame
// (platform::input::ResizeWindow), SIZE_MAXIMIZED after its maximise box
// (platform::input::MaximizeWindow); lParam the new client width (low word) and height (high
// word). Posted, so the program sees it after the input queued before it.
constexpr UINT WM_SIZE = 0x0005;
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MAXIMIZED = 2;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;
// The first message numbers a program may use for its own messages.
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Button messages and states, edit messages.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr UINT EM_LIMITTEXT = 0x00C5;
// Selects characters wParam up to lParam of an edit field (-1: to the end of its text); equal
// numbers put the caret before that character, counted from 0.
constexpr UINT EM_SETSEL = 0x00B1;
// Progress bars: the range (wParam low, lParam high), the position (wParam), read it back.
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr WORD BN_CLICKED = 0;
constexpr WORD EN_CHANGE = 0x0300;
// Typing or pasting went beyond the field's character limit: what did not fit was dropped.
constexpr WORD EN_MAXTEXT = 0x0501;

// Virtual keys (wParam of WM_KEYDOWN).
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;  // Page Up
constexpr WPARAM VK_NEXT = 0x22;   // Page Down
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_ADD = 0x6B;        // + of the keypad
constexpr WPARAM VK_SUBTRACT = 0x6D;   // - of the keypad
constexpr WPARAM VK_OEM_PLUS = 0xBB;   // the = + key of the main keyboard
constexpr WPARAM VK_OEM_MINUS = 0xBD;  // the - _ key of the main keyboard
constexpr WPARAM VK_OEM_COMMA = 0xBC;  // the , < key
constexpr WPARAM VK_OEM_PERIOD = 0xBE;  // the . > key

// Mouse key state (wParam of mouse messages).
constexpr WPARAM MK_LBUTTON = 0x0001;

// Scroll codes (low word of wParam of WM_HSCROLL and WM_VSCROLL).
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_ENDSCROLL = 8;
constexpr int SB_CTL = 2;
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS;

// Window styles.
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_CHILD = 0x40000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000u;
constexpr DWORD WS_CAPTION = 0x00C00000u;
constexpr DWORD WS_BORDER = 0x00800000u;
constexpr DWORD WS_SYSMENU = 0x00080000u;
// A frame a person can drag to give the window another size (platform::input::ResizeWindow).
constexpr DWORD WS_THICKFRAME = 0x00040000u;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;
// A box that gives the window the whole work area (platform::input::MaximizeWindow).
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000u;
constexpr DWORD WS_OVERLAPPED = 0x00000000u;
// The usual main window: caption, system menu, a frame that can be dragged, both boxes. The
// layer gives it the same frame metrics as any overlapped window.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// SetWindowPos options.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;

// Menu item states.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;

// SystemParametersInfoA actions.
constexpr UINT SPI_GETWORKAREA = 0x0030;

// Peek options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Message boxes and dialog results.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Stock objects, icons and cursors.
constexpr int WHITE_BRUSH = 0;
inline LPCSTR IDI_APPLICATION = MAKEINTRESOURCEA(32512);
inline LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);

// GDI.
constexpr int NUMCOLORS = 24;
constexpr UINT SYSPAL_STATIC = 1;
constexpr UINT SYSPAL_NOSTATIC = 2;
constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_NOCOLLAPSE = 0x04;
constexpr UINT GDI_ERROR = 0xFFFFFFFFu;
constexpr DWORD BI_RGB = 0;

// ---- The window system (USER) -------------------------------------------------------------

ATOM RegisterClassA(const WNDCLASSA* windowClass);

// Creates a window of a registered class. WM_CREATE runs inside this call, with a
// CREATESTRUCTA in lParam; a procedure that answers -1 makes creation fail (null). The outer
// rectangle is in screen coordinates; the client area is what the layer's frame metrics leave
// (406 x 344 with caption and menu gives 400 x 300). Windows start hidden unless WS_VISIBLE.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR caption, DWORD style, int x, int y,
                     int width, int height, HWND owner, HMENU menu, HINSTANCE instance,
                     void* param);
BOOL ShowWindow(HWND window, int command);
// Sends WM_PAINT at once when the window has an update region, whatever is queued.
BOOL UpdateWindow(HWND window);
// Destroys the owned windows first, then the window: WM_DESTROY reaches each before its handle
// turns stale.
BOOL DestroyWindow(HWND window);
// Default processing: WM_CLOSE destroys the window, WM_ERASEBKGND fills the client area with
// the class brush and answers 1; everything else answers 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Takes the next message for any window (window and filters 0) without ever waiting. When the
// queue is empty and a visible window has an update region, answers a WM_PAINT for it. Answers
// FALSE when there is nothing. WM_QUIT comes after every message posted before it.
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Returns at once when PeekMessageA would find something (a posted or quit message, a window
// to paint); otherwise lets the display wait until the person's input arrives. It may also
// return without a message; callers look again with PeekMessageA.
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* message);
// Runs the target window's procedure (or the dialog's) to completion.
LRESULT DispatchMessageA(const MSG* message);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the procedure before it returns and answers its result.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A null rectangle means the whole client area.
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL GetClientRect(HWND window, RECT* rect);
// The outer rectangle of a window that is not a control, in screen coordinates.
BOOL GetWindowRect(HWND window, RECT* rect);
// Gives a top-level window or a modeless dialog a new outer size (and position, unless
// SWP_NOMOVE); the z-order is never changed. The client area follows from the frame metrics, its
// image starts black, the whole client area is invalidated with erasing, and the display is told.
// A dialog's controls stay where they are (SetDialogTextSize places them again). Controls are
// refused.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

HMENU GetMenu(HWND window);
// Answers the item's previous state (MF_CHECKED or MF_UNCHECKED), or -1 for an unknown item.
DWORD CheckMenuItem(HMENU menu, UINT commandId, UINT check);
// Gives an item a new text, found by command id (MF_BYCOMMAND | MF_STRING, the new id equal to
// the old: items are neither added nor moved). The display shows the text from then on.
BOOL ModifyMenuA(HMENU menu, UINT commandId, UINT flags, UINT_PTR newId, LPCSTR text);
// Removes an item, found by command id (MF_BYCOMMAND only); a separator left at an end of its
// popup or beside another is the display's to leave out. The display shows the menu without it.
BOOL DeleteMenu(HMENU menu, UINT commandId, UINT flags);

// Runs a modal dialog from a template of the instance's resources: the owner is disabled, the
// box's own loop runs until EndDialog, and the result passed to EndDialog is answered. Escape
// sends WM_COMMAND IDCANCEL, Enter the default button's command.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM initParam);
// Creates a modeless dialog from a template; WM_INITDIALOG has run when it returns. The dialog
// is shown only if its template says so or ShowWindow is called.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
// For a program's loop with a modeless dialog: when the message is Escape or Enter pressed in
// the dialog or one of its controls, sends the dialog the command a modal loop would (IDCANCEL,
// the default button's) and answers TRUE; the message is then not to be dispatched. Answers
// FALSE for every other message and for a window that is not a dialog.
BOOL IsDialogMessageA(HWND dialog, MSG* message);

// Not a Win32 call: the layer's own, in the place of a font object and WM_SETFONT. Sets the
// height, in pixels, of the text of every control of a dialog (platform::kDialogTextPixels is
// the template's font). The dialog's base units follow its font, so every control is placed
// again at its template's rectangle times pixels / kDialogTextPixels, and the display draws its
// labels, fields and buttons at that size. The dialog's own size is the caller's (SetWindowPos).
// Answers FALSE for a handle that is not a live dialog made from a template, or a size outside
// kDialogTextPixelsMin..kDialogTextPixelsMax.
BOOL SetDialogTextSize(HWND dialog, int pixels);
// The layer's own, as a message-filter hook of a dialog box's loop: every modal box's loop offers
// each message to the filter before it translates or dispatches it, and a message the filter
// answers true for is taken by it (neither translated nor dispatched). Null sets none.
using ModalMessageFilter = bool (*)(HWND dialog, const MSG& message);
void SetModalMessageFilter(ModalMessageFilter filter);
// The size SetDialogTextSize gave, kDialogTextPixels before any; 0 for a handle that is not a
// dialog.
int GetDialogTextSize(HWND dialog);
// The layer's own: gives a label, beside its text, the same words as MathML presentation
// markup (one <math> element, its texts escaped), which a display that draws MathML (the page's)
// shows in the place of the text; the other displays show the text. An empty markup takes it
// away. Answers FALSE where the dialog has no such control.
BOOL SetDlgItemMathML(HWND dialog, int id, const char* markup);

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Reads the control's text as a number. A text that is not wholly digits reads as 0 with
// *translated FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
// Copies at most size - 1 characters and a terminating zero; answers the number copied.
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
BOOL GetScrollInfo(HWND control, int bar, SCROLLINFO* info);
// Sets what fMask names, keeps the position within nMin..nMax - nPage + 1, redraws, and answers
// the new position.
int SetScrollInfo(HWND control, int bar, const SCROLLINFO* info, BOOL redraw);

BOOL SetForegroundWindow(HWND window);
// Gives the keyboard focus in its dialog to a control; answers the control that had it (or
// null). A window that is not a dialog's control is refused with null.
HWND SetFocus(HWND window);
HWND SetActiveWindow(HWND window);
// The mouse taken by a window (a top-level window or popup, not a dialog or control): until
// ReleaseCapture, or until the window goes away, every press, move and release of the mouse is
// the capture window's, in its client coordinates, also where the pointer is outside it or over
// another window. SetCapture answers the window that held the capture before (or null).
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
HWND GetDesktopWindow();
// Only SPI_GETWORKAREA: writes into the RECT at `value` the work area of the first screen (the
// screen less the desktop's panels, as the display reports it), in screen coordinates.
BOOL SystemParametersInfoA(UINT action, UINT parameter, void* value, UINT winIni);
// Modal: runs until the person closes the box (the headless display answers at once). Answers
// the button pressed (IDOK).
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);

// ---- Common dialogs -----------------------------------------------------------------------

// What GetSaveFileNameA asks and answers. lpstrFilter holds pairs of strings, a description and
// its patterns ("PNG picture (*.png)\0*.png\0"), the list ended by a second zero; nFilterIndex
// is 1-based. lpstrFile holds the name offered at the start and the chosen path at the end.
struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  LPCSTR lpstrFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPCSTR lpstrInitialDir;  // null: the current folder
  LPCSTR lpstrTitle;       // null: "Save As"
  DWORD Flags;
  WORD nFileOffset;     // out: where the file's name starts in lpstrFile
  WORD nFileExtension;  // out: where its extension starts (after the dot), 0 without one
  LPCSTR lpstrDefExt;   // appended (with the chosen filter's extension) to a name without one
};

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;

// Runs the display's file chooser modally. Answers TRUE with the chosen path in lpstrFile and
// the chosen filter in nFilterIndex, FALSE when the person cancelled or the call failed
// (CommDlgExtendedError tells which: 0 for a cancel).
BOOL GetSaveFileNameA(OPENFILENAMEA* request);
DWORD CommDlgExtendedError();
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);

// ---- GDI ----------------------------------------------------------------------------------

// A device context for the window's client area, or for the screen when window is null.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ GetStockObject(int object);
// Selects a bitmap into a memory device context; answers the bitmap selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetDeviceCaps(HDC dc, int index);
UINT GetSystemPaletteUse(HDC dc);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);
HPALETTE CreatePalette(const LOGPALETTE* palette);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Maps the palette selected into dc into the system palette; answers the number of system
// entries that changed, or GDI_ERROR. When any changed, WM_PALETTECHANGED (wParam: the window
// of dc) is sent to every top-level window.
UINT RealizePalette(HDC dc);
BOOL GdiFlush();

// ---- WinG ---------------------------------------------------------------------------------

// Fills the header with the recommended 8-bit format (rows bottom-up, as the original does).
BOOL WinGRecommendDIBFormat(BITMAPINFO* format);
HDC WinGCreateDC();
// A DIB whose pixels the caller writes directly; *bits receives their address.
HBITMAP WinGCreateBitmap(HDC dc, const BITMAPINFO* format, void** bits);
UINT WinGSetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours);
// Copies palette indices from the bitmap selected into source to the window of destination,
// clipped to both; the window's display is told to show the result.
BOOL WinGBitBlt(HDC destination, int dstX, int dstY, int width, int height, HDC source, int srcX,
                int srcY);

// Copies the source rectangle onto the destination rectangle of the window of destination,
// each destination pixel taking the index of the source pixel it falls on (nearest neighbour,
// no smoothing), clipped to the window's client area; the display is told to show the result.
// Only enlargement by whole factors is done: dstWidth and dstHeight must be the same multiple
// (1 or more) of srcWidth and srcHeight, and the source must lie inside its bitmap, else FALSE.
BOOL WinGStretchBlt(HDC destination, int dstX, int dstY, int dstWidth, int dstHeight, HDC source,
                    int srcX, int srcY, int srcWidth, int srcHeight);

// ---- Kernel -------------------------------------------------------------------------------

// Wall-clock milliseconds since the process started.
// The key's state as of the last key message (WM_KEYDOWN, WM_KEYUP) the program took from its
// queue: the high bit is set while it is down. Only VK_CONTROL is reported by the displays; every
// other key reads as up.
SHORT GetKeyState(int virtualKey);

DWORD GetTickCount();
void Sleep(DWORD milliseconds);

// The viewer's entry function, called by the process entry with the four start-up arguments.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
