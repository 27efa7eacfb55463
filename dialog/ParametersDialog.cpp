#include "dialog/ParametersDialog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "frame/FrameSeam.h"
#include "model/Generate.h"
#include "model/TypedProfile.h"
#include "process/FreshProcess.h"
#include "resources/ResourceIds.h"
#include "settings/ViewSettings.h"

ParametersDialogState parametersDialog;

namespace {

namespace id = resource;

void ForgetParametersDialog() {
  parametersDialog = ParametersDialogState{};
}

[[maybe_unused]] const bool kResetRegistered =
    RegisterFreshProcessReset(ResetStage::kGlobals, ForgetParametersDialog);

// The bar's last position, kFastestSpeed, is its range's end less its page plus one.
constexpr int kSpeedBarMax = 104;
constexpr UINT kSpeedBarPage = 5;
static_assert(kSpeedBarMax - static_cast<int>(kSpeedBarPage) + 1 == kFastestSpeed);

constexpr int kAngleFields[3] = {id::kRotXField, id::kRotYField, id::kRotZField};

std::int16_t* const kAngles[3] = {&viewSettings.rotX, &viewSettings.rotY, &viewSettings.rotZ};

void WriteField(HWND dialog, int field, std::int16_t value) {
  SetDlgItemInt(dialog, field, static_cast<UINT>(value), FALSE);
}

std::int16_t Clamp(int value, int low, int high) {
  if (value < low) {
    return static_cast<std::int16_t>(low);
  }
  if (value > high) {
    return static_cast<std::int16_t>(high);
  }
  return static_cast<std::int16_t>(value);
}

// Reads a field as an unsigned number (a field without a number reads as 0) and clamps it.
// The value is capped before it becomes an int, so every unsigned number clamps as itself.
std::int16_t ReadClamped(HWND dialog, int field, int low, int high) {
  const UINT value = GetDlgItemInt(dialog, field, nullptr, FALSE);
  return Clamp(static_cast<int>(std::min(value, static_cast<UINT>(high) + 1)), low, high);
}

void LimitField(HWND dialog, int field, WPARAM characters) {
  SendDlgItemMessageA(dialog, field, EM_LIMITTEXT, characters, 0);
}

}  // namespace

void ShowApproximationChoice() {
  const HWND dialog = parametersDialog.window;
  if (dialog == nullptr) {
    return;
  }
  const std::int16_t approximation = viewSettings.approximation;
  // A named sum is none of the buttons: all stay unchecked.
  const bool offered = approximation >= 0 && approximation < kDialogApproximationCount;
  CheckRadioButton(dialog, id::kApproximationFirst, id::kApproximationLast,
                   offered ? id::kApproximationFirst + approximation : 0);
}

