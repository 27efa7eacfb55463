// A person's input turned into the messages the window system posts for it.

#include "platform/Input.h"

#include <algorithm>
#include <deque>
#include <string>

#include "platform/Display.h"
#include "platform/core/WindowState.h"

namespace platform::input {
namespace {

using core::Lookup;
using core::LookupFrame;
using core::Window;

// A window a person can reach: live, on the screen and not disabled by a modal box.
Window* Usable(HWND handle) {
  Window* window = LookupFrame(handle);
  return window != nullptr && window->visible && window->enabled && !window->destroying ? window
                                                                                        : nullptr;
}

Window* UsableControl(HWND dialog, int id, ControlKind kind) {
  const Window* window = Usable(dialog);
  if (window == nullptr || window->dialogProcedure == nullptr) {
    return nullptr;
  }
  Window* control = core::FindControl(dialog, id);
  return control != nullptr && control->control.kind == kind ? control : nullptr;
}

bool InClient(const Window& window, int x, int y) {
  return x >= 0 && y >= 0 && x < window.clientWidth && y < window.clientHeight;
}

bool& LeftButtonDown() {
  static bool& down = *new bool(false);
  return down;
}

// Posts a mouse message. Moves do not pile up, as on the desktop: a move that finds the one
// before it still waiting at the end of the queue, for the same window and buttons with nothing
// in between, takes its place. A loop that takes one message per paced frame then follows the
// pointer to where it is, instead of replaying every point it passed for seconds afterwards.
bool PostMouseMessage(HWND target, UINT message, WPARAM keys, LPARAM position) {
  std::deque<MSG>& queue = core::State().queue;
  if (message == WM_MOUSEMOVE && !queue.empty()) {
    MSG& last = queue.back();
    if (last.message == WM_MOUSEMOVE && last.hwnd == target && last.wParam == keys) {
      last.lParam = position;
      return true;
    }
  }
  return PostMessageA(target, message, keys, position) != FALSE;
}

// Mouse input at client coordinates of a window. While a window holds the capture, input
// anywhere is its own, in its client coordinates (which may then lie outside its client area);
// otherwise input outside the client area reaches no window.
bool PostMouse(HWND handle, UINT message, WPARAM keys, int x, int y) {
  const Window* window = Usable(handle);
  if (window == nullptr) {
    return false;
  }
  const Window* capture = LookupFrame(core::State().capture);
  if (capture != nullptr) {
    x += window->clientOrigin.x - capture->clientOrigin.x;
    y += window->clientOrigin.y - capture->clientOrigin.y;
    return PostMouseMessage(capture->handle, message, keys, MAKELPARAM(x, y));
  }
  if (window->dialogProcedure != nullptr || !InClient(*window, x, y)) {
    return false;
  }
  return PostMouseMessage(handle, message, keys, MAKELPARAM(x, y));
}

void PostCommand(HWND dialog, const Window& control, WORD code) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(control.control.id, code),
               reinterpret_cast<LPARAM>(control.handle));
}

// The radio buttons that share a group with the control: from the nearest control at or
// before it that starts a group, up to the next one that does.
void CheckInGroup(HWND dialog, const Window& clicked) {
  const Window* window = LookupFrame(dialog);
  const std::vector<HWND> controls = window->controls;
  const auto at = std::find(controls.begin(), controls.end(), clicked.handle);
  auto first = at;
  while (first != controls.begin() && (Lookup(*first)->control.flags & kFirstOfGroup) == 0) {
    --first;
  }
  for (auto it = first; it != controls.end(); ++it) {
    Window* control = Lookup(*it);
    if (it != first && (control->control.flags & kFirstOfGroup) != 0) {
      break;
    }
    if (control->control.kind == ControlKind::RadioButton) {
      core::SetControlCheck(*control, *it == clicked.handle);
    }
  }
}

