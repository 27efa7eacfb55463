#include "app/OwnProfileDialog.h"

#include <string>
#include <utility>

#include "app/FrameCycle.h"
#include "app/ShellWindows.h"
#include "dialog/ParametersDialog.h"
#include "model/ExpressionParser.h"
#include "model/Generate.h"
#include "model/TypedProfile.h"
#include "process/FreshProcess.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"

namespace {

namespace id = resource;

// Set when the field dropped characters at its limit (a paste of a longer text): the text
// shown is then not what the person gave, and is refused as too long until it is edited.
bool textWasCut = false;

void ForgetCutText() {
  textWasCut = false;
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetCutText);

INT_PTR Initialise(HWND dialog) {
  textWasCut = false;
  SetForegroundWindow(dialog);
  SendDlgItemMessageA(dialog, id::kOwnProfileExpression, EM_LIMITTEXT, kMaxExpressionLength, 0);
  // The last text accepted, as it was typed, with its choice of scaling.
  if (const TypedProfile* current = CurrentTypedProfile()) {
    SetDlgItemTextA(dialog, id::kOwnProfileExpression, current->Text().c_str());
    SendDlgItemMessageA(dialog, id::kOwnProfileScaleToFit, BM_SETCHECK,
                        current->ScaleToFit() ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

std::string ReadExpression(HWND dialog) {
  // One character more than the limit, so that a longer text is refused rather than cut.
  char buffer[kMaxExpressionLength + 2];
  const UINT length =
      GetDlgItemTextA(dialog, id::kOwnProfileExpression, buffer, static_cast<int>(sizeof buffer));
  return std::string(buffer, length);
}

// The Parameters dialog, if open, shows that no built-in profile is selected.
void UncheckBuiltInProfiles() {
  if (parametersDialog.window != nullptr) {
    CheckRadioButton(parametersDialog.window, id::kProfileFirst, kProfileLastButton, 0);
  }
}

void Accept(HWND dialog) {
  if (textWasCut) {
    SetDlgItemTextA(dialog, id::kOwnProfileMessage, ExpressionTooLongMessage().c_str());
    return;
  }
  const bool scaleToFit = IsDlgButtonChecked(dialog, id::kOwnProfileScaleToFit) == BST_CHECKED;
  TypedProfileCheck check = CheckTypedProfile(ReadExpression(dialog), scaleToFit);
  if (!check.profile) {
    SetDlgItemTextA(dialog, id::kOwnProfileMessage, check.message.c_str());
    return;
  }
  InstallTypedProfile(std::move(*check.profile));
  viewSettings.profile = kTypedProfile;
  UncheckBuiltInProfiles();
  EndDialog(dialog, IDOK);
  GenerateVertices();
  RenderFrame();
}

}  // namespace

INT_PTR RunOwnProfileDialog(HWND owner) {
  return DialogBoxParamA(shellWindows.appInstance, MAKEINTRESOURCEA(id::kOwnProfileDialog), owner,
                         OwnProfileDialogProc, 0);
}

INT_PTR OwnProfileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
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
        case id::kOwnProfileExpression:
          // A reason given for an earlier text no longer applies once the text changes; a text
          // cut at the limit is too long at once.
          if (HIWORD(wParam) == EN_CHANGE) {
            textWasCut = false;
            SetDlgItemTextA(dialog, id::kOwnProfileMessage, "");
          } else if (HIWORD(wParam) == EN_MAXTEXT) {
            textWasCut = true;
            SetDlgItemTextA(dialog, id::kOwnProfileMessage, ExpressionTooLongMessage().c_str());
          }
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
