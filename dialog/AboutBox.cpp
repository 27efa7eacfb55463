/*
 * Shows a modal box from a dialog resource and blocks the caller until its procedure ends it.
 */
#include "dialog/AboutBox.h"

#include "frame/ViewerWindows.h"
#include "resources/ResourceIds.h"

void RunAboutBox(HWND owner) {
  DialogBoxParamA(viewerWindows.appInstance, MAKEINTRESOURCEA(resource::kAboutDialog), owner,
                  AboutDialogProc, 0);
}

INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      SetForegroundWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      // Escape and the close box arrive as IDCANCEL, so no WM_CLOSE case is needed.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
