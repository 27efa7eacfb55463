#include "dialog/RegionDialog.h"

#include <string>
#include <utility>

#include "frame/FrameSeam.h"
#include "frame/ViewerWindows.h"
#include "dialog/ParametersDialog.h"
#include "formula/ExpressionParser.h"
#include "model/TypedProfile.h"
#include "process/FreshProcess.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"

namespace {

namespace id = resource;

// The four fields, in the order of RegionField.
constexpr int kFields[] = {id::kRegionOuter, id::kRegionInner, id::kRegionFrom, id::kRegionTo};

// The field that dropped characters at its limit (a paste of a longer text), or 0: the text
// shown is then not what the person gave, and is refused as too long until it is edited.
int cutField = 0;

void ForgetCutText() {
  cutField = 0;
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetCutText);

INT_PTR Initialise(HWND dialog) {
  cutField = 0;
  SetForegroundWindow(dialog);
  for (const int field : kFields) {
    SendDlgItemMessageA(dialog, field, EM_LIMITTEXT, kMaxExpressionLength, 0);
  }
  // The last region accepted, as it was typed; the first time, the interval of the built-in
  // profiles.
  const TypedProfile* current = CurrentTypedProfile();
  SetDlgItemTextA(dialog, id::kRegionOuter, current != nullptr ? current->Text().c_str() : "");
  SetDlgItemTextA(dialog, id::kRegionInner, current != nullptr ? current->InnerText().c_str() : "");
  SetDlgItemTextA(dialog, id::kRegionFrom, current != nullptr ? current->FromText().c_str() : "-1");
  SetDlgItemTextA(dialog, id::kRegionTo, current != nullptr ? current->ToText().c_str() : "1");
  const bool aboutY = current != nullptr && current->Axis() == RevolutionAxis::kY;
  CheckRadioButton(dialog, id::kRegionAxisX, id::kRegionAxisY,
                   aboutY ? id::kRegionAxisY : id::kRegionAxisX);
  // A region found between its curves' crossings says where they are, and which curve is outer.
  if (current != nullptr && !current->Crossings().empty()) {
    SetDlgItemTextA(dialog, id::kRegionMessage, (current->Crossings() + ".").c_str());
  }
  // A line of revolution comes from the tools' flags or the page's address; the dialog has no
  // field for it, so it says that OK revolves the region about the axis chosen instead.
  if (current != nullptr && !current->AxisLine().empty()) {
    SetDlgItemTextA(dialog, id::kRegionMessage,
                    ("Revolved about " + current->AxisLine() +
                     " (set by --axis); OK revolves it about the axis chosen here.")
                        .c_str());
  }
  if (current != nullptr && current->Variable() == 'y') {
    SetDlgItemTextA(dialog, id::kRegionMessage,
                    "The curves are in y (set by --variable y); OK reads them in x.");
  }
  return TRUE;
}

std::string ReadField(HWND dialog, int field) {
  // One character more than the limit, so that a longer text is refused rather than cut.
  char buffer[kMaxExpressionLength + 2];
  const UINT length = GetDlgItemTextA(dialog, field, buffer, static_cast<int>(sizeof buffer));
  return std::string(buffer, length);
}

// The focus to the field, the caret before the character `position` (counted from 1), or the
// whole text selected for a position of 0.
void PointAt(HWND dialog, int field, std::size_t position) {
  const HWND control = GetDlgItem(dialog, field);
  SetFocus(control);
  if (position == 0) {
    SendMessageA(control, EM_SETSEL, 0, -1);
  } else {
    const auto caret = static_cast<WPARAM>(position - 1);
    SendMessageA(control, EM_SETSEL, caret, static_cast<LPARAM>(caret));
  }
}

// The Parameters dialog, if open, shows that no built-in profile is selected.
void UncheckBuiltInProfiles() {
  if (parametersDialog.window != nullptr) {
    CheckRadioButton(parametersDialog.window, id::kProfileFirst, kProfileLastButton, 0);
  }
}

void Accept(HWND dialog) {
  if (cutField != 0) {
    SetDlgItemTextA(dialog, id::kRegionMessage, ExpressionTooLongMessage().c_str());
    PointAt(dialog, cutField, 0);
    return;
  }
  TypedProfileCheck check =
      CheckTypedRegion(ReadField(dialog, id::kRegionOuter), ReadField(dialog, id::kRegionInner),
                       ReadField(dialog, id::kRegionFrom), ReadField(dialog, id::kRegionTo), false,
                       IsDlgButtonChecked(dialog, id::kRegionAxisY) == BST_CHECKED
                           ? RevolutionAxis::kY
                           : RevolutionAxis::kX);
  if (!check.profile) {
    SetDlgItemTextA(dialog, id::kRegionMessage, check.message.c_str());
    PointAt(dialog, kFields[static_cast<int>(check.refusal.field)], check.refusal.position);
    return;
  }
  InstallTypedProfile(std::move(*check.profile));
  viewSettings.profile = kTypedProfile;
  UncheckBuiltInProfiles();
  EndDialog(dialog, IDOK);
  RemakeMeshAndDraw();
}

bool IsField(int control) {
  for (const int field : kFields) {
    if (field == control) {
      return true;
    }
  }
  return false;
}

}  // namespace

INT_PTR RunRegionDialog(HWND owner) {
  return DialogBoxParamA(viewerWindows.appInstance, MAKEINTRESOURCEA(id::kRegionDialog), owner,
                         RegionDialogProc, 0);
}

INT_PTR RegionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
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
        case id::kRegionAxisX:
        case id::kRegionAxisY:
          // A region refused about one axis may be taken about the other.
          CheckRadioButton(dialog, id::kRegionAxisX, id::kRegionAxisY, LOWORD(wParam));
          SetDlgItemTextA(dialog, id::kRegionMessage, "");
          return TRUE;
        default:
          if (!IsField(LOWORD(wParam))) {
            return FALSE;
          }
          // A reason given for an earlier text no longer applies once a text changes; a text
          // cut at the limit is too long at once.
          if (HIWORD(wParam) == EN_CHANGE) {
            if (cutField == LOWORD(wParam)) {
              cutField = 0;
            }
            SetDlgItemTextA(dialog, id::kRegionMessage, "");
          } else if (HIWORD(wParam) == EN_MAXTEXT) {
            cutField = LOWORD(wParam);
            SetDlgItemTextA(dialog, id::kRegionMessage, ExpressionTooLongMessage().c_str());
          }
          return TRUE;
      }
    default:
      return FALSE;
  }
}
