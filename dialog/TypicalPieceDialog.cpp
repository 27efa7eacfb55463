/*
 * Lets the user edit a single number, the x kept in viewSettings. The dialog procedure fills the
 * field and the interval line when the window is created; OK then parses the text and either
 * stores it and closes, or leaves the window open with a reason. The setting is written only on an
 * accepted OK, so Cancel has nothing to undo.
 */
#include "dialog/TypicalPieceDialog.h"

#include <cmath>
#include <string>

#include "frame/ViewerWindows.h"
#include "model/TypicalPiece.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"
#include "text/DecimalText.h"

namespace {

namespace id = resource;

constexpr int kMostTyped = 64;

std::string IntervalText() {
  const PersonsInterval interval = CurrentPersonsInterval();
  return "[" + text::ShortestText(interval.from) + ", " + text::ShortestText(interval.to) + "]";
}

INT_PTR Initialise(HWND dialog) {
  SetForegroundWindow(dialog);
  SetDlgItemTextA(dialog, id::kPieceX,
                  text::ShortestText(RoundMiddle(CurrentTypicalPiece())).c_str());
  SetDlgItemTextA(dialog, id::kPieceRange, ("within the interval " + IntervalText()).c_str());
  return TRUE;
}

void Accept(HWND dialog) {
  char typed[kMostTyped] = {};
  // Copies at most 63 characters and a terminating null, so longer input is cut before it is
  // parsed.
  GetDlgItemTextA(dialog, id::kPieceX, typed, kMostTyped);
  const double x = TypedPieceX(typed);
  // NaN and the infinities are refused before the interval is asked.
  if (!std::isfinite(x) || !InCurrentInterval(x)) {
    const std::string why = "x must be a number in the interval " + IntervalText() + ".";
    SetDlgItemTextA(dialog, id::kPieceMessage, why.c_str());
    SetFocus(GetDlgItem(dialog, id::kPieceX));
    return;
  }
  viewSettings.typicalPieceX = x;
  EndDialog(dialog, IDOK);
}

}  // namespace

bool RunTypicalPieceDialog(HWND owner) {
  // A dialog that cannot be created returns 0 or -1, neither of them IDOK, so the caller sees the
  // same answer as for Cancel.
  return DialogBoxParamA(viewerWindows.appInstance, MAKEINTRESOURCEA(id::kTypicalPieceDialog),
                         owner, TypicalPieceDialogProc, 0) == IDOK;
}

INT_PTR TypicalPieceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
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
        case id::kPieceX:
          // An earlier reason no longer applies once the text changes.
          if (HIWORD(wParam) == EN_CHANGE) {
            SetDlgItemTextA(dialog, id::kPieceMessage, "");
          }
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