bool PostKey(HWND dialog, WPARAM key) {
  const Window* window = Usable(dialog);
  if (window == nullptr || window->dialogProcedure == nullptr) {
    return false;
  }
  const HWND target = window->focus != nullptr ? window->focus : dialog;
  return PostMessageA(target, WM_KEYDOWN, key, 0) != FALSE;
}

}  // namespace

bool PressLeftButton(HWND window, int x, int y) {
  if (!PostMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, x, y)) {
    return false;
  }
  LeftButtonDown() = true;
  return true;
}

bool MoveMouse(HWND window, int x, int y) {
  return PostMouse(window, WM_MOUSEMOVE, LeftButtonDown() ? MK_LBUTTON : 0, x, y);
}

bool ReleaseLeftButton(HWND window, int x, int y) {
  if (!PostMouse(window, WM_LBUTTONUP, 0, x, y)) {
    return false;
  }
  LeftButtonDown() = false;
  return true;
}

bool ChooseMenuCommand(HWND window, UINT commandId) {
  const Window* target = Usable(window);
  if (target == nullptr) {
    return false;
  }
  core::Menu* menu = core::LookupMenu(target->menu);
  if (menu == nullptr || core::FindMenuItem(*menu, commandId) == nullptr) {
    return false;
  }
  return PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<int>(commandId), 0), 0) != FALSE;
}

bool ClickControl(HWND dialog, int id) {
  const Window* window = Usable(dialog);
  if (window == nullptr || window->dialogProcedure == nullptr) {
    return false;
  }
  Window* control = core::FindControl(dialog, id);
  if (control == nullptr) {
    return false;
  }
  switch (control->control.kind) {
    case ControlKind::RadioButton:
      CheckInGroup(dialog, *control);
      break;
    case ControlKind::CheckBox:
      core::SetControlCheck(*control, !control->control.checked);
      break;
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
      break;
    default:
      return false;
  }
  PostCommand(dialog, *control, BN_CLICKED);
  return true;
}

bool PressArrow(HWND dialog, int id, Arrow arrow) {
  const Window* control = UsableControl(dialog, id, ControlKind::VerticalArrows);
  if (control == nullptr) {
    return false;
  }
  const auto bar = reinterpret_cast<LPARAM>(control->handle);
  const WORD code = arrow == Arrow::Up ? SB_LINEUP : SB_LINEDOWN;
  PostMessageA(dialog, WM_VSCROLL, MAKEWPARAM(code, 0), bar);
  PostMessageA(dialog, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), bar);
  return true;
}

bool ScrollHorizontal(HWND dialog, int id, WORD code, int thumbPosition) {
  const Window* control = UsableControl(dialog, id, ControlKind::HorizontalScrollBar);
  if (control == nullptr || code == SB_ENDSCROLL) {
    return false;
  }
  int high = 0;
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    high = core::ClampScrollPosition(control->control, thumbPosition);
  }
  const auto bar = reinterpret_cast<LPARAM>(control->handle);
  PostMessageA(dialog, WM_HSCROLL, MAKEWPARAM(code, high), bar);
  PostMessageA(dialog, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), bar);
  return true;
}

bool TypeText(HWND dialog, int id, std::string_view text) {
  Window* control = UsableControl(dialog, id, ControlKind::Edit);
  if (control == nullptr) {
    return false;
  }
  const core::ControlState& state = control->control;
  if ((state.flags & kReadOnly) != 0) {
    return false;
  }
  std::string typed = state.text;
  bool all = true;
  bool full = false;
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if ((state.flags & kDigitsOnly) != 0 && !digit) {
      all = false;
      continue;
    }
    if (static_cast<int>(typed.size()) >= state.limit) {
      all = false;
      full = true;
      continue;
    }
    typed.push_back(c);
  }
  if (typed != state.text) {
    core::SetControlText(*control, std::move(typed));
    PostCommand(dialog, *control, EN_CHANGE);
  }
  // The program hears that text was dropped, so that a cut text need not pass for what was
  // typed.
  if (full) {
    PostCommand(dialog, *control, EN_MAXTEXT);
  }
  return all;
}