namespace {

INT_PTR Initialise(HWND dialog) {
  const ViewSettings& s = viewSettings;
  SetForegroundWindow(dialog);
  // The typed profile is none of the built-in profiles' buttons: all stay unchecked.
  const int profileButton = s.profile == kTypedProfile ? 0 : id::kProfileFirst + s.profile;
  CheckRadioButton(dialog, id::kProfileFirst, kProfileLastButton, profileButton);
  ShowApproximationChoice();
  CheckRadioButton(dialog, id::kDrawModeFirst, id::kDrawModeLast, id::kDrawModeFirst + s.drawMode);
  for (int i = 0; i < 3; ++i) {
    LimitField(dialog, kAngleFields[i], 3);
  }
  for (int i = 0; i < 3; ++i) {
    WriteField(dialog, kAngleFields[i], *kAngles[i]);
  }
  LimitField(dialog, id::kCylindersField, 2);
  LimitField(dialog, id::kSectorsField, 2);
  // The current count, not the target of a running cylinder animation.
  WriteField(dialog, id::kCylindersField, s.cylinders);
  WriteField(dialog, id::kSectorsField, s.sectors);
  LimitField(dialog, id::kBrightnessField, 2);
  WriteField(dialog, id::kBrightnessField, s.brightness);
  if (s.automatic == 1) {
    SendDlgItemMessageA(dialog, id::kAutomatic, BM_SETCHECK, BST_CHECKED, 0);
  }
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_ALL;
  bar.nMin = 0;
  bar.nMax = kSpeedBarMax;
  bar.nPage = kSpeedBarPage;
  bar.nPos = s.displaySpeed;
  SetScrollInfo(GetDlgItem(dialog, id::kDisplaySpeedBar), SB_CTL, &bar, TRUE);
  // parametersDialog.open is already 1, so this frame also fills the rate field.
  RequestFrame();
  return TRUE;
}

// Shared by "&Apply" and "&Close": takes every typed value, clamped into its range, writes it
// back, and always regenerates and redraws. New counts end any running animation.
void Apply(HWND dialog) {
  ViewSettings& s = viewSettings;
  if (s.automatic == 0) {
    // Clamped, not wrapped: "400" becomes 359.
    for (int i = 0; i < 3; ++i) {
      *kAngles[i] = ReadClamped(dialog, kAngleFields[i], 0, kAngleMax);
    }
    for (int i = 0; i < 3; ++i) {
      WriteField(dialog, kAngleFields[i], *kAngles[i]);
    }
  }
  s.cylinders = ReadClamped(dialog, id::kCylindersField, kCylindersMin, kCylindersMax);
  s.targetCylinders = s.cylinders;
  WriteField(dialog, id::kCylindersField, s.cylinders);
  s.sectors = ReadClamped(dialog, id::kSectorsField, kSectorsMin, kSectorsMax);
  s.revealedSectors = s.sectors;
  WriteField(dialog, id::kSectorsField, s.sectors);
  s.brightness = ReadClamped(dialog, id::kBrightnessField, 0, kBrightnessMax);
  WriteField(dialog, id::kBrightnessField, s.brightness);
  RemakeMeshAndDraw();
}

void SelectRadio(HWND dialog, int first, int last, int clicked, std::int16_t* field) {
  CheckRadioButton(dialog, first, last, clicked);
  *field = static_cast<std::int16_t>(clicked - first);
  RemakeMeshAndDraw();
}

void Reset(HWND dialog) {
  ViewSettings& s = viewSettings;
  for (int i = 0; i < 3; ++i) {
    *kAngles[i] = 0;
    SetDlgItemTextA(dialog, kAngleFields[i], "0");
  }
  s.revealedSectors = s.sectors;
  // Only a running cylinder animation changes the mesh here.
  if (s.cylinders != s.targetCylinders) {
    s.cylinders = s.targetCylinders;
    GenerateVertices();
  }
  RequestFrame();
}

void Command(HWND dialog, int command) {
  ViewSettings& s = viewSettings;
  if (command >= id::kProfileFirst && command <= kProfileLastButton) {
    SelectRadio(dialog, id::kProfileFirst, kProfileLastButton, command, &s.profile);
  } else if (command >= id::kApproximationFirst && command <= id::kApproximationLast) {
    SelectRadio(dialog, id::kApproximationFirst, id::kApproximationLast, command, &s.approximation);
  } else if (command >= id::kDrawModeFirst && command <= id::kDrawModeLast) {
    SelectRadio(dialog, id::kDrawModeFirst, id::kDrawModeLast, command, &s.drawMode);
  } else if (command == id::kApply) {
    Apply(dialog);
  } else if (command == id::kClose) {
    Apply(dialog);
    parametersDialog.open = 0;
    parametersDialog.window = nullptr;
    DestroyWindow(dialog);
  } else if (command == id::kAutomatic) {
    s.automatic = IsDlgButtonChecked(dialog, id::kAutomatic) == BST_CHECKED ? 1 : 0;
    // Show where the spin stopped; no frame is drawn.
    if (s.automatic == 0) {
      for (int i = 0; i < 3; ++i) {
        WriteField(dialog, kAngleFields[i], *kAngles[i]);
      }
    }
  } else if (command == id::kReset) {
    Reset(dialog);
  } else if (command == id::kRevolution) {
    s.revealedSectors = 1;
    // The Graph mode has no sectors to reveal: switch to "Solid" at once, which draws.
    if (s.drawMode == kGraphMode) {
      const int solid = id::kDrawModeFirst + kSolidMode;
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(solid, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, solid)));
    }
  } else if (command == id::kAnimation) {
    // The target and its field stay, so the idle step grows the count back to it.
    s.cylinders = 2;
    RemakeMeshAndDraw();
  } else if (command == id::kNextFrame) {
    // Presses can come faster than idle steps (the About box's loop delivers them with none in
    // between): the count of pending steps stops at its largest value instead of wrapping.
    if (s.frameTrigger > 0 && s.frameTrigger < std::numeric_limits<std::int16_t>::max()) {
      ++s.frameTrigger;
    }
  }
}

