// The modeless Parameters dialog: edits the view settings, starts the cylinder and revolution
// animations, switches the automatic spin, sets the display speed and releases single steps in
// the externally triggered mode. Every change takes effect at once.
#pragma once

#include <cstdint>

#include "model/BuiltInProfiles.h"
#include "platform/Win32.h"
#include "resources/ResourceIds.h"

// The radio buttons of the built-in profiles run from resource::kProfileFirst to this one, one
// per profile in their order.
constexpr int kProfileLastButton = resource::kProfileFirst + kBuiltInProfileCount - 1;

struct ParametersDialogState {
  HWND window = nullptr;  // null while no Parameters dialog is open
  std::int32_t open = 0;  // 1 from the request of the dialog until it closes
};

extern ParametersDialogState parametersDialog;

// Writes the rate of the last frame into the dialog's rate field as "%6.1f" while the dialog is
// open; the viewer subscribes it to every frame.
void ShowFrameRate();

// Checks the radio button of the approximation drawn while the dialog is open, or none while a
// named sum is drawn (they are picked in the Measures window).
void ShowApproximationChoice();

// Answers non-zero for WM_INITDIALOG and 0 for every other message, handled or not.
INT_PTR ParametersDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