bool ClearText(HWND dialog, int id) {
  Window* control = UsableControl(dialog, id, ControlKind::Edit);
  if (control == nullptr || (control->control.flags & kReadOnly) != 0) {
    return false;
  }
  if (!control->control.text.empty()) {
    core::SetControlText(*control, std::string());
    PostCommand(dialog, *control, EN_CHANGE);
  }
  return true;
}

bool ReplaceText(HWND dialog, int id, std::string_view text) {
  return ClearText(dialog, id) && TypeText(dialog, id, text);
}

bool PressCloseBox(HWND window) {
  const Window* target = Usable(window);
  if (target == nullptr) {
    return false;
  }
  // Overlapped windows always have a caption; the close box comes with the system menu.
  const bool caption =
      (target->style & WS_POPUP) == 0 || (target->style & WS_CAPTION) == WS_CAPTION;
  if (!caption || (target->style & WS_SYSMENU) == 0) {
    return false;
  }
  return PostMessageA(window, WM_CLOSE, 0, 0) != FALSE;
}

bool PressEscape(HWND dialog) {
  return PostKey(dialog, VK_ESCAPE);
}

bool PressEnter(HWND dialog) {
  return PostKey(dialog, VK_RETURN);
}

bool PressDialogKey(HWND dialog, WPARAM virtualKey) {
  return PostKey(dialog, virtualKey);
}

bool PressKey(HWND window, WPARAM virtualKey) {
  const Window* target = Usable(window);
  if (target == nullptr || target->dialogProcedure != nullptr) {
    return false;
  }
  return PostMessageA(window, WM_KEYDOWN, virtualKey, 0) != FALSE;
}

bool PressControlKey(HWND window, WPARAM virtualKey) {
  const Window* target = Usable(window);
  if (target == nullptr) {
    return false;
  }
  const HWND to =
      target->dialogProcedure != nullptr && target->focus != nullptr ? target->focus : window;
  PostMessageA(to, WM_KEYDOWN, VK_CONTROL, 0);
  PostMessageA(to, WM_KEYDOWN, virtualKey, 0);
  return PostMessageA(to, WM_KEYUP, VK_CONTROL, 0) != FALSE;
}

bool ResizeWindow(HWND window, int clientWidth, int clientHeight) {
  Window* target = Usable(window);
  constexpr int kLargest = 0xFFFF;
  if (target == nullptr || (target->style & WS_THICKFRAME) == 0 || clientWidth < 1 ||
      clientHeight < 1 || clientWidth > kLargest || clientHeight > kLargest) {
    return false;
  }
  core::PlaceByClientSize(*target, static_cast<int>(target->outer.left),
                          static_cast<int>(target->outer.top), clientWidth, clientHeight,
                          core::HasModalFrame(*target));
  core::InvalidateWhole(*target, true);
  CurrentDisplay().Resized(window);
  return PostMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight)) !=
         FALSE;
}

bool MaximizeWindow(HWND window) {
  Window* target = Usable(window);
  if (target == nullptr || (target->style & WS_MAXIMIZEBOX) == 0) {
    return false;
  }
  const RECT area = CurrentDisplay().ScreenOf(window);
  core::PlaceWindow(*target, static_cast<int>(area.left), static_cast<int>(area.top),
                    static_cast<int>(area.right - area.left),
                    static_cast<int>(area.bottom - area.top), core::HasModalFrame(*target));
  core::InvalidateWhole(*target, true);
  CurrentDisplay().Resized(window);
  return PostMessageA(window, WM_SIZE, SIZE_MAXIMIZED,
                      MAKELPARAM(target->clientWidth, target->clientHeight)) != FALSE;
}

bool ActivateWindow(HWND window) {
  if (Usable(window) == nullptr) {
    return false;
  }
  core::Activate(window);
  return true;
}

}  // namespace platform::input