// Moves the display-speed bar. The bar does not move itself; its new position is the speed.
void DisplaySpeedScroll(HWND dialog, WPARAM wParam) {
  const HWND bar = GetDlgItem(dialog, id::kDisplaySpeedBar);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(bar, SB_CTL, &info);
  int position = info.nPos;
  switch (LOWORD(wParam)) {
    case SB_LINELEFT:
      if (position > kTriggeredSpeed) {
        --position;
      }
      break;
    case SB_LINERIGHT:
      if (position < kFastestSpeed) {
        ++position;
      }
      break;
    case SB_PAGELEFT:
      position = kTriggeredSpeed;
      break;
    case SB_PAGERIGHT:
      position = kFastestSpeed;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      position = HIWORD(wParam);
      break;
    default:
      break;
  }
  viewSettings.displaySpeed = static_cast<std::int16_t>(position);
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  // Every message of the bar drops the steps requested and not yet run.
  viewSettings.frameTrigger = viewSettings.displaySpeed == kTriggeredSpeed ? 1 : 0;
}

void ArrowStep(HWND dialog, WPARAM wParam, LPARAM lParam) {
  int step = 0;
  if (LOWORD(wParam) == SB_LINEUP) {
    step = 1;
  } else if (LOWORD(wParam) == SB_LINEDOWN) {
    step = -1;
  } else {
    return;
  }
  ViewSettings& s = viewSettings;
  const int arrows = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
  switch (arrows) {
    case id::kCylindersArrows:
      s.cylinders = Clamp(s.cylinders + step, kCylindersMin, kCylindersMax);
      s.targetCylinders = s.cylinders;
      WriteField(dialog, id::kCylindersField, s.cylinders);
      RemakeMeshAndDraw();
      break;
    case id::kSectorsArrows:
      s.sectors = Clamp(s.sectors + step, kSectorsMin, kSectorsMax);
      s.revealedSectors = s.sectors;
      WriteField(dialog, id::kSectorsField, s.sectors);
      RemakeMeshAndDraw();
      break;
    case id::kRotXArrows:
    case id::kRotYArrows:
    case id::kRotZArrows: {
      const int axis = arrows - id::kRotXArrows;
      // The arrows wrap: one below 0 is 359, one above 359 is 0.
      int angle = *kAngles[axis] + step;
      if (angle < 0) {
        angle = kAngleMax;
      } else if (angle > kAngleMax) {
        angle = 0;
      }
      *kAngles[axis] = static_cast<std::int16_t>(angle);
      WriteField(dialog, kAngleFields[axis], *kAngles[axis]);
      RequestFrame();
      break;
    }
    case id::kBrightnessArrows:
      s.brightness = Clamp(s.brightness + step, 0, kBrightnessMax);
      WriteField(dialog, id::kBrightnessField, s.brightness);
      RequestFrame();
      break;
    default:
      break;
  }
}

}  // namespace

void ShowFrameRate() {
  if (parametersDialog.open != 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%6.1f", viewSettings.framesPerSecond);
    SetDlgItemTextA(parametersDialog.window, id::kFrameRateField, text);
  }
}

INT_PTR ParametersDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ParametersDialogState& shown = parametersDialog;
  // Known from the first message on, so that the frame of the initialisation can show its rate.
  // Once "&Close" has cleared it, the messages of the destruction leave it cleared.
  if (shown.open != 0 && shown.window == nullptr) {
    shown.window = dialog;
  }
  switch (message) {
    case WM_INITDIALOG:
      return Initialise(dialog);
    case WM_COMMAND:
      Command(dialog, LOWORD(wParam));
      return FALSE;
    case WM_HSCROLL:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == id::kDisplaySpeedBar) {
        DisplaySpeedScroll(dialog, wParam);
      }
      return FALSE;
    case WM_VSCROLL:
      ArrowStep(dialog, wParam, lParam);
      return FALSE;
    case WM_CLOSE:
      // Closing by the close box or the keyboard applies the fields, like "&Close", but later,
      // from the main loop.
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id::kClose, BN_CLICKED), 0);
      return FALSE;
    case WM_DESTROY:
      // Destroyed with its owner while still open (the main window's end): forget the handle so
      // that nothing later writes to a window that no longer exists.
      if (shown.window == dialog) {
        shown.window = nullptr;
        shown.open = 0;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
