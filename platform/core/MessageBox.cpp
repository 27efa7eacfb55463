// Message boxes: handed to the display, which runs them modally.
#include "platform/Display.h"
#include "platform/core/Screen.h"
#include "platform/core/WindowRegistry.h"

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  // The owner may be none, the desktop or a live window; a stale owner fails the call (0).
  if (owner != nullptr && !platform::core::IsDesktopWindow(owner) &&
      !platform::core::IsLiveWindow(owner)) {
    return 0;
  }
  return platform::CurrentDisplay().ShowMessageBox(owner, text != nullptr ? text : "",
                                                   caption != nullptr ? caption : "Error", style);
}
