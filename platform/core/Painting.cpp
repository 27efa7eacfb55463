// Painting: the update region of each window, WM_PAINT when nothing else is queued, and the
// erase that BeginPaint asks for.

#include <algorithm>

#include "platform/Display.h"
#include "platform/core/WindowState.h"

namespace platform::core {
namespace {

// The static colour that white brushes paint with: the last entry of the system palette.
constexpr std::uint8_t kWhiteIndex = 255;

bool IsEmpty(const RECT& rect) {
  return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT ClipToClient(const Window& window, const RECT& rect) {
  return RECT{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0),
              std::min<LONG>(rect.right, window.clientWidth),
              std::min<LONG>(rect.bottom, window.clientHeight)};
}

// A hidden window has nothing on the screen to repaint, so invalidating it adds nothing;
// showing it invalidates all of it.
void AddToUpdate(Window& window, const RECT& rect, bool erase) {
  if (!window.visible) {
    return;
  }
  const RECT clipped = ClipToClient(window, rect);
  if (IsEmpty(clipped)) {
    return;
  }
  if (window.hasUpdate) {
    window.update =
        RECT{std::min(window.update.left, clipped.left), std::min(window.update.top, clipped.top),
             std::max(window.update.right, clipped.right),
             std::max(window.update.bottom, clipped.bottom)};
  } else {
    window.update = clipped;
    window.hasUpdate = true;
  }
  window.eraseDue = window.eraseDue || erase;
}

}  // namespace

void InvalidateWhole(Window& window, bool erase) {
  AddToUpdate(window, RECT{0, 0, window.clientWidth, window.clientHeight}, erase);
}

bool FindPaintMessage(HWND filter, MSG* message) {
  for (const auto& [serial, window] : State().windows) {
    if (window->kind == WindowKind::Control || !window->visible || !window->hasUpdate) {
      continue;
    }
    if (filter != nullptr && window->handle != filter) {
      continue;
    }
    *message = MSG{window->handle, WM_PAINT, 0, 0, 0, POINT{0, 0}};
    return true;
  }
  return false;
}

bool EraseWithClassBrush(HWND handle, HDC dc) {
  (void)dc;
  Window* window = LookupFrame(handle);
  if (window == nullptr || window->background == nullptr) {
    return false;
  }
  // The only brush this program gives a class is the stock white one.
  if (window->background != GetStockObject(WHITE_BRUSH)) {
    return false;
  }
  std::fill(window->image.indices.begin(), window->image.indices.end(), kWhiteIndex);
  CurrentDisplay().Present(handle);
  return true;
}

}  // namespace platform::core

using platform::core::LookupFrame;
using platform::core::Window;

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  // A null window stands for every window, as on the original platform.
  if (handle == nullptr) {
    for (const auto& [serial, window] : platform::core::State().windows) {
      if (window->kind != platform::WindowKind::Control) {
        platform::core::InvalidateWhole(*window, erase != FALSE);
      }
    }
    return TRUE;
  }
  Window* window = LookupFrame(handle);
  if (window == nullptr) {
    return FALSE;
  }
  if (rect == nullptr) {
    platform::core::InvalidateWhole(*window, erase != FALSE);
  } else {
    platform::core::AddToUpdate(*window, *rect, erase != FALSE);
  }
  return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
  Window* window = LookupFrame(handle);
  if (window == nullptr) {
    return FALSE;
  }
  if (!window->hasUpdate) {
    return TRUE;
  }
  // The region is kept as its bounding rectangle, so only a rectangle that covers all of it
  // empties it; a smaller one leaves the whole bound to be repainted, which paints too much but
  // never too little.
  const RECT& update = window->update;
  if (rect == nullptr || (rect->left <= update.left && rect->top <= update.top &&
                          rect->right >= update.right && rect->bottom >= update.bottom)) {
    window->hasUpdate = false;
    window->eraseDue = false;
  }
  return TRUE;
}

BOOL UpdateWindow(HWND handle) {
  const Window* window = LookupFrame(handle);
  if (window == nullptr) {
    return FALSE;
  }
  if (window->visible && window->hasUpdate) {
    SendMessageA(handle, WM_PAINT, 0, 0);
  }
  return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
  Window* window = LookupFrame(handle);
  if (window == nullptr || paint == nullptr) {
    return nullptr;
  }
  const bool erase = window->eraseDue;
  *paint = PAINTSTRUCT{};
  paint->rcPaint = window->hasUpdate ? window->update : RECT{0, 0, 0, 0};
  // Beginning to paint validates the region, so what the procedure draws after this may
  // invalidate it anew.
  window->hasUpdate = false;
  window->eraseDue = false;
  const HDC dc = GetDC(handle);
  paint->hdc = dc;
  if (erase) {
    const LRESULT erased = SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    paint->fErase = erased == 0 ? TRUE : FALSE;
  }
  return dc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
  if (paint == nullptr) {
    return FALSE;
  }
  if (paint->hdc != nullptr) {
    ReleaseDC(handle, paint->hdc);
  }
  return LookupFrame(handle) != nullptr ? TRUE : FALSE;
}
