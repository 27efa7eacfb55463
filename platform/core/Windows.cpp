// Window classes, windows and their ownership, frame metrics, client images and activation.

#include <strings.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/Display.h"
#include "platform/Reset.h"
#include "platform/core/Handles.h"
#include "platform/core/WindowState.h"
#include "process/FreshProcess.h"

namespace platform::core {
namespace {

// Widths the frame takes from each side of a window's outer rectangle. Place subtracts them to get
// the client area and PlaceByClientSize adds them, so both must build them from the same style,
// menu and modal-frame answers.
struct FrameSize {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The layer's frame metrics. An overlapped (top-level, not popup) window always has a caption
// and a fixed frame; a popup has what its style names. With a menu bar, an overlapped window of
// 406 x 344 leaves a 400 x 300 client area.
FrameSize FrameOf(DWORD style, bool hasMenu, bool modalFrame) {
  const bool popup = (style & WS_POPUP) != 0;
  // WS_CAPTION is more than one bit, so the whole mask is compared. A popup with only some of
  // those bits, such as a plain border, gets no caption.
  const bool caption = !popup || (style & WS_CAPTION) == WS_CAPTION;
  int border = 0;
  if (!popup || modalFrame) {
    border = kThickFrame;
  } else if ((style & WS_BORDER) != 0) {
    border = kThinFrame;
  }
  FrameSize frame;
  frame.left = border;
  frame.right = border;
  frame.bottom = border;
  // Caption and menu bar add to the top only, which is why the client origin moves down by more
  // than it moves right.
  frame.top = border + (caption ? kCaptionHeight : 0) + (hasMenu ? kMenuBarHeight : 0);
  return frame;
}

// Class names match without regard to case, so "Main" and "MAIN" are one class, both for lookup
// and for the duplicate check at registration.
bool SameClassName(const std::string& a, LPCSTR b) {
  return strcasecmp(a.c_str(), b) == 0;
}

const WindowClass* FindClass(LPCSTR name) {
  // An integer atom travels in the pointer itself and must not be read as text, so it is turned
  // away before any comparison.
  if (name == nullptr || IS_INTRESOURCE(name)) {
    return nullptr;
  }
  for (const WindowClass& windowClass : State().classes) {
    if (SameClassName(windowClass.name, name)) {
      return &windowClass;
    }
  }
  return nullptr;
}

// Sets the outer rectangle, client area and client image together, so that the image is always
// exactly as large as the client area. Every pixel goes back to index 0, even when the size stays
// the same, so a caller that moves a visible window has to have it painted again.
void Place(Window& window, int x, int y, int width, int height, bool hasMenu, bool modalFrame) {
  const FrameSize frame = FrameOf(window.style, hasMenu, modalFrame);
  window.outer = RECT{x, y, x + width, y + height};
  window.clientOrigin = POINT{x + frame.left, y + frame.top};
  // A window narrower than its frame gets an empty client area: width 4 with borders of 3 gives 0,
  // not -2. A negative value would turn into a huge pixel count in the cast below.
  window.clientWidth = std::max(0, width - frame.left - frame.right);
  window.clientHeight = std::max(0, height - frame.top - frame.bottom);
  window.image.width = window.clientWidth;
  window.image.height = window.clientHeight;
  window.image.indices.assign(
      static_cast<std::size_t>(window.clientWidth) * static_cast<std::size_t>(window.clientHeight),
      0);
}

// After the active window went away or was hidden, its owner takes over when a person could
// still use it.
void ActivateAfter(HWND gone, HWND owner) {
  WindowSystem& state = State();
  // Losing a window that was not active leaves the activation where it is.
  if (state.active != gone) {
    return;
  }
  // Cleared first, so that no window counts as active when the owner cannot take over.
  state.active = nullptr;
  const Window* next = LookupFrame(owner);
  // An owner that is itself being destroyed takes its owned windows down first, and each of them
  // comes through here. The destroying test keeps activation from going back to it.
  if (next != nullptr && next->visible && !next->destroying) {
    Activate(owner);
  }
}

}  // namespace

// The object is built on the first call, so static initialisers may use it, and it is never
// deleted, so code that runs during exit still finds it.
WindowSystem& State() {
  static WindowSystem& state = *new WindowSystem;
  return state;
}

namespace {

// Every binary that uses the layer holds its window system, so the whole layer's reset is
// registered beside it.
[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kLayer, platform::ResetLayer);

}  // namespace

// Resolves a handle of any window, controls included. The result is null for a handle without a
// window serial and for a window already erased. The pointer is good only until the window is
// erased, so look the handle up again after running a window procedure.
Window* Lookup(HWND window) {
  const std::uint32_t serial = HandleSerial(window, HandleKind::Window);
  if (serial == 0) {
    return nullptr;
  }
  auto found = State().windows.find(serial);
  return found == State().windows.end() ? nullptr : found->second.get();
}

// Like Lookup, but a control counts as not found. The calls below that act on whole windows use it
// to refuse controls.
Window* LookupFrame(HWND window) {
  Window* found = Lookup(window);
  return found != nullptr && found->kind != WindowKind::Control ? found : nullptr;
}

// The serial inside the handle is also the map key, which is how Lookup gets back from one to the
// other. The map owns the window through a pointer, so the returned reference survives later
// insertions and ends when DestroyWindow erases the entry.
Window& NewWindow(WindowKind kind) {
  const std::uint32_t serial = NextSerial();
  auto window = std::make_unique<Window>();
  window->handle = MakeHandle<HWND>(HandleKind::Window, serial);
  window->kind = kind;
  // Taken before the move, which leaves the local pointer null.
  Window& result = *window;
  State().windows.emplace(serial, std::move(window));
  return result;
}

// Width and height are outer sizes. The menu bar's height is counted only if window.menu is
// already set, so attach the menu before placing.
void PlaceWindow(Window& window, int x, int y, int width, int height, bool modalFrame) {
  Place(window, x, y, width, height, window.menu != nullptr, modalFrame);
}

// Looks the answer up in the dialog template; a templateId of 0 means the window came from none.
// SetWindowPos needs this to keep a dialog's frame as it was.
bool HasModalFrame(const Window& window) {
  const DialogTemplate* source = window.templateId != 0 ? FindDialog(window.templateId) : nullptr;
  return source != nullptr && source->modalFrame;
}

// Works from the client size outwards: 400 x 300 with a thick frame, caption and menu bar becomes
// 406 x 344, and Place then subtracts the same frame to arrive at 400 x 300 again.
void PlaceByClientSize(Window& window, int x, int y, int clientWidth, int clientHeight,
                       bool modalFrame) {
  const FrameSize frame = FrameOf(window.style, window.menu != nullptr, modalFrame);
  Place(window, x, y, clientWidth + frame.left + frame.right,
        clientHeight + frame.top + frame.bottom, window.menu != nullptr, modalFrame);
}

void Activate(HWND window) {
  WindowSystem& state = State();
  Window* target = Lookup(window);
  if (target == nullptr) {
    return;
  }
  // A control is never active itself; its frame window is activated instead.
  if (target->kind == WindowKind::Control) {
    window = target->owner;
  }
  if (state.active == window) {
    return;
  }
  // Recorded before anyone is told, so a procedure that asks for the active window sees the new
  // one, and a nested call for the same window returns at the check above.
  state.active = window;
  CurrentDisplay().Activated(window);
  // Comes last because the procedure may do anything, even destroy the window; target is not used
  // afterwards.
  SendMessageA(window, WM_QUERYNEWPALETTE, 0, 0);
}

bool IsLiveWindow(HWND window) {
  return Lookup(window) != nullptr;
}

// Points into the window itself, so it must not be kept past the window's destruction. Placing the
// window again resizes and clears the image behind the pointer.
ClientImage* FindClientImage(HWND window) {
  Window* found = LookupFrame(window);
  return found != nullptr ? &found->image : nullptr;
}

// Returns popups and dialogs too, whether visible or not. The list is a copy, so a caller may
// destroy windows while walking it, but should then check each handle with IsLiveWindow.
std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> result;
  for (const auto& [serial, window] : State().windows) {
    if (window->kind != WindowKind::Control) {
      result.push_back(window->handle);
    }
  }
  return result;
}

}  // namespace platform::core

