#include "dialog/RegionDialog.h"

#include <string>
#include <utility>

#include "frame/FrameSeam.h"
#include "frame/ViewerWindows.h"
#include "dialog/ParametersDialog.h"
#include "formula/ExpressionParser.h"
#include "model/AxisLine.h"
#include "model/CurrentRegion.h"
#include "model/TypedProfile.h"
#include "process/FreshProcess.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"

namespace {

namespace id = resource;

// The four fields, in the order of RegionField.
constexpr int kFields[] = {id::kRegionOuter, id::kRegionInner, id::kRegionFrom, id::kRegionTo};
// The fields that take a formula: the four and the line's.
constexpr int kTypedFields[] = {id::kRegionOuter, id::kRegionInner, id::kRegionFrom,
                                id::kRegionTo, id::kRegionLine};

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
  for (const int field : kTypedFields) {
    SendDlgItemMessageA(dialog, field, EM_LIMITTEXT, kMaxExpressionLength, 0);
  }
  // The last region accepted, as it was typed; the first time, the interval of the built-in
  // profiles.
  const TypedProfile* current = CurrentTypedProfile();
  SetDlgItemTextA(dialog, id::kRegionOuter, current != nullptr ? current->Text().c_str() : "");
  SetDlgItemTextA(dialog, id::kRegionInner, current != nullptr ? current->InnerText().c_str() : "");
  SetDlgItemTextA(dialog, id::kRegionFrom, current != nullptr ? current->FromText().c_str() : "-1");
  SetDlgItemTextA(dialog, id::kRegionTo, current != nullptr ? current->ToText().c_str() : "1");
  // The axis as the book names it: for curves in y, Axis() is the one their region in x is
  // revolved about.
  const bool aboutY = current != nullptr && current->NamedAxis() == RevolutionAxis::kY;
  const std::string line = current != nullptr ? current->AxisLine() : "";
  SetDlgItemTextA(dialog, id::kRegionLine, line.c_str());
  CheckRadioButton(dialog, id::kRegionAxisX, id::kRegionAxisLine,
                   !line.empty() ? id::kRegionAxisLine
                   : aboutY      ? id::kRegionAxisY
                                 : id::kRegionAxisX);
  const bool inY = current != nullptr && current->Variable() == 'y';
  CheckRadioButton(dialog, id::kRegionInX, id::kRegionInY, inY ? id::kRegionInY : id::kRegionInX);
  // A region found between its curves' crossings says where they are, and which curve is outer.
  if (current != nullptr && !current->Crossings().empty()) {
    SetDlgItemTextA(dialog, id::kRegionMessage, (current->Crossings() + ".").c_str());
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

// The character of the line's text at `position` of its number (counted from 1, 0 for the whole
// text): the number stands after the "=".
std::size_t LinePosition(const std::string& line, std::size_t position) {
  const std::size_t equals = line.find('=');
  if (position == 0 || equals == std::string::npos) {
    return 0;
  }
  const std::size_t number = line.find_first_not_of(' ', equals + 1);
  return number == std::string::npos ? 0 : number + position;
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
  const bool aboutLine = IsDlgButtonChecked(dialog, id::kRegionAxisLine) == BST_CHECKED;
  const std::string lineText = ReadField(dialog, id::kRegionLine);
  const std::string axis = aboutLine ? lineText
                           : IsDlgButtonChecked(dialog, id::kRegionAxisY) == BST_CHECKED ? "y"
                                                                                          : "x";
  const char variable = IsDlgButtonChecked(dialog, id::kRegionInY) == BST_CHECKED ? 'y' : 'x';
  TypedProfileCheck check =
      CheckRegionAboutAxis(ReadField(dialog, id::kRegionOuter), ReadField(dialog, id::kRegionInner),
                           ReadField(dialog, id::kRegionFrom), ReadField(dialog, id::kRegionTo),
                           false, axis, variable);
  if (!check.profile) {
    SetDlgItemTextA(dialog, id::kRegionMessage, check.message.c_str());
    if (IsAxisRefusal(check)) {
      PointAt(dialog, id::kRegionLine, LinePosition(lineText, check.refusal.position));
    } else {
      PointAt(dialog, kFields[static_cast<int>(check.refusal.field)], check.refusal.position);
    }
    return;
  }
  InstallTypedProfile(std::move(*check.profile));
  viewSettings.profile = kTypedProfile;
  UncheckBuiltInProfiles();
  // A region typed from a book is read against its numbered axes: it opens with them, and the
  // person may take them away again.
  viewSettings.axisNumbers = 1;
  CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(id::kCommandAxisNumbers), MF_CHECKED);
  // A washer's hole is what the region is typed for, and a side-on view of the closed solid
  // hides it: the region opens cut away, and the person may take the cut away again.
  if (HasInnerCurve()) {
    viewSettings.cutAway = 1;
    CheckMenuItem(viewerWindows.mainMenu, static_cast<UINT>(id::kCommandCutAway), MF_CHECKED);
  }
  EndDialog(dialog, IDOK);
  RemakeMeshAndDraw();
}

bool IsField(int control) {
  for (const int field : kTypedFields) {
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
        case id::kRegionAxisLine:
          // A region refused about one axis may be taken about another.
          CheckRadioButton(dialog, id::kRegionAxisX, id::kRegionAxisLine, LOWORD(wParam));
          SetDlgItemTextA(dialog, id::kRegionMessage, "");
          return TRUE;
        case id::kRegionInX:
        case id::kRegionInY:
          CheckRadioButton(dialog, id::kRegionInX, id::kRegionInY, LOWORD(wParam));
          SetDlgItemTextA(dialog, id::kRegionMessage, "");
          return TRUE;
        default:
          if (!IsField(LOWORD(wParam))) {
            return FALSE;
          }
          // A reason given for an earlier text no longer applies once a text changes; a text
          // cut at the limit is too long at once.
          if (HIWORD(wParam) == EN_CHANGE) {
            // A line typed is the axis meant: the choice follows the text.
            if (LOWORD(wParam) == id::kRegionLine &&
                !ReadField(dialog, id::kRegionLine).empty()) {
              CheckRadioButton(dialog, id::kRegionAxisX, id::kRegionAxisLine,
                               id::kRegionAxisLine);
            }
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
