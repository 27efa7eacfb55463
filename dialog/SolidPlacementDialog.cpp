/*
 * Runs a modal dialog around one file-wide placement: the fields are filled from it, OK writes it
 * back once the length is in range, and the caller gets a copy after the dialog has closed. A
 * refused length or Cancel leaves it as it was.
 */
#include "dialog/SolidPlacementDialog.h"

#include <string>

#include "frame/ViewerWindows.h"
#include "process/FreshProcess.h"
#include "resources/ResourceIds.h"

namespace {

namespace id = resource;

// Changed only by an accepted OK and by the fresh-process reset, so it never holds a half-checked
// placement.
SolidPlacement lastAccepted;

void ForgetLastAccepted() {
  lastAccepted = SolidPlacement{};
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetLastAccepted);

std::string LengthRange() {
  return std::to_string(kSolidLengthMinMm) + " to " + std::to_string(kSolidLengthMaxMm);
}

std::string LengthRefusal() {
  return "The length must be a whole number from " + LengthRange() + ".";
}

INT_PTR Initialise(HWND dialog) {
  SetForegroundWindow(dialog);
  SetDlgItemTextA(dialog, id::kSolidRange, ("mm, " + LengthRange()).c_str());
  SetDlgItemInt(dialog, id::kSolidLength, static_cast<UINT>(lastAccepted.lengthMm), FALSE);
  SendDlgItemMessageA(dialog, id::kSolidUpright, BM_SETCHECK,
                      lastAccepted.upright ? BST_CHECKED : BST_UNCHECKED, 0);
  // TRUE leaves it to the system to set the first keyboard focus.
  return TRUE;
}

void Accept(HWND dialog) {
  BOOL translated = FALSE;
  const UINT length = GetDlgItemInt(dialog, id::kSolidLength, &translated, FALSE);
  // The unsigned read fails for empty text, "-5" or an overflowing number and then returns 0, so
  // the flag, not the value, tells failure. Both members are stored only past this check.
  if (translated == FALSE || length < static_cast<UINT>(kSolidLengthMinMm) ||
      length > static_cast<UINT>(kSolidLengthMaxMm)) {
    SetDlgItemTextA(dialog, id::kSolidMessage, LengthRefusal().c_str());
    return;
  }
  lastAccepted.lengthMm = static_cast<int>(length);
  lastAccepted.upright = IsDlgButtonChecked(dialog, id::kSolidUpright) == BST_CHECKED;
  EndDialog(dialog, IDOK);
}

}  // namespace

std::optional<SolidPlacement> AskForSolidPlacement(HWND owner) {
  // A dialog that could not be created gives 0 or -1, not IDOK, and so is answered like Cancel.
  if (DialogBoxParamA(viewerWindows.appInstance, MAKEINTRESOURCEA(id::kSolidPlacementDialog), owner,
                      SolidPlacementDialogProc, 0) != IDOK) {
    return std::nullopt;
  }
  return lastAccepted;
}

INT_PTR SolidPlacementDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      return Initialise(dialog);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          Accept(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case id::kSolidLength:
          // The reason given for an earlier length no longer applies once the text changes.
          if (HIWORD(wParam) == EN_CHANGE) {
            SetDlgItemTextA(dialog, id::kSolidMessage, "");
          }
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