using platform::core::Lookup;
using platform::core::LookupFrame;
using platform::core::State;
using platform::core::Window;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  // The integer test has to precede the look at the first character, since an integer name is no
  // readable address. Returns 0 for a missing procedure, an empty name or a name already
  // registered.
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
      windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
      windowClass->lpszClassName[0] == '\0' ||
      platform::core::FindClass(windowClass->lpszClassName) != nullptr) {
    return 0;
  }
  platform::core::WindowClass record;
  record.name = windowClass->lpszClassName;
  record.style = windowClass->style;
  record.procedure = windowClass->lpfnWndProc;
  record.instance = windowClass->hInstance;
  record.background = windowClass->hbrBackground;
  // Only integer menu names occur in this program's resources; a string name finds no menu.
  if (windowClass->lpszMenuName != nullptr && IS_INTRESOURCE(windowClass->lpszMenuName)) {
    record.menuId = IntegerResourceId(windowClass->lpszMenuName);
  }
  auto& classes = State().classes;
  classes.push_back(std::move(record));
  // The atom is 0xC000 plus the number of classes so far, so the first class gets 0xC001.
  return static_cast<ATOM>(0xC000u + classes.size());
}

// Records and places the window, tells the display, sends WM_CREATE and only then shows it.
// Returns null if a check fails, or if the window does not survive its own WM_CREATE.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR caption, DWORD style, int x, int y,
                     int width, int height, HWND owner, HMENU menu, HINSTANCE instance,
                     void* param) {
  const platform::core::WindowClass* windowClass = platform::core::FindClass(className);
  if (windowClass == nullptr) {
    return nullptr;
  }
  // Child windows other than dialog controls do not occur in this program, and no call of the
  // layer hands out a menu that is not already some window's, so both are refused.
  if ((style & WS_CHILD) != 0 || menu != nullptr) {
    return nullptr;
  }
  if (owner != nullptr && LookupFrame(owner) == nullptr) {
    return nullptr;
  }
  const bool popup = (style & WS_POPUP) != 0;
  Window& window = platform::core::NewWindow(popup ? platform::WindowKind::Popup
                                                   : platform::WindowKind::TopLevel);
  const HWND handle = window.handle;
  window.className = windowClass->name;
  window.caption = caption != nullptr ? caption : "";
  // Visibility lives in window.visible, which ShowWindow sets at the end; the stored style leaves
  // the bit out.
  window.style = style & ~WS_VISIBLE;
  window.exStyle = exStyle;
  window.owner = owner;
  window.procedure = windowClass->procedure;
  window.background = windowClass->background;
  // Must come before PlaceWindow, which counts the menu bar's height.
  if (windowClass->menuId != 0) {
    if (const platform::MenuTemplate* source = platform::FindMenu(windowClass->menuId)) {
      window.menu = platform::core::CreateMenuFromTemplate(*source, handle);
    }
  }
  platform::core::PlaceWindow(window, x, y, width, height, false);
  // Copied out so that nothing below reads the window reference, which dangles if WM_CREATE
  // destroys the window.
  const WNDPROC procedure = window.procedure;
  const HMENU windowMenu = window.menu;
  // Precedes WM_CREATE, so a procedure that shows or resizes its window there does so with one the
  // display already knows.
  platform::CurrentDisplay().WindowCreated(handle);

  CREATESTRUCTA create{};
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = windowMenu;
  create.hwndParent = owner;
  create.cy = height;
  create.cx = width;
  create.y = y;
  create.x = x;
  // The procedure sees the style as the caller passed it, WS_VISIBLE included.
  create.style = static_cast<LONG>(style);
  create.lpszName = caption;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  const LRESULT created = procedure(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
  // The procedure may have destroyed the window while handling WM_CREATE.
  if (Lookup(handle) == nullptr) {
    return nullptr;
  }
  // A result of -1 refuses the creation. The window is then taken down in the normal way and still
  // receives WM_DESTROY.
  if (created == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if ((style & WS_VISIBLE) != 0) {
    ShowWindow(handle, SW_SHOW);
  }
  return handle;
}

// The result tells whether the window was visible before, not whether the call worked. Every
// command other than SW_HIDE shows the window.
BOOL ShowWindow(HWND handle, int command) {
  Window* window = LookupFrame(handle);
  if (window == nullptr) {
    return FALSE;
  }
  const BOOL wasVisible = window->visible ? TRUE : FALSE;
  if (command == SW_HIDE) {
    if (window->visible) {
      window->visible = false;
      window->hasUpdate = false;  // nothing of it is on the screen to repaint
      window->eraseDue = false;
      const HWND owner = window->owner;
      platform::CurrentDisplay().VisibilityChanged(handle, false);
      platform::core::ActivateAfter(handle, owner);
    }
    return wasVisible;
  }
  // Showing a window that is already visible repaints nothing, but still activates it.
  if (!window->visible) {
    window->visible = true;
    platform::core::InvalidateWhole(*window, true);
    platform::CurrentDisplay().VisibilityChanged(handle, true);
  }
  // Showing a window activates it, as a person would expect of a window that appears.
  if (Lookup(handle) != nullptr) {
    platform::core::Activate(handle);
  }
  return wasVisible;
}

// Hides the window, destroys what it owns, sends WM_DESTROY, and then removes controls, capture
// and activation. The destroying flag stops a procedure that calls this again for the same window
// from starting a second round.
BOOL DestroyWindow(HWND handle) {
  Window* window = LookupFrame(handle);
  if (window == nullptr) {
    return FALSE;
  }
  if (window->destroying) {
    return TRUE;  // already under way further up the stack
  }
  window->destroying = true;
  // Kept for ActivateAfter, which runs once the window is gone.
  const HWND owner = window->owner;
  if (window->visible) {
    window->visible = false;
    platform::CurrentDisplay().VisibilityChanged(handle, false);
  }

  // Owned windows go first, each with its whole cascade.
  std::vector<HWND> owned;
  // Collected first, because each DestroyWindow erases from this map and would upset a loop over
  // it.
  for (const auto& [serial, other] : State().windows) {
    if (other->owner == handle && other->kind != platform::WindowKind::Control) {
      owned.push_back(other->handle);
    }
  }
  for (HWND child : owned) {
    DestroyWindow(child);
  }

  // The window and its controls are still in the map here, so the procedure can read them one last
  // time.
  platform::core::CallProcedure(handle, WM_DESTROY, 0, 0);

  platform::CurrentDisplay().WindowDestroyed(handle);
  platform::core::DestroyMenuOf(handle);
  // Messages still queued for the window are dropped with it: nothing could handle them.
  platform::core::DropQueuedMessages(handle);
  // Looked up afresh, since procedures have run since the first lookup.
  window = LookupFrame(handle);
  if (window != nullptr) {
    for (HWND control : window->controls) {
      platform::core::DropQueuedMessages(control);
      State().windows.erase(
          platform::core::HandleSerial(control, platform::core::HandleKind::Window));
    }
    State().windows.erase(platform::core::HandleSerial(handle, platform::core::HandleKind::Window));
  }
  if (State().capture == handle) {
    State().capture = nullptr;
  }
  // By now the handle resolves to nothing; the call only compares it with the recorded active
  // window.
  platform::core::ActivateAfter(handle, owner);
  return TRUE;
}

BOOL SetForegroundWindow(HWND handle) {
  if (LookupFrame(handle) == nullptr) {
    return FALSE;
  }
  platform::core::Activate(handle);
  return TRUE;
}

// Null means either a refusal or that nobody held the capture before. Dialogs and windows being
// destroyed are refused.
HWND SetCapture(HWND handle) {
  const Window* window = LookupFrame(handle);
  if (window == nullptr || window->dialogProcedure != nullptr || window->destroying) {
    return nullptr;
  }
  const HWND previous = State().capture;
  State().capture = handle;
  return previous;
}

BOOL ReleaseCapture() {
  State().capture = nullptr;
  return TRUE;
}

HWND GetCapture() {
  return State().capture;
}

HWND SetActiveWindow(HWND handle) {
  if (LookupFrame(handle) == nullptr) {
    return nullptr;
  }
  // Read before Activate overwrites it.
  const HWND previous = State().active;
  platform::core::Activate(handle);
  return previous;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
  const Window* window = Lookup(handle);
  if (window == nullptr || rect == nullptr) {
    return FALSE;
  }
  // A control has no separate client area here, so its whole rectangle counts, moved to start at
  // 0, 0.
  if (window->kind == platform::WindowKind::Control) {
    *rect = RECT{0, 0, window->outer.right - window->outer.left,
                 window->outer.bottom - window->outer.top};
  } else {
    *rect = RECT{0, 0, window->clientWidth, window->clientHeight};
  }
  return TRUE;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
  const Window* window = LookupFrame(handle);
  if (window == nullptr || rect == nullptr) {
    return FALSE;
  }
  *rect = window->outer;
  return TRUE;
}

// Width and height are outer sizes, frame included; 0 is accepted and a negative size is refused.
BOOL SetWindowPos(HWND handle, HWND /*insertAfter*/, int x, int y, int width, int height,
                  UINT flags) {
  Window* window = LookupFrame(handle);
  if (window == nullptr || window->destroying || width < 0 || height < 0 ||
      (window->kind != platform::WindowKind::TopLevel &&
       window->kind != platform::WindowKind::Popup &&
       window->kind != platform::WindowKind::ModelessDialog &&
       window->kind != platform::WindowKind::ModalDialog)) {
    return FALSE;
  }
  if ((flags & SWP_NOMOVE) != 0) {
    x = static_cast<int>(window->outer.left);
    y = static_cast<int>(window->outer.top);
  }
  platform::core::PlaceWindow(*window, x, y, width, height,
                              platform::core::HasModalFrame(*window));
  // Placing has cleared the client image, so all of it must be painted again, even after a mere
  // move.
  platform::core::InvalidateWhole(*window, true);
  platform::CurrentDisplay().Resized(handle);
  return TRUE;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  // Only the system's standard icon exists; the program has no icon resources.
  if (instance != nullptr || name != IDI_APPLICATION) {
    return nullptr;
  }
  // Made on the first successful call and shared by all later ones, so repeated loads return the
  // same handle.
  static const HICON icon = platform::core::MakeHandle<HICON>(platform::core::HandleKind::Icon,
                                                              platform::core::NextSerial());
  return icon;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance != nullptr || name != IDC_ARROW) {
    return nullptr;
  }
  static const HCURSOR cursor = platform::core::MakeHandle<HCURSOR>(
      platform::core::HandleKind::Cursor, platform::core::NextSerial());
  return cursor;
}
