// The message queue: posting, sending, peeking and dispatching, and default processing.

#include <algorithm>

#include "platform/Display.h"
#include "platform/core/WindowState.h"

namespace platform::core {

// Every sent or dispatched message is routed here. Controls are tested first, then windows with a
// dialog procedure, and only the rest reach their own procedure. A handle that is not found, or a
// window without a procedure, answers 0.
LRESULT CallProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* window = Lookup(handle);
  if (window == nullptr) {
    return 0;
  }
  if (window->kind == WindowKind::Control) {
    return ControlProcedure(handle, message, wParam, lParam);
  }
  if (window->dialogProcedure != nullptr) {
    return DialogProcedure(handle, message, wParam, lParam);
  }
  // Nothing of the window record is used after this call starts, as the procedure may destroy its
  // own window.
  const WNDPROC procedure = window->procedure;
  return procedure != nullptr ? procedure(handle, message, wParam, lParam) : 0;
}

// Keeps the order of the remaining messages. A posted quit is a flag outside the queue, so it is
// not dropped here.
void DropQueuedMessages(HWND window) {
  auto& queue = State().queue;
  queue.erase(std::remove_if(queue.begin(), queue.end(),
                             [window](const MSG& message) { return message.hwnd == window; }),
              queue.end());
}

namespace {

// Two zero bounds mean no range at all. With only one of them 0 the range still counts: a minimum
// of 5 and a maximum of 0 let nothing through.
bool PassesFilter(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  if (filterMin != 0 || filterMax != 0) {
    if (message.message < filterMin || message.message > filterMax) {
      return false;
    }
  }
  if (window == nullptr) {
    return true;
  }
  if (message.hwnd == window) {
    return true;
  }
  const Window* target = Lookup(message.hwnd);
  // A window filter also lets through messages for the controls that window owns.
  return target != nullptr && target->kind == WindowKind::Control && target->owner == window;
}

}  // namespace
}  // namespace platform::core

using platform::core::State;

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window posts to the thread itself; any other handle must be live.
  if (window != nullptr && platform::core::Lookup(window) == nullptr) {
    return FALSE;
  }
  // The time stamp stays 0: reading the clock here would move the test's clock.
  State().queue.push_back(MSG{window, message, wParam, lParam, 0, POINT{0, 0}});
  return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::core::CallProcedure(window, message, wParam, lParam);
}

// Sets a flag instead of queueing a message, so PeekMessageA can hold the quit back until the
// queue has nothing to offer. A second call before it is taken replaces the exit code.
void PostQuitMessage(int exitCode) {
  State().quitPosted = true;
  State().quitCode = exitCode;
}

// Looks in three places in a fixed order: the queue, the quit flag, then windows with an update
// region. A stale window handle finds nothing.
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  if (message == nullptr) {
    return FALSE;
  }
  if (window != nullptr && platform::core::Lookup(window) == nullptr) {
    return FALSE;
  }
  // Polled before the scan, so that a message the display posts now can be found by this same
  // call.
  platform::CurrentDisplay().Poll();
  auto& state = State();
  for (auto it = state.queue.begin(); it != state.queue.end(); ++it) {
    if (platform::core::PassesFilter(*it, window, filterMin, filterMax)) {
      *message = *it;
      if ((remove & PM_REMOVE) != 0) {
        // The erase invalidates the iterator, so the key test below reads the caller's copy. The
        // control key state changes only when a key message is removed, which keeps GetKeyState in
        // step with what the program has taken, not with what is still queued.
        state.queue.erase(it);
        if ((message->message == WM_KEYDOWN || message->message == WM_KEYUP) &&
            message->wParam == VK_CONTROL) {
          state.controlDown = message->message == WM_KEYDOWN;
        }
      }
      return TRUE;
    }
  }
  // The quit message comes once every posted message has been taken, before any painting.
  const MSG quit{nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0, 0, POINT{0, 0}};
  // A caller that filters by window does not get the quit message; the flag stays set for a later
  // call without that filter.
  if (state.quitPosted && window == nullptr &&
      platform::core::PassesFilter(quit, nullptr, filterMin, filterMax)) {
    *message = quit;
    if ((remove & PM_REMOVE) != 0) {
      state.quitPosted = false;
    }
    return TRUE;
  }
  // A paint message is made up from the update region and PM_REMOVE does not clear it, so it comes
  // back on each call until the region is validated, as BeginPaint does.
  if ((filterMin == 0 && filterMax == 0) || (WM_PAINT >= filterMin && WM_PAINT <= filterMax)) {
    return platform::core::FindPaintMessage(window, message) ? TRUE : FALSE;
  }
  return FALSE;
}

BOOL WaitMessage() {
  const auto& state = State();
  MSG paint{};
  // Waits only when PeekMessageA would have nothing to give from queue, quit flag or update
  // regions; otherwise the caller could sleep with work pending.
  if (state.queue.empty() && !state.quitPosted &&
      !platform::core::FindPaintMessage(nullptr, &paint)) {
    platform::CurrentDisplay().WaitForInput();
  }
  return TRUE;
}

BOOL TranslateMessage(const MSG* message) {
  // Typed characters reach edit fields through the display's input calls, so no WM_CHAR is
  // made here; a key message is reported as translated, as the original does.
  return message != nullptr && message->message == WM_KEYDOWN ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (message == nullptr || message->hwnd == nullptr) {
    return 0;
  }
  return platform::core::CallProcedure(message->hwnd, message->message, message->wParam,
                                       message->lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (platform::core::LookupFrame(window) == nullptr) {
    return 0;
  }
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_ERASEBKGND:
      // The DC travels in wParam. BeginPaint turns an answer of 1 into fErase FALSE, and 0 into
      // TRUE, which leaves the erasing to the painter.
      return platform::core::EraseWithClassBrush(window, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // Drawing nothing is enough here: the pair validates the update region, without which the
      // same WM_PAINT would be found again and again.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return 0;
  }
}

SHORT GetKeyState(int virtualKey) {
  // Only the control key is tracked; other keys read as up. A key that is down sets the top bit,
  // so the SHORT is negative.
  const bool down = static_cast<WPARAM>(virtualKey) == VK_CONTROL && State().controlDown;
  return static_cast<SHORT>(down ? 0x8000 : 0);
}
