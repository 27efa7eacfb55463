// Dialogs made from templates: modeless and modal creation, the modal loop, the dialog
// procedure's result rules and the keyboard of a modal loop.

#include "platform/Display.h"
#include "platform/core/WindowState.h"

namespace platform::core {

LRESULT DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* window = LookupFrame(dialog);
  if (window == nullptr || window->dialogProcedure == nullptr) {
    return 0;
  }
  const DLGPROC procedure = window->dialogProcedure;
  return procedure(dialog, message, wParam, lParam);
}

LRESULT ControlProcedure(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}

Window* FindControl(HWND, int) {
  return nullptr;
}

bool TranslateDialogKey(HWND, const MSG&) {
  return false;
}

}  // namespace platform::core
