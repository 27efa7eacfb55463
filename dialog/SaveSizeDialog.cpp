#include "dialog/SaveSizeDialog.h"

#include <optional>
#include <string>

#include "frame/ViewerWindows.h"
#include "process/FreshProcess.h"
#include "render/Picture.h"
#include "resources/ResourceIds.h"

namespace {

namespace id = resource;

// A typed size, or nothing while the saves follow the window.
std::optional<PictureSize> chosen;

// The size the window shows its picture at, asked afresh whenever the dialog shows it; set for
// the dialog's run.
SizeShownRoutine sizeShown = nullptr;

void ForgetChosen() {
  chosen.reset();
  sizeShown = nullptr;
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetChosen);

PictureSize SizeShown() {
  return sizeShown();
}

PictureSize SizeToSave() {
  return chosen ? *chosen : SizeShown();
}

std::string SizeRange() {
  return std::to_string(kMinPictureSide) + " to " + std::to_string(kMaxPictureSide);
}

void ShowSize(HWND dialog, const PictureSize& size) {
  SetDlgItemInt(dialog, id::kSaveWidth, static_cast<UINT>(size.width), FALSE);
  SetDlgItemInt(dialog, id::kSaveHeight, static_cast<UINT>(size.height), FALSE);
}

INT_PTR Initialise(HWND dialog) {
  SetForegroundWindow(dialog);
  SetDlgItemTextA(dialog, id::kSaveRange, ("pixels, each " + SizeRange()).c_str());
  ShowSize(dialog, SizeToSave());
  SendDlgItemMessageA(dialog, id::kSaveAsShown, BM_SETCHECK,
                      chosen ? BST_UNCHECKED : BST_CHECKED, 0);
  return TRUE;
}

// A side typed into the field, or nothing when it is not a whole number in the range.
std::optional<int> ReadSide(HWND dialog, int field) {
  BOOL translated = FALSE;
  const UINT side = GetDlgItemInt(dialog, field, &translated, FALSE);
  if (translated == FALSE || side < static_cast<UINT>(kMinPictureSide) ||
      side > static_cast<UINT>(kMaxPictureSide)) {
    return std::nullopt;
  }
  return static_cast<int>(side);
}

bool TypedDiffersFromShown(HWND dialog) {
  const PictureSize shown = SizeShown();
  BOOL widthRead = FALSE;
  BOOL heightRead = FALSE;
  const UINT width = GetDlgItemInt(dialog, id::kSaveWidth, &widthRead, FALSE);
  const UINT height = GetDlgItemInt(dialog, id::kSaveHeight, &heightRead, FALSE);
  return widthRead == FALSE || heightRead == FALSE || width != static_cast<UINT>(shown.width) ||
         height != static_cast<UINT>(shown.height);
}

void Accept(HWND dialog) {
  if (IsDlgButtonChecked(dialog, id::kSaveAsShown) == BST_CHECKED) {
    chosen.reset();
    EndDialog(dialog, IDOK);
    return;
  }
  const std::optional<int> width = ReadSide(dialog, id::kSaveWidth);
  const std::optional<int> height = ReadSide(dialog, id::kSaveHeight);
  if (!width || !height) {
    const std::string why = std::string(!width ? "The width" : "The height") +
                            " must be a whole number of pixels from " + SizeRange() + ".";
    SetDlgItemTextA(dialog, id::kSaveMessage, why.c_str());
    SetFocus(GetDlgItem(dialog, !width ? id::kSaveWidth : id::kSaveHeight));
    return;
  }
  chosen = PictureSize{*width, *height};
  EndDialog(dialog, IDOK);
}

}  // namespace

std::optional<PictureSize> TypedSaveSize() {
  return chosen;
}

void RunSaveSizeDialog(HWND owner, SizeShownRoutine shown) {
  sizeShown = shown;
  DialogBoxParamA(viewerWindows.appInstance, MAKEINTRESOURCEA(id::kSaveSizeDialog), owner,
                  SaveSizeDialogProc, 0);
  sizeShown = nullptr;
}

INT_PTR SaveSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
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
        case id::kSaveWidth:
        case id::kSaveHeight:
          // A size typed other than the one shown is a size of its own, so the box is cleared;
          // an earlier reason no longer applies once the text changes.
          if (HIWORD(wParam) == EN_CHANGE) {
            SetDlgItemTextA(dialog, id::kSaveMessage, "");
            if (TypedDiffersFromShown(dialog)) {
              SendDlgItemMessageA(dialog, id::kSaveAsShown, BM_SETCHECK, BST_UNCHECKED, 0);
            }
          }
          return TRUE;
        case id::kSaveAsShown:
          // Checked, the fields show the size the window shows now.
          if (IsDlgButtonChecked(dialog, id::kSaveAsShown) == BST_CHECKED) {
            ShowSize(dialog, SizeShown());
          }
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
